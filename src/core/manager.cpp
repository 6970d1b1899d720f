#include "core/manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/elapsed_time.h"
#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "core/keys.h"
#include "core/save_format.h"
#include "core/tutorial.h"
#include "platform/app_lifecycle.h"
#include "platform/game.h"

namespace farmisle {

SaveStore& Manager::store() const { return game().store(); }

// ---- creation --------------------------------------------------------------------------------

void Manager::awake() {
  registerInstance<Manager>(this);
  content_ = &farmisle::content(game());
  game().camera().heldByTour = [&g = game()] {
    // None once the play scene is gone: nothing holds the camera then.
    const Tutorial* t = g.the<Tutorial>();
    return t && t->running();
  };
  const auto& island = content_->island;
  grid_.setUp(island.sizeX, island.sizeZ, island.cellSize, island.W_H_RATE);

  Tutorial::install(node());

  // A run that ended inside the guided tour is discarded.
  SaveStore& s = store();
  if (s.hasKey(keys::huongdan)) s.deleteAll();

  stamped_ = stampOfTheSave().value_or(0);

  if (s.hasKey(keys::level)) {
    migrateSave(s);
    if (clampSave) clampSave(s);
    LuuGame();
  } else {
    firstRun();
    stampSaveFormat(s);
  }

  s.setInt(keys::move, 1);
  fillHud();
  s.setInt(keys::sloto, 0);
  payOwedFromLastRun();

  // The host tells of the app going to the background; a game without one never goes.
  if (auto* app = game().the<AppLifecycle>())
    keep(app->listen([this](bool background) {
      if (background) payRewardsInFlight();
    }));
}

void Manager::onDestroy() { payRewardsInFlight(); }

void Manager::firstRun() {
  SaveStore& s = store();
  s.setInt(keys::huongdan, tour::kFirst);
  s.setString(keys::tutorial_start, "true");
  s.setInt(keys::slduong, 0);
  s.setInt(keys::level, rules::kNewGameLevel);
  s.setInt(keys::coin, rules::kNewGameCoin);
  s.setInt(keys::usd, rules::kNewGameUsd);
  s.setInt(keys::sodan, rules::kNewGameSodan);
  s.setInt(keys::sodanmax, rules::kNewGameSodanMax);
  s.setInt(keys::kinhnghiem, 0);
  s.setInt(keys::kinhnghiemmax, rules::kNewGameKinhNghiemMax);
  s.setInt(std::string(keys::timexay), rules::kNewGameTimexay);
  s.setInt(keys::slkho, 0);
  s.setInt(keys::slkhomax, rules::kNewGameSlkhomax);
  s.setInt(keys::sltienmodat, rules::kNewGameLandPrice);
  s.setInt(keys::slxengmodat, rules::kNewGameLandTools);
  s.setInt(keys::slbocaomodat, rules::kNewGameLandTools);
  s.setInt(keys::slxedaymodat, rules::kNewGameLandTools);
  s.setInt(keys::music, 1);
  s.setInt(keys::sound, 1);

  ClickNhanVatHuongDan();

  const Content& c = *content_;
  for (size_t i = 0; i < c.ns.data.size(); ++i) s.setInt(keys::slnongsan(static_cast<int>(i)), 0);
  for (size_t i = 0; i < c.oto.data.size(); ++i) {
    // A new game starts with two of every tool, counted in the warehouse.
    s.setInt(keys::slvpoto(static_cast<int>(i)), rules::kNewGameToolsEach);
    s.setInt(keys::slkho, s.getInt(keys::slkho) + rules::kNewGameToolsEach);
  }
  for (size_t i = 0; i < c.thuyen.data.size(); ++i) s.setInt(keys::slvpthuyen(static_cast<int>(i)), 0);
  for (size_t i = 0; i < c.spNhaMay.data.size(); ++i) s.setInt(keys::slvp(static_cast<int>(i)), 0);
  auto seed = [&](BuildingCategory cat, size_t n) {
    for (size_t i = 0; i < n; ++i) s.setInt(keys::slnha(cat, static_cast<int>(i)), 0);
  };
  seed(BuildingCategory::NhaDan, c.nd.data.size());
  seed(BuildingCategory::NhaThuongMai, c.ntm.data.size());
  seed(BuildingCategory::NhaCongDong, c.ncd.data.size());
  seed(BuildingCategory::NhaDacBiet, c.ndb.data.size());
  // The play scene holds two field plots of id 0 (nhadacbiet00 and nhadacbiet01).
  if (!c.ndb.data.empty()) s.setInt(keys::slnha(BuildingCategory::NhaDacBiet, 0), 2);
  seed(BuildingCategory::TrangTri, c.tt.data.size());

  game().camera().checkCamFollow = false;
}

// Re-creates every placed building and road tile from its saved position. Counts run over
// the catalogues' own lengths; a building whose x key is missing is skipped. Saved counts are
// not trusted further than the map can hold: a building takes at least one cell, so no id
// has more buildings than the map has cells; road numbers keep rising as tiles are drawn and
// removed, so the tiles are found by their keys instead of trying every number below the count.
void Manager::LuuGame() {
  const Content& c = *content_;
  restoreCategory(BuildingCategory::NhaDan, c.nd.data.size(), 0);
  restoreCategory(BuildingCategory::NhaCongDong, c.ncd.data.size(), 0);
  restoreCategory(BuildingCategory::NhaThuongMai, c.ntm.data.size(), 0);
  restoreCategory(BuildingCategory::NhaDacBiet, c.ndb.data.size(), 2);
  restoreCategory(BuildingCategory::TrangTri, c.tt.data.size(), 0);

  SaveStore& s = store();
  const int64_t roads = s.getInt(keys::slduong);
  const std::string prefix = keys::x("duong");  // road tile k is "duong" + k
  std::vector<int64_t> found;
  for (const std::string& key : s.keys()) {
    if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 9) continue;
    std::string_view digits = std::string_view(key).substr(prefix.size());
    if (digits.size() > 1 && digits[0] == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) continue;
    int64_t k = std::stoll(std::string(digits));
    if (k < roads) found.push_back(k);
  }
  std::sort(found.begin(), found.end());
  for (int64_t k : found) {
    std::string name = keys::roadName(static_cast<int>(k));
    Vec2 pos{s.getFloat(keys::x(name)), s.getFloat(keys::y(name))};
    Node* tile = game().scene().spawn(obDuong, node(), name);
    tile->setWorldPosition(pos);
  }
}

