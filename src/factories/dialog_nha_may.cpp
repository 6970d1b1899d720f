/*
 * Runs the production window of one factory at a time: recipes are dragged from a scrolling strip
 * onto slots that show the factory's queue. The widgets are built once; Open then selects a
 * factory by name and refills them, and reset empties them again. A drag passes through vatpham
 * (over the zone), exit (left it) and thaVatPham (dropped), which share check and idvatpham. A
 * drop either takes the ingredients and queues the recipe, or opens a panel that offers gold
 * instead. The queue itself belongs to NhaMay; the window reads it back to draw the slots.
 */
#include "factories/dialog_nha_may.h"

#include "core/content/local_name.h"
#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "factories/factory_rules.h"
#include "factories/item_san_xuat.h"
#include "factories/item_vat_pham.h"
#include "factories/nha_may.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1140, 600};
constexpr Vec2 kRow{150, 176};
constexpr float kStripY = -136;
constexpr float kZoneY = 106;
constexpr float kSlotPitch = 206;
constexpr size_t kLineRows = 4;     // the most ingredient lines a recipe has
constexpr float kFooterInset = 46;  // the storage count and the video button, over the bottom edge
constexpr Vec2 kMissingPanel{700, 380};

// A recipe row: picture, name, time, and the lock overlay with the unlock level.
void buildRow(Node& row) {
  row.size = kRow;
  ui::well(row);
  ui::image(row, "icon", "", {0, -30}, {96, 96});
  ui::LabelStyle ns = ui::smallText();
  ns.bold = true;
  ui::label(row, "txtName", "", {0, 36}, {144, 28}, ns);
  ui::LabelStyle ts = ui::smallText();
  ts.size = 16;
  Node* t = ui::label(row, "txtTime", "", {10, 62}, {110, 24}, ts);
  ui::image(*t, "imgTime", "emoji:23F1", {-52, 0}, {22, 22});
  Node* lock = row.addChild("unlock");
  lock->size = kRow;
  ui::image(*lock, "imgLock", "emoji:1F512", {46, -62}, {40, 40});
  ui::LabelStyle ls = ui::counterText();
  ls.size = 22;
  Node* lv = ui::label(*lock, "txtCapMo", "", {12, 62}, {60, 30}, ls);
  ui::image(*lv, "imgExp", "emoji:2B50", {-44, 0}, {30, 30});
}

// An ingredient: its picture over a count.
void buildLine(Node& parent, const std::string& name, float iconSize) {
  Node* row = parent.addChild(name);
  row->size = {170, iconSize + 40};
  ui::image(*row, "icon", "", {0, -14}, {iconSize, iconSize});
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ui::label(*row, "txtSl", "", {0, iconSize / 2 + 10}, {160, 32}, ls);
  // Lines are a fixed pool that starts hidden; setDetailNlieuThieu switches on as many as the
  // missing panel needs and places them.
  row->setActive(false);
}

// A recipe's details while its row is held: name, time, units stored, ingredients.
Node* buildDetails(Node& root) {
  Node* tt = ui::panel(root, "dialogThongTin", {0, 0}, {600, 260});
  tt->sortingOrder = 20;
  ui::LabelStyle name = ui::titleText();
  name.size = 28;
  ui::label(*tt, "txtName", "", {0, -94}, {560, 40}, name);
  // Each figure starts just right of its icon.
  ui::LabelStyle ls = ui::bodyText();
  ls.align = TextAlign::Left;
  Node* time = ui::label(*tt, "txtTime", "", {-60, -52}, {160, 32}, ls);
  // The label is 160 wide, so its text starts at -80 from its centre; the icon spans -117 to -87
  // and ends just before it.
  ui::image(*time, "icon", "emoji:23F1", {-102, 0}, {30, 30});
  Node* kho = ui::label(*tt, "txtslKho", "", {150, -52}, {120, 32}, ls);
  ui::image(*kho, "icon", "emoji:1F4E6", {-82, 0}, {30, 30});
  Node* nl = tt->addChild("nl");
  nl->localPosition = {0, 46};
  for (size_t k = 0; k < kLineRows; ++k) buildLine(*nl, "nl" + std::to_string(k), 76);
  tt->setActive(false);
  return tt;
}

