/*
 * Sells the currency packs and credits each purchase the store reports. buy() only sends a
 * request; the answer arrives through the handlers attached in start(), and a completed purchase
 * goes through OnPurchaseComplete() to credit(), or waits in heldForTour_ while the tour runs.
 * credit() records the transaction key beside the new balance and queues the transaction in
 * unconfirmed_, and update() confirms it to the store once that save is durable. Fields, product
 * ids and prices share one index, the pack's position in kCurrencyPacks.
 */
#include "rewards/in_app_purchase.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/camera.h"
#include "platform/game.h"
#include "rewards/purchase_backend.h"
#include "rewards/reward_panel.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kPopup{1120, 620};
constexpr Vec2 kCard{196, 196};
// Cards 196 wide at this pitch leave 16 between them; the outer centres at -424 and 424 reach 522
// from the middle, inside the popup's half width of 560.
constexpr float kCardPitch = 212;

// The pack fields in table order, as members of the popup.
std::string In_App_Purchase::*const kFields[kCurrencyPacks.size()] = {
    &In_App_Purchase::coin_purchase_100,   &In_App_Purchase::coin_purchase_250,   &In_App_Purchase::coin_purchase_500,
    &In_App_Purchase::coin_purchase_1000,  &In_App_Purchase::coin_purchase_2500,  &In_App_Purchase::money_purchase_500,
    &In_App_Purchase::money_purchase_1000, &In_App_Purchase::money_purchase_1500, &In_App_Purchase::money_purchase_2500,
    &In_App_Purchase::money_purchase_4000,
};

// Gets the index by pointer subtraction, so the pack must be an element of kCurrencyPacks itself,
// as match() and the buy buttons pass it; a copy would give a meaningless index. The table's third
// element gives 2.
size_t indexOf(const CurrencyPack& pack) { return static_cast<size_t>(&pack - kCurrencyPacks.data()); }

}  // namespace

// Null means no packs are sold, and RewardButtons then leaves out its purchase button. If the
// backend's maker returns no store, the popup is still built, but start(), update() and buy() do
// nothing.
In_App_Purchase* In_App_Purchase::build(Game& game) {
  const PurchaseBackend* backend = game.the<const PurchaseBackend>();
  if (!backend || !backend->makeService) return nullptr;
  Node* root = game.scene().overlay().addChild("In_App_Purchase");
  root->localPosition = {kScreenWidth / 2, kScreenHeight / 2};
  auto* p = root->add<In_App_Purchase>();
  p->registerInstance(p);
  for (size_t i = 0; i < kCurrencyPacks.size(); ++i) {
    // Settings are looked up by field name, so their order doesn't matter; a pack without an entry
    // keeps an empty id and price.
    auto it = backend->settings.packs.find(kCurrencyPacks[i].field);
    if (it == backend->settings.packs.end()) continue;
    p->*kFields[i] = it->second.id;
    p->prices_[i] = it->second.price;
  }
  p->store_ = backend->makeService(game);
  if (p->store_) p->registerInstance<PurchaseService>(p->store_.get());
  p->buildPopup();
  p->buildSuccess();
  return p;
}

