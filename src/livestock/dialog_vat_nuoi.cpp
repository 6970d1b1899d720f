/*
 * Builds the pen dialog once and rebinds it to whichever pen is opened. Open keeps the pen's name
 * in tenOB and under the chonchuong key, then showSLVatNuoi points the figures of that pen's kind
 * at it. While the key holds the pen's name, that pen's ObVatNuoi timers push their seconds and
 * their finished state into these figures; closing sets the key back to "a", and the timers then
 * work on the save and the pen alone. A figure short of feed registers itself through
 * MoDialogThieuTA, and the panel's gold button calls back into that figure.
 */
#include "livestock/dialog_vat_nuoi.h"

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/item_duoc_keo.h"
#include "livestock/livestock_rules.h"
#include "livestock/vat_nuoi.h"
#include "livestock/vat_pham_keo.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1080, 610};
constexpr Vec2 kSlot{236, 220};
constexpr Vec2 kFeedBox{230, 400};
constexpr Vec2 kMissingPanel{460, 300};
constexpr float kBubble = 66;
constexpr Vec2 kBubbleAt{72, -68};  // the hungry and ready bubbles, over the animal's shoulder
constexpr char kCoin[] = "emoji:1FA99";

// Three slots a row, two rows.
Vec2 slotPos(int p) { return ui::inGrid(p, 3, {248, 242}, {-130, -82}); }

// The animal's picture: the first animal the kind's pen shows on the map.
std::string animalPicture(const Content& c, int kind) {
  // Entries of this kind without animals are skipped, so a later entry can still supply the
  // picture. The fixed emoji below serves a kind that has none at all.
  for (const auto& r : c.ntm.data)
    if (r.nha.idChuong == kind && !r.nha.animals.empty()) return r.nha.animals.front();
  return "emoji:1F414";
}

std::string productPicture(const Content& c, int index) {
  if (index < 0 || static_cast<size_t>(index) >= c.spNhaMay.data.size()) return "";
  return c.spNhaMay.data[static_cast<size_t>(index)].iconOpen;
}

// A round bubble with a picture in it.
Node* bubble(Node& parent, const std::string& name, Vec2 pos, const std::string& picture) {
  Node* b = ui::image(parent, name, "shape:circle", pos, {kBubble, kBubble});
  b->sprite->tint = ui::style::cream;
  // The stacked circles make the border: a 66 pixel ring under a 58 pixel face leaves 4 pixels of
  // border colour all round, and the picture on top takes 46.
  Node* ring = ui::image(*b, "ring", "shape:circle", {}, {kBubble, kBubble});
  ring->sprite->tint = ui::style::border;
  Node* face = ui::image(*b, "face", "shape:circle", {}, {kBubble - 8, kBubble - 8});
  face->sprite->tint = ui::style::cream;
  ui::image(*b, "icon", picture, {}, {kBubble - 20, kBubble - 20});
  return b;
}

// One figure: the animal, the timer bubble with its gold button, the hungry and ready bubbles.
VatNuoi* buildFigure(Node& group, int kind, int slot, const Content& c) {
  Node* f = group.addChild("VatNuoi" + std::to_string(slot));
  f->localPosition = slotPos(slot);
  f->size = kSlot - Vec2{24, 24};
  // The area is what a dragged feed enters to reach this animal. It sits on kFeedLayer and covers
  // the whole figure, 236 - 24 = 212 by 220 - 24 = 196.
  f->area = Area{true, VatNuoi::kFeedLayer, f->size, {}};
  auto* v = f->add<VatNuoi>();
  v->idVatNuoi = slot;
  v->idChuong = kind;
  Node* ske = ui::image(*f, "ske", animalPicture(c, kind), {0, 10}, {118, 118});
  ske->button.emplace();
  // The picture can be tapped in every state; VatNuoi::thuHoach itself ignores the tap unless the
  // product is ready.
  ske->button->action = [v] { v->thuHoach(); };
  v->ske = ske;

  // There is no range check here: kind must be an index into c.vn.data, which buildSlots ensures
  // by looping over that same table.
  const auto& rec = c.vn.data[static_cast<size_t>(kind)];
  Node* timeBubble = ui::panel(*f, "bubbleTime", {0, 78}, {214, 54}, ui::style::creamDeep);
  ui::LabelStyle ts = ui::bodyText();
  ts.size = 20;
  ts.bold = true;
  v->txtTime = ui::label(*timeBubble, "txtTime", "", {-50, 0}, {100, 40}, ts);
  Node* gold = ui::button(
      *timeBubble, "dungVang", {52, 0}, {96, 42}, "", [v] { v->dungVang(); }, ui::ButtonStyle::Gold);
  v->txtCoin = ui::captionOf(*gold);
  v->txtCoin->setName("txtCoin");
  v->txtCoin->localPosition = {-16, 0};
  v->txtCoin->size = {50, 40};
  ui::image(*gold, "imgCoin", kCoin, {24, 0}, {30, 30});
  v->bubbleTime = timeBubble;
  // The hungry bubble shows the feed wanted and the ready bubble the product made. They can share
  // one spot because hienTrangThai shows at most one of them at a time.
  v->bubbleDoi = bubble(*f, "bubbleDoi", kBubbleAt, productPicture(c, rec.idthucan));
  v->bubbleThuHoach = bubble(*f, "bubbleThuHoach", kBubbleAt, productPicture(c, rec.idsanpham));
  timeBubble->setActive(false);
  v->bubbleThuHoach->setActive(false);
  return v;
}

}  // namespace

