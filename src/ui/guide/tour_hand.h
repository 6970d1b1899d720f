// The tour's marks over the game: the pointing hand, the drag hand and the press ring. Each is
// an object at the top of the interface that finds what it marks by name every frame, so it
// stays on it while dialogs open, lists scroll or the camera moves, and hides while its
// target is hidden. A mark on a map object points at the object's first child.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;
class Node;

class TourHand : public Behaviour {
 public:
  enum class Kind {
    Point,  // the hand presses on the target, over and over
    Drag,   // the hand drags from the target toward `dragTo` (or `dragEnd`'s map point)
    Ring,   // the press effect: a ring widening around the target
  };
  // Builds a mark of a kind on the overlay, above the tour's dimmer and the dialogs.
  static TourHand* spawn(Game& game, Kind kind, const std::string& name);

  Kind kind = Kind::Point;
  std::string target;  // path of the object marked
  std::string dragTo;  // path of where a drag ends
  // Where a drag ends on the map when `dragTo` names nothing (a bought building's free spot),
  // asked each frame; without it, or when it has none, the hand presses where it starts.
  std::function<std::optional<Vec2>()> dragEnd;
  // The dialog drag's gesture: "normal" (a straight stroke) or "petFood" (a stroke that
  // circles over its end, as feed is given).
  std::string animation = "normal";

  // Where the mark points now, on the screen; false while the target is missing or hidden.
  bool targetPoint(Vec2& screen) const;
  bool dragPoint(Vec2& screen) const;

  // Whether the mark is on screen (its target found, shown and not covered).
  bool visible() const;

  void update(double dt) override;

  static constexpr int kSortingOrder = 205;  // over the lifted target (199), the level-up and notices
  static constexpr double kPressPeriod = 1.0, kDragPeriod = 1.6;

 private:
  bool pointOf(const std::string& path, Vec2& screen) const;
  bool covered(Vec2 screen) const;
  double t_ = 0;
};

}  // namespace farmisle