void In_App_Purchase::buildPopup() {
  Node& root = node();
  purchaseBG = ui::dimmer(root, "purchaseBG");
  purchaseBG->setActive(false);
  popup = ui::panel(root, "popup", {0, 0}, kPopup);
  float top = -kPopup.y / 2;
  ui::label(*popup, "txtTitle", "Shop", {0, top + 44}, {kPopup.x - 140, 56}, ui::titleText());
  ui::closeButton(*popup, "OnCloseButtonClick", [this] { OnCloseButtonClick(); });
  ui::LabelStyle header = ui::bodyText();
  header.bold = true;
  header.align = TextAlign::Left;
  // Money on the upper row, gold on the lower one; each row grows from the smallest pack.
  const float rowY[2] = {-78, 190};
  ui::label(*popup, "txtMoney", "Money", {-540 + 250, rowY[0] - 128}, {500, 36}, header);
  ui::label(*popup, "txtGold", "Gold", {-540 + 250, rowY[1] - 128}, {500, 36}, header);
  for (size_t i = 0; i < kCurrencyPacks.size(); ++i) {
    const CurrencyPack& pack = kCurrencyPacks[i];
    // The rank restarts at every fifth pack, so the table must hold each currency as a block of
    // five, smallest first. Rank 0 sits at x -424 with a 64 wide icon, rank 4 at 424 with one of
    // 104.
    const int rank = static_cast<int>(i % 5);
    const float x = (static_cast<float>(rank) - 2) * kCardPitch;
    Node* card =
        ui::panel(*popup, std::string("pack_") + pack.field, {x, rowY[pack.gold ? 1 : 0]}, kCard, ui::style::creamDeep);
    const float side = 64 + 10 * static_cast<float>(rank);
    ui::image(*card, "icon", pack.gold ? coin : money, {0, -44}, {side, side});
    ui::LabelStyle amount = ui::titleText();
    amount.size = 28;
    ui::label(*card, "txtAmount", "", {0, 18}, {kCard.x - 16, 40}, amount)->labelRef().text =
        "x" + std::to_string(pack.amount);
    Node* b = ui::button(*card, pack.field, {0, 68}, {kCard.x - 28, 54}, "", [this, &pack] { buy(pack); });
    if (Node* cap = ui::captionOf(*b)) ui::setText(*cap, prices_[i]);
  }
  popup->setActive(false);
}

void In_App_Purchase::buildSuccess() {
  RewardPanel r = buildRewardPanel(node(), "success", "rewardImg", "rewardAmount", "OnCloseButtonClick", "Thank you",
                                   [this] { OnCloseButtonClick(); });
  success = r.panel;
  rewardImg = r.icon;
  rewardAmount = r.amount;
  ui::closeButton(*success, "Close", [this] { OnCloseButtonClick(); });
  success->setActive(false);
}

void In_App_Purchase::start() {
  if (!store_) return;
  keep(store_->onCompleted([this](const Purchase& p) { OnPurchaseComplete(p); }));
  keep(store_->onFailed([this](const std::string& id, const std::string& why) { OnPurchaseFailed(id, why); }));
}

void In_App_Purchase::update(double) {
  if (!store_) return;
  // Before this frame's deliveries: a credit is never confirmed in the frame that made it.
  if (!unconfirmed_.empty()) {
    const SaveStore& s = game().store();
    std::vector<std::string> done;
    // Finished entries leave the list before the store is called, so confirm() never runs while
    // the vector is being rearranged. An entry whose mark is not durable yet stays for a later
    // frame.
    std::erase_if(unconfirmed_, [&](const Unconfirmed& u) {
      if (!s.durable(u.mark)) return false;
      done.push_back(u.transactionId);
      return true;
    });
    for (const std::string& tx : done) store_->confirm(tx);
  }
  store_->poll();
  if (!heldForTour_.empty() && !Tutorial::of(game()).running()) {
    // The swap empties the member before the loop, so a purchase that OnPurchaseComplete() had to
    // hold again would not disturb the iteration.
    std::vector<Purchase> held;
    held.swap(heldForTour_);
    for (const Purchase& p : held) OnPurchaseComplete(p);
  }
}

void In_App_Purchase::bringToFront() {
  Node& n = node();
  if (n.parent()) n.setSiblingIndex(n.parent()->childCount());
}

bool In_App_Purchase::isOpen() const { return popup->active() || success->active(); }

// ---- the popup -----------------------------------------------------------------------------

void In_App_Purchase::Open() {
  if (Tutorial::of(game()).running()) return;
  bringToFront();
  purchaseBG->setActive(true);
  popup->setActive(true);
  game().need<Manager>().LockCam();
}