DialogVatNuoi* DialogVatNuoi::build(Game& game) {
  auto* d = ui::addDialog<DialogVatNuoi>(game, "DialogVatNuoi", kWindow);
  d->build();
  return d;
}

void DialogVatNuoi::build() {
  Node& w = *window;
  ui::LabelStyle title = ui::titleText();
  txtTenChuong = ui::label(w, "txtTenChuong", "", ui::atTop(kWindow, 44), {kWindow.x - 160, 56}, title);
  btnExit = ui::closeButton(w, "btnExit", [this] { Close(); });
  // Both pictures are set before buildSlots runs, because it draws every slot with sprLock.
  sprUnlock = "emoji:2795";
  sprLock = "emoji:1F512";
  buildFeed(w);
  buildSlots(w);
  buildMissingFeed(w);
  // The key lives in the save, so a pen name may remain there from an earlier session. Resetting
  // it keeps that pen's timer from taking the dialog for open.
  game().store().setString(keys::chonchuong, "a");
}

void DialogVatNuoi::buildFeed(Node& w) {
  Node* box = ui::panel(w, "khungThucAn", ui::atLeft(kWindow, 140, 38), kFeedBox, ui::style::creamDeep);
  ui::LabelStyle head = ui::bodyText();
  head.bold = true;
  ui::label(*box, "txtThucAn", "Feed", ui::atTop(kFeedBox, 40), {kFeedBox.x - 20, 40}, head);
  imgThucAn = ui::image(*box, "imgThucAn", "", {0, -40}, {130, 130});
  imgThucAn->sprite->raycast = true;
  ui::LabelStyle count = ui::counterText();
  count.size = 28;
  // The stock label must stay the first child of imgThucAn, because checkSL finds it by position
  // and not by name.
  ui::label(*imgThucAn, "txtSL", "", {44, 52}, {90, 40}, count);
  auto* keo = imgThucAn->add<VatPhamKeo>();
  keo->obSinh = ItemDuocKeo::feed();
  ui::LabelStyle hint = ui::smallText();
  hint.wrap = true;
  ui::label(*box, "txtHuongDan", "Drag the feed onto a hungry animal", ui::atBottom(kFeedBox, 100),
            {kFeedBox.x - 30, 110}, hint);
}

void DialogVatNuoi::buildSlots(Node& w) {
  const Content& c = *game().the<const Content>();
  for (int p = 0; p < vatnuoi::kMaxAnimals; ++p) {
    Node* o = ui::panel(w, "o" + std::to_string(p), slotPos(p), kSlot, ui::style::creamDeep);
    o->sprite->raycast = false;
  }
  for (int p = 0; p < vatnuoi::kMaxAnimals; ++p) {
    // Buttons are kept in slot order, so mangButton[p] covers the same place as figure p. They get
    // no action here; showSLVatNuoi assigns one when it knows which slot is for sale.
    Node* b = w.addChild("UnLock" + std::to_string(p));
    b->localPosition = slotPos(p);
    b->size = kSlot - Vec2{20, 20};
    b->button.emplace();
    // Child 0: the price of the next animal.
    Node* gia = b->addChild("gia");
    // The price must stay child 0 of the button: showSLVatNuoi shows or hides it by that position.
    gia->localPosition = {0, 62};
    ui::LabelStyle ls = ui::counterText();
    ls.size = 30;
    ui::label(*gia, "txtGia", "", {-18, 0}, {70, 44}, ls)->labelRef().text = std::to_string(vatnuoi::kAnimalPrice);
    ui::image(*gia, "imgCoin", kCoin, {34, 0}, {40, 40});
    ui::image(*b, "icon", sprLock, {0, -14}, {84, 84});
    mangButton.push_back(b);
  }
  // Each kind gets its own group of six figures, since pictures, feed and product differ by kind.
  // Groups follow the order of c.vn.data and figures the order of slots, which is how figure(kind,
  // slot) finds them. They stay hidden until a pen of their kind is opened.
  for (size_t k = 0; k < c.vn.data.size(); ++k) {
    Node* g = w.addChild("mangVatNuoi" + std::to_string(k));
    for (int p = 0; p < vatnuoi::kMaxAnimals; ++p) buildFigure(*g, static_cast<int>(k), p, c);
    g->setActive(false);
    mangVatNuoi.push_back(g);
  }
}

