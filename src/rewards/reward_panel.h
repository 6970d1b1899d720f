// The panel that tells the player what they received (a video's reward, a bought pack):
// "Congratulations", the reward's picture on a soft disc, its amount and one button.
#pragma once

#include <functional>
#include <string>

#include "platform/node.h"

namespace farmisle {

struct RewardPanel {
  Node* panel = nullptr;
  Node* icon = nullptr;    // set with ui::setPicture
  Node* amount = nullptr;  // "x" + amount
};

// Builds the panel `name` at the centre of `parent`; its button `buttonName` shows `caption`
// (authored, translated) and runs `action`.
RewardPanel buildRewardPanel(Node& parent, const std::string& name, const std::string& iconName,
                             const std::string& amountName, const std::string& buttonName, const std::string& caption,
                             std::function<void()> action);

}  // namespace farmisle
