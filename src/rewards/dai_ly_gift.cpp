#include "rewards/dai_ly_gift.h"

#include <cmath>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{1160, 480};
constexpr Vec2 kCell{146, 290};
// Seven cells at this pitch make a row 1106 wide inside the 1160 window, with gaps of 12 between
// the cells.
constexpr float kPitch = 158;

// The ribbons over the cells: today's is gold (`iconDuocNhan`), the others brown.
constexpr Color kRibbon{150, 96, 50, 255};
constexpr Color kRibbonToday = ui::style::gold;
// Today's day name is outlined in a deep green.
constexpr Color kTodayOutline{1, 101, 2, 100};
constexpr Color kTodayFace{255, 236, 170, 255};

// The weekday names as the cells' ribbons are authored (translated when they start).
constexpr std::array<const char*, 7> kRibbonText = {"Monday", "Tuesday", "Wednesday", "Thusday",
                                                    "Friday", "Satuday", "Sunday"};

}  // namespace

DaiLyGift* DaiLyGift::build(Game& game) {
  auto* d = ui::addDialog<DaiLyGift>(game, "DaiLyGift", kWindow);
  d->addTitle("txtTitle", "Daily Gift");
  ui::label(*d->window, "txtMota", "Play everyday to received interesting gifts!", {0, -146}, {1000, 36},
            ui::smallText());
  ui::closeButton(*d->window, "Close", [d] { d->Close(); });
  d->buildCells();
  return d;
}

// Cells are centred on Thursday: x is (d - 3) * 158, so Monday sits at -474, Thursday at 0 and
// Sunday at 474. The node name and the claim callback use kTenNgay, while the ribbon shows
// kRibbonText; the two spell some days differently, and nhanQua compares with kTenNgay, so the
// ribbon text must not be passed to it.
void DaiLyGift::buildCells() {
  content = window->addChild("content");
  content->localPosition = {0, 36};
  content->size = {kPitch * 7, kCell.y};
  for (int d = 0; d < 7; ++d) {
    Ngay& c = mangNgay[static_cast<size_t>(d)];
    const std::string day = kTenNgay[static_cast<size_t>(d)];
    float x = (static_cast<float>(d) - 3) * kPitch;
    c.cell = ui::button(
        *content, "nhanQua" + day, {x, 0}, kCell, "", [this, day] { nhanQua(day); }, ui::ButtonStyle::Plain);
    c.cell->sprite->tint = ui::style::creamDeep;
    c.cell->sprite->corner = 18;

    c.header = ui::panel(*c.cell, "header", {0, -kCell.y / 2 + 28}, {kCell.x - 12, 46}, kRibbon);
    // A panel comes with an inner sprite as child 0, and both are tinted so that the ribbon has
    // one colour. The label added below comes after it, which is why showCells looks the label up
    // by name.
    c.header->sprite->tint = kRibbon;
    c.header->child(0)->sprite->tint = kRibbon;
    ui::LabelStyle ribbon = ui::counterText();
    ribbon.size = 20;
    ui::label(*c.header, "txtNgay", kRibbonText[static_cast<size_t>(d)], {0, 1}, {kCell.x - 24, 40}, ribbon);

    c.icon = ui::image(*c.cell, "icon", "", {0, -22}, {96, 96});
    ui::LabelStyle amount = ui::titleText();
    amount.size = 30;
    c.amount = ui::label(*c.cell, "txtSL", "", {0, 62}, {kCell.x - 16, 40}, amount);

    ui::LabelStyle hint = ui::counterText();
    hint.size = 18;
    c.receive = ui::panel(*c.cell, "receive", {0, 108}, {kCell.x - 20, 40}, ui::style::green);
    c.receive->sprite->tint = ui::style::green;
    c.receive->child(0)->sprite->tint = ui::style::green;
    // The hint lies on top of the claim button; with raycast off, a tap on it reaches the cell.
    c.receive->sprite->raycast = false;
    c.receive->child(0)->sprite->raycast = false;
    ui::label(*c.receive, "caption", "Receive gift", {0, 1}, {kCell.x - 30, 36}, hint);
    c.receive->setActive(false);

    c.claimed = ui::image(*c.cell, "imgDaNhan", "emoji:2705", {40, 10}, {64, 64});
    c.claimed->setActive(false);
  }
}