void DialogVatNuoi::buildMissingFeed(Node& w) {
  dialogThieuTA = ui::panel(w, "dialogThieuTA", {118, 40}, kMissingPanel);
  dialogThieuTA->sortingOrder = 10;
  ui::LabelStyle head = ui::titleText();
  head.size = 28;
  ui::label(*dialogThieuTA, "txtThieuTA", "Not enough feed", ui::atTop(kMissingPanel, 46), {kMissingPanel.x - 60, 44},
            head);
  iconTA = ui::image(*dialogThieuTA, "iconTA", "", {0, -20}, {110, 110});
  btnDungVangMuaTAn = ui::button(
      *dialogThieuTA, "btnDungVangMuaTAn", ui::atBottom(kMissingPanel, 58), {200, 64}, "",
      [this] {
        // The figure is looked up when the button is pressed, not when it is built. Once the panel
        // is closed thieuTA_ is null and a press does nothing.
        if (thieuTA_) thieuTA_->ChoAn2();
      },
      ui::ButtonStyle::Gold);
  Node* cap = ui::captionOf(*btnDungVangMuaTAn);
  cap->labelRef().text = std::to_string(vatnuoi::kFeedGoldPrice);
  cap->localPosition = {-22, 0};
  cap->size = {80, 60};
  ui::image(*btnDungVangMuaTAn, "imgCoin", kCoin, {34, 0}, {44, 44});
  ui::closeButton(*dialogThieuTA, "DongDialogThieuTA", [this] { DongDialogThieuTA(); });
  dialogThieuTA->setActive(false);
}

// Returns null for a kind outside the table or a child without a VatNuoi, so callers have to test
// the result.
VatNuoi* DialogVatNuoi::figure(int kind, int slot) const {
  if (kind < 0 || static_cast<size_t>(kind) >= mangVatNuoi.size()) return nullptr;
  Node* f = mangVatNuoi[static_cast<size_t>(kind)]->child(static_cast<size_t>(slot));
  return f ? f->get<VatNuoi>() : nullptr;
}

std::string DialogVatNuoi::feedIcon() const {
  const Content& c = *game().the<const Content>();
  if (idchuong < 0 || static_cast<size_t>(idchuong) >= c.vn.data.size()) return "";
  return productPicture(c, c.vn.data[static_cast<size_t>(idchuong)].idthucan);
}

// ---- opening -------------------------------------------------------------------------------

void DialogVatNuoi::Open(const std::string& name, int id) {
  Game& g = game();
  const Content& c = *g.the<const Content>();
  // An unknown kind leaves the dialog as it was: nothing is opened and the key is not touched.
  if (id < 0 || static_cast<size_t>(id) >= c.vn.data.size()) return;
  SaveStore& s = g.store();
  btnExit->setActive(s.getString(keys::tutorial_start) != "true");
  tenOB = name;
  idchuong = id;
  // Drops the figure and the panel left from a pen shown earlier, so its gold button cannot feed
  // an animal of that pen.
  DongDialogThieuTA();
  open();
  // From here on the timers of this pen report to the figures; the binding follows at once in
  // showSLVatNuoi.
  s.setString(keys::chonchuong, name);
  showSLVatNuoi();
  const auto& kind = c.vn.data[static_cast<size_t>(id)];
  ui::setPicture(*imgThucAn, feedIcon());
  // The dragged feed carries this id to the animal, so it has to change with the kind of pen.
  if (auto* keo = imgThucAn->get<VatPhamKeo>()) keo->idthucan = kind.idthucan;
  checkSL();
  ui::setText(*txtTenChuong, localName(g, kind));
}

