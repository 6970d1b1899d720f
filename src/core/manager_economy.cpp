// Money, gold, experience, level and population; the level-up dialog with its reward and
// announcements; the order re-check signal; fly-ins and the celebration effects.
#include <algorithm>
#include <cassert>
#include <limits>

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "platform/vietnamese.h"
#include "ui/guide/guide_character.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// A sum kept within int32: a counter never wraps around.
int32_t added(int32_t a, int64_t b) {
  int64_t v = a + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void write(Node* label, const std::string& text) {
  if (label) label->labelRef().text = text;
}

// A level that opens a trading building: the guide announces it, the camera goes to the
// building (the garage has none on the island: it is bought), the building re-checks its
// level, and when the guide is tapped fireworks go off over it (over its first child, the
// picture, for the market and the truck).
struct Announcement {
  int level;
  const char* building;  // or null
  bool fireworksOnPicture;
  const char* vi;
  const char* en;
};

constexpr Announcement kAnnouncements[] = {
    {rules::kSeaportLevel, "nha_quanly", false,
     "Bạn đã mở khóa cảng biển. Tại đây bạn có thể mua hàng hóa thông qua đường biển",
     "You have unlocked seaport, now you can buy products from sea shipping line"},
    {rules::kGarageLevel, nullptr, false,
     "Bạn đã mở khóa Gara. Tại đây bạn có thể trao đổi hàng hóa để lấy các vật dụng cần thiết. Gara được mua từ "
     "shop đặc biệt.",
     "You have unlocked garage, you can trade product to necessary tools.The garage is bought from a special shop"},
    {rules::kMarketLevel, "Market", true, "Bạn đã mở khóa chợ đầu mối. Bạn có thể bán vật phẩm ở đây với mức giá cao hơn.",
     "You have unlocked Wholesale markets, You can sell your products with higher price"},
    {rules::kTruckLevel, "Truck", true, "Bạn đã mở khóa Xe tải bán hàng. Nếu may mắn, bạn có thể mua bất cứ thứ gì mình muốn",
     "You have unlocked retail truck, If lucky, you can by anything you want."},
};

const Announcement* announcementOf(int level) {
  for (const Announcement& a : kAnnouncements)
    if (a.level == level) return &a;
  return nullptr;
}

constexpr double kEffectLife = 2.0;

}  // namespace

// ---- currencies and population ---------------------------------------------------------------

void Manager::TangUsd(int32_t i) {
  SaveStore& s = store();
  int32_t usd = s.getInt(keys::usd);
  assert((i >= 0 || usd + static_cast<int64_t>(i) >= 0) && "a spender must check the money first");
  usd = added(usd, i);
  s.setInt(keys::usd, usd);
  write(txtMoney, std::to_string(usd));
}

void Manager::TangCoin(int32_t i) {
  SaveStore& s = store();
  int32_t coin = s.getInt(keys::coin);
  assert((i >= 0 || coin + static_cast<int64_t>(i) >= 0) && "a spender must check the gold first");
  coin = added(coin, i);
  s.setInt(keys::coin, coin);
  write(txtCoin, std::to_string(coin));
}

void Manager::tangDan(int32_t i) {
  SaveStore& s = store();
  s.setInt(keys::sodan, added(s.getInt(keys::sodan), i));
  write(txtPeople, std::to_string(s.getInt(keys::sodan)) + "/" + std::to_string(s.getInt(keys::sodanmax)));
}

void Manager::tangDanMax(int32_t i) {
  SaveStore& s = store();
  s.setInt(keys::sodanmax, added(s.getInt(keys::sodanmax), i));
  write(txtPeople, std::to_string(s.getInt(keys::sodan)) + "/" + std::to_string(s.getInt(keys::sodanmax)));
}

bool Manager::CheckNgonNgu() const { return isVietnamese(game().device()); }

// ---- experience and level --------------------------------------------------------------------

int32_t Manager::kinhnghiemStep(int level) {
  if (level <= 8) return 1;
  if (level <= 13) return 3;
  if (level <= 18) return 5;
  if (level <= 25) return 7;
  return 10;
}

