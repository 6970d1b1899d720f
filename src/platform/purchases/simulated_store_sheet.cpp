/*
 * Builds the store's card on the overlay and turns its two buttons into hook calls. Buy locks the
 * sheet and leaves it open until close() is called from outside, while Cancel reports and closes
 * at once. However the sheet ends, onDestroy reports it through the gone hook.
 */
#include "platform/purchases/simulated_store_sheet.h"

#include "platform/camera.h"
#include "platform/game.h"
#include "platform/simulated_screen.h"

namespace farmisle {

namespace {

using simulated::shape;
using simulated::text;

// The store's own look: a white sheet on a dark cover, whatever the game around it uses.
constexpr Color kCover{8, 10, 16, 170};
constexpr Color kSheet{250, 250, 252, 255};
constexpr Color kLine{220, 222, 228, 255};
constexpr Color kText{32, 33, 36, 255};
constexpr Color kMuted{95, 99, 104, 255};
constexpr Color kBuy{26, 115, 232, 255};
constexpr Color kCancel{232, 234, 237, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{154, 160, 166, 255};
constexpr Vec2 kCard{760, 330};

// The button has no action until open() sets one. At x of -170 and 170 the 300-wide buttons leave
// a gap of 40 between them.
Node* storeButton(Node& parent, const char* name, const std::string& caption, float x, Color face, Color ink) {
  Node* b = shape(parent, name, "shape:button", {x, 104}, {300, 66}, face, 33);
  b->button.emplace();
  text(*b, "caption", caption, {0, 0}, {280, 60}, 26, ink, true);
  return b;
}

}  // namespace

SimulatedStoreSheet* SimulatedStoreSheet::open(Game& game, const StoreProduct& product, Hooks hooks) {
  // A prefix test, so "vi-VN" counts as well as "vi".
  const bool vi = game.device().language().starts_with("vi");
  Node* root = simulated::cover(game.scene().overlay(), "StoreSheet", kCover, kSortingOrder);
  // The centre is 165 - 20 = 145 above kScreenHeight / 2, which puts the card's lower edge 20
  // pixels past that line.
  Node* card = shape(*root, "card", "shape:panel", {0, kScreenHeight / 2 - kCard.y / 2 + 20}, kCard, kSheet, 28);
  shape(*card, "grip", "shape:bar", {0, -kCard.y / 2 + 18}, {80, 8}, kLine, 4);
  text(*card, "txtStore", vi ? "Cửa hàng thử nghiệm" : "Test store", {0, -120}, {700, 34}, 22, kMuted, true);
  shape(*card, "line", "shape:bar", {0, -96}, {700, 2}, kLine, 1);
  text(*card, "txtProduct", product.title, {-120, -50}, {440, 44}, 32, kText, true);
  text(*card, "txtPrice", product.price, {250, -50}, {200, 44}, 32, kText, true);
  text(*card, "txtId", product.id, {0, -6}, {700, 26}, 16, kGrey);
  Node* status =
      text(*card, "txtStatus", vi ? "Giao dịch thử: không mất tiền thật" : "Test purchase: no real money is charged",
           {0, 34}, {700, 30}, 20, kMuted);

  auto* s = root->add<SimulatedStoreSheet>();
  s->hooks_ = std::move(hooks);
  s->vietnamese_ = vi;
  s->status_ = status;
  s->cancel_ = storeButton(*card, "btnCancel", vi ? "Hủy" : "Cancel", -170, kCancel, kBuy);
  s->buy_ = storeButton(*card, "btnBuy", vi ? "Mua" : "Buy", 170, kBuy, kWhite);
  // The actions hold a bare pointer to the sheet, which the root node owns along with the card's
  // subtree.
  s->cancel_->button->action = [s] { s->cancel(); };
  s->buy_->button->action = [s] { s->buy(); };
  return s;
}

void SimulatedStoreSheet::buy() {
  // A second Buy must not start a second payment.
  if (processing_) return;
  processing_ = true;
  status_->label->text = vietnamese_ ? "Đang xử lý thanh toán…" : "Processing payment…";
  for (Node* b : {buy_, cancel_}) {
    b->button->enabled = false;
    b->sprite->tint = kLine;
  }
  // Called last, so the sheet already shows its locked state if the hook closes it straight away.
  if (hooks_.buy) hooks_.buy();
}

void SimulatedStoreSheet::cancel() {
  // Once Buy has been taken the payment is under way and can no longer be cancelled here.
  if (processing_) return;
  if (hooks_.cancel) hooks_.cancel();
  close();
}

void SimulatedStoreSheet::close() {
  // Both the buttons and the store can close the sheet, so a repeated call on a destroyed node
  // does nothing.
  if (node().destroyed()) return;
  game().scene().destroy(&node());
}

void SimulatedStoreSheet::onDestroy() {
  // The purchase service clears its sheetOpen flag here; without this call it would ignore every
  // later purchase.
  if (hooks_.gone) hooks_.gone();
}

}  // namespace farmisle