// Serves the close buttons of both panels as well as the confirmation. The state is read before
// the panels are hidden, since afterwards isOpen() would be false and the camera would stay
// locked.
void In_App_Purchase::OnCloseButtonClick() {
  const bool wasOpen = isOpen();
  success->setActive(false);
  purchaseBG->setActive(false);
  popup->setActive(false);
  if (wasOpen) game().need<Manager>().UnlockCam();
}

const std::string& In_App_Purchase::productId(const CurrencyPack& pack) const { return this->*kFields[indexOf(pack)]; }

void In_App_Purchase::buy(const CurrencyPack& pack) {
  if (!store_) return;
  game().need<BtnSetting>().click();
  const std::string what = game().tr(pack.gold ? "Gold" : "Money");
  // The store gets the same price text the button shows, and a name such as "100 Gold" for a gold
  // pack of 100.
  store_->purchase({productId(pack), std::to_string(pack.amount) + " " + what, prices_[indexOf(pack)]});
}

const CurrencyPack* In_App_Purchase::match(const std::string& id) const {
  for (const CurrencyPack& pack : kCurrencyPacks)
    if (productId(pack) == id) return &pack;
  return nullptr;
}

// ---- the store's answers -------------------------------------------------------------------

void In_App_Purchase::OnPurchaseComplete(const Purchase& product) {
  // The held copy lives in memory only and is not confirmed, so quitting during the tour loses
  // nothing: the store still has the purchase.
  if (Tutorial::of(game()).running()) {
    heldForTour_.push_back(product);
    return;
  }
  credit(product);
}

// The store is told only once the frame holding the credit is on disk: until then a crash, a
// full disk or a save held by another program leaves the purchase with the store, which
// delivers it again at the next start, and the transaction's key keeps it from being
// credited twice.
void In_App_Purchase::credit(const Purchase& product) {
  Game& g = game();
  SaveStore& s = g.store();
  const std::string tx = product.transactionId;
  // The write mark is read when this is called, not here, so calling it after the balance and the
  // key have changed makes the mark cover both.
  auto confirmOnceSaved = [&] { unconfirmed_.push_back({tx, s.writeMark()}); };
  // A transaction delivered again grants nothing and shows no panel; it is only queued for
  // confirmation once more.
  if (s.hasKey(keys::giaodich(tx))) {
    confirmOnceSaved();  // credited before the store heard of it
    return;
  }
  const CurrencyPack* pack = match(product.productId);
  if (!pack) return;  // not one of ours: nothing granted, left to the store
  Manager& m = g.need<Manager>();
  if (pack->gold)
    m.TangCoin(pack->amount);
  else
    m.TangUsd(pack->amount);
  // The key is set in the same frame as the balance, with nothing in between, so that one save
  // holds both.
  s.setInt(keys::giaodich(tx), 1);
  confirmOnceSaved();

  g.need<BtnSetting>().thuHoach();
  ui::setPicture(*rewardImg, pack->gold ? coin : money);
  ui::setText(*rewardAmount, "x" + std::to_string(pack->amount));
  bringToFront();
  // Asked before the panels change: if the popup is open, Open() has already locked the camera,
  // and a second lock is not wanted for the one unlock on closing.
  if (!isOpen()) m.LockCam();
  // The panel replaces the popup; closing it closes both.
  popup->setActive(false);
  purchaseBG->setActive(true);
  success->setActive(true);
  // The balance was raised above, so the flight must not pay again; the video rewards omit this
  // false and are paid on landing.
  const Vec2 from = g.camera().position;
  if (pack->gold)
    m.iconFlyCoin(from, pack->amount, false);
  else
    m.iconFlyUsd(from, pack->amount, false);
}

void In_App_Purchase::OnPurchaseFailed(const std::string& /*productId*/, const std::string& /*descripation*/) {
  // Nothing was bought: the popup stays as it is.
}

}  // namespace farmisle