void Manager::restoreCategory(BuildingCategory category, size_t count, int firstJ0) {
  SaveStore& s = store();
  const int64_t cells = static_cast<int64_t>(sizeX) * sizeZ;
  for (size_t i = 0; i < count; ++i) {
    int id = static_cast<int>(i);
    int n = static_cast<int>(std::min<int64_t>(s.getInt(keys::slnha(category, id)), cells));
    for (int j = id == 0 ? firstJ0 : 0; j < n; ++j) {
      std::string name = keys::buildingName(category, id, j);
      if (!s.hasKey(keys::x(name))) continue;
      spawnBuilding(category, id, name, {s.getFloat(keys::x(name)), s.getFloat(keys::y(name))});
    }
  }
}

Node* Manager::spawnBuilding(BuildingCategory category, int id, const std::string& name, Vec2 pos) {
  Node* n = game().scene().spawn(buildingTemplate ? buildingTemplate(category, id) : Template{}, game().scene().world(),
                                 name);
  n->setWorldPosition(pos);
  return n;
}

// ---- HUD -------------------------------------------------------------------------------------

void Manager::fillHud() {
  for (const char* key : {keys::usd, keys::coin, keys::sodan, keys::kinhnghiem, keys::level})
    accounts_.changed.emit(key);
}

// ---- clock -----------------------------------------------------------------------------------

int32_t Manager::TimeThuc() const {
  LocalTime t = game().clock().now();
  return t.dayOfYear * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int32_t Manager::elapsedSince(int32_t savedClock) const {
  const LocalTime now = game().clock().now();
  const auto savedAt = stampOfTheSave();
  if (!savedAt) return elapsedSeconds(savedClock, TimeThuc(), now.year);
  return elapsedFromReading(savedClock, *savedAt, absoluteSeconds(now));
}

// Until this run's first frame it is the moment the last run wrote; the restore dates by it.
std::optional<int64_t> Manager::stampOfTheSave() const {
  const std::string text = store().getString(keys::thoidiemluu);
  int64_t at = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), at);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return at;
}

// A clock found behind the stamp (put right after running ahead) takes the stamp with it:
// the span it went back earns nothing (the restore counted none), and readings taken from now
// on are dated by the clock they were read on, so time closed afterwards counts in full.
void Manager::update(double) {
  const int64_t now = absoluteSeconds(game().clock().now());
  if (now == stamped_) return;
  stamped_ = now;
  store().setString(keys::thoidiemluu, std::to_string(now));
}

// ---- camera ----------------------------------------------------------------------------------

void Manager::LockCam() { game().camera().lock(); }

void Manager::UnlockCam() { game().camera().unlock(); }

void Manager::MoveCam(Vec2 pos) {
  game().tweens().moveCamera(&game().camera(), {pos.x, pos.y + 1.2f}, 0.8);
  game().camera().depth = -10;
}

// ---- small effects ---------------------------------------------------------------------------

void Manager::SinhIconNlieu(const std::string& spr, Node* parent) {
  if (!parent) return;
  Node* copy = game().scene().spawn(iconSxNM, *parent, "iconSxNM");
  if (copy->childCount() == 0) copy->addChild("icon");
  Node* pic = copy->child(0);
  pic->spriteRef().picture = spr;
  if (pic->size.x == 0) pic->size = {64, 64};  // the picture's native size
  copy->localScale.x = static_cast<float>(-i);
  i = -i;
  game().scene().destroyAfter(copy, 0.5);
}

void Manager::delay() {
  iconKhoPulse = after(3.0, [this] {
    game().need<FlyInService>().warehouseIcon(FlyInService::WarehouseIcon::Settle);
    checkiconKho = false;
  });
}

// ---- tutorial --------------------------------------------------------------------------------

void Manager::ClickNhanVatHuongDan() {
  SaveStore& s = store();
  if (s.hasKey(keys::huongdan)) {
    int step = s.getInt(keys::huongdan);
    Tutorial::of(game()).huongdanENG(step);
    if (s.hasKey(keys::huongdan)) s.setInt(keys::huongdan, step + 1);
  } else {
    ClickNhanVatThongBao();
  }
}

}  // namespace farmisle