BtnSetting& sounds(Game& g) { return g.need<BtnSetting>(); }

}  // namespace

// ---- building ------------------------------------------------------------------------------

DialogNhaMay* DialogNhaMay::build(Game& game) {
  auto* d = ui::addDialog<DialogNhaMay>(game, "DialogNhaMay", kWindow);
  d->build();
  return d;
}

// Creates the fixed widgets, once. Only the recipe rows are made later, by setDSSanPham, because
// they differ from factory to factory.
void DialogNhaMay::build() {
  Node& root = node();
  Node& w = *window;
  txtTenNhaMay = addTitle("txtTenNhaMay", "");
  btnExit = ui::closeButton(w, "Close", [this] { Close(); });

  // The recipes.
  scroll = ui::ScrollList::create(w, "scroll", {0, kStripY}, {960, 184}, ui::ScrollList::Axis::Horizontal, kRow, 12);
  // Three row pitches, 3 * (150 + 12) = 486 units, so the step stays a whole number of rows if
  // kRow changes; the 12 must match the gap given to create above.
  scroll->step = 3 * (kRow.x + 12);
  contentSanPham = scroll->content;
  ui::iconButton(w, "btnNextandPre0", "emoji:25C0", ui::atLeft(kWindow, 48, kStripY), {54, 54},
                 [this] { btnNextandPre(0); });
  ui::iconButton(w, "btnNextandPre1", "emoji:25B6", ui::atRight(kWindow, 48, kStripY), {54, 54},
                 [this] { btnNextandPre(1); });

  // How to queue, between the recipes and the slots.
  ui::LabelStyle hs = ui::bodyText();
  hs.bold = true;
  Node* hint = ui::label(w, "txtGoiY", "Drag a product onto a free slot", {20, -22}, {560, 36}, hs);
  ui::image(*hint, "imgGoiY", "emoji:1F447", {-300, 0}, {40, 40});

  // The drop zone holding the five slots.
  vungtha = w.addChild("vungtha");
  vungtha->localPosition = {0, kZoneY};
  vungtha->size = {1080, 222};
  ui::well(*vungtha, 20, ui::style::dropZone);
  // The background picture is taken out of raycasts; the zone carries an area on kDropLayer
  // instead.
  vungtha->sprite->raycast = false;
  vungtha->area = Area{true, kDropLayer, {}, {}};
  for (int k = 0; k < factory_rules::kMaxSlots; ++k)
    listVP[static_cast<size_t>(k)] =
        ItemSanXuat::build(*vungtha, *this, k, ui::inRow(k, factory_rules::kMaxSlots, kSlotPitch));

  btnVideo = ui::button(
      w, "XemVideoXongHet", ui::atBottom(kWindow, kFooterInset, 330), {340, 60}, "Finish all",
      [this] { XemVideoXongHet(); }, ui::ButtonStyle::Info);
  // Makes room for the icon on the left: the caption now spans -106 to 154, while the icon covers
  // -148 to -108.
  if (Node* cap = ui::captionOf(*btnVideo)) {
    cap->localPosition = {24, 0};
    cap->size = {260, 56};
  }
  ui::image(*btnVideo, "imgVideo", "emoji:1F3AC", {-128, 0}, {40, 40});
  ui::LabelStyle ks = ui::bodyText();
  ks.align = TextAlign::Left;
  Node* kho = ui::label(w, "txtKho", "", ui::atBottom(kWindow, kFooterInset, -300), {300, 40}, ks);
  ui::image(*kho, "imgKho", "emoji:1F4E6", {-172, 0}, {40, 40});

  hand = ui::image(w, "hand", "shape:hand", {}, {84, 84});
  hand->setActive(false);

  dialogThongTin = buildDetails(root);

  // Child 2: what is missing, and the offer to buy it all.
  dialogThieuNL = ui::dimmer(root, "DialogThieuNL");
  dialogThieuNL->sortingOrder = 30;
  Node* p = ui::panel(*dialogThieuNL, "panel", {}, kMissingPanel);
  ui::label(*p, "txtTitle", "Not enough ingredients", ui::atTop(kMissingPanel, 48), {560, 48}, ui::titleText());
  ui::LabelStyle sub = ui::bodyText();
  ui::label(*p, "txtMota", "Buy what is missing and start at once?", ui::atTop(kMissingPanel, 98), {620, 34}, sub);
  contentNlThieu = p->addChild("contentNlThieu");
  contentNlThieu->localPosition = {0, 10};
  for (size_t k = 0; k < kLineRows; ++k) buildLine(*contentNlThieu, "row" + std::to_string(k), 80);
  Node* buy = ui::button(
      *p, "dungvangmuanlieu", ui::atBottom(kMissingPanel, 58), {220, 66}, "", [this] { dungvangmuanlieu(); },
      ui::ButtonStyle::Gold);
  if (Node* cap = ui::captionOf(*buy)) {
    ui::setText(*cap, std::to_string(factory_rules::kMissingPrice));
    cap->localPosition = {-20, 0};
    cap->size = {90, 60};
  }
  ui::image(*buy, "imgCoin", "emoji:1FA99", {40, 0}, {44, 44});
  ui::closeButton(*p, "tatDialogThieuNLieu", [this] { tatDialogThieuNLieu(); });
  dialogThieuNL->setActive(false);

  // "a" stands for no factory chosen. reset writes it again on closing, and Open replaces it with
  // the factory's name.
  game().store().setString(keys::chonnhamay, "a");
}