void Manager::TangKinhNghiem(int32_t i) {
  SaveStore& s = store();
  int32_t exp = added(s.getInt(keys::kinhnghiem), i);
  int32_t max = s.getInt(keys::kinhnghiemmax);
  s.setInt(keys::kinhnghiem, exp);
  if (exp >= max) {
    // Saturating, as money and gold: an edited save at the ends of the range never wraps.
    int32_t level = added(s.getInt(keys::level), 1);
    s.setInt(keys::level, level);
    s.setInt(keys::kinhnghiem, added(exp, -static_cast<int64_t>(max)));
    s.setInt(keys::kinhnghiemmax, added(max, kinhnghiemStep(level)));
    write(txtLevel, std::to_string(level));
    hienDialogLenLevel();

    // The trading buildings open by level: every behaviour of the building that waits for
    // the level hears it.
    if (level == rules::kTruckLevel)
      if (auto* truck = game().the<TruckOffers>()) truck->sinhLanDau();
    if (const Announcement* a = announcementOf(level); a && a->building)
      if (Node* n = game().scene().find(a->building))
        for (auto& b : n->behaviours())
          if (auto* g = dynamic_cast<LevelGated*>(b.get())) g->checkcapdo();
  }
  int32_t now = s.getInt(keys::kinhnghiem), need = s.getInt(keys::kinhnghiemmax);
  write(txtExp, std::to_string(now) + "/" + std::to_string(need));
  if (imgFill) imgFill->spriteRef().fill = need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 0;
}

void Manager::tangcap() {
  SaveStore& s = store();
  TangKinhNghiem(added(s.getInt(keys::kinhnghiemmax), -static_cast<int64_t>(s.getInt(keys::kinhnghiem))));
  TangCoin(100);
  TangUsd(10000);
}

// ---- houses ----------------------------------------------------------------------------------

void Manager::checkDonHang() {
  for (OrderWatcher* w : game().group<OrderWatcher>(Game::Members::Active)) w->check();
}

// ---- the level-up dialog ---------------------------------------------------------------------

void Manager::hienDialogLenLevel() {
  int level = store().getInt(keys::level);
  auto* d = dialogLenLV ? dialogLenLV->get<ui::PlainDialog>() : nullptr;
  if (d && d->isOpen()) {
    levelQueue_.push_back(level);
    return;
  }
  showLevelUp(level);
}

void Manager::showLevelUp(int level) {
  shownLevel_ = level;
  LockCam();
  if (auto* sound = game().the<LevelUpSound>()) sound->quaLevel();
  if (auto* d = dialogLenLV ? dialogLenLV->get<ui::PlainDialog>() : nullptr) d->open();
  write(txtLv, (CheckNgonNgu() ? "Cấp độ " : "Level ") + std::to_string(level));
  if (contentLv && itemLv) {
    auto* list = contentLv->parent() ? contentLv->parent()->get<ui::ScrollList>() : nullptr;
    const auto& icons = content().lenCap(level).icon;
    for (size_t k = 0; k < icons.size(); ++k) {
      std::string name = "row" + std::to_string(k);
      Node* copy = list ? list->addCopy(*itemLv, name) : ui::copyOf(*itemLv, *contentLv, name);
      if (Node* pic = copy->child(0)) pic->spriteRef().picture = icons[k];
    }
    if (list) list->scrollTo(0);
  }
  if (auto* shop = game().the<ShopBadges>()) shop->checkLenCap();
}

void Manager::DongLenlv() {
  auto* d = dialogLenLV ? dialogLenLV->get<ui::PlainDialog>() : nullptr;
  if (d && !d->isOpen()) return;
  int level = shownLevel_ ? shownLevel_ : store().getInt(keys::level);
  if (level > 4) showInterstitial(game().the<AdsService>());
  if (d) d->close();
  if (contentLv) {
    if (auto* list = contentLv->parent() ? contentLv->parent()->get<ui::ScrollList>() : nullptr)
      list->clearRows(1);
    else
      for (size_t k = 1; k < contentLv->childCount(); ++k) game().scene().destroy(contentLv->child(k));
  }
  announce(level);
  UnlockCam();
  Vec2 from = game().camera().position;
  const bool paid = paidLevelUps_ > 0;  // paid already when the game went to the background
  if (paid) --paidLevelUps_;
  spawnFly(FlyInService::kCoin, from, rules::kLevelRewardCoin, "", !paid);
  spawnFly(FlyInService::kUsd, from, rules::kLevelRewardUsd, "", !paid);
  shownLevel_ = 0;
  if (!levelQueue_.empty()) {
    int next = levelQueue_.front();
    levelQueue_.erase(levelQueue_.begin());
    showLevelUp(next);
  }
}

