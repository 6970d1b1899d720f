// The look every dialog and HUD element shares: cream panels with warm brown borders, large
// rounded buttons and dark brown text that reads well on cream.
#pragma once

#include "platform/geometry.h"

namespace farmisle::ui::style {

// ---- colours
inline constexpr Color cream{255, 248, 228, 255};      // panel faces
inline constexpr Color creamDeep{246, 232, 198, 255};  // wells inside a panel: rows, slots
inline constexpr Color border{150, 96, 50, 255};       // warm brown panel borders
inline constexpr Color text{84, 52, 24, 255};          // body text on cream
inline constexpr Color textFaint{150, 120, 90, 255};   // a hint where a list is empty
inline constexpr Color textOnButton{255, 255, 255, 255};
inline constexpr Color textOutline{96, 60, 28, 255};     // outline of white text on colour
inline constexpr Color green{104, 186, 72, 255};         // the usual action
inline constexpr Color gold{244, 168, 40, 255};          // actions paid with gold
inline constexpr Color red{224, 86, 66, 255};            // close, cancel
inline constexpr Color blue{72, 152, 218, 255};          // videos and information
inline constexpr Color lacking{231, 14, 14, 255};        // a need not met: materials short
inline constexpr Color enough{4, 176, 48, 255};          // and met
inline constexpr Color placeholder{255, 255, 255, 120};  // a faint sign in an empty place
inline constexpr Color dropZone{236, 218, 176, 255};     // a well that takes dragged goods
inline constexpr Color disabled{178, 170, 158, 255};
inline constexpr Color barBack{214, 196, 160, 255};
inline constexpr Color barFill{120, 200, 80, 255};
inline constexpr Color expFill{70, 130, 235, 255};  // the experience bar: stands out on grass
inline constexpr Color dimmer{20, 12, 4, 150};
inline constexpr Color badge{230, 60, 50, 255};

// ---- measures (logical pixels)
inline constexpr float borderWidth = 5;
inline constexpr float corner = 22;
inline constexpr float buttonCorner = 20;
inline constexpr float fontTitle = 34;
inline constexpr float fontBody = 24;
inline constexpr float fontSmall = 18;
inline constexpr float emojiNative = 72;  // the size an emoji picture has by nature

}  // namespace farmisle::ui::style
