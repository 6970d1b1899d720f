/*
 * Shows one house's order and completes it, by goods or by gold. tenOB, set in Open(), is both the
 * house's name in the scene and the key of its saved order, so everything here works on the house
 * opened last. showDonHang() reads the order and the stock afresh and fills the window. giaoHang()
 * and dungVang() each let order_rules accept or refuse first, then share complete(), which sends
 * the reward flying, deletes the saved order and closes the dialog.
 */
#include "trade/dialog_don_hang.h"

#include <algorithm>
#include <map>

#include "core/keys.h"
#include "core/manager.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "trade/nha_dan.h"
#include "trade/order_rules.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kWindow{860, 540};
constexpr Vec2 kRow{170, 190};
constexpr float kRowsY = -30;
constexpr float kFrame = 130;     // the customer's round frame
constexpr float kFrameGap = 60;   // between the frame and the first line
constexpr float kRowPitch = 190;  // from one line to the next

void buildRow(Node& row) {
  row.size = kRow;
  ui::well(row, 18);
  ui::image(row, "icon", "", {0, -20}, {100, 100});
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ls.size = 28;
  ui::label(row, "txtSl", "", {0, 58}, {150, 38}, ls);
  ui::doneMark(row, "tick", {60, -70}, 44);
  // Lines stay hidden until showDonHang() turns on as many as the order has.
  row.setActive(false);
}

BtnSetting& sounds(Game& g) { return g.need<BtnSetting>(); }

}  // namespace

DialogDonHang* DialogDonHang::build(Game& game) {
  auto* d = ui::addDialog<DialogDonHang>(game, "DialogDonHang", kWindow);
  d->build();
  return d;
}

void DialogDonHang::build() {
  Node& w = *window;
  addTitle("txtTitle", "Order");
  ui::closeButton(w, "Close", [this] { Close(); });

  // The customer, in a round frame on the left.
  Node* frame = ui::panel(w, "khung", {-290, kRowsY}, {kFrame, kFrame});
  // 65 is half of the 130 frame, which makes the square panel a circle; its inner panel gets a
  // slightly smaller radius to leave an even ring.
  frame->sprite->corner = 65;
  frame->child(0)->sprite->corner = 60;
  avatar = ui::image(*frame, "avatar", "", {0, 0});

  for (size_t k = 0; k < mangDH.size(); ++k) {
    Node* row = w.addChild("mangDH" + std::to_string(k));
    // A starting place only: showDonHang() moves the lines and the frame to suit the length of the
    // order.
    row->localPosition = {-100 + kRowPitch * static_cast<float>(k), kRowsY};
    buildRow(*row);
    mangDH[k] = row;
  }

  // What the order pays.
  ui::LabelStyle rs = ui::bodyText();
  rs.bold = true;
  rs.size = 30;
  rs.align = TextAlign::Left;
  ui::label(w, "txtThuong", "Reward:", {-250, 120}, {180, 44}, ui::bodyText());
  txtMoney = ui::label(w, "txtMoney", "", {-20, 120}, {130, 44}, rs);
  ui::image(*txtMoney, "imgUsd", "emoji:1F4B5", {-90, 0}, {44, 44});
  txtExp = ui::label(w, "txtExp", "", {200, 120}, {110, 44}, rs);
  ui::image(*txtExp, "imgExp", "emoji:2B50", {-80, 0}, {44, 44});

  // The two footers: deliver, or what is missing.
  DuHang = w.addChild("DuHang");
  DuHang->localPosition = {-130, 210};
  ui::button(*DuHang, "giaoHang", {0, 0}, {300, 70}, "Deliver", [this] { giaoHang(); });
  // Both footers sit on the same spot, and showDonHang() keeps exactly one of them active.
  khongDuHang = w.addChild("khongDuHang");
  khongDuHang->localPosition = {-130, 210};
  // The grey button still calls giaoHang(), so pressing it brings up the refusal from order_rules
  // with its reason.
  Node* grey = ui::button(
      *khongDuHang, "giaoHang", {0, 0}, {300, 70}, "Not enough goods", [this] { giaoHang(); }, ui::ButtonStyle::Plain);
  grey->spriteRef().tint = ui::style::disabled;
  Node* gold = ui::button(
      w, "dungVang", {200, 210}, {280, 70}, "Complete", [this] { dungVang(); }, ui::ButtonStyle::Gold);
  if (Node* cap = ui::captionOf(*gold)) {
    cap->localPosition = {-36, 0};
    cap->size = {190, 62};
  }
  Node* price = ui::label(*gold, "txtGia", "", {78, 0}, {30, 44}, ui::counterText());
  ui::setText(*price, std::to_string(order_rules::kGoldPrice));
  ui::image(*gold, "imgCoin", "emoji:1FA99", {110, 0}, {38, 38});
}

