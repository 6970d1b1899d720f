/*
 * Shows which tools a community house still needs and unlocks it with the tools or with gold.
 * Open() takes two handles on one house: the name tenOB, which leads to its saved requirements and
 * its scene node, and idnha, its index in the content table for title, picture and population.
 * showThongTin() draws the rows and picks the footer. Both buttons ask community_rules first, and
 * on success go through unlockHouse().
 */
#include "trade/dialog_nha_cong_dong.h"

#include "core/content/content.h"
#include "core/content/local_name.h"
#include "core/keys.h"
#include "platform/game.h"
#include "trade/community_rules.h"
#include "trade/nha_cong_dong.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{760, 540};
constexpr float kRowGap = 200;
constexpr Vec2 kRow{170, 180};

}  // namespace

DialogNhaCongDong* DialogNhaCongDong::build(Game& game) {
  auto* d = ui::addDialog<DialogNhaCongDong>(game, "DialogNhaCongDong", kWindow);
  d->buildWindow();
  return d;
}

void DialogNhaCongDong::buildWindow() {
  Node& w = *window;
  headerImg = ui::image(w, "headerImg", "", {-250, -210}, {96, 96});
  txtName = addTitle("txtName", "");
  ui::LabelStyle dan = ui::bodyText();
  dan.bold = true;
  txtDan = ui::label(w, "txtDan", "", {0, -150}, {600, 36}, dan);
  ui::label(w, "txtMoTa", "Unlock it with these items", {0, -112}, {600, 32}, ui::smallText());
  ui::closeButton(w, "Close", [this] { Close(); });

  // The rows are all built at the same place; showThongTin() spreads out the ones in use.
  for (size_t k = 0; k < mangVp.size(); ++k) {
    Node* row = ui::panel(w, "row" + std::to_string(k), {0, 10}, kRow, ui::style::creamDeep);
    // Each tool by name, as the land dialog names its own.
    ui::label(*row, "txtName", "", {0, -64}, {160, 32}, ui::smallText());
    ui::image(*row, "icon", "", {0, -6}, {76, 76});
    ui::LabelStyle count = ui::counterText();
    count.size = 28;
    ui::label(*row, "txtSL", "", {0, 60}, {150, 40}, count);
    ui::image(*row, "tick", "emoji:2705", {58, -28}, {40, 40});
    mangVp[k] = row;
  }

  // The unlock footer and the gold footer overlap, so showThongTin() must keep one of them hidden.
  duVP = ui::panel(w, "duVP", {0, 184}, {420, 110}, ui::style::creamDeep);
  ui::button(*duVP, "Mokhoa", {0, 0}, {240, 72}, "Unlock", [this] { Mokhoa(); });
  ThieuVP = ui::panel(w, "ThieuVP", {0, 184}, {560, 110}, ui::style::creamDeep);
  ui::label(*ThieuVP, "txtThieu", "Missing material", {-120, 0}, {270, 60}, ui::bodyText());
  Node* gold = ui::goldButton(
      *ThieuVP, "DungVang", {150, 0}, {200, 72}, [this] { DungVang(); }, "txtslCoin");
  txtslCoin = gold->childNamed("txtslCoin");
}

void DialogNhaCongDong::Open(const std::string& name, int id) {
  // showThongTin() turns rows on but not off, so without this a house needing one tool would still
  // show the rows of an earlier one needing three.
  for (Node* row : mangVp) row->setActive(false);
  game().need<BtnSetting>().click2();
  idnha = id;
  tenOB = name;
  open();
  showThongTin();
}

void DialogNhaCongDong::Close() {
  game().need<BtnSetting>().click2();
  close();
}

void DialogNhaCongDong::showThongTin() {
  SaveStore& s = game().store();
  const Content& c = *game().the<const Content>();
  dem = 0;
  // The saved count is capped at the number of rows built, which keeps the loop inside mangVp.
  const int n = std::min<int>(s.getInt(keys::slvpmonhacongdong(tenOB)), static_cast<int>(mangVp.size()));
  for (int j = 0; j < n; ++j) {
    // Centred around x = 0: two rows land at -100 and 100, three at -200, 0 and 200.
    Node* row = mangVp[static_cast<size_t>(j)];
    row->setActive(true);
    // The shown rows stand side by side in the middle.
    row->localPosition = {(static_cast<float>(j) - static_cast<float>(n - 1) / 2) * kRowGap, 10};
    // idvp is a member overwritten on each pass, so after the loop it holds the tool of the last
    // row shown.
    idvp = s.getInt(keys::idmonhacongdong(j, tenOB));
    int stock = s.getInt(keys::slvpoto(idvp));
    Node* count = row->childNamed("txtSL");
    ui::setText(*count, std::to_string(stock) + "/1");
    count->labelRef().outline = stock > 0 ? kDu : kThieu;
    const bool known = idvp >= 0 && static_cast<size_t>(idvp) < c.oto.data.size();
    const DataVPOto::VPOTO* tool = known ? &c.oto.data[static_cast<size_t>(idvp)] : nullptr;
    // For an id outside the tool table the name is blanked, but the icon keeps its previous
    // picture.
    if (tool) ui::setPicture(*row->childNamed("icon"), tool->iconOpen);
    ui::setText(*row->childNamed("txtName"), tool ? localName(game(), *tool) : "");
    row->childNamed("tick")->setActive(stock > 0);
  }
  // With an index outside the table, the title, picture and population line stay as they were.
  if (idnha >= 0 && static_cast<size_t>(idnha) < c.ncd.data.size()) {
    const auto& house = c.ncd.data[static_cast<size_t>(idnha)];
    ui::setText(*txtName, localName(game(), house));
    ui::setPicture(*headerImg, house.headerSp);
    int add = house.nha.slDanMax;
    ui::setText(*txtDan, game().tr("Unlock to raise the population limit by {n}", add));
  }
  // The gold price also picks the footer: 0 means no tool is missing and shows the unlock button,
  // while two missing tools at 5 each show the gold button with 10.
  dem = community_rules::goldPrice(game(), tenOB);
  ThieuVP->setActive(dem > 0);
  duVP->setActive(dem == 0);
  ui::setText(*txtslCoin, std::to_string(dem));
}

// Runs after community_rules has accepted. The dialog closes even if the house's node is not
// found.
void DialogNhaCongDong::unlockHouse() {
  if (Node* n = game().scene().find(tenOB))
    if (auto* h = n->get<NhaCongDong>()) h->MoKhoaNha();
  Close();
}

// A refusal is shown and the dialog stays open, with the house untouched.
void DialogNhaCongDong::Mokhoa() {
  game().need<BtnSetting>().click2();
  if (auto refused = community_rules::unlock(game(), tenOB)) return showRefusal(game(), *refused);
  unlockHouse();
}

// Differs from Mokhoa() in the rule it asks; the unlocking that follows is the same.
void DialogNhaCongDong::DungVang() {
  game().need<BtnSetting>().click2();
  if (auto refused = community_rules::unlockWithGold(game(), tenOB)) return showRefusal(game(), *refused);
  unlockHouse();
}

}  // namespace farmisle