// ---- opening and closing -------------------------------------------------------------------

NhaMay* DialogNhaMay::factory() const {
  // Looked up by name on each call rather than kept as a pointer, so a factory that has left the
  // scene gives null and callers must check. reset leaves tenNm as it was, so a closed window can
  // still find its last factory; code that needs the window open has to test isOpen too.
  Node* n = tenNm.empty() ? nullptr : game().scene().find(tenNm);
  return n ? n->get<NhaMay>() : nullptr;
}

void DialogNhaMay::Open(int id, const std::string& name) {
  Game& g = game();
  SaveStore& s = g.store();
  const Content& c = *g.the<const Content>();
  // A bad id returns before anything is stored or shown; setDSSanPham relies on this check when it
  // indexes the content with idNM.
  if (id < 0 || static_cast<size_t>(id) >= c.nm.data.size()) return;
  btnExit->setActive(s.getString(keys::tutorial_start) != "true");
  sounds(g).click();
  s.setString(keys::chonnhamay, name);
  // Name and id must be set before the lists are filled: setDSSanPham reads idNM, while
  // hienSoOSanXuat and factory() go by tenNm.
  tenNm = name;
  idNM = id;
  const auto& kind = c.nm.data[static_cast<size_t>(id)];
  ui::setText(*txtTenNhaMay, localText(g, kind.tenNhaMay, kind.nameNhaMay));
  tatDialogThieuNLieu();
  check = false;
  open();
  setDSSanPham();
  hienSoOSanXuat();
  setIconDangSx();
  // The count of finished units is also the index of the running slot: with 2 units finished,
  // slots 0 and 1 are done and slot 2 gets the time.
  if (NhaMay* f = factory(); f && f->checkSanXuat) vpDangSanXuat(f->sanxuatxong(), f->time);
  // The first time, and never during the tour (it points the way itself), a hand shows the drag.
  if (!s.hasKey(keys::goiykeonhamay) && !Tutorial::of(g).running()) showHint();
}

void DialogNhaMay::Close() {
  sounds(game()).click();
  // The tour keeps the window open: the click still sounds, but nothing is reset or closed.
  if (Tutorial::of(game()).running()) return;
  reset();
  close();
}

