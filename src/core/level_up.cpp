#include "core/level_up.h"

#include <string>

#include "core/feature_hooks.h"
#include "core/game_rules.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/ads/ads_service.h"
#include "platform/game.h"
#include "ui/guide/guide_character.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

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
  const char* text;  // English, translated by the table
};

constexpr Announcement kAnnouncements[] = {
    {rules::kSeaportLevel, "nha_quanly", false,
     "You have unlocked seaport, now you can buy products from sea shipping line"},
    {rules::kGarageLevel, nullptr, false,
     "You have unlocked garage, you can trade product to necessary tools.The garage is bought from a special shop"},
    {rules::kMarketLevel, "Market", true,
     "You have unlocked Wholesale markets, You can sell your products with higher price"},
    {rules::kTruckLevel, "Truck", true, "You have unlocked retail truck, If lucky, you can by anything you want."},
};

const Announcement* announcementOf(int level) {
  for (const Announcement& a : kAnnouncements)
    if (a.level == level) return &a;
  return nullptr;
}

}  // namespace

ui::PlainDialog* LevelUp::dialog() const { return m_.dialogLenLV ? m_.dialogLenLV->get<ui::PlainDialog>() : nullptr; }

void LevelUp::reached() {
  int level = m_.game().store().getInt(keys::level);
  // Owed from now on: a game that ends with the dialog open pays it at the next start.
  m_.owe(FlyInService::kCoin, rules::kLevelRewardCoin);
  m_.owe(FlyInService::kUsd, rules::kLevelRewardUsd);
  auto* d = dialog();
  if (d && d->isOpen()) {
    queue_.push_back(level);
    return;
  }
  show(level);
}

void LevelUp::show(int level) {
  Game& g = m_.game();
  shownLevel_ = level;
  m_.LockCam();
  g.need<LevelUpSound>().quaLevel();
  if (auto* d = dialog()) d->open();
  write(m_.txtLv, g.tr("Level") + " " + std::to_string(level));
  if (m_.contentLv && m_.itemLv) {
    auto* list = m_.contentLv->parent() ? m_.contentLv->parent()->get<ui::ScrollList>() : nullptr;
    const auto& icons = m_.content().lenCap(level).icon;
    for (size_t k = 0; k < icons.size(); ++k) {
      std::string name = "row" + std::to_string(k);
      Node* copy = list ? list->addCopy(*m_.itemLv, name) : ui::copyOf(*m_.itemLv, *m_.contentLv, name);
      if (Node* pic = copy->child(0)) pic->spriteRef().picture = icons[k];
    }
    if (list) list->scrollTo(0);
  }
  g.need<ShopBadges>().checkLenCap();
}

void LevelUp::close() {
  Game& g = m_.game();
  auto* d = dialog();
  if (d && !d->isOpen()) return;
  int level = shownLevel_ ? shownLevel_ : g.store().getInt(keys::level);
  if (level >= kFirstInterstitialLevel) showInterstitial(g.the<AdsService>());
  if (d) d->close();
  if (Node* rows = m_.contentLv) {
    if (auto* list = rows->parent() ? rows->parent()->get<ui::ScrollList>() : nullptr)
      list->clearRows(1);
    else
      for (size_t k = 1; k < rows->childCount(); ++k) g.scene().destroy(rows->child(k));
  }
  // With more levels waiting, the announcement waits too, so no dialog covers it; the last one
  // closed speaks (a later level's own announcement first).
  if (announcementOf(level)) heldAnnouncement_ = level;
  if (queue_.empty() && heldAnnouncement_) {
    announce(heldAnnouncement_);
    heldAnnouncement_ = 0;
  }
  m_.UnlockCam();
  Vec2 from = g.camera().position;
  const bool paid = paid_ > 0;  // paid already when the game went to the background
  if (paid) --paid_;
  if (paid) {
    m_.iconFlyCoin(from, rules::kLevelRewardCoin, false);
    m_.iconFlyUsd(from, rules::kLevelRewardUsd, false);
  } else {
    m_.flyLevelReward(from, rules::kLevelRewardCoin, rules::kLevelRewardUsd);
  }
  shownLevel_ = 0;
  if (!queue_.empty()) {
    int next = queue_.front();
    queue_.erase(queue_.begin());
    show(next);
  }
}

void LevelUp::announce(int level) {
  const Announcement* a = announcementOf(level);
  if (!a) return;
  if (a->building)
    if (Node* b = m_.game().scene().find(a->building)) m_.MoveCam(b->worldPosition());
  const std::string text = m_.game().tr(a->text);
  const Tutorial* tour = &m_.game().need<Tutorial>();
  if (auto* guide = m_.NhanVattalk ? m_.NhanVattalk->get<GuideCharacter>() : nullptr) {
    // During the tour it speaks as the tour's guide does, over the tour's dimmer.
    if (tour && tour->running())
      guide->show(text);
    else
      guide->announce(text);
  } else {
    write(m_.txtTalk, text);
  }
  announcedLevel_ = level;
}

void LevelUp::guideTapped() {
  auto* guide = m_.NhanVattalk ? m_.NhanVattalk->get<GuideCharacter>() : nullptr;
  if (guide) {
    if (guide->divao) return;  // already leaving
    guide->leave();
  }
  const Announcement* a = announcementOf(announcedLevel_);
  announcedLevel_ = 0;
  if (!a || !a->building) return;
  Node* n = m_.game().scene().find(a->building);
  if (n && a->fireworksOnPicture) n = n->child(0);
  if (n) m_.BanPhaoHoa(n->worldPosition());
}

// Every behaviour of the building that waits for the level hears it.
void LevelUp::openBuildings(int level) {
  Game& g = m_.game();
  if (level == rules::kTruckLevel) g.need<TruckOffers>().sinhLanDau();
  if (const Announcement* a = announcementOf(level); a && a->building)
    if (Node* n = g.scene().find(a->building))
      for (auto& b : n->behaviours())
        if (auto* gated = dynamic_cast<LevelGated*>(b.get())) gated->checkcapdo();
}

void LevelUp::payOpen() {
  auto* d = dialog();
  if (!d || !d->isOpen()) return;
  for (const size_t owed = 1 + queue_.size(); paid_ < owed; ++paid_) {
    m_.payFlown(FlyInService::kCoin, rules::kLevelRewardCoin);
    m_.payFlown(FlyInService::kUsd, rules::kLevelRewardUsd);
  }
}

}  // namespace farmisle