// Splits the slots by the number owned, n. With n = 2, slots 0 and 1 show animals, slot 2 offers
// the next one with its price and slots 3 to 5 are grey locks; with n = 6 no button is left. It
// relies on tenOB and idchuong being set, and can be called again after a purchase.
void DialogVatNuoi::showSLVatNuoi() {
  const SaveStore& s = game().store();
  const int n = vatnuoi::owned(s, tenOB);
  for (size_t k = 0; k < mangVatNuoi.size(); ++k) mangVatNuoi[k]->setActive(static_cast<int>(k) == idchuong);
  for (int p = 0; p < vatnuoi::kMaxAnimals; ++p) {
    Node* b = mangButton[static_cast<size_t>(p)];
    VatNuoi* f = figure(idchuong, p);
    if (!f) continue;
    if (p < n) {
      b->setActive(false);
      f->node().setActive(true);
      f->idChuong = idchuong;
      f->idVatNuoi = p;
      // The figures are shared by all pens of this kind, so they must be bound to the pen before
      // hienTrangThai reads a state through tenOB.
      f->tenOB = tenOB;
      f->hienTrangThai();
      continue;
    }
    b->setActive(true);
    f->node().setActive(false);
    // Unbinds the figure, which may still carry the name of a pen that owned more animals.
    f->tenOB = "a";
    bool next = p == n;
    ui::setPicture(*b->childNamed("icon"), next ? sprUnlock : sprLock);
    if (Node* gia = b->child(0)) gia->setActive(next);
    // Locked slots get an empty action, which also removes a purchase left from another pen where
    // this slot was next.
    b->button->action = next ? std::function<void()>([this] { UnLock(); }) : std::function<void()>();
    if (b->childNamed("icon")->sprite) b->childNamed("icon")->sprite->grey = !next;
  }
}

void DialogVatNuoi::checkSL() {
  const Content& c = *game().the<const Content>();
  if (idchuong < 0 || static_cast<size_t>(idchuong) >= c.vn.data.size()) return;
  int feed = c.vn.data[static_cast<size_t>(idchuong)].idthucan;
  if (Node* label = imgThucAn->child(0))
    ui::setText(*label, "x" + std::to_string(game().store().getInt(keys::slvp(feed))));
}

// ---- buying an animal ----------------------------------------------------------------------

void DialogVatNuoi::UnLock() {
  // On refusal nothing is redrawn. After a purchase the dialog comes first, turning the bought
  // slot into an animal and moving the offer one slot on, and then the pen on the map.
  if (auto refused = vatnuoi::buyAnimal(game(), tenOB)) return showRefusal(game(), *refused);
  game().need<BtnSetting>().click2();
  showSLVatNuoi();
  if (Node* pen = game().scene().find(tenOB))
    if (auto* c = pen->get<ChuongVatNuoi>()) c->veVatNuoi();
}

// ---- the missing-feed panel ----------------------------------------------------------------

void DialogVatNuoi::MoDialogThieuTA(VatNuoi* f) {
  // The figure is remembered before the panel appears, so its gold button has a target from the
  // first press.
  thieuTA_ = f;
  ui::setPicture(*iconTA, feedIcon());
  dialogThieuTA->setActive(true);
}

void DialogVatNuoi::DongDialogThieuTA() {
  thieuTA_ = nullptr;
  if (dialogThieuTA) dialogThieuTA->setActive(false);
}

bool DialogVatNuoi::thieuTAOpen() const { return dialogThieuTA && dialogThieuTA->active(); }

// ---- closing -------------------------------------------------------------------------------

void DialogVatNuoi::Close() {
  game().need<BtnSetting>().click();
  // While the tour runs the exit button only makes its sound; the tour closes the dialog through
  // DongKhiCOHD, which goes around this check.
  if (Tutorial::of(game()).running()) return;
  closeNow();
}

void DialogVatNuoi::DongKhiCOHD() { closeNow(); }

void DialogVatNuoi::closeNow() {
  SaveStore& s = game().store();
  // The product icon is hidden only when no animal is ready, as those collected in the dialog may
  // have been the last. With one product still waiting the icon is left alone.
  if (vatnuoi::readyCount(s, tenOB) == 0)
    if (Node* pen = game().scene().find(tenOB))
      if (auto* c = pen->get<ChuongVatNuoi>()) c->AnIconSP();
  DongDialogThieuTA();
  close();
  // No pen is open any more, so timers that finish from now on save the ready state themselves
  // instead of going through a figure.
  s.setString(keys::chonchuong, "a");
}

}  // namespace farmisle
