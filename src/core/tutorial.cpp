/*
 * Tracks which tour step is on screen through the saved `huongdan` number and puts up the hand,
 * press ring, dimmer and guides that go with it. Features report what the player did through
 * `complete` and `undone`, which check the report against the step on screen and then call
 * `Manager::ClickNhanVatHuongDan` to run a step. In between, `update` watches for a step whose
 * event already happened and for a hand that stays hidden. The marks share `obChon`, the path
 * lifted above the dimmer, so it has to be set before the dimmer comes up.
 */
#include "core/tutorial.h"

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "ui/guide/guide_character.h"
#include "ui/guide/tour_hand.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

Tutorial* Tutorial::install(Node& host) {
  auto* t = host.add<Tutorial>();
  t->registerInstance<Tutorial>(t);
  Game& g = *host.game();
  // The dimmer covers the whole screen above the HUD and the dialogs; a lifted target and
  // the level-up dialog stand above it.
  Node* dim = ui::dimmer(g.scene().overlay(), "nenden");
  dim->localPosition = {kScreenWidth / 2, kScreenHeight / 2};
  dim->sortingOrder = kDimmerOrder;
  dim->setActive(false);
  t->nenden = dim;
  return t;
}

Tutorial& Tutorial::of(Game& game) { return game.need<Tutorial>(); }

// ---- where the tour is -------------------------------------------------------------------------

bool Tutorial::running() const { return game().store().hasKey(keys::huongdan); }

int Tutorial::storedStep() const { return running() ? game().store().getInt(keys::huongdan) : 0; }

// `huongdan` is one ahead of the screen: 6 stored means step 5 waits for the player. The result is
// also 0 without a tour, which is why `at` tests `running()` as well.
int Tutorial::step() const { return running() ? storedStep() - 1 : 0; }

bool Tutorial::at(int s) const { return running() && step() == s; }

bool Tutorial::at(std::initializer_list<int> steps) const {
  for (int s : steps)
    if (at(s)) return true;
  return false;
}

bool Tutorial::complete(int s) {
  if (!at(s)) return false;
  game().need<Manager>().ClickNhanVatHuongDan();
  return true;
}

bool Tutorial::complete(std::initializer_list<int> steps) {
  // Stops at the first match, because completing it puts another step on screen. Going on through
  // {4, 5} from step 4 would find step 5 there by then and complete that too.
  for (int s : steps)
    if (at(s)) return complete(s);
  return false;
}

// The stored number is compared when the delay ends, so a callback for step 16 runs only if
// `huongdan` reads 17. Once the tour has ended it reads as 0, which no step from 1 on can match.
void Tutorial::later(int s, double seconds, std::function<void()> fn) {
  after(seconds, [this, s, fn = std::move(fn)] {
    if (storedStep() == s + 1) fn();
  });
}

bool Tutorial::undone(int s) {
  // Step 1 has nothing before it to return to. From step 5, where `huongdan` reads 6, the write
  // below stores 4, so step 4 is the next to run.
  if (s <= tour::kFirst || !at(s)) return false;
  // Step s - 1 runs again as the step machine runs any step: huongdan then reads s.
  game().store().setInt(keys::huongdan, s - 1);
  game().need<Manager>().ClickNhanVatHuongDan();
  return true;
}

bool Tutorial::undone(std::initializer_list<int> steps) {
  for (int s : steps)
    if (at(s)) return undone(s);
  return false;
}

// ---- what the features tell the tour ----------------------------------------------------------

void Tutorial::whenDone(int s, std::function<bool(const std::string&)> done) { done_[s] = std::move(done); }

void Tutorial::names(int s, std::function<std::string()> target, std::function<std::string()> dragTo) {
  named_[s] = {std::move(target), std::move(dragTo)};
}

void Tutorial::dropsAt(std::function<std::optional<Vec2>(const std::string&)> spot) { dropAt_ = std::move(spot); }

void Tutorial::uses(tour::Role role, const std::string& name) { used_[role] = name; }

