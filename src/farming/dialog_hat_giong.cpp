#include "farming/dialog_hat_giong.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "farming/cutter.h"
#include "farming/cutterhandler.h"
#include "farming/item_hat_giong_keo.h"
#include "farming/item_keo.h"
#include "platform/game.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kRow{124, 150};
constexpr float kBarY = 262;  // from the screen's middle down to the bar's middle

// A crop row: picture, lock overlay with the unlock level, seed price.
void buildRow(Node& row) {
  row.size = kRow;
  Sprite& s = row.spriteRef();
  s.picture = "shape:panel";
  s.tint = ui::style::creamDeep;
  s.corner = 16;
  s.raycast = true;
  ui::image(row, "icon", "", {0, -16}, {92, 92});
  Node* lock = row.addChild("unlock");
  lock->size = kRow;
  ui::LabelStyle ls = ui::counterText();
  ls.size = 24;
  ls.align = TextAlign::Left;
  Node* level = ui::label(*lock, "txtCapMo", "", {14, 50}, {60, 36}, ls);
  ui::image(*level, "imgExp", "emoji:2B50", {-48, 0}, {34, 34});
  ui::image(*lock, "imgLock", "emoji:1F512", {38, -50}, {38, 38});
  ui::LabelStyle ps = ui::bodyText();
  ps.bold = true;
  ps.align = TextAlign::Left;
  Node* price = ui::label(row, "txtGia", "", {16, 50}, {60, 34}, ps);
  ui::image(*price, "imgUsd", "emoji:1F4B5", {-50, 0}, {32, 32});
}

// The details popup: name, growth time, seed price and units in storage.
Node* buildDetails(Node& root) {
  Node* tt = ui::detailsPanel(root, "dialogTT", {0, 60}, "txtTime", "txtUsd", "txtslKho");
  tt->localScale = {0, 0};
  return tt;
}

}  // namespace

DialogHatGiong* DialogHatGiong::build(Game& game) {
  Node* root = game.scene().overlay().addChild("DialogHatGiong");
  root->localPosition = {kScreenWidth / 2, kScreenHeight / 2};
  root->size = {kScreenWidth, kScreenHeight};
  auto* d = root->add<DialogHatGiong>();
  d->registerInstance<DialogHatGiong>(d);
  d->build();
  return d;
}

void DialogHatGiong::build() {
  Node& root = node();
  Game& g = game();

  // Child 0: the frame, holding the cutter.
  Node* frame = root.addChild("frame");
  cutterObj = ui::panel(*frame, "cutterObj", {0, kBarY}, {132, 132});
  // Half of the 132 pixel side, which turns the square panel into a disc; the face inside gets a
  // slightly smaller radius.
  cutterObj->sprite->corner = 66;
  cutterObj->child(0)->sprite->corner = 61;
  ui::image(*cutterObj, "icon", Cutterhandler::kPicture, {0, 0}, {92, 92});
  auto* cut = cutterObj->add<Cutter>();
  cut->cutter = Cutterhandler::cutter();

  // Child 1: the strip of seeds.
  Node* strip = ui::panel(root, "strip", {30, kBarY}, {1000, 184});
  // A row of 124 plus the gap of 10 gives a pitch of 134, which kArrowStep doubles to move two
  // rows per arrow press. A change to either size has to be carried over there.
  scroll = ui::ScrollList::create(*strip, "scroll", {0, 0}, {830, 166}, ui::ScrollList::Axis::Horizontal, kRow, 10);
  scroll->step = kArrowStep;
  content = scroll->content;
  ui::iconButton(*strip, "btnNextandPre0", "emoji:25C0", {-460, 0}, {56, 56}, [this] { btnNextandPre(0); });
  ui::iconButton(*strip, "btnNextandPre1", "emoji:25B6", {460, 0}, {56, 56}, [this] { btnNextandPre(1); });
  ui::closeButton(*strip, "Close", [this] { Close(); });

  // Child 2: the details popup.
  dialogTT = buildDetails(root);

  // Child 3: the backdrop, behind the bar.
  Node* back = root.addChild("backdrop");
  back->size = root.size;
  back->sortingOrder = -1;
  Sprite& bs = back->spriteRef();
  bs.tint = colors::clear;
  // The sprite is invisible but still has to catch taps, which is what closes the bar.
  bs.raycast = true;
  back->button.emplace();
  back->button->action = [this] { backdropPressed(); };

  // The tutorial's pointing hand, the same the tour shows elsewhere.
  hand = [](Node& n) { ui::image(n, "icon", "shape:hand", {0, 0}, {84, 84}); };

  // One row per crop, in catalogue order.
  itemSinh = buildRow;
  const Content& c = *g.the<const Content>();
  for (size_t j = 0; j < c.ns.data.size(); ++j) {
    Node* row = scroll->addRow(c.ns.data[j].ten, false);
    itemSinh(*row);
    auto* r = row->add<ItemHatGiongKeo>();
    // The row's id is its index in the crop catalogue, so rows must be added in that order and
    // without gaps.
    r->id = static_cast<int>(j);
    r->obSinh = ItemKeo::seed();
    r->unlock = row->childNamed("unlock");
    r->scroll = scroll;
    // One popup serves all the rows, so it has to exist before this loop hands out its labels.
    r->dialogTT = dialogTT;
    r->txtName = dialogTT->childNamed("txtName");
    r->txtTime = dialogTT->childNamed("txtTime");
    r->txtUsd = dialogTT->childNamed("txtUsd");
    r->txtslKho = dialogTT->childNamed("txtslKho");
    r->setDetail();
    r->checkLevel();
    rows_.push_back(r);
  }
  scroll->layout();

  // Part 2, the popup, is left out because buildDetails already gave it zero scale.
  for (int i : {0, 1, 3}) setPart(i, false);
  setCutter(false);
}

