// The panel over a construction site: the building's name, the progress bar with the
// countdown, and the two buttons that finish it (gold, or a rewarded video). It is drawn on
// the interface over the map, under the HUD and the dialogs, following the site's anchor
// (child 0 of the site) as the camera moves and growing and shrinking with the zoom, never so
// small that its text is hard to read. It is shown while the site is; where it would reach
// into the HUD's top band it hangs below the building instead. Where panels meet, the one
// nearer the viewer keeps its face and the one behind shows its countdown alone; the last one
// built or pressed is drawn in front.
//
// Its node is named after the building and sits under the overlay layer "mapCanvas", so a
// script reaches it as NAME/DungVangXayNhanh. Children by index: 0 face, 1 progress bar,
// 2 countdown, 3 clock icon, 4 name, 5 gold button (its first child's second child is the
// price), 6 video button.
#pragma once

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;
class GridObject;
class Node;

class SitePanel : public Behaviour {
 public:
  Node* panel = nullptr;  // on the overlay
  Node* bar = nullptr;
  Node* txtTime = nullptr;
  Node* txtTen = nullptr;
  Node* DungVangXayNhanh = nullptr;
  Node* txtGia = nullptr;
  Node* HouseAdsButton = nullptr;

  static constexpr char kLayer[] = "mapCanvas";
  static constexpr float kReferenceZoom = 48;
  static constexpr Vec2 kSize{260, 116};
  // Its scale with the zoom: down to where its smallest text (18) still reads as 14 or more.
  static constexpr float kMinScale = 0.8f, kMaxScale = 1.15f;
  // The HUD's top band (level, counters, settings): a panel never reaches into it.
  static constexpr float kHudBand = 82;
  // Behind a nearer panel it meets, a panel shows its countdown alone, this much smaller.
  static constexpr float kCompactScale = 0.7f;
  static constexpr float kCompactHeight = 48;
  static constexpr float kCountdownY = -6;  // the bar's place on the whole panel
  bool compact = false;

  // Builds the panel (once) and places it; the building's GridObject calls it when it starts.
  void ensure();
  void start() override { ensure(); }
  void update(double dt) override;
  // The site was shown again: the panel follows it from the next frame.
  void resume();
  // A pressed building's panel comes to the front of the others.
  void onPointerDown(const PointerEvent&) override { toFront(); }
  void toFront();
  void onDestroy() override;

  // The world point the panel hangs from.
  Vec2 anchorPoint() const;

 private:
  void build();
  void place();
  bool behindAnother(Rect mine, float y) const;
  void showCompact();
  // Whether the panel is active, as this behaviour last set it (it alone shows and hides it):
  // a finished building's hidden panel is then not read again every frame.
  bool panelOn_ = false;
};

// The overlay layer under every other interface element that holds the map's panels.
Node* mapCanvas(Game& game);

}  // namespace farmisle
