// The flat shapes of the map floor (field, pen, parcel, road), drawn as geometry into the
// renderer's cached floor: each an isometric diamond given by its four corners in pixels
// (top, right, bottom, left). The tint multiplies the shape's own colours.
#pragma once

#include <string_view>

#include "app/geometry_batch.h"

namespace farmisle {

void paintFloorShape(GeometryBatch& batch, std::string_view shape, const Vec2 corners[4], Color tint, bool grey);

}  // namespace farmisle