// Every frame: a step whose event is past completes (the one place the "already happened"
// rule lives), and a hand that has stayed out of sight has its view repaired.
void Tutorial::update(double dt) {
  if (!running()) {
    setUpdating(false);
    return;
  }
  const int s = step();
  if (auto it = done_.find(s); it != done_.end()) {
    std::optional<tour::Role> role = roleOf(s);
    // The test gets the map object in use for the step, or an empty string when the step has no
    // role. After completing, the frame ends here because `s` belongs to the step just left.
    if (it->second(role ? used(*role) : std::string())) {
      complete(s);
      return;
    }
  }
  auto* h = obBanTay ? obBanTay->get<TourHand>() : nullptr;
  Node* levelUp = game().scene().find("dialogLenLV");
  const bool waitForPlayer = game().input().pointerDown() || (levelUp && levelUp->shown());
  // The count restarts whenever the hand is visible, missing or replaced by another drag hint, and
  // while the player presses or has the level-up dialog up. Only 0.6 seconds of unbroken hiding
  // leads to a repair, so dialogs do not change in the middle of a press.
  if (!h || h->visible() || pendingDrag_.kind != Hint::Kind::None || waitForPlayer) {
    hiddenFor_ = 0;
    return;
  }
  hiddenFor_ += dt;
  if (hiddenFor_ < kRepairAfter) return;
  hiddenFor_ = 0;
  repairView(h->target);
}

// The hand's target is out of sight: whatever the player opened that the step does not
// expect is closed, the target's own dialog is opened again, a row scrolled away comes back
// into view, the camera goes to a map target, and the target is lifted above the dimmer again.
void Tutorial::repairView(const std::string& path) {
  Scene& scene = game().scene();
  Node* target = path.empty() ? nullptr : scene.findPath(path);
  if (!target) return;
  auto holds = [target](Node& n) { return target == &n || target->isDescendantOf(&n); };
  // Closes only open dialogs that implement TourDialog and do not contain the target; closing the
  // target's own dialog would hide what the hand points at.
  for (auto& c : scene.overlay().children()) {
    auto* d = c->get<ui::Dialog>();
    auto* td = c->get<TourDialog>();
    if (d && td && d->isOpen() && !holds(*c)) td->tourClose();
  }
  for (Node* n = target->parent(); n; n = n->parent()) {
    auto* d = n->get<ui::Dialog>();
    auto* td = n->get<TourDialog>();
    if (d && td && !d->isOpen()) td->tourOpen();
  }
  // A list row is recognised by its parent, which is named "content" and is the content of the
  // ScrollList above it. The climb covers targets deep inside a row.
  for (Node* row = target; row && row->parent(); row = row->parent())
    if (Node* list = row->parent()->parent(); list && row->parent()->name() == "content")
      if (auto* sl = list->get<ui::ScrollList>(); sl && sl->content == row->parent()) sl->reveal(*row);
  if (target->space() == Space::World) moveCamTo(path);
  if (nenden && nenden->active()) HienTrenNenden();
}

// ---- the marks ---------------------------------------------------------------------------------

void Tutorial::removeHand() {
  Scene& scene = game().scene();
  if (obBanTay) scene.destroy(obBanTay);
  if (obHieuung) scene.destroy(obHieuung);
  // Cleared along with the nodes, since `update` and `hint` test these pointers and would
  // otherwise follow destroyed nodes.
  obBanTay = obHieuung = nullptr;
  pendingDrag_ = {};
}

void Tutorial::spawnHand(int kind, const std::string& target, const std::string& dragTo, const std::string& animation,
                         bool ring) {
  removeHand();
  TourHand* h = TourHand::spawn(game(), static_cast<TourHand::Kind>(kind), "banTay");
  h->target = target;
  h->dragTo = dragTo;
  h->animation = animation;
  obBanTay = &h->node();
  if (ring) {
    TourHand* fx = TourHand::spawn(game(), TourHand::Kind::Ring, "fxUIPress");
    fx->target = target;
    obHieuung = &fx->node();
  }
}

void Tutorial::SinhBanTayCanvas(const std::string& target) {
  spawnHand(static_cast<int>(TourHand::Kind::Point), target, "", "", true);
}

void Tutorial::SinhBanTay(const std::string& target) {
  spawnHand(static_cast<int>(TourHand::Kind::Point), target, "", "", false);
}

void Tutorial::SinhBanTayKeo(const std::string& target) {
  spawnHand(static_cast<int>(TourHand::Kind::Drag), target, "", "", false);
  // The spot is worked out when the hand calls `dragEnd`, not here. The finder is copied in, so a
  // later `dropsAt` does not affect this hand.
  if (auto* h = obBanTay->get<TourHand>(); h && dropAt_) h->dragEnd = [spot = dropAt_, target] { return spot(target); };
}

