// Resizing ARGB images on the CPU with care: area averaging when shrinking and bilinear
// filtering when growing, both on premultiplied colour so edges keep no dark fringe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace farmisle {

// Resizes src (sw x sh, rows of sw pixels, 0xAARRGGBB straight alpha) to dw x dh.
std::vector<uint32_t> resampleArgb(const uint32_t* src, int sw, int sh, int srcPitchPixels, int dw, int dh);
// Grey version of an image (luminance), alpha kept.
void greyArgb(uint32_t* px, size_t count);
// Mirror left to right in place.
void mirrorArgb(uint32_t* px, int w, int h);

}  // namespace farmisle
