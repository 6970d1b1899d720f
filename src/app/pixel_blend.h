// Rows of 32-bit screen pixels (alpha in the top byte, then red, green, blue) blended the way
// SDL's software renderer blends them, to the last bit, but four pixels at a time: the
// software renderer copies its pictures through these instead of SDL's pixel-at-a-time loops.
#pragma once

#include <cstddef>
#include <cstdint>

namespace farmisle {

// A picture (straight alpha) over the screen: each colour channel
// (s * a >> 8) + (d * (255 - a) >> 8), the screen's alpha likewise with s = 255; a pixel of
// alpha 255 is copied, one of alpha 0 leaves the screen as it is.
// Over a rectangle of w x h pixels (strides in pixels).
void blendPicture(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int w, int h);

// One colour `rgb` at alpha `a` over a row (translucent fills, which SDL blends as an opaque
// picture at one alpha): each colour channel d + (s - d) * a / 256 rounded down, alpha 255; at
// a = 255 the colour itself.
void blendColourRow(uint32_t* dst, uint32_t rgb, uint8_t a, int n);

}  // namespace farmisle