// ---- start ---------------------------------------------------------------------------------

void DaiLyGift::onSceneStart() {
  // A save without ngaythuhai has never held a table. "a" equals no weekday name, so the fallback
  // in claimedToday reads as unclaimed, and the stored 0 makes a first start on a Monday, say day
  // 120, draw once more in checkNgay.
  SaveStore& s = game().store();
  if (!s.hasKey(keys::ngaythuhai)) {
    s.setString(keys::homnay, "a");
    s.setInt(keys::ngaythuhai, 0);
    ResetQuaTang();
  }
  checkNgay();
  if (claimedToday())
    Close();
  else if (!Tutorial::of(game()).running())
    Open();
  // Needed here as well as in Open, since the cells must also be filled when the dialog stays
  // closed.
  setInfoDay();
}

void DaiLyGift::ResetQuaTang() {
  SaveStore& s = game().store();
  const int tools = static_cast<int>(game().need<Manager>().content().oto.data.size());
  auto table = drawGiftTable(game().random(), tools, mangID);
  for (int d = 0; d < 7; ++d) {
    const QuaTang& q = table[static_cast<size_t>(d)];
    s.setInt(keys::loaiquatang(d), q.loai);
    s.setInt(keys::idquatang(d), q.id);
    s.setInt(keys::slquatang(d), q.sl);
  }
}

// Today's cell, and on the first start of a Monday a new table.
void DaiLyGift::checkNgay() {
  const LocalTime now = game().clock().now();
  ngay = cellOf(now);
  SaveStore& s = game().store();
  // The saved day of the year limits the draw to one per Monday: with 113 saved and today 120, a
  // table is drawn and 120 stored, and later calls that day find them equal. On other days the old
  // table stays, even if the game was not started on Monday.
  if (ngay == 0 && s.getInt(keys::ngaythuhai) != now.dayOfYear) {
    ResetQuaTang();
    s.setInt(keys::ngaythuhai, now.dayOfYear);
  }
  showCells();
}

// Each cell's picture and amount, from the saved table.
void DaiLyGift::setInfoDay() {
  const Manager& m = game().need<Manager>();
  for (int d = 0; d < 7; ++d) {
    Ngay& c = mangNgay[static_cast<size_t>(d)];
    QuaTang q = gift(d);
    std::string picture = Tien;
    if (q.loai == kQuaVang)
      picture = Coin;
    else if (q.loai != kQuaTien && q.id >= 0 && q.id < static_cast<int>(m.content().oto.data.size()))
      picture = m.content().oto.data[static_cast<size_t>(q.id)].iconOpen;
    ui::setPicture(*c.icon, picture);
    ui::setText(*c.amount, "x" + std::to_string(q.sl));
  }
}

// Today's cell stands out: a gold ribbon with an outlined name, a warm face and the claim
// hint until it is claimed; the other cells are plain.
void DaiLyGift::showCells() {
  // Only today's cell can carry the claimed mark; gifts claimed or missed on other days look
  // alike.
  const bool done = claimedToday();
  for (int d = 0; d < 7; ++d) {
    Ngay& c = mangNgay[static_cast<size_t>(d)];
    const bool today = d == ngay;
    const Color ribbon = today ? kRibbonToday : kRibbon;
    c.header->sprite->tint = ribbon;
    c.header->child(0)->sprite->tint = ribbon;
    if (Node* name = c.header->childNamed("txtNgay"))
      name->labelRef().outline = today ? kTodayOutline : ui::style::textOutline;
    c.cell->sprite->tint = today ? kTodayFace : ui::style::creamDeep;
    c.claimed->setActive(today && done);
    c.receive->setActive(today && !done);
    // Scales are reset because the day may change while the former cell's icon is in mid-bob, and
    // update touches only the current one.
    c.icon->localScale = {1, 1};
  }
}