void DialogNhaMay::dongKhiCoHD() {
  // Unlike Close, this makes no sound, ignores the tour and switches the node off directly instead
  // of going through close().
  reset();
  node().setActive(false);
}

// Everything the dialog showed for this factory goes, the missing panel and its recipe too,
// so nothing bought later can land in another factory.
void DialogNhaMay::reset() {
  game().store().setString(keys::chonnhamay, "a");
  // Both timers act on the slots, so they must stop here; a delayed leave would otherwise blank a
  // slot of whichever factory is opened next.
  cancel(delay);
  cancel(hieuungroiNL);
  check = false;
  // The rows are told first, while rows_ still points at them; the plain pointers are then dropped
  // before clearRows empties the strip.
  for (ItemVatPham* r : rows_) r->onDestroy();
  rows_.clear();
  scroll->clearRows();
  for (ItemSanXuat* slot : listVP) slot->reset();
  tatDialogThieuNLieu();
  dialogThongTin->setActive(false);
  hideHint();
}

// ---- the lists -----------------------------------------------------------------------------

void DialogNhaMay::setDSSanPham() {
  const Content& c = *game().the<const Content>();
  const auto& kind = c.nm.data.at(static_cast<size_t>(idNM));
  // Cleared here as well as in reset, so opening another factory without closing first does not
  // add its recipes to the old ones.
  rows_.clear();
  scroll->clearRows();
  for (size_t j = 0; j < kind.vp.size(); ++j) {
    Node* row = scroll->addRow(kind.vp[j].tenvp, false);
    buildRow(*row);
    auto* r = row->add<ItemVatPham>();
    // The row's id is the recipe's index in kind.vp, and the fields are set before fill runs.
    r->id = static_cast<int>(j);
    r->idNm = idNM;
    r->scroll = scroll;
    r->dialogThongTin = dialogThongTin;
    r->unlock = row->childNamed("unlock");
    r->fill(*this);
    rows_.push_back(r);
  }
  // Laid out once, after the last row is added, then moved back to the start so the scroll
  // position of an earlier factory does not carry over.
  scroll->layout();
  scroll->scrollTo(0);
}

void DialogNhaMay::hienSoOSanXuat() {
  // The stored number of slots splits the row in three: with 3, slots 0 to 2 are usable, slot 3 is
  // shown locked and the rest are reset. When it reaches kMaxSlots no slot is locked.
  const int32_t s = game().store().getInt(keys::soosanxuat(tenNm));
  for (int k = 0; k < factory_rules::kMaxSlots; ++k) {
    ItemSanXuat* slot = listVP[static_cast<size_t>(k)];
    if (k < s)
      slot->DuocSanXuat();
    else if (k == s)
      slot->Lock();
    else
      slot->reset();
  }
}

void DialogNhaMay::setIconDangSx() {
  SaveStore& st = game().store();
  // Written before the factory is looked up, so the storage count is refreshed even when there is
  // none.
  ui::setText(*window->childNamed("txtKho"),
              std::to_string(st.getInt(keys::slkho)) + "/" + std::to_string(st.getInt(keys::slkhomax)));
  NhaMay* f = factory();
  if (!f) return;
  // d units are queued, x of them finished, and s slots are owned. With d = 3, x = 1, s = 4, slots
  // 0 to 2 show pictures, slot 0 is marked done and slot 3 is blanked. Time and price are hidden
  // on all slots but x, the one in production.
  const int32_t d = f->dangsanxuat(), x = f->sanxuatxong(), s = f->soosanxuat();
  for (int k = 0; k < factory_rules::kMaxSlots; ++k) {
    ItemSanXuat* slot = listVP[static_cast<size_t>(k)];
    if (k < d && static_cast<size_t>(k) < f->mangSanXuat.size()) {
      slot->showPicture(f->recipe(f->mangSanXuat[static_cast<size_t>(k)]).iconOpen);
      slot->showDone(k < x);
    } else if (k < s) {
      slot->showPicture("", 0);
      slot->showDone(false);
    }
    if (k != x) {
      slot->txtTime->setActive(false);
      slot->btnGia->setActive(false);
    }
  }
}

