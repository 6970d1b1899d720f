/*
 * Resizes ARGB pixels in two one-dimensional passes, and greys or mirrors them in place. A resize
 * builds a weight table for each axis, turns every source row into dw samples in a float buffer,
 * then combines that buffer's rows into the output. Pixels stay premultiplied floats between the
 * passes, so rounding to bytes happens once, at the end.
 */
#include "app/image_resample.h"

#include <algorithm>
#include <cmath>

namespace farmisle {

namespace {

struct Px {
  float a, r, g, b;  // premultiplied
};

Px load(uint32_t p) {
  float a = static_cast<float>(p >> 24) / 255.f;
  return {a, static_cast<float>((p >> 16) & 0xFF) * a, static_cast<float>((p >> 8) & 0xFF) * a,
          static_cast<float>(p & 0xFF) * a};
}

// Divides by alpha to get back to straight colour; a nearly clear pixel becomes 0 first, which
// keeps the division away from zero.
uint32_t store(Px p) {
  if (p.a <= 0.0005f) return 0;
  auto c = [&](float v) { return static_cast<uint32_t>(std::clamp(v / p.a + 0.5f, 0.f, 255.f)); };
  uint32_t a = static_cast<uint32_t>(std::clamp(p.a * 255.f + 0.5f, 0.f, 255.f));
  return (a << 24) | (c(p.r) << 16) | (c(p.g) << 8) | c(p.b);
}

// One axis of an area-average (shrink) or a linear (grow) resize: for each output sample,
// the input samples it covers with their weights.
struct Tap {
  int first;
  std::vector<float> weights;
};

// Both sizes must be at least 1, which resampleArgb() ensures before calling.
std::vector<Tap> taps(int src, int dst) {
  std::vector<Tap> out(static_cast<size_t>(dst));
  float f = static_cast<float>(src) / static_cast<float>(dst);
  for (int i = 0; i < dst; ++i) {
    Tap& t = out[static_cast<size_t>(i)];
    if (f >= 1) {
      // From 3 samples to 2, f is 1.5: output 0 covers 0 to 1.5 and weighs samples 0 and 1 by 2/3
      // and 1/3; output 1 weighs samples 1 and 2 by 1/3 and 2/3.
      float a = static_cast<float>(i) * f, b = a + f;
      int s0 = static_cast<int>(std::floor(a)), s1 = std::min(src, static_cast<int>(std::ceil(b)));
      t.first = s0;
      for (int s = s0; s < s1; ++s) {
        float lo = std::max(a, static_cast<float>(s)), hi = std::min(b, static_cast<float>(s + 1));
        t.weights.push_back((hi - lo) / f);
      }
    } else {
      // Lines up sample centres, not edges. From 2 samples to 4, output 1 falls at 1.5 * 0.5 - 0.5
      // = 0.25, so samples 0 and 1 get 0.75 and 0.25.
      float c = (static_cast<float>(i) + 0.5f) * f - 0.5f;
      int s0 = static_cast<int>(std::floor(c));
      float w = c - static_cast<float>(s0);
      int a = std::clamp(s0, 0, src - 1), b = std::clamp(s0 + 1, 0, src - 1);
      t.first = a;
      // Past the outermost centres both neighbours clamp to one sample, which takes the whole
      // weight; a second entry could index beyond the border.
      if (a == b)
        t.weights = {1.f};
      else
        t.weights = {1 - w, w};
    }
  }
  return out;
}

}  // namespace

std::vector<uint32_t> resampleArgb(const uint32_t* src, int sw, int sh, int pitch, int dw, int dh) {
  dw = std::max(1, dw);
  dh = std::max(1, dh);
  std::vector<uint32_t> out(static_cast<size_t>(dw) * static_cast<size_t>(dh));
  if (sw <= 0 || sh <= 0) return out;
  auto tx = taps(sw, dw), ty = taps(sh, dh);
  std::vector<Px> mid(static_cast<size_t>(dw) * static_cast<size_t>(sh));
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < dw; ++x) {
      const Tap& t = tx[static_cast<size_t>(x)];
      Px acc{0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        Px p = load(src[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(t.first) + k]);
        float w = t.weights[k];
        acc = {acc.a + p.a * w, acc.r + p.r * w, acc.g + p.g * w, acc.b + p.b * w};
      }
      mid[static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)] = acc;
    }
  for (int y = 0; y < dh; ++y) {
    const Tap& t = ty[static_cast<size_t>(y)];
    for (int x = 0; x < dw; ++x) {
      Px acc{0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const Px& p = mid[(static_cast<size_t>(t.first) + k) * static_cast<size_t>(dw) + static_cast<size_t>(x)];
        float w = t.weights[k];
        acc = {acc.a + p.a * w, acc.r + p.r * w, acc.g + p.g * w, acc.b + p.b * w};
      }
      out[static_cast<size_t>(y) * static_cast<size_t>(dw) + static_cast<size_t>(x)] = store(acc);
    }
  }
  return out;
}

void greyArgb(uint32_t* px, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t p = px[i];
    float l = 0.3f * static_cast<float>((p >> 16) & 0xFF) + 0.59f * static_cast<float>((p >> 8) & 0xFF) +
              0.11f * static_cast<float>(p & 0xFF);
    // Squeezes 0..255 into 48..239, so black becomes dark grey and white is dimmed.
    auto v = static_cast<uint32_t>(std::clamp(l * 0.75f + 48.f, 0.f, 255.f));
    px[i] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
  }
}

void mirrorArgb(uint32_t* px, int w, int h) {
  for (int y = 0; y < h; ++y)
    std::reverse(px + static_cast<size_t>(y) * static_cast<size_t>(w),
                 px + static_cast<size_t>(y + 1) * static_cast<size_t>(w));
}

}  // namespace farmisle
