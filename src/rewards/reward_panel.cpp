/*
 * Lays out the shared reward panel and hands back the nodes its caller has to fill. The picture
 * and the amount start empty, so the caller sets both before showing the panel.
 */
#include "rewards/reward_panel.h"

#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {

constexpr Vec2 kPanel{580, 440};
constexpr Color kGlow{255, 226, 150, 255};  // the soft disc behind the reward

}  // namespace

RewardPanel buildRewardPanel(Node& parent, const std::string& name, const std::string& iconName,
                             const std::string& amountName, const std::string& buttonName, const std::string& caption,
                             std::function<void()> action) {
  RewardPanel r;
  r.panel = ui::panel(parent, name, {0, 0}, kPanel);
  Node& p = *r.panel;
  ui::label(p, "txtTitle", "Congratulations", {0, -172}, {480, 52}, ui::titleText());
  ui::label(p, "txtMota", "Congratulations on receiving:", {0, -122}, {500, 36}, ui::smallText());
  // Added before the icon at the same centre, as the backdrop to it; at 170 across, it leaves a 25
  // unit rim around the 120 picture.
  Node* glow = ui::image(p, "glow", "shape:circle", {0, -20}, {170, 170});
  glow->sprite->tint = kGlow;
  r.icon = ui::image(p, iconName, "", {0, -20}, {120, 120});
  // A local copy, so the smaller size leaves the title's style as it was.
  ui::LabelStyle amount = ui::titleText();
  amount.size = 34;
  r.amount = ui::label(p, amountName, "", {0, 76}, {320, 48}, amount);
  ui::button(p, buttonName, {0, 158}, {280, 70}, caption, std::move(action));
  return r;
}

}  // namespace farmisle