void DialogNhaMay::vpDangSanXuat(int i, int time) {
  // An index outside the slots is ignored; a finished count equal to kMaxSlots is such an index.
  if (i < 0 || i >= factory_rules::kMaxSlots) return;
  listVP[static_cast<size_t>(i)]->showRunning(time);
}

void DialogNhaMay::vpSanXuatXong(int i) {
  if (i < 0 || i >= factory_rules::kMaxSlots) return;
  listVP[static_cast<size_t>(i)]->showDone(true);
}

Node* DialogNhaMay::slotPicture(int k) const {
  // Gives null for an index outside the slots, so the caller must check.
  return k >= 0 && k < factory_rules::kMaxSlots ? listVP[static_cast<size_t>(k)]->icon : nullptr;
}

void DialogNhaMay::btnNextandPre(int i) { scroll->btnNextandPre(i); }

// ---- dragging a recipe ---------------------------------------------------------------------

void DialogNhaMay::vatpham(int id) {
  // A recipe is held over the zone: its picture is previewed in the next free slot, growing from
  // 0.3 to the normal scale, and check with idvatpham arms the drop. The queueFull test has to
  // come first, since the queue length is used as the slot index.
  NhaMay* f = factory();
  if (!f || f->queueFull()) return;
  cancel(delay);  // back over the zone before the leave was done
  const int32_t d = f->dangsanxuat();
  ItemSanXuat* slot = listVP[static_cast<size_t>(d)];
  slot->showPicture(f->recipe(id).iconOpen, 0.3f);
  game().tweens().start(slot->icon, TweenTarget::LocalScale, {ItemSanXuat::kPictureScale, ItemSanXuat::kPictureScale},
                        0.15);
  check = true;
  idvatpham = id;
  checkNLieu = !factory_rules::canTakeIngredients(game(), f->recipe(id));
}

void DialogNhaMay::exit(int) {
  // Leaving waits 0.2 seconds before it clears the preview and disarms the drop, so a brief slip
  // off the zone is undone when vatpham cancels the timer. The factory and its free slot are
  // looked up again when the timer fires, as the queue may have changed.
  cancel(delay);
  delay = after(0.2, [this] {
    delay = {};
    check = false;
    NhaMay* f = factory();
    if (f && !f->queueFull()) listVP[static_cast<size_t>(f->dangsanxuat())]->showPicture("", 0);
  });
}

void DialogNhaMay::thaVatPham() {
  NhaMay* f = factory();
  // Only a drop armed by vatpham counts; a release with check off, a closed window or a full queue
  // does nothing.
  if (!isOpen() || !check || !f || f->queueFull()) return;
  // The stock is looked at again as the product is dropped.
  checkNLieu = !factory_rules::canTakeIngredients(game(), f->recipe(idvatpham));
  // The drop is spent either way: a later drag queues only what it brings over the zone.
  check = false;
  if (!checkNLieu) {
    batDialogThieuNLieu();
    return;
  }
  // A leave still pending would blank a slot after the recipe is queued.
  cancel(delay);
  // The slot index is taken before SanXuatVatPham changes the queue, and startDropEffect needs the
  // same one afterwards.
  const int32_t d = f->dangsanxuat();
  listVP[static_cast<size_t>(d)]->showPicture(f->recipe(idvatpham).iconOpen);
  // Ingredients are taken first; if that fails, nothing is queued.
  if (!f->TruNguyenLieu(idvatpham)) return;
  f->SanXuatVatPham(idvatpham);
  check = false;
  // Open only asks whether this key exists, so from now on the hand is not shown on opening.
  game().store().setInt(keys::goiykeonhamay, 1);
  hideHint();
  setIconDangSx();
  startDropEffect(d);
}

