#include "ui/hud/hud.h"

#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/effects/fireworks.h"
#include "ui/effects/sparkle.h"
#include "ui/flyins/fly_ins.h"
#include "ui/flyins/icon_kho_animation.h"
#include "ui/flyins/recieve_coin.h"
#include "ui/guide/guide_character.h"
#include "ui/hud/hud_counters.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/pin_to_safe_area.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// A rounded counter box along the top: an icon at its left end and a figure.
Node* counterBox(Node& gui, const char* name, float x, float width) {
  Node* box = ui::panel(gui, name, {x, 40}, {width, 50});
  box->sprite->corner = 25;
  box->child(0)->sprite->corner = 20;
  return box;
}

Node* figure(Node& box, const char* name, float iconRoom) {
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ls.size = 24;
  return ui::label(box, name, "", {iconRoom / 2, 1}, {box.size.x - iconRoom - 14, 40}, ls);
}

void buildCounters(Game& game, Manager& m) {
  Node& gui = *game.scene().overlay().addChild("GUI");
  gui.add<PinToSafeArea>();
  m.GUI = &gui;

  // Level: a star with the level on it, and the experience bar beside it: a cream track in a
  // brown border like the counters', filled in a blue no ground of the map has.
  Node* frame = ui::image(gui, "expFrame", "shape:bar", {222, 40}, {238, 38});
  frame->sprite->tint = ui::style::border;
  frame->sprite->corner = 19;
  Node* bar = ui::fillBar(gui, "expBar", {222, 40}, {230, 30}, ui::style::expFill, "imgFill");
  bar->sprite->tint = ui::style::cream;
  m.imgFill = bar->child(0);
  ui::LabelStyle expStyle = ui::counterText();
  expStyle.size = 18;
  m.txtExp = ui::label(*bar, "txtExp", "", {6, 0}, {200, 28}, expStyle);
  Node* star = ui::image(gui, "imgExp", "emoji:2B50", {72, 40}, {84, 84});
  ui::LabelStyle levelStyle = ui::counterText();
  levelStyle.size = 26;
  m.txtLevel = ui::label(*star, "txtLevel", "", {0, 3}, {60, 40}, levelStyle);

  // Money, gold, population and the warehouse.
  Node* money = counterBox(gui, "moneyBox", 480, 200);
  ui::image(*money, "imgUsd", "emoji:1F4B5", {-82, 0}, {52, 52});
  m.txtMoney = figure(*money, "txtMoney", 52);
  Node* coin = counterBox(gui, "coinBox", 690, 170);
  ui::image(*coin, "imgCoin", "emoji:1FA99", {-66, 0}, {50, 50});
  m.txtCoin = figure(*coin, "txtCoin", 50);
  Node* people = counterBox(gui, "peopleBox", 880, 170);
  ui::image(*people, "imgPeople", "emoji:1F465", {-66, 0}, {46, 46});
  m.txtPeople = figure(*people, "txtPeople", 50);
  Node* kho = counterBox(gui, "khoBox", 1075, 180);
  // The warehouse icon wobbles as a whole; goods landing bounce its picture.
  Node* iconKho = kho->addChild("iconKho");
  iconKho->localPosition = {-70, 0};
  iconKho->size = {52, 52};
  ui::image(*iconKho, "icon", "emoji:1F4E6", {0, 0}, {48, 48});
  iconKho->add<IconKhoAnimation>();
  figure(*kho, "SLKHO", 52);
  HudCounters::install(gui, m);
}

