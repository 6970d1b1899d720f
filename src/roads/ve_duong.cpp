#include "roads/ve_duong.h"

#include <algorithm>

#include "core/content/picture_id.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "roads/ob_duong.h"
#include "roads/oto_di.h"
#include "ui/hud/hud.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"
#include "world/luoi.h"

namespace farmisle {

Manager& VeDuong::manager() const { return game().need<Manager>(); }

// ---- road mode -------------------------------------------------------------------------------

void VeDuong::BatTatVeDuong() {
  Manager& m = manager();
  SaveStore& s = game().store();
  if (Tutorial::of(game()).running()) return;  // not during the tour
  // A building lifted or fresh from the shop is put down or cancelled first: road mode ending
  // would leave the map free (`move` 1) with that building still in the air.
  if (!m.checkVeDuong && s.getInt(keys::move) != 1) return;
  game().need<BtnSetting>().click();
  m.checkVeDuong = !m.checkVeDuong;
  if (dialogLamDuong) dialogLamDuong->setActive(m.checkVeDuong);
  s.setInt(keys::move, m.checkVeDuong ? 2 : 1);
  m.checkHuyDuong = false;
  if (btnHuyDuong) btnHuyDuong->spriteRef().tint = ui::style::blue;
  writeHint();
  if (m.checkVeDuong)
    batLuoi(m);
  else
    tatLuoi(m);
  showCounters(m.checkVeDuong);
}

// In road mode the HUD's counters stay, so what a car's bubble pays flies to a counter the
// player sees; the HUD's buttons go until road mode ends.
void VeDuong::showCounters(bool roadMode) {
  Node* gui = manager().GUI;
  if (!gui) return;
  if (roadMode) {
    for (const auto& c : gui->children())
      if (!keptInRoadMode(*c) && c->active()) {
        c->setActive(false);
        hiddenHud_.push_back(c->name());
      }
    return;
  }
  for (const std::string& name : hiddenHud_)
    if (Node* c = gui->childNamed(name)) c->setActive(true);
  hiddenHud_.clear();
}

void VeDuong::huyDuong() {
  Manager& m = manager();
  if (!m.checkVeDuong) return;
  game().need<BtnSetting>().click();
  m.checkHuyDuong = true;
  if (btnHuyDuong) btnHuyDuong->spriteRef().tint = ui::style::red;
  writeHint();
}

void VeDuong::writeHint() {
  if (!txtLamDuong) return;
  ui::setText(*txtLamDuong,
              game().tr(manager().checkHuyDuong ? "Tap a road to remove it" : "Tap free cells to lay roads"));
}

// ---- the grids -------------------------------------------------------------------------------

void VeDuong::SetmangDuong(int x, int y) {
  Manager& m = manager();
  if (m.inMap(x, y)) m.cell(m.mangDuong, x, y) = 1;
}

void VeDuong::removeDuong(int x, int y) {
  Manager& m = manager();
  if (m.inMap(x, y)) m.cell(m.mangDuong, x, y) = 0;
}

void VeDuong::XeDivao(int x, int y) {
  Manager& m = manager();
  if (m.inMap(x, y)) m.cell(m.mangDuong, x, y) = 2;
}

bool VeDuong::drivable(int x, int y) const {
  Manager& m = manager();
  return m.isRoad(x, y) && m.cell(m.mangDuong, x, y) == 1;
}

Vec2 VeDuong::posEndOto(int x, int y) const {
  const Manager& m = manager();
  // Cell indices become the centre of a diamond on the map. With a cellSize of 100, cell (3, 1)
  // gives a = 350 and b = 150, so local x is 2 and local y is 5 times W_H_RATE.
  int a = x * m.cellSize + m.cellSize / 2, b = y * m.cellSize + m.cellSize / 2;
  Vec2 local{static_cast<float>(a - b) / 100.f, m.W_H_RATE * static_cast<float>(a + b) / 100.f};
  return m.node().worldPosition() + m.node().worldScale() * local;
}

// ---- tiles -----------------------------------------------------------------------------------

int VeDuong::key(int x, int y) const { return x * manager().sizeZ + y; }

void VeDuong::addTile(ObDuong& tile) {
  tiles_[key(tile.x, tile.y)] = &tile;
  refresh(tile.x, tile.y);
}

void VeDuong::removeTile(ObDuong& tile) {
  auto it = tiles_.find(key(tile.x, tile.y));
  // Another tile may have been registered on this cell since; only the tile's own entry is erased.
  if (it == tiles_.end() || it->second != &tile) return;
  tiles_.erase(it);
  // Runs after the erase, so the neighbours' masks no longer count this tile.
  refresh(tile.x, tile.y);
}

ObDuong* VeDuong::tileAt(int x, int y) const {
  // The bounds check also protects the key: (x, sizeZ) would otherwise give the same number as (x
  // + 1, 0).
  if (!manager().inMap(x, y)) return nullptr;
  auto it = tiles_.find(key(x, y));
  return it == tiles_.end() ? nullptr : it->second;
}

// One bit for each neighbouring road: tiles at x + 1 and y - 1 give 1 + 8 = 9, and a lone tile
// gives 0.
int VeDuong::roadMask(int x, int y) const {
  int mask = 0;
  if (tileAt(x + 1, y)) mask |= 1;
  if (tileAt(x - 1, y)) mask |= 2;
  if (tileAt(x, y + 1)) mask |= 4;
  if (tileAt(x, y - 1)) mask |= 8;
  return mask;
}

// A tile and its four neighbours pick their pieces again.
void VeDuong::refresh(int x, int y) {
  const int around[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto& d : around)
    if (ObDuong* t = tileAt(x + d[0], y + d[1])) t->setPiece(roadMask(t->x, t->y));
}

// ---- laying and removing ---------------------------------------------------------------------

void VeDuong::update(double) {
  spawnCars();
  Manager& m = manager();
  // Only a tap on open ground is the road tool's: a pan pans, and a press on the interface, a
  // car's bubble, a lock or a building belongs to that object.
  const auto& tap = game().input().groundTapThisFrame();
  if (!tap || !m.checkVeDuong) return;
  if (m.checkHuyDuong) {
    Cell c = m.cellAt(tap->pressWorld);
    if (ObDuong* t = tileAt(c.nx, c.nz)) t->huy();
    return;
  }
  layTile(tap->pressWorld);
}

void VeDuong::layTile(Vec2 world) {
  Manager& m = manager();
  SaveStore& s = game().store();
  Cell c = m.cellAt(world);
  if (!m.inMap(c.nx, c.nz)) return;
  if (m.cell(m.myArray, c.nx, c.nz) != 0) {
    game().need<ThongBaoController>().hienThongBao(LoaiKey::khongthedatoday, 0, world);
    return;
  }
  int k = s.getInt(keys::slduong);
  Node* tile = game().scene().spawn(m.obDuong, m.node(), keys::roadName(k));
  Manager::Point3 p = m.posNew(world);
  tile->setWorldPosition(p.xy());
  tile->depth = p.z;
  s.setInt(keys::slduong, k + 1);
  if ((k + 1) % 6 == 0) sinhXe(c.nx, c.nz);
}

// ---- cars ------------------------------------------------------------------------------------

int VeDuong::xeToiDa() const { return std::min(maxXe, duongMoiXe > 0 ? soDuong() / duongMoiXe : maxXe); }

void VeDuong::sinhXe(int x, int y) { requests_.push_back({x, y}); }

void VeDuong::spawnCars() {
  if (requests_.empty()) return;
  std::vector<Request> pending;
  // Swapping empties the queue first, so requests added while cars are being made go to the next
  // round and leave this loop undisturbed.
  pending.swap(requests_);
  SaveStore& s = game().store();
  for (const Request& r : pending) {
    // A request that fails here is dropped, not retried. The cell is checked per request, so a
    // second one for the same cell fails after XeDivao has claimed it.
    if (mangXe.empty() || s.getInt(keys::sloto) >= xeToiDa() || !drivable(r.x, r.y)) continue;
    const Template& t = mangXe[static_cast<size_t>(game().random().range(0, static_cast<int>(mangXe.size())))];
    Node* car = game().scene().spawn(t, game().scene().world(), "OtoDi" + std::to_string(soXe_++));
    car->setWorldPosition(posEndOto(r.x, r.y));
    XeDivao(r.x, r.y);  // the car holds its cell from the start
    s.setInt(keys::sloto, s.getInt(keys::sloto) + 1);
  }
}

void VeDuong::xeRoiDi(OtoDi& car) {
  Manager& m = manager();
  if (m.inMap(car.x, car.y) && m.cell(m.mangDuong, car.x, car.y) == 2)
    m.cell(m.mangDuong, car.x, car.y) = m.isRoad(car.x, car.y) ? 1 : 0;
  SaveStore& s = game().store();
  s.setInt(keys::sloto, std::max(0, s.getInt(keys::sloto) - 1));
  if (!refill_)
    refill_ = after(kRefill, [this] {
      refill_ = {};
      refill();
    });
}

// The cars missing under the cap start at free road ends (a tile with one road neighbour),
// else on any free tile that has a way on; never on a lone tile, which a car leaves at once.
void VeDuong::refill() {
  const int missing = xeToiDa() - game().store().getInt(keys::sloto) - static_cast<int>(requests_.size());
  if (missing <= 0) return;
  // Looked at again a little later: a road end may be taken now, or a car asked for may find
  // its cell taken when it comes.
  refill_ = after(kRefill, [this] {
    refill_ = {};
    refill();
  });
  std::vector<std::pair<int, int>> ends, others;
  for (const auto& [k, t] : tiles_) {
    if (!drivable(t->x, t->y)) continue;
    const int mask = roadMask(t->x, t->y);
    if (mask == 0) continue;
    ((mask & (mask - 1)) == 0 ? ends : others).push_back({t->x, t->y});
  }
  // In a fixed order, so a seed plays the same.
  std::sort(ends.begin(), ends.end());
  std::sort(others.begin(), others.end());
  std::vector<std::pair<int, int>>& from = ends.empty() ? others : ends;
  for (int n = 0; n < missing && !from.empty(); ++n) {
    const size_t i = static_cast<size_t>(game().random().range(0, static_cast<int>(from.size())));
    sinhXe(from[i].first, from[i].second);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace farmisle