// Looked up by name on each call, so no house pointer is kept between actions. Null when no name
// is set, no such node exists or the node has no NhaDan.
NhaDan* DialogDonHang::house() const {
  Node* n = tenOB.empty() ? nullptr : game().scene().find(tenOB);
  return n ? n->get<NhaDan>() : nullptr;
}

// ---- opening and closing -------------------------------------------------------------------

// Only a house with an order opens it, and only then is the camera held.
void DialogDonHang::Open(const std::string& name) {
  sounds(game()).click();
  // The name is stored before the order is checked, so tenOB changes even when the dialog stays
  // shut.
  tenOB = name;
  if (!game().store().hasKey(keys::sldh(name))) return;
  open();
  showDonHang();
}

void DialogDonHang::Close() {
  sounds(game()).click();
  for (Node* row : mangDH) {
    row->setActive(false);
    row->childNamed("tick")->setActive(false);
  }
  close();
}

// Centres the portrait and the lines as one group. For three lines the width is 130 + 60 + 170 + 2
// * 190 = 740, so the left edge is at -370, the frame at -305 and the lines at -95, 95 and 285. An
// order without lines is measured as if it had one, which keeps the width from shrinking below a
// single row.
void DialogDonHang::showDonHang() {
  Game& g = game();
  const Content& c = *g.the<const Content>();
  order_rules::Order o = order_rules::load(g.store(), tenOB);
  Stock stock(g);
  // Two lines of one item share its stock: each line shows what is left for it after the
  // lines before it, so a red count always means that line cannot be delivered.
  std::map<std::pair<int, int>, int32_t> taken;
  // dem counts the lines that can be filled, and starts again on each refresh.
  dem = 0;
  // The customer and the lines sit together in the middle, however many lines there are.
  const float lines = static_cast<float>(std::min(o.lines.size(), mangDH.size()));
  const float width = kFrame + kFrameGap + kRow.x + kRowPitch * (std::max(lines, 1.f) - 1);
  const float left = -width / 2;
  if (Node* frame = avatar->parent()) frame->localPosition = {left + kFrame / 2, kRowsY};
  const float x0 = left + kFrame + kFrameGap + kRow.x / 2;
  for (size_t k = 0; k < mangDH.size(); ++k) {
    Node* row = mangDH[k];
    row->setActive(k < o.lines.size());
    if (k >= o.lines.size()) continue;
    const auto& l = o.lines[k];
    row->localPosition = {x0 + kRowPitch * static_cast<float>(k), kRowsY};
    const ItemRef item = order_rules::itemOf(l);
    // An id outside its catalogue gets an empty picture, as itemInfo() is then not asked at all.
    const bool known = l.id >= 0 && static_cast<size_t>(l.id) < catalogueSize(c, item.loai);
    ui::setPicture(*row->childNamed("icon"), known ? itemInfo(c, item).icon : "");
    // The key pairs category and id, because the same id can occur in two categories. With 5 in
    // stock and two lines asking 3 of one item, the first shows 5/3 and the second 2/3, in red. If
    // earlier lines ask for more than there is, the remainder is held at 0 instead of going
    // negative.
    int32_t& before = taken[{l.loaidh, l.id}];
    const int32_t have = std::max<int32_t>(0, stock.count(item) - before);
    before += l.sl;
    Node* sl = row->childNamed("txtSl");
    ui::setText(*sl, std::to_string(have) + "/" + std::to_string(l.sl));
    const bool enough = have >= l.sl;
    sl->labelRef().color = enough ? kEnough : kShort;
    row->childNamed("tick")->setActive(enough);
    if (enough) ++dem;
  }
  ui::setText(*txtMoney, std::to_string(o.money));
  ui::setText(*txtExp, std::to_string(o.exp));
  // The saved customer index is clamped to the portrait list, so one past the end shows the last
  // face. With no portraits the picture is left as it was.
  const auto& faces = c.island.avatar;
  if (!faces.empty())
    ui::setPicture(*avatar, faces[static_cast<size_t>(std::clamp<int>(o.iconkhachhang, 0, faces.size() - 1))], true);
  // canDeliver() hands back a refusal, so the negation makes checkHoanThanh true when the goods
  // are all there.
  checkHoanThanh = !order_rules::canDeliver(g, tenOB);
  DuHang->setActive(checkHoanThanh);
  khongDuHang->setActive(!checkHoanThanh);
}