void buildLevelUpDialog(Game& game, Manager& m) {
  auto* d = ui::addDialog<ui::PlainDialog>(game, "dialogLenLV", {780, 520});
  Node& w = *d->window;
  m.dialogLenLV = &d->node();
  // A level reached during the tour shows above the tour's dimmer and its lifted target.
  d->node().sortingOrder = Tutorial::kLiftOrder;
  ui::image(w, "banner", "emoji:1F389", {-300, -200}, {84, 84});
  ui::image(w, "banner2", "emoji:1F389", {300, -200}, {84, 84})->spriteRef().flipX = true;
  m.txtLv = ui::label(w, "txtLv", "", {0, -196}, {480, 60}, ui::titleText());
  ui::label(w, "txtCongrat", "Congratulation, you have reached a new level!", {0, -138}, {700, 40});

  // What the level unlocks, in a row that scrolls when it is long.
  ui::LabelStyle small = ui::smallText();
  Node* well = ui::panel(w, "unlocks", {0, -10}, {700, 170}, ui::style::creamDeep);
  auto* list =
      ui::ScrollList::create(*well, "scrollLv", {0, 0}, {590, 150}, ui::ScrollList::Axis::Horizontal, {124, 124}, 16);
  list->content->setName("contentLv");
  m.contentLv = list->content;
  Node* item = list->addRow("itemLv", false);
  item->spriteRef().picture = "shape:panel";
  item->sprite->tint = ui::style::cream;
  item->sprite->corner = 16;
  ui::image(*item, "icon", "", {0, 0}, {96, 96});
  item->setActive(false);
  list->layout();
  m.itemLv = item;
  ui::iconButton(*well, "btnNextandPre0", "emoji:25C0", {-318, 0}, {40, 40}, [list] { list->btnNextandPre(0); });
  ui::iconButton(*well, "btnNextandPre1", "emoji:25B6", {318, 0}, {40, 40}, [list] { list->btnNextandPre(1); });

  // The reward every level pays when the dialog is closed.
  ui::label(w, "txtReward", "Reward: you get:", {-150, 120}, {300, 40}, small);
  ui::image(w, "rewardCoin", "emoji:1FA99", {40, 120}, {44, 44});
  ui::label(w, "txtRewardCoin", "", {100, 120}, {80, 40})->labelRef().text = "x10";
  ui::image(w, "rewardUsd", "emoji:1F4B5", {170, 120}, {44, 44});
  ui::label(w, "txtRewardUsd", "", {240, 120}, {90, 40})->labelRef().text = "x200";
  Manager* pm = &m;
  ui::button(w, "DongLenlv", {0, 200}, {280, 72}, "Receive gift", [pm] { pm->DongLenlv(); });
}

void buildDevPanel(Game& game, Manager& m) {
  Node* dev = ui::panel(game.scene().overlay(), "DevPanel", {1170, 640}, {190, 120});
  ui::LabelStyle small = ui::smallText();
  small.bold = true;
  ui::label(*dev, "txtDev", "", {0, -36}, {170, 30}, small)->labelRef().text = "Development";
  Manager* pm = &m;
  ui::button(
      *dev, "tangcap", {0, 18}, {160, 56}, "", [pm] { pm->tangcap(); }, ui::ButtonStyle::Gold);
  ui::captionOf(*dev->childNamed("tangcap"))->labelRef().text = "Level +1";
}

}  // namespace

void buildHud(Game& game, Manager& m) {
  buildCounters(game, m);

  // A guide's tap goes to the tour, which advances or ends an announcement.
  Game* g = &game;
  GuideCharacter* g1 =
      GuideCharacter::build(game, "NhanVattalk", "txtTalk", false, [g] { Tutorial::of(*g).guideTapped(0); });
  m.NhanVattalk = &g1->node();
  m.txtTalk = g1->txtTalk;
  GuideCharacter* g2 =
      GuideCharacter::build(game, "NhanVattalk2", "txtTalk2", true, [g] { Tutorial::of(*g).guideTapped(1); });
  m.NhanVattalk2 = &g2->node();
  m.txtTalk2 = g2->txtTalk;

  buildLevelUpDialog(game, m);
  if (game.options().dev) buildDevPanel(game, m);
  ThongBaoController::build(game);

  m.iconFly = RecieveCoin::iconFly();
  FlyIns::install(m);
  m.phaoHoa = Fireworks::phaoHoa();
  m.hieuUng2 = Sparkle::hieuUng();
  m.HieuUng = Sparkle::hieuUng();
}

bool keptInRoadMode(const Node& n) {
  static constexpr const char* kKept[] = {"expFrame", "expBar", "imgExp", "moneyBox", "coinBox", "peopleBox", "khoBox"};
  for (const char* c : kKept)
    if (n.name() == c) return true;
  return false;
}

}  // namespace farmisle
