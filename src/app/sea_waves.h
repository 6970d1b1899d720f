// The sea's soft moving wave crests: short light arcs on a jittered grid that fade in and
// out and drift a little, anchored to the space they are drawn in (the map or a screen
// rectangle) so they move with it.
#pragma once

#include <functional>
#include <optional>

#include "app/geometry_batch.h"

namespace farmisle {

struct WaveLayout {
  Vec2 spacing{3.2f, 1.6f};  // between crests, in the space's units
  float length = 1.3f;       // one crest's width
  float thickness = 0.09f;
  int every = 1;  // draw every n-th grid point (fewer crests when zoomed out)
};

// Adds the crests lying in `area` (in the space's units) to the batch. `toPixels` maps a
// point of the space to output pixels. When the crests lie on one flat colour `under`, each is
// drawn opaque in its colour already blended over it (the software renderer fills opaque
// triangles much faster than it blends them). A crest whose pixel box [x0, x1) x [y0, y1)
// `hidden` says is covered is left out.
using CoveredBox = std::function<bool(float x0, float y0, float x1, float y1)>;
void paintSeaCrests(GeometryBatch& batch, Rect area, const WaveLayout& layout, double time,
                    const std::function<Vec2(Vec2)>& toPixels, Color crest, std::optional<Color> under = std::nullopt,
                    const CoveredBox& hidden = nullptr);

}  // namespace farmisle
