#include "ui/guide/guide_character.h"

#include "platform/game.h"
#include "platform/input_router.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

GuideCharacter* GuideCharacter::build(Game& game, const std::string& name, const std::string& textName, bool mirrored,
                                      std::function<void()> tapped) {
  const float side = mirrored ? -1.f : 1.f;
  Node* root = game.scene().overlay().addChild(name);
  root->localPosition = {mirrored ? kScreenWidth - 440 : 440.f, kScreenHeight - 130};
  root->size = {800, 250};
  root->sortingOrder = kTourOrder;
  root->button.emplace();
  root->button->action = std::move(tapped);
  // The farmer, and the bubble beside her; the second guide, on the right, is a farmer of his
  // own, not the first one turned round.
  const char* face = mirrored ? "emoji:1F468-200D-1F33E" : "emoji:1F469-200D-1F33E";
  Node* who = ui::image(*root, "nhanvat", face, {-290 * side, 10}, {210, 210});
  who->spriteRef().flipX = mirrored;
  Node* bubble = ui::panel(*root, "bubble", {115 * side, -20}, {560, 180});
  ui::LabelStyle ls = ui::bodyText();
  ls.wrap = true;
  ls.align = TextAlign::Left;
  Node* text = ui::label(*bubble, textName, "", {0, -10}, {520, 140}, ls);
  // A small hint that a tap carries on.
  ui::image(*bubble, "next", "emoji:1F449", {240, 60}, {34, 34});
  auto* g = root->add<GuideCharacter>();
  g->txtTalk = text;
  g->rest_ = root->localPosition;
  root->setActive(false);
  return g;
}

void GuideCharacter::show(const std::string& text) { speak(text, false); }

void GuideCharacter::announce(const std::string& text) { speak(text, true); }

void GuideCharacter::speak(const std::string& text, bool announcing) {
  cancel(hide_);
  divao = false;
  node().button->enabled = true;
  txtTalk->labelRef().text = text;
  Node& n = node();
  // The tour's guide speaks over its dialogs and dimmer. An announcement stands over the HUD
  // and under any dialog opened after it, and gives way to the player's next press elsewhere.
  announcing_ = announcing;
  shownAt_ = game().scheduler().now();
  n.sortingOrder = announcing ? kAnnouncementOrder : kTourOrder;
  if (announcing && n.parent()) n.setSiblingIndex(n.parent()->childCount());
  if (!n.active()) n.localPosition = rest_ + Vec2{0, kStepDistance};
  n.setActive(true);
  game().tweens().start(&n, TweenTarget::LocalPosition, rest_, 0.35);
}

void GuideCharacter::update(double) {
  if (!announcing_ || divao) return;
  const auto& r = game().input().releasedThisFrame();
  // The player pressed somewhere else after the guide spoke: the announcement was read, and
  // it ends as a tap on the guide would end it.
  if (r && r->pressTime > shownAt_ && !node().worldRect().contains(r->pressScreen) && node().button->action)
    node().button->action();
}

void GuideCharacter::leave() {
  if (!node().active()) return;
  divao = true;
  node().button->enabled = false;  // a second tap while it leaves does nothing
  game().tweens().start(&node(), TweenTarget::LocalPosition, rest_ + Vec2{0, kStepDistance}, kLeaveSeconds);
  cancel(hide_);
  hide_ = after(kLeaveSeconds, [this] {
    node().setActive(false);
    node().localPosition = rest_;
    node().button->enabled = true;
    divao = false;
  });
}

}  // namespace farmisle
