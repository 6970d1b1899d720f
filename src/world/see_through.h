// A map object the player has just tapped, or is placing, stays in sight: while it is selected,
// the pictures of bigger buildings drawn in front of it that cover its cells turn translucent.
// A tap on another object selects that one; a tap on open ground or the sea selects nothing.
// Drags (panning, dragging seeds) and taps on the interface leave the selection as it is; a
// building being placed is selected wherever it is dragged.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace farmisle {

class SeeThrough : public Behaviour {
 public:
  // The alpha of a picture seen through.
  static constexpr uint8_t kAlpha = 96;
  // Share of the selected object's cells (by their box) a picture must cover to turn translucent.
  static constexpr float kCover = 0.2f;

  void update(double dt) override;

  // Selects the building (or none) and fades what hides it.
  void select(Node* building);
  const std::string& selected() const { return selected_; }
  const std::vector<std::string>& faded() const { return faded_; }

 private:
  void fade(const std::string& name, bool on);
  std::string selected_;
  Vec2 liftedAt_{};
  std::vector<std::string> faded_;
};

}  // namespace farmisle