void Tutorial::SinhBanTayKeoHG(const std::string& target, const std::string& name, const std::string& dragTo) {
  spawnHand(static_cast<int>(TourHand::Kind::Drag), target, dragTo, name == "DialogNhaMay" ? "petFood" : "normal",
            true);
}

void Tutorial::showsDrag(const std::string& from, const std::string& to) {
  // Takes precedence over the tour's own hand in `hint` and holds off view repair until
  // `removeHand` clears it, which spawning the next hand also does.
  pendingDrag_ = {Hint::Kind::Drag, from, to};
}

void Tutorial::HienTrenNenden() {
  if (nenden) nenden->setActive(true);
  if (Node* n = obChon.empty() ? nullptr : game().scene().findPath(obChon); n && n->space() == Space::Overlay)
    n->liftOrder = kLiftOrder;
}

void Tutorial::removeCoponent() {
  if (nenden) nenden->setActive(false);
  if (Node* n = obChon.empty() ? nullptr : game().scene().findPath(obChon)) n->liftOrder.reset();
}

// ---- the guides --------------------------------------------------------------------------------

Node* Tutorial::guide(int g) const {
  const Manager& m = game().need<Manager>();
  return g == 0 ? m.NhanVattalk : m.NhanVattalk2;
}

void Tutorial::noichuyen(const char* vn, const char* en) {
  const char* text = localText(game(), vn, en);
  if (auto* g = guide(0) ? guide(0)->get<GuideCharacter>() : nullptr) g->show(text);
  guideStep_[0] = storedStep();
}

void Tutorial::noichuyen2(const char* vn, const char* en) {
  const char* text = localText(game(), vn, en);
  if (auto* g = guide(1) ? guide(1)->get<GuideCharacter>() : nullptr) g->show(text);
  guideStep_[1] = storedStep();
}

void Tutorial::DelayNV1() {
  // Reset before leaving, so a tap on the departing guide is not taken for an answer to the step
  // it showed.
  guideStep_[0] = 0;
  if (auto* g = guide(0) ? guide(0)->get<GuideCharacter>() : nullptr) g->leave();
}

void Tutorial::DelayNV2() {
  guideStep_[1] = 0;
  if (auto* g = guide(1) ? guide(1)->get<GuideCharacter>() : nullptr) g->leave();
}

void Tutorial::guideTapped(int g) {
  Manager& m = game().need<Manager>();
  if (!running()) {
    m.ClickNhanVatHuongDan();  // an announcement's guide
    return;
  }
  int s = guideStep_[g == 0 ? 0 : 1];
  if (s != 0) {
    complete(s);  // only at the step that showed it
    return;
  }
  m.ClickNhanVatThongBao();  // an announcement during the tour: the guide leaves, the tour stays
}

// ---- the hint ----------------------------------------------------------------------------------

Tutorial::Hint Tutorial::hint() const {
  if (!running()) return {};
  // A guide comes before the hand, but only while its step is the one on screen. A guide showing
  // an announcement has step 0 and gives no hint.
  for (int g = 0; g < 2; ++g) {
    Node* n = guide(g);
    auto* gc = n ? n->get<GuideCharacter>() : nullptr;
    if (guideStep_[g] != 0 && at(guideStep_[g]) && n->shown() && gc && !gc->divao)
      return {Hint::Kind::Guide, n->name(), ""};
  }
  if (pendingDrag_.kind != Hint::Kind::None) return pendingDrag_;
  auto* h = obBanTay ? obBanTay->get<TourHand>() : nullptr;
  if (!h || !h->visible()) return {};
  if (h->kind == TourHand::Kind::Drag) return {Hint::Kind::Drag, h->target, h->dragTo};
  return {Hint::Kind::Tap, h->target, ""};
}

// ---- the tour's dialogs and camera ---------------------------------------------------------

void Tutorial::tourDialog(const char* name, bool open) {
  Node* n = game().scene().find(name);
  auto* d = n ? n->get<TourDialog>() : nullptr;
  if (!d) return;
  if (open)
    d->tourOpen();
  else
    d->tourClose();
}

void Tutorial::moveCamTo(const std::string& name) {
  Node* n = game().scene().find(name);
  if (n) game().need<Manager>().MoveCam(n->worldPosition());
}

}  // namespace farmisle
