/*
 * Runs one factory's production queue and its view on the map. The queue is mangSanXuat, a list of
 * recipe indexes mirrored in the save under the building's name: the first `sanxuatxong` positions
 * are finished, the next one is in production and the rest wait. SanXuatVatPham appends a recipe,
 * sx and tick then take turns second by second, and finishRunning moves the finished count on and
 * starts the next position. thuHoach takes a finished position out and rewrites the saved list,
 * and start rebuilds everything after a restart. The countdown, a finish and a collection also
 * redraw the shared dialog while `chonnhamay` holds this factory's name.
 */
#include "factories/nha_may.h"

#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "core/tutorial.h"
#include "factories/banh_rang.h"
#include "factories/dialog_nha_may.h"
#include "factories/factory_rules.h"
#include "factories/icon_sx_nm.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "ui/settings/btn_setting.h"
#include "world/building_template.h"

namespace farmisle {

// ---- the view ------------------------------------------------------------------------------

NhaMay* NhaMay::install(Node& b, const Manager& m, const BuildingLayout& l) {
  // A second install returns the component already there, so the bubble, steam and gears are not
  // added twice.
  if (auto* existing = b.get<NhaMay>()) return existing;
  const Vec2 mid = footprintMiddle(m, l.sizeX, l.sizeZ);
  const float w = footprintWidth(m, l.sizeX, l.sizeZ);

  // The ready bubble floats over the roof: a white balloon with the product on it.
  Node* bubble = b.addChild("IconSxNm");
  bubble->localPosition = mid + Vec2{w * 0.3f, w * 1.02f};
  bubble->size = {w * 0.42f, w * 0.42f};
  Sprite& bs = bubble->spriteRef();
  bs.picture = "shape:circle";
  bs.tint = {255, 255, 255, 240};
  bubble->area = Area{};
  Node* tail = bubble->addChild("tail");
  tail->localPosition = {-w * 0.1f, -w * 0.2f};
  tail->size = {w * 0.1f, w * 0.1f};
  tail->spriteRef().picture = "shape:circle";
  tail->sprite->tint = bs.tint;
  Node* icon = bubble->addChild("icon");
  icon->size = {w * 0.3f, w * 0.3f};
  icon->spriteRef();
  bubble->add<IconSxNm>();
  bubble->setActive(false);

  // Steam from the chimney while a product is being made.
  Node* working = b.addChild("dangsx");
  working->localPosition = mid + Vec2{-w * 0.36f, w * 0.98f};
  working->size = {w * 0.22f, w * 0.22f};
  working->spriteRef().picture = "emoji:1F4A8";
  working->setActive(false);

  // Two gears turning against each other on the front of the building.
  if (Node* nha = b.child(0)) {
    BanhRang::build(*nha, {-w * 0.2f, w * 0.12f}, w * 0.13f, 1.0f);
    // The factor 1.45 is close to the ratio of the two sizes, 0.13 / 0.09 or about 1.44, and the
    // minus sign reverses the direction.
    BanhRang::build(*nha, {-w * 0.04f, w * 0.04f}, w * 0.09f, -1.45f);
  }

  auto* f = b.add<NhaMay>();
  f->idNhaMay = l.idNhaMay;
  f->bubble = bubble;
  f->working = working;
  return f;
}

// ---- queries -------------------------------------------------------------------------------

const std::string& NhaMay::N() const { return node().name(); }
// This and the two counts below are read from the save at each call. There is no copy to keep in
// step, but a value read before a setInt is out of date after it.
int32_t NhaMay::soosanxuat() const { return game().store().getInt(keys::soosanxuat(N())); }
int32_t NhaMay::dangsanxuat() const { return game().store().getInt(keys::dangsanxuat(N())); }
int32_t NhaMay::sanxuatxong() const { return game().store().getInt(keys::sanxuatxong(N())); }
// The presence of the key counts, not its value.
bool NhaMay::built() const { return game().store().hasKey(keys::hoanthanhxay(N())); }

const DataNhaMay::NhaMay& NhaMay::kind() const {
  return game().the<const Content>()->nm.data.at(static_cast<size_t>(idNhaMay));
}
const DataNhaMay::VatPham& NhaMay::recipe(int i) const { return kind().vp.at(static_cast<size_t>(i)); }

Vec2 NhaMay::point() const { return bubble ? bubble->worldPosition() : node().worldPosition(); }

Tutorial& NhaMay::tour() const { return Tutorial::of(game()); }

// ---- restore -------------------------------------------------------------------------------

void NhaMay::start() {
  SaveStore& s = game().store();
  const std::string& n = N();
  // A factory without a slot count has not been started before: it gets its first two slots and an
  // empty queue, and there is nothing to restore.
  if (!s.hasKey(keys::soosanxuat(n))) {
    s.setInt(keys::soosanxuat(n), factory_rules::kFirstSlots);
    s.setInt(keys::dangsanxuat(n), 0);
    s.setInt(keys::sanxuatxong(n), 0);
    return;
  }
  const int32_t d = dangsanxuat();
  if (d < 1) return;
  const auto recipes = static_cast<int>(kind().vp.size());
  mangSanXuat.clear();
  std::vector<int32_t> times;
  for (int k = 0; k < d; ++k) {
    int r = s.getInt(keys::idvpdangsanxuat(n, k));
    // Replaced by recipe 0 and not dropped, because the saved finished count and the times below
    // rely on every position keeping its place.
    if (r < 0 || r >= recipes) r = 0;  // a position the catalogue no longer has
    mangSanXuat.push_back(r);
    times.push_back(recipe(r).timesanxuat);
  }
  const int32_t elapsed = game().need<Manager>().elapsedSince(s.getInt(keys::timethucvp(n)));
  factory_rules::Restored r = factory_rules::restoreQueue(times, sanxuatxong(), s.getInt(keys::timevp(n)), elapsed);
  // Saved before sx runs, since sx reads the count back to know which position is in production.
  s.setInt(keys::sanxuatxong(n), r.sanxuatxong);
  if (r.running) {
    time = r.time;
    // timegoc is the full production time of the running product, while `time` is what is left of
    // it.
    timegoc = times[static_cast<size_t>(r.sanxuatxong)];
    checkSanXuat = true;
    sx(restoredTickWait());
  }
  // Finished products can wait while another is being made, so the bubble does not depend on
  // r.running.
  if (r.sanxuatxong > 0) showBubble();
}

// ---- production ----------------------------------------------------------------------------

bool NhaMay::TruNguyenLieu(int idvp) { return !factory_rules::takeIngredients(game(), recipe(idvp)); }

// Appends a recipe and starts it if the factory is idle. It takes no ingredients, so the caller
// has to settle those first; a full queue or an unknown recipe is ignored without a notice.
void NhaMay::SanXuatVatPham(int i) {
  if (queueFull()) return;
  if (i < 0 || static_cast<size_t>(i) >= kind().vp.size()) return;
  SaveStore& s = game().store();
  const int32_t d = dangsanxuat();
  mangSanXuat.push_back(i);
  // The old length is the index of the new position: with 2 queued, the recipe is saved at
  // position 2 and the count becomes 3.
  s.setInt(keys::idvpdangsanxuat(N(), d), i);
  s.setInt(keys::dangsanxuat(N()), d + 1);
  // While idle, every earlier position is finished, so the one at `sanxuatxong` is the recipe just
  // appended. While something runs, finishRunning will reach it in turn.
  if (!checkSanXuat) BatDauSanXuat(mangSanXuat.at(static_cast<size_t>(sanxuatxong())));
}

int32_t NhaMay::productionSeconds(Game& g, int32_t timesanxuat) {
  return Tutorial::of(g).running() ? tour::kProductionSeconds : timesanxuat;
}

void NhaMay::BatDauSanXuat(int i) {
  checkSanXuat = true;
  // Keeps the catalogue time even during the tour, when the countdown itself starts from the
  // tour's shorter value.
  timegoc = recipe(i).timesanxuat;
  time = productionSeconds(game(), timegoc);
  sx();
  tour().complete(tour::kDragRecipe);
}

// Shows and saves the seconds left, then waits a second.
void NhaMay::sx(double wait) {
  SaveStore& s = game().store();
  const int32_t x = sanxuatxong();
  if (s.getString(keys::chonnhamay) == N() && x < dangsanxuat()) game().need<DialogNhaMay>().vpDangSanXuat(x, time);
  countdown().save(game(), time);
  // Drops a pending tick before scheduling another; two at once would take off more than one
  // second per second.
  cancel(runtime);
  runtime = after(wait, [this] { tick(); });
}

void NhaMay::tick() {
  // The task now running is spent, so the handle is emptied before sx or finishRunning cancels
  // through it.
  runtime = {};
  // Set again at each tick, because finishRunning hides the steam between two products.
  if (working) working->setActive(true);
  time -= 1;
  // A product with 1 second left drops to 0 here and finishes in the same tick, without 0 being
  // shown or saved by sx.
  if (time > 0) {
    sx();
    return;
  }
  finishRunning();
}

// The product in production is done: it waits at the head, and the next one starts.
void NhaMay::finishRunning() {
  // When gold finishes the product a tick is still pending; left alone, it would count against the
  // next product.
  cancel(runtime);
  SaveStore& s = game().store();
  if (working) working->setActive(false);
  checkSanXuat = false;
  time = 0;
  const int32_t x = sanxuatxong();
  DialogNhaMay& dialog = game().need<DialogNhaMay>();
  const bool shown = s.getString(keys::chonnhamay) == N();
  if (shown && x < dangsanxuat()) dialog.vpSanXuatXong(x);
  // Raised before the next product starts, because sx takes the running position from this count.
  // The slot just finished was told above with the old value.
  s.setInt(keys::sanxuatxong(N()), x + 1);
  if (x + 1 < dangsanxuat()) BatDauSanXuat(mangSanXuat.at(static_cast<size_t>(x + 1)));
  if (shown) dialog.setIconDangSx();
  // The bubble shows the product at the head, which later finishes do not change, so only the step
  // from 0 to 1 needs it.
  if (x + 1 == 1) showBubble();
  tour().complete(tour::kProducing);
}

SavedCountdown NhaMay::countdown() const { return {keys::timevp(N()), keys::timethucvp(N())}; }

bool NhaMay::dungVang() {
  // With nothing in production there is nothing to finish, so no gold is asked for.
  if (!checkSanXuat) return false;
  // Paid and saved in one frame: a restart finds the product done.
  return countdown().finishWithGold(game().need<Manager>(), time, point(), [this] { finishRunning(); });
}

void NhaMay::xongAll() {
  // The pending tick has to go first. With 3 queued, it would otherwise still reach finishRunning
  // and raise the finished count to 4.
  cancel(runtime);
  checkSanXuat = false;
  time = 0;
  // Every queued position becomes finished at once; the products stay in the queue until they are
  // collected.
  game().store().setInt(keys::sanxuatxong(N()), dangsanxuat());
  if (working) working->setActive(false);
  showBubble();
  DialogNhaMay& d = game().need<DialogNhaMay>();
  d.setIconDangSx();
  d.Close();
}

// ---- collection ----------------------------------------------------------------------------

bool NhaMay::thuHoach(int i, std::optional<Vec2> from) {
  // Positions from the finished count on are still running or waiting and cannot be collected. The
  // second test keeps the index inside the list should the saved count be larger.
  if (i < 0 || i >= sanxuatxong() || static_cast<size_t>(i) >= mangSanXuat.size()) return false;
  const auto& r = recipe(mangSanXuat[static_cast<size_t>(i)]);
  // Storing comes before any other change, so a full warehouse leaves queue, counts and bubble as
  // they were.
  if (!Stock(game()).putIn({LoaiKho::sanpham, r.idvatpham}, 1, point())) return false;  // full: it stays
  game().need<BtnSetting>().thuHoach();
  if (bubble) bubble->setActive(false);
  Manager& m = game().need<Manager>();
  // The dialog passes its slot's position; without one the product flies from the bubble.
  const Vec2 at = from.value_or(point());
  m.iconFlySanPham(at, 1, r.iconOpen);
  m.iconFlyExp(at, r.exp);
  SaveStore& s = game().store();
  // Everything behind the collected position moves up by one, so both counts drop with it. A queue
  // of 4, 7, 2 with two finished becomes 7, 2 with one finished, and recipe 2 goes on running at
  // position 1.
  mangSanXuat.erase(mangSanXuat.begin() + i);
  s.setInt(keys::dangsanxuat(N()), dangsanxuat() - 1);
  s.setInt(keys::sanxuatxong(N()), sanxuatxong() - 1);
  saveQueue();
  if (s.getString(keys::chonnhamay) == N()) {
    DialogNhaMay& d = game().need<DialogNhaMay>();
    // The running product now belongs to the slot before, so it is drawn there at once and not at
    // the next tick.
    if (checkSanXuat) d.vpDangSanXuat(sanxuatxong(), time);
    d.setIconDangSx();
  }
  // Hidden above, the bubble returns with the new head's picture if a finished product remains.
  if (sanxuatxong() > 0) showBubble();
  tour().complete(tour::kCollectProduct);
  return true;
}

// The saved positions follow the list; positions past its end are removed.
void NhaMay::saveQueue() {
  SaveStore& s = game().store();
  for (size_t k = 0; k < mangSanXuat.size(); ++k)
    s.setInt(keys::idvpdangsanxuat(N(), static_cast<int>(k)), mangSanXuat[k]);
  // Clears up to the largest possible queue, so no old recipe index stays behind the shortened
  // list.
  for (int k = static_cast<int>(mangSanXuat.size()); k < factory_rules::kMaxSlots; ++k)
    s.deleteKey(keys::idvpdangsanxuat(N(), k));
}

void NhaMay::showBubble() {
  // An empty queue has no head to picture, and front() on an empty vector is undefined.
  if (!bubble || mangSanXuat.empty()) return;
  if (Node* icon = bubble->childNamed("icon")) icon->spriteRef().picture = recipe(mangSanXuat.front()).iconOpen;
  bubble->setActive(true);
}

// The bubble, its product and the steam draw in front of the building.
void NhaMay::update(double) {
  Node* nha = node().child(0);
  Node* pic = nha ? nha->childNamed("pic") : nullptr;
  // Read anew at each update, so the overlays follow the building when its draw order changes;
  // without a picture they count from 0.
  int base = pic && pic->sprite ? pic->sprite->order : 0;
  if (bubble && bubble->active()) {
    bubble->spriteRef().order = base + 10;
    // The tail at 9 lies behind the balloon at 10, and the product at 11 lies on top of it.
    for (auto& c : bubble->children()) c->spriteRef().order = base + (c->name() == "icon" ? 11 : 9);
  }
  if (working && working->active()) working->spriteRef().order = base + 3;
}

// ---- the tap -------------------------------------------------------------------------------

void NhaMay::onPointerDown(const PointerEvent& e) {
  tap_.press(e);
  vitricu = tap_.vitricu;
  mouseTime = tap_.mouseTime;
}

void NhaMay::onPointerUp(const PointerEvent& e) {
  // released() comes first, so the tap is evaluated even for a building that is not finished; such
  // a building then ignores it.
  if (!tap_.released(game(), e) || !built()) return;
  // During the tour only the step that asks for it opens the dialog.
  if (tour().running() && !tour().at(tour::kTapFactory)) return;
  game().need<Manager>().MoveCam(node().child(0) ? node().child(0)->worldPosition() : point());
  game().need<DialogNhaMay>().Open(idNhaMay, N());
  // The tour learns which factory was tapped before the step is completed, while at() still
  // matches that step.
  if (tour().at(tour::kTapFactory)) tour().uses(tour::Role::Factory, N());
  tour().complete(tour::kTapFactory);
}

}  // namespace farmisle
