#include "ui/notices/thong_bao_controller.h"

#include "platform/game.h"
#include "ui/notices/notice_motion.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

// A dark brown pill with white text: readable over the map and over cream dialogs alike.
void buildNotice(Node& n, const std::string& text) {
  n.size = {560, 64};
  Sprite& s = n.spriteRef();
  s.picture = "shape:panel";
  s.tint = {96, 60, 28, 235};
  s.corner = 32;
  ui::LabelStyle ls = ui::counterText();
  ls.size = 26;
  // The label must stay the first child: CheckNN and NoticeMotion both reach it as child(0).
  ui::label(n, "text", "", {0, 0}, {530, 56}, ls)->labelRef().text = text;
  n.add<NoticeMotion>();
}

}  // namespace

ThongBaoController* ThongBaoController::build(Game& game) {
  Node* canvas = game.scene().overlay().addChild("thongbaocanvas");
  canvas->localPosition = {kScreenWidth / 2, kScreenHeight / 2 - 60};
  canvas->sortingOrder = kCanvasOrder;
  auto* c = canvas->add<ThongBaoController>();
  c->registerInstance<ThongBaoController>(c);
  Game* g = &game;
  // This default text is what hetotrong shows, as noticeText has none for it.
  c->ThongBao = [g](Node& n) { buildNotice(n, g->tr("No empty slot!")); };
  return c;
}

void ThongBaoController::hienThongBao(LoaiKey loai, int capdo, Vec2 pos) {
  Scene& scene = game().scene();
  Node* copy = scene.spawn(ThongBao, scene.overlay(), "ThongBao");
  copy->sortingOrder = kMapOrder;
  copy->localPosition = game().camera().worldToScreen(pos);
  // With a world point set, the notice follows the map as the camera moves; hienCanvas sets none,
  // so its notice drifts from where it was placed.
  if (auto* m = copy->get<NoticeMotion>()) m->worldPoint = pos;
  scene.destroyAfter(copy, kLife);
  CheckNN(loai, copy, capdo);
}

void ThongBaoController::hienCanvas(LoaiKey loai, int capdo) {
  Scene& scene = game().scene();
  Node* canvas = scene.find("thongbaocanvas");
  if (!canvas) return;
  Node* copy = scene.spawn(ThongBao, *canvas, "ThongBao");
  copy->sortingOrder = kCanvasOrder;
  copy->localScale = {1, 1};
  // Low on the screen, below the cards, names and counts a dialog shows in its middle: a
  // refusal told over a dialog hides nothing the player needs to read it by.
  copy->localPosition = {0, kCanvasNoticeY - canvas->localPosition.y};
  scene.destroyAfter(copy, kLife);
  CheckNN(loai, copy, capdo);
}

void ThongBaoController::CheckNN(LoaiKey loai, Node* ob, int capdo) {
  if (!ob || !ob->child(0)) return;
  auto text = noticeText(game(), loai, capdo);
  if (text) ob->child(0)->labelRef().text = *text;
}

}  // namespace farmisle