void Manager::announce(int level) {
  const Announcement* a = announcementOf(level);
  if (!a) return;
  if (a->building)
    if (Node* b = game().scene().find(a->building)) MoveCam(b->worldPosition());
  if (auto* guide = NhanVattalk ? NhanVattalk->get<GuideCharacter>() : nullptr)
    guide->show(CheckNgonNgu() ? a->vi : a->en);
  else
    write(txtTalk, CheckNgonNgu() ? a->vi : a->en);
  announcedLevel_ = level;
}

void Manager::ClickNhanVatThongBao() {
  auto* guide = NhanVattalk ? NhanVattalk->get<GuideCharacter>() : nullptr;
  if (guide) {
    if (guide->divao) return;  // already leaving
    guide->leave();
  }
  const Announcement* a = announcementOf(announcedLevel_);
  announcedLevel_ = 0;
  if (!a || !a->building) return;
  Node* n = game().scene().find(a->building);
  if (n && a->fireworksOnPicture) n = n->child(0);
  if (n) BanPhaoHoa(n->worldPosition());
}

// ---- effects ---------------------------------------------------------------------------------

void Manager::BanPhaoHoa(Vec2 pos) {
  Scene& scene = game().scene();
  Node* n = scene.spawn(phaoHoa, scene.world(), "phaoHoa");
  n->setWorldPosition(pos);
  scene.destroyAfter(n, kEffectLife);
}

void Manager::hieuungThuHoachCanvas(Vec2 pos) {
  // Over the dialog it is collected from.
  game().need<FlyInService>().sparkle(hieuUng2, "hieuUng2", 190, pos, kEffectLife);
}

void Manager::hieuUngtrencanvas(Vec2 pos) {
  game().need<FlyInService>().sparkle(HieuUng, "HieuUng", 200, pos, kEffectLife);
}

// ---- fly-ins ---------------------------------------------------------------------------------

void Manager::spawnFly(int kind, Vec2 pos, int32_t amount, const std::string& icon, bool credit) {
  game().need<FlyInService>().fly(static_cast<FlyInService::Kind>(kind), pos, amount, icon, credit);
}

void Manager::iconFlyExp(Vec2 pos, int32_t i) { spawnFly(FlyInService::kExp, pos, i, ""); }
void Manager::iconFlyUsd(Vec2 pos, int32_t i, bool credit) { spawnFly(FlyInService::kUsd, pos, i, "", credit); }
void Manager::iconFlyCoin(Vec2 pos, int32_t i, bool credit) { spawnFly(FlyInService::kCoin, pos, i, "", credit); }
void Manager::iconFlySanPham(Vec2 pos, int32_t i, const std::string& icon) {
  spawnFly(FlyInService::kSanPham, pos, i, icon);
}

void Manager::payRewardsInFlight() {
  game().need<FlyInService>().landAll();  // experience may level up: that level is paid below
  auto* d = dialogLenLV ? dialogLenLV->get<ui::PlainDialog>() : nullptr;
  if (!d || !d->isOpen()) return;
  for (const size_t owed = 1 + levelQueue_.size(); paidLevelUps_ < owed; ++paidLevelUps_) {
    TangCoin(rules::kLevelRewardCoin);
    TangUsd(rules::kLevelRewardUsd);
  }
}

void Manager::iconkho() {
  auto& flyIns = game().need<FlyInService>();
  if (checkiconKho) {
    flyIns.warehouseIcon(FlyInService::WarehouseIcon::KeepMoving);
    cancel(iconKhoPulse);
  } else {
    flyIns.warehouseIcon(FlyInService::WarehouseIcon::Play);
    checkiconKho = true;
  }
  delay();
}

}  // namespace farmisle