// ---- completing ----------------------------------------------------------------------------

void DialogDonHang::giaoHang() {
  Game& g = game();
  NhaDan* h = house();
  // All the goods, summed per item, or none.
  if (auto refused = h ? order_rules::deliver(g, tenOB) : refuse(LoaiKey::khongduvp)) return showRefusal(g, *refused);
  sounds(g).hoanthanhdonhang();
  // The icons must leave before complete(), which ends in Close(): that hides the rows, and
  // flyGoodsOut() skips hidden rows.
  flyGoodsOut(h);
  complete(h);
}

// Without a house it returns before completeWithGold() runs, so no gold is asked for an order that
// could not be finished.
void DialogDonHang::dungVang() {
  Game& g = game();
  NhaDan* h = house();
  if (!h) return;
  if (auto refused = order_rules::completeWithGold(g, tenOB)) return showRefusal(g, *refused);
  complete(h);
}

void DialogDonHang::complete(NhaDan* h) {
  Game& g = game();
  SaveStore& s = g.store();
  // The reward is read before the key is deleted below; afterwards there would be no saved order
  // to read it from.
  order_rules::Order o = order_rules::load(s, tenOB);
  Manager& m = g.need<Manager>();
  Node* first = h->node().child(0);
  Vec2 from = first ? first->worldPosition() : h->point();
  m.iconFlyExp(from, o.exp);
  m.iconFlyUsd(from, o.money);
  s.deleteKey(keys::sldh(tenOB));
  // Called after the old order is deleted, so that the deletion cannot remove anything the house
  // saves for its next one.
  h->giaoDonHangMoi();
  Close();
}

// Each delivered good leaves its row for the house.
void DialogDonHang::flyGoodsOut(NhaDan* h) {
  Game& g = game();
  Scene& scene = g.scene();
  // The house stands in the world, so its point is converted to screen coordinates, the space in
  // which the overlay icons move.
  const Vec2 to = g.camera().worldToScreen(h->point());
  for (Node* row : mangDH) {
    if (!row->active()) continue;
    Node* icon = row->childNamed("icon");
    Node* fly = scene.overlay().addChild("hangGiao");
    fly->sortingOrder = 150;
    fly->localPosition = icon->worldPosition();
    fly->size = {80, 80};
    fly->spriteRef().picture = icon->sprite ? icon->sprite->picture : "";
    g.tweens().start(fly, TweenTarget::LocalPosition, to, 0.6);
    g.tweens().start(fly, TweenTarget::LocalScale, {0.4f, 0.4f}, 0.6);
    // The lifetime equals the 0.6 of both tweens; change them together, or icons vanish early or
    // linger at the house.
    scene.destroyAfter(fly, 0.6);
  }
}

}  // namespace farmisle