// ---- open, close, claim --------------------------------------------------------------------

void DaiLyGift::Open() {
  // A game left running past midnight shows the new day.
  checkNgay();
  setInfoDay();
  // Starting from 0 gives a sine of 0, so the icon begins at its normal size.
  bob_ = 0;
  open();
}

void DaiLyGift::Close() { close(); }

bool DaiLyGift::claimedToday() const {
  SaveStore& s = game().store();
  const LocalTime now = game().clock().now();
  // The date is preferred because a weekday name alone would match again a week later: a claim on
  // one Monday would block the next. Once markClaimed has stored a date, the name is no longer
  // consulted.
  if (s.hasKey(keys::ngaynhanqua)) return s.getInt(keys::ngaynhanqua) == claimDate(now);
  return s.getString(keys::homnay) == kTenNgay[static_cast<size_t>(cellOf(now))];
}

QuaTang DaiLyGift::gift(int d) const {
  SaveStore& s = game().store();
  return {s.getInt(keys::loaiquatang(d)), s.getInt(keys::idquatang(d)), s.getInt(keys::slquatang(d))};
}

void DaiLyGift::markClaimed() {
  const LocalTime now = game().clock().now();
  SaveStore& s = game().store();
  s.setString(keys::homnay, kTenNgay[static_cast<size_t>(cellOf(now))]);
  s.setInt(keys::ngaynhanqua, claimDate(now));
  showCells();
}

void DaiLyGift::nhanQua(const std::string& ngay2) {
  Game& g = game();
  const LocalTime now = g.clock().now();
  const int today = cellOf(now);
  if (ngay2 != kTenNgay[static_cast<size_t>(today)]) {
    g.need<ThongBaoController>().hienCanvas(LoaiKey::khongdungngay, 0);
    return;
  }
  if (claimedToday()) return;
  // Left open across midnight: the cells show the new day (and on a Monday the new table)
  // before anything is given, and a gift that is not the one the cell showed is only shown.
  if (today != ngay) {
    const QuaTang shown = gift(today);
    checkNgay();
    setInfoDay();
    const QuaTang now = gift(today);
    if (now.loai != shown.loai || now.id != shown.id || now.sl != shown.sl) return;
  }
  Manager& m = g.need<Manager>();
  g.need<BtnSetting>().thuHoach();
  const Vec2 from = g.camera().position;
  const QuaTang q = gift(today);
  if (q.loai == kQuaTien) {
    markClaimed();
    Close();
    m.iconFlyUsd(from, q.sl);
  } else if (q.loai == kQuaVang) {
    markClaimed();
    Close();
    m.iconFlyCoin(from, q.sl);
  } else {
    const auto& tools = m.content().oto.data;
    if (q.id < 0 || q.id >= static_cast<int>(tools.size())) return;
    // The stock puts the pieces in (and tells the houses) or shows "khoday" and keeps the gift.
    if (!Stock(g).putIn({LoaiKho::vpoto, q.id}, q.sl)) return;
    markClaimed();
    m.iconFlySanPham(from, q.sl, tools[static_cast<size_t>(q.id)].iconOpen);
    Close();
  }
}

// Today's gift bobs gently while the dialog is open.
void DaiLyGift::update(double dt) {
  bob_ += dt;
  Node* icon = mangNgay[static_cast<size_t>(ngay)].icon;
  if (claimedToday()) {
    icon->localScale = {1, 1};
    return;
  }
  // The scale swings between 0.92 and 1.08, one full bob each time dt has added up to about 1.26.
  float k = 1.0f + 0.08f * static_cast<float>(std::sin(bob_ * 5.0));
  icon->localScale = {k, k};
}

}  // namespace farmisle