// One falling picture per ingredient unit into the slot just filled, 0.2 seconds apart.
void DialogNhaMay::startDropEffect(int slot) {
  cancel(hieuungroiNL);
  NhaMay* f = factory();
  if (!f) return;
  const Content& c = *game().the<const Content>();
  // The list and the position are shared pointers because drop is copied into the timer: the
  // direct call and the ticks must advance the same counter. A recipe needing 2 of one item and 1
  // of another drops pictures at 0, 0.2 and 0.4 seconds, and the tick at 0.6 cancels the timer.
  auto pictures = std::make_shared<std::vector<std::string>>();
  for (const auto& l : f->recipe(idvatpham).nl)
    if (factory_rules::itemOf(l))
      for (int u = 0; u < l.sl; ++u) pictures->push_back(factory_rules::linePicture(c, l));
  if (pictures->empty()) return;
  auto next = std::make_shared<size_t>(0);
  Node* target = listVP[static_cast<size_t>(slot)]->than;
  auto drop = [this, pictures, next, target] {
    if (*next >= pictures->size()) {
      cancel(hieuungroiNL);
      return;
    }
    game().need<Manager>().SinhIconNlieu((*pictures)[(*next)++], target);
  };
  drop();
  hieuungroiNL = every(0.2, drop);
}

// ---- the missing-ingredient panel ----------------------------------------------------------

bool DialogNhaMay::missingShown() const { return dialogThieuNL->active(); }

void DialogNhaMay::batDialogThieuNLieu() {
  // The recipe is remembered apart from idvatpham, which a later drag overwrites, and it must be
  // set before setDetailNlieuThieu, which does nothing without it.
  thieu_ = idvatpham;
  setDetailNlieuThieu();
  dialogThieuNL->setActive(true);
}

void DialogNhaMay::tatDialogThieuNLieu() {
  dialogThieuNL->setActive(false);
  // With thieu_ empty, dungvangmuanlieu buys nothing. Clearing check also disarms a drop in
  // progress.
  thieu_.reset();
  check = false;
}

void DialogNhaMay::setDetailNlieuThieu() {
  NhaMay* f = factory();
  if (!f || !thieu_) return;
  const Content& c = *game().the<const Content>();
  auto missing = factory_rules::missingLines(game(), f->recipe(*thieu_));
  // Capped by the pool of lines, which build made kLineRows long.
  const size_t n = std::min(missing.size(), contentNlThieu->childCount());
  const float pitch = 170;
  // Centres the lines around zero: three stand at -170, 0 and 170, two at -85 and 85.
  const float x0 = -pitch * (static_cast<float>(n) - 1) / 2;
  for (size_t k = 0; k < contentNlThieu->childCount(); ++k) {
    Node* row = contentNlThieu->child(k);
    row->setActive(k < n);
    if (k >= n) continue;
    const auto& m = missing[k];
    row->localPosition = {x0 + pitch * static_cast<float>(k), 0};
    ui::setPicture(*row->childNamed("icon"), factory_rules::linePicture(c, m.line));
    // Shows the shortfall, not the recipe's need: 5 needed with 2 in stock reads "x3", or plain
    // "3" for a line that is not an item.
    const std::string amount = std::to_string(m.line.sl - m.have);
    ui::setText(*row->childNamed("txtSl"), factory_rules::itemOf(m.line) ? "x" + amount : amount);
  }
}

// Gold stands in for every ingredient of the recipe; nothing is taken from storage.
void DialogNhaMay::dungvangmuanlieu() {
  NhaMay* f = factory();
  if (!thieu_ || !f) return;
  const int recipe = *thieu_;
  // A full queue takes nothing, and nothing is charged for it.
  if (f->queueFull() || recipe < 0 || static_cast<size_t>(recipe) >= f->kind().vp.size()) {
    tatDialogThieuNLieu();
    return;
  }
  Game& g = game();
  // A refusal returns before the queue is touched, and thieu_ stays set, so the purchase can be
  // tried again from the panel.
  if (auto refused = factory_rules::payMissing(g)) return showRefusal(g, *refused);
  cancel(delay);
  listVP[static_cast<size_t>(f->dangsanxuat())]->showPicture(f->recipe(recipe).iconOpen);
  f->SanXuatVatPham(recipe);
  check = false;
  g.store().setInt(keys::goiykeonhamay, 1);
  hideHint();
  tatDialogThieuNLieu();
}