// ---- parts ---------------------------------------------------------------------------------

Node* DialogHatGiong::part(int i) const {
  switch (i) {
    case 0:
      return node().childNamed("frame");
    case 1:
      return node().childNamed("strip");
    case 2:
      return dialogTT;
    case 3:
      return node().childNamed("backdrop");
  }
  return nullptr;
}

bool DialogHatGiong::partShown(int i) const {
  Node* p = part(i);
  return p && p->localScale.x != 0;
}

void DialogHatGiong::setPart(int i, bool shown) {
  if (Node* p = part(i)) p->localScale = shown ? Vec2{1, 1} : Vec2{0, 0};
}

// Works on the icon inside the frame, so part 0 must be shown too for the cutter to appear.
void DialogHatGiong::setCutter(bool shown) { cutterObj->localScale = shown ? Vec2{1, 1} : Vec2{0, 0}; }

// ---- opening and closing -------------------------------------------------------------------

void DialogHatGiong::Open() {
  game().need<Manager>().LockCam();
  // The tour keeps the bar open: its close button would do nothing.
  if (Node* strip = node().childNamed("strip"))
    if (Node* close = strip->childNamed("Close")) close->setActive(!Tutorial::of(game()).running());
  setPart(0, true);
  setPart(1, true);
  setPart(3, true);
  for (ItemHatGiongKeo* r : rows_) r->checkLevel();
}

void DialogHatGiong::Close() {
  if (Tutorial::of(game()).running()) return;
  game().need<Manager>().UnlockCam();
  for (int i : {0, 1, 2, 3}) setPart(i, false);
}

// Puts the frame and its backdrop away without touching the seed strip or the camera.
void DialogHatGiong::OnPointerDownClick() {
  setPart(3, false);
  setPart(0, false);
}

void DialogHatGiong::hideBar() {
  for (int i : {0, 1, 2, 3}) setPart(i, false);
}

void DialogHatGiong::showCutterBar() {
  setPart(1, false);
  setPart(0, true);
  setPart(3, true);
  setCutter(true);
}

void DialogHatGiong::hideCutter() { setCutter(false); }

// A tap beside the bar closes it; beside the cutter alone it only puts the cutter away, but
// not while the tour waits for the harvest (nothing else would bring the cutter back).
void DialogHatGiong::backdropPressed() {
  if (Tutorial::of(game()).at(tour::kHarvest)) return;
  if (partShown(1))
    Close();
  else
    OnPointerDownClick();
}

void DialogHatGiong::btnNextandPre(int i) { scroll->btnNextandPre(i); }

// ---- the tutorial's hint -------------------------------------------------------------------

void DialogHatGiong::OnAddHandAnimation() {
  setPart(0, true);
  // The hand is spawned as a child of the cutter, so at zero scale it would be invisible as well.
  setCutter(true);
  // A repeated call replaces the old hand and its timer instead of adding a second pair.
  removeHand();
  temphand = game().scene().spawn(hand, *cutterObj, "hand");
  bobHand();
  // Each slide takes 0.9 of the 1.2 seconds, so the hand rests on the cutter for 0.3 before it
  // starts again.
  handBob_ = every(1.2, [this] { bobHand(); });
}

// The hand slides from below the cutter up onto it, over and over.
void DialogHatGiong::bobHand() {
  if (!temphand) return;
  temphand->localPosition = {34, 96};
  game().tweens().start(temphand, TweenTarget::LocalPosition, {34, 36}, 0.9);
}

void DialogHatGiong::removeHand() {
  // The timer goes with the hand; otherwise it would keep firing with nothing to move.
  cancel(handBob_);
  if (temphand) game().scene().destroy(temphand);
  temphand = nullptr;
}

}  // namespace farmisle
