// Where the tour's drag hand takes a bought building: the free spot nearest it, a clear stroke
// away, that fits its footprint and where the player sees it whole once it stands there: on
// the screen with its placement bar, clear of the interface, not behind a building drawn in
// front of it, and best hiding little of what the player has. When the view shows no such spot, the
// camera glides to one that shows both the building and the spot. A spot is kept while it
// stays free and in view, so the stroke the player copies does not wander.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/content/island_layout.h"
#include "platform/behaviour.h"
#include "platform/camera.h"

namespace farmisle {

class GridObject;

class TourDropSpot : public Behaviour {
 public:
  // Adds it to the Manager's node and tells the tour where building drags end.
  static TourDropSpot* install(Node& host);

  // The corner cell the building is shown to go to, or none when the map has no room for it.
  std::optional<Cell> spotFor(const std::string& building);
  // Whether the building, standing with its corner on c, is seen whole in `view` (the test
  // above, the stroke's length aside).
  bool inOpenView(const GridObject& building, Cell c, const Camera& view) const;
  // How much, standing there, it covers of another building drawn behind it: the largest
  // share of one of that building's pictures (0 to 1).
  float hides(const GridObject& building, Cell c) const;

  // The shortest stroke shown, in screen pixels: a player sees it and a finger copies it.
  static constexpr float kMinStroke = 48;
  // Room kept free of the screen's edge around the building and its bar.
  static constexpr float kEdge = 12;
  // Share of its pictures a building in front may cover, and of another's it may cover.
  static constexpr float kCover = 0.03f;
  static constexpr float kHide = 0.25f;
  static constexpr double kGlideSeconds = 0.8;

 private:
  struct Look {
    struct Picture {
      Rect rect;
      bool flat;
    };
    std::vector<Picture> pictures;
    Rect box;
    int depth = 0;
  };
  Look lookAt(const GridObject& building, Cell c) const;
  float coverWith(const Look& look, const GridObject& other) const;
  std::optional<Cell> search(const GridObject& building, Vec2& cameraTo) const;

  std::string building_;
  Cell spot_{};
  Vec2 cameraAt_{};
  float zoomAt_ = 0;
  double glideEnds_ = 0;
};

}  // namespace farmisle
