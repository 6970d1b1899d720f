// The building shop: a tab dialog with one tile per category (its badge counting the rows that
// are unlocked and not yet bought), opened from the HUD's "btnShop" (whose badge `slNew`
// counts them all), and the five category panels.
//
// Window children: 0 face, 1..5 the tabs "ChonShop0".."ChonShop4" (houses, community,
// commercial, special, decorations; the first four carry their badge "slicon..."), then the
// title, the gold and money counters and the close button "Close".
#pragma once

#include <array>

#include "core/feature_hooks.h"
#include "core/tutorial.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class Manager;
class ShopPanel;

class DialogShop : public ui::Dialog, public ShopBadges, public TourDialog {
 public:
  std::array<ShopPanel*, 5> mangShop{};
  Node* txtCoin = nullptr;
  Node* txtUsd = nullptr;
  Node* slNew = nullptr;
  Node* btnExit = nullptr;
  std::array<Node*, 4> tabBadges{};

  // Builds the dialog, its panels and the HUD button; registered as the game's DialogShop
  // (and ShopBadges).
  static DialogShop* build(Game& game, Manager& manager);
  // The gold and money counters of a shop window, on the title's row at its two ends, clear of
  // the title and of the close button in the corner.
  static void addCounters(Node& window, Node*& txtCoin, Node*& txtUsd);

  // ---- bound to buttons
  void Open();
  void Close();
  void ChonShop(int i);
  void DongShop(int i);

  // ---- the tour's repair of the view: the shop shown again, or taken away
  void tourOpen() override;
  void tourClose() override { close(); }

  // ---- badges
  void slIcon() override;
  void checkLenCap() override;

  static constexpr double kFirstCount = 1.0;
};

}  // namespace farmisle
