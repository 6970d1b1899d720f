/*
 * Runs the garage's jobs: it asks for a factory product, counts down once that is delivered or
 * paid for in gold, and then holds a reward until the warehouse takes it. The saved step moves
 * from empty to kDaGiao, kChayTime and kHoanThanh, and collecting the reward posts the next
 * request, back at kDaGiao. luuGame picks up from whichever step is saved. The bubble has one part
 * for each of the three steps, and showPart must be called with the matching one at every change.
 */
#include "trade/nha_gara.h"

#include "core/content/content.h"
#include "core/finish_now.h"
#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "inventory/stock.h"
#include "platform/game.h"
#include "trade/dialog_gara.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/widgets.h"
#include "world/site_panel.h"

namespace farmisle {

namespace {

// A tap on a part of the bubble (not over the interface, the map not busy) runs `fn`.
class BubbleTap : public Behaviour {
 public:
  std::function<void(NhaGara&)> fn;
  void onClick(const PointerEvent&) override {
    if (game().input().pointerOverUI() || game().store().getInt(keys::move) != 1) return;
    if (auto* g = node().getInParent<NhaGara>()) fn(*g);
  }
};

// Builds a hidden round button that runs fn on the garage above it. The icon has to remain the
// first child, because loadRequest sets its picture through child(0).
Node* bubble(Node& parent, const std::string& name, Vec2 pos, float size, std::function<void(NhaGara&)> fn) {
  Node* b = parent.addChild(name);
  b->localPosition = pos;
  b->size = {size, size};
  b->spriteRef().picture = "shape:circle";
  b->area = Area{};
  Node* icon = b->addChild("icon");
  icon->size = {size * 0.68f, size * 0.68f};
  icon->spriteRef().picture = "emoji:1F4E6";
  b->add<BubbleTap>()->fn = std::move(fn);
  b->setActive(false);
  return b;
}

}  // namespace

NhaGara* NhaGara::install(Node& garage) {
  if (auto* existing = garage.get<NhaGara>()) return existing;
  auto* g = garage.add<NhaGara>();
  Node* extra = garage.child(3);
  // Without the extra part the bubble pointers stay unset, which is why the other methods test
  // them before use.
  if (!extra) return g;
  // The bubble floats just over the top of the garage's picture.
  float up = 2.4f;
  // The height is the picture's middle plus half its size plus a gap: a picture at y 1 and 4 high
  // gives 1 + 2 + 0.7 = 3.7. The 2.4 above stands when there is no picture.
  if (Node* nha = garage.child(0))
    if (Node* pic = nha->child(0)) up = pic->localPosition.y + pic->size.y / 2 + 0.7f;
  g->iconYeuCau = bubble(*extra, "yeucau", {0, up}, 1.7f, [](NhaGara& n) { n.OpenDialog(); });
  g->iconHoanThanh = bubble(*extra, "phanthuong", {0, up}, 1.7f, [](NhaGara& n) {
    n.game().need<BtnSetting>().thuHoach();
    n.thuPhanThuong();
  });
  // The job's timer: the time left and the gold that finishes it now.
  Node* p = extra->addChild("timer");
  p->localPosition = {0, up};
  p->size = {4.4f, 2.0f};
  p->spriteRef().picture = "shape:panel";
  p->sprite->tint = ui::style::cream;
  p->area = Area{};  // the panel takes its own presses
  Node* t = p->addChild("txtTime");
  t->localPosition = {0, 0.45f};
  t->size = {4.0f, 0.8f};
  Label& tl = t->labelRef();
  tl.size = 22;
  tl.bold = true;
  tl.color = ui::style::text;
  Node* btn = p->addChild("dungVangGiamTime");
  btn->localPosition = {0, -0.42f};
  btn->size = {2.8f, 0.9f};
  btn->spriteRef().picture = "shape:button";
  btn->sprite->tint = ui::style::gold;
  btn->area = Area{};
  btn->add<BubbleTap>()->fn = [](NhaGara& n) { n.dungVangGiamTime(); };
  Node* c = btn->addChild("txtCoin");
  c->localPosition = {-0.35f, 0};
  c->size = {1.4f, 0.8f};
  Label& cl = c->labelRef();
  cl.size = 22;
  cl.bold = true;
  cl.color = ui::style::textOnButton;
  cl.outline = ui::style::textOutline;
  Node* coin = btn->addChild("imgCoin");
  coin->localPosition = {0.7f, 0};
  coin->size = {0.65f, 0.65f};
  coin->spriteRef().picture = "emoji:1FA99";
  p->setActive(false);
  g->panelTime = p;
  g->txtTime = t;
  g->txtCoin = c;
  return g;
}

bool NhaGara::built() const { return game().store().hasKey(keys::hoanthanhxay(node().name())); }

std::string NhaGara::step() const { return game().store().getString(keys::trangthai(node().name())); }

Vec2 NhaGara::point() const {
  Node* first = node().child(0);
  return first ? first->worldPosition() : node().worldPosition();
}

void NhaGara::showBubble() {
  if (Node* extra = node().child(3)) extra->setActive(built());
}

// Exactly one part of the bubble shows at a time.
void NhaGara::showPart(Node* part) {
  for (Node* p : {iconYeuCau, panelTime, iconHoanThanh})
    if (p) p->setActive(p == part);
  // The bubble draws, and takes presses, in front of its building; each part over its parent.
  const int base = node().sprite ? node().sprite->order : 0;
  // Walks the part's tree with each level one order above its parent. With the garage at 20, the
  // timer panel gets 25, its gold button 26 and the coin on that button 27. A node without a
  // sprite gets no order, but its children are still visited.
  std::vector<std::pair<Node*, int>> stack;
  if (part) stack.push_back({part, base + 5});
  while (!stack.empty()) {
    auto [n, o] = stack.back();
    stack.pop_back();
    if (n->sprite) n->sprite->order = o;
    for (const auto& c : n->children()) stack.push_back({c.get(), o + 1});
  }
}

void NhaGara::loadRequest() {
  SaveStore& s = game().store();
  const std::string& n = node().name();
  idNlieu = s.getInt(keys::idnl(n));
  slNieu = s.getInt(keys::slnl(n));
  idPhanthuong = s.getInt(keys::idpt(n));
  const Content& c = *game().the<const Content>();
  // The cast turns a negative id into a huge number, so this one comparison rejects ids below zero
  // as well as those past the end, and the old picture stays.
  if (iconYeuCau && static_cast<size_t>(idNlieu) < c.spNhaMay.data.size())
    iconYeuCau->child(0)->spriteRef().picture = c.spNhaMay.data[static_cast<size_t>(idNlieu)].iconOpen;
  if (iconHoanThanh && static_cast<size_t>(idPhanthuong) < c.oto.data.size())
    iconHoanThanh->child(0)->spriteRef().picture = c.oto.data[static_cast<size_t>(idPhanthuong)].iconOpen;
}

// ---- the steps -------------------------------------------------------------------------------

void NhaGara::luuGame() {
  showBubble();
  const std::string st = step();
  // No saved step means no request was ever posted. An unbuilt garage stays that way, and a built
  // one gets its first request here.
  if (st.empty()) {
    if (built()) rdYeuCau();
    return;
  }
  loadRequest();
  if (st == kChayTime) {
    // The time left comes from the saved countdown. If it has run out the job is finished at once,
    // otherwise ticking resumes from what is left.
    if (const int32_t left = countdown().secondsLeft(game()); left > 0) {
      showPart(panelTime);
      time = left;
      tinhTime();
    } else {
      time = 0;
      finishJob();
    }
  } else if (st == kHoanThanh) {
    // The flag is not saved itself, so it is rebuilt from the step; without it thuPhanThuong would
    // refuse the waiting reward.
    checkPhanThuong = true;
    showPart(iconHoanThanh);
  } else {
    showPart(iconYeuCau);
  }
}

void NhaGara::rdYeuCau() {
  // Posting again would replace a request, a running job or an uncollected reward with a new draw.
  if (!step().empty()) return;  // the request is already posted
  showBubble();
  postRequest();
}

void NhaGara::postRequest() {
  SaveStore& s = game().store();
  const std::string& n = node().name();
  const Content& c = *game().the<const Content>();
  const int level = s.getInt(keys::level);
  mangNlieu.clear();
  for (size_t i = 0; i < c.spNhaMay.data.size(); ++i)
    if (c.spNhaMay.data[i].capmo <= level) mangNlieu.push_back(static_cast<int>(i));
  if (mangNlieu.empty()) mangNlieu.push_back(0);  // before its level the garage asks the first product
  idNlieu = mangNlieu[static_cast<size_t>(game().random().range(0, static_cast<int>(mangNlieu.size())))];
  // The upper bound is not included, as in the index draws around it, so the amount is 1 or 2.
  slNieu = game().random().range(1, 3);
  idPhanthuong = game().random().range(0, static_cast<int>(c.oto.data.size()));
  s.setInt(keys::idnl(n), idNlieu);
  s.setInt(keys::slnl(n), slNieu);
  s.setInt(keys::idpt(n), idPhanthuong);
  // From here luuGame treats the request as posted and reads the three values above, so they are
  // written along with the step.
  s.setString(keys::trangthai(n), kDaGiao);
  mangNlieu.clear();
  loadRequest();
  checkPhanThuong = false;
  showPart(iconYeuCau);
}

void NhaGara::onPointerUp(const PointerEvent& e) {
  if (!tap_.released(game(), e)) return;
  if (game().store().getInt(keys::level) < kCapMo) {
    game().need<ThongBaoController>().hienThongBao(LoaiKey::moocapdo, kCapMo, point());
    return;
  }
  // A site is not locked, it is being built: its own panel, brought forward, tells how long.
  if (!built()) {
    if (auto* site = node().get<SitePanel>()) site->toFront();
    return;
  }
  // A waiting reward comes first. While the timer runs neither branch applies, and a tap on the
  // garage does nothing.
  if (checkPhanThuong)
    thuPhanThuong();
  else if (iconYeuCau && iconYeuCau->active())
    OpenDialog();
}

void NhaGara::OpenDialog() {
  // The request bubble calls this directly, past the checks in onPointerUp, so the level is tested
  // here too.
  if (game().store().getInt(keys::level) < kCapMo) {
    game().need<ThongBaoController>().hienThongBao(LoaiKey::moocapdo, kCapMo, point());
    return;
  }
  DialogGara& d = game().need<DialogGara>();
  d.Open(node().name());
  d.HienThiThongTin(idNlieu, slNieu);
}

bool NhaGara::btnGiaoHang() { return startJobIf(garage_rules::deliver(game(), idNlieu, slNieu)); }

bool NhaGara::btnDungVangGiaoHang() { return startJobIf(garage_rules::payGold(game())); }

// A verdict that holds a value is a refusal, despite the parameter's name: the reason is shown and
// the job does not start. An empty one means the cost was met.
bool NhaGara::startJobIf(const Verdict& paid) {
  if (paid) {
    showRefusal(game(), *paid);
    return false;
  }
  startJob();
  return true;
}

void NhaGara::startJob() {
  time = kThoiGian;
  showPart(panelTime);
  game().store().setString(keys::trangthai(node().name()), kChayTime);
  // A tick left over from before would run beside the new one and count the time down twice as
  // fast.
  cancel(tick_);
  tinhTime();
}

void NhaGara::writeTimer() {
  if (txtTime) txtTime->labelRef().text = SavedCountdown::text(time);
  if (txtCoin) txtCoin->labelRef().text = std::to_string(SavedCountdown::goldPrice(time));
}

// One tick: the time left is shown and saved with the clock, then a second passes.
void NhaGara::tinhTime() {
  writeTimer();
  countdown().save(game(), time);
  tick_ = after(1.0, [this] {
    tick_ = {};
    time -= 1;
    if (time <= 0)
      finishJob();
    else
      tinhTime();
  });
}

SavedCountdown NhaGara::countdown() const { return {keys::time(node().name()), keys::timethuc(node().name())}; }

void NhaGara::finishJob() {
  SaveStore& s = game().store();
  const std::string& n = node().name();
  // When gold ends the job a tick is still pending. Left alone it would call finishJob again
  // within a second, and could mark a newly posted request as finished.
  cancel(tick_);
  time = 0;
  countdown().save(game(), 0);
  checkPhanThuong = true;
  showPart(iconHoanThanh);
  s.setString(keys::trangthai(n), kHoanThanh);
}

void NhaGara::dungVangGiamTime() {
  // Only a running job can be shortened, so a press that comes after the end takes no gold.
  if (step() != kChayTime) return;
  if (game().store().getInt(keys::move) != 1) {
    game().need<ThongBaoController>().hienCanvas(LoaiKey::khongduvang, 0);
    return;
  }
  // The gold and the finished job are saved in the same frame.
  // The refusal is about the bubble's button, so it shows on the overlay, where it is seen.
  countdown().finishWithGold(game().need<Manager>(), time, std::nullopt, [this] { finishJob(); });
}

void NhaGara::thuPhanThuong() {
  if (!checkPhanThuong) return;
  const Content& c = *game().the<const Content>();
  // The goods are stored before anything else changes. On a full warehouse the flag and the saved
  // step stay, so the reward bubble remains and a later tap tries again.
  if (!Stock(game()).putIn({LoaiKho::vpoto, idPhanthuong}, 1, point())) return;  // full: it waits
  checkPhanThuong = false;
  if (static_cast<size_t>(idPhanthuong) < c.oto.data.size())
    game().need<Manager>().iconFlySanPham(point(), 1, c.oto.data[static_cast<size_t>(idPhanthuong)].iconOpen);
  // Comes last because it draws a new idPhanthuong, which the lines above still need for the
  // reward just collected.
  postRequest();
}

}  // namespace farmisle