// ---- finishing -----------------------------------------------------------------------------

void DialogNhaMay::XemVideoXongHet() {
  Game& g = game();
  SaveStore& s = g.store();
  auto& tb = g.need<ThongBaoController>();
  // The checks run from the tour to the queue to the video, and the first that fails shows its own
  // notice and stops.
  if (Tutorial::of(g).running()) {
    tb.hienCanvas(LoaiKey::lamtheohuongdan, 0);
    return;
  }
  NhaMay* f = factory();
  // Needs at least one unfinished unit: an empty queue, or 3 queued with 3 finished, leaves
  // nothing to speed up.
  if (!f || f->dangsanxuat() <= 0 || f->sanxuatxong() >= f->dangsanxuat()) {
    tb.hienCanvas(LoaiKey::Khongcovatpham, 0);
    return;
  }
  AdsService* ads = g.the<AdsService>();
  if (!rewardedAdLoaded(ads)) {
    tb.hienCanvas(LoaiKey::xemvideo, 0);
    return;
  }
  s.setString(keys::xem, "xemhoanthanhsp");
  // The reward goes to the factory the video was watched for, whatever is open by then.
  Game* game = &g;
  std::string name = tenNm;
  showRewardedAd(ads, [game, name](bool earned) {
    if (!earned) return;
    Node* n = game->scene().find(name);
    NhaMay* f = n ? n->get<NhaMay>() : nullptr;
    if (!f) return;  // gone with the scene while the video played
    f->countdown().finishWithVideo(game->need<Manager>(), [game, f, name] {
      auto& d = game->need<DialogNhaMay>();
      // The name alone is not enough, because tenNm outlives closing. If the window still shows
      // this factory, the finish goes through hoanthanhAll, which adds a notice; otherwise the
      // factory finishes quietly.
      if (d.tenNm == name && d.isOpen())
        d.hoanthanhAll();
      else
        f->xongAll();
    });
  });
}

void DialogNhaMay::hoanthanhAll() {
  if (NhaMay* f = factory()) f->xongAll();
  game().need<ThongBaoController>().hienCanvas(LoaiKey::xongall, 0);
}

void DialogNhaMay::dungVang() {
  if (NhaMay* f = factory()) f->dungVang();
}

// ---- the drag hint -------------------------------------------------------------------------

void DialogNhaMay::showHint() {
  hand->setActive(true);
  moveHand();
  cancel(handLoop_);
  // One pass takes 1.1 seconds, so the hand rests for 0.5 before it starts over. The direct call
  // above begins the first pass without waiting.
  handLoop_ = every(1.6, [this] { moveHand(); });
}

void DialogNhaMay::hideHint() {
  cancel(handLoop_);
  hand->setActive(false);
}

// From the first recipe that can be made down to the next free slot.
void DialogNhaMay::moveHand() {
  NhaMay* f = factory();
  if (!f || rows_.empty()) return;
  Node* from = nullptr;
  for (ItemVatPham* r : rows_)
    if (!r->locked()) {
      from = &r->node();
      break;
    }
  if (!from) return;
  // With a full queue there is no free slot, so the index is held at the last one.
  const int32_t d = std::min(f->dangsanxuat(), factory_rules::kMaxSlots - 1);
  // The hand is a child of the window, so world positions are turned into offsets from it. Both
  // ends get the same shift, which keeps the path parallel to the line from row to slot.
  Vec2 a = from->worldPosition() - window->worldPosition() + Vec2{30, 20};
  Vec2 b = listVP[static_cast<size_t>(d)]->node().worldPosition() - window->worldPosition() + Vec2{30, 20};
  hand->localPosition = a;
  game().tweens().start(hand, TweenTarget::LocalPosition, b, 1.1);
}

}  // namespace farmisle
