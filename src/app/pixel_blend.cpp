#include "app/pixel_blend.h"

#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#define FARMISLE_AVX2 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace farmisle {

namespace {

uint32_t blendPicturePixel(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = shift == 24 ? 255 : (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

uint32_t blendColourPixel(uint32_t d, uint32_t s, uint32_t a) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int sc = static_cast<int>((s >> shift) & 0xFF), dc = static_cast<int>((d >> shift) & 0xFF);
    out |= static_cast<uint32_t>(dc + (((sc - dc) * static_cast<int>(a)) >> 8)) << shift;
  }
  return out;
}

#if defined(FARMISLE_AVX2)
// The same as the four-pixel loops below, eight at a time (the unpacks and packs work within
// each 128-bit half, so the pixels come back in order).
#define FARMISLE_AVX2_FN __attribute__((target("avx2"), always_inline)) inline
FARMISLE_AVX2_FN __m256i pictureHalfAvx2(__m256i s16, __m256i o16, __m256i d16, __m256i k255) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(o16, a), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(k255, a)), 8));
}

// Eight pixels of a picture over eight of the screen.
FARMISLE_AVX2_FN __m256i blendEightAvx2(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i k255 = _mm256_set1_epi16(255);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i sa = _mm256_and_si256(s, alphaMask);
  const __m256i s255 = _mm256_or_si256(s, alphaMask);
  __m256i r = _mm256_packus_epi16(pictureHalfAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(s255, zero),
                                                  _mm256_unpacklo_epi8(d, zero), k255),
                                  pictureHalfAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(s255, zero),
                                                  _mm256_unpackhi_epi8(d, zero), k255));
  r = _mm256_blendv_epi8(r, s, _mm256_cmpeq_epi32(sa, alphaMask));
  return _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi32(sa, zero));
}

// Rows of eight pixels or more. A row's last eight are worked out first, from the screen as
// it was, and stored last: over the pixels the loop has already done they write the same
// values, so a row of any length needs no loop of single pixels.
__attribute__((target("avx2"))) void blendPictureAvx2(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src,
                                                      ptrdiff_t srcStride, int n, int rows) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
    auto* last = reinterpret_cast<__m256i*>(dst + n - 8);
    const __m256i lastOut =
        blendEightAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)), _mm256_loadu_si256(last));
    for (int i = 0; i + 8 <= n; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
      const __m256i sa = _mm256_and_si256(s, alphaMask);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
      auto* out = reinterpret_cast<__m256i*>(dst + i);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1) {
        _mm256_storeu_si256(out, s);
        continue;
      }
      _mm256_storeu_si256(out, blendEightAvx2(s, _mm256_loadu_si256(out)));
    }
    _mm256_storeu_si256(last, lastOut);
  }
}

// Returns how many pixels it did.
__attribute__((target("avx2"))) int blendColourAvx2(uint32_t* dst, uint32_t rgb, uint8_t a, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - a));
  const __m256i share =
      _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(rgb)), zero), _mm256_set1_epi16(a));
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i lo =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep), share), 8);
    const __m256i hi =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep), share), 8);
    _mm256_storeu_si256(out, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return i;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

namespace {

// A row of fewer than eight pixels, or any row without AVX2.
void blendPictureRow(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sa = _mm_and_si128(s, alphaMask);
    const __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    // Two pixels to a half, a channel to each 16-bit lane; every product fits in 16 bits. The
    // alpha lane blends 255 with the screen's alpha.
    const __m128i s255 = _mm_or_si128(s, alphaMask);
    auto half = [&](__m128i s16, __m128i o16, __m128i d16) {
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(o16, a), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(k255, a)), 8));
    };
    __m128i r =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(s255, zero), _mm_unpacklo_epi8(d, zero)),
                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(s255, zero), _mm_unpackhi_epi8(d, zero)));
    r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
    r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
    _mm_storeu_si128(out, r);
  }
#endif
  for (; i < n; ++i) dst[i] = blendPicturePixel(dst[i], src[i]);
}

}  // namespace

void blendPicture(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int w, int h) {
  if (w <= 0 || h <= 0) return;
#if defined(FARMISLE_AVX2)
  if (w >= 8 && hasAvx2()) {
    blendPictureAvx2(dst, dstStride, src, srcStride, w, h);
    return;
  }
#endif
  for (int row = 0; row < h; ++row) blendPictureRow(dst + row * dstStride, src + row * srcStride, w);
}

void blendColourRow(uint32_t* dst, uint32_t rgb, uint8_t a, int n) {
  rgb &= 0xFFFFFF;
  if (a == 255) {
    for (int i = 0; i < n; ++i) dst[i] = rgb | 0xFF000000u;
    return;
  }
  int i = 0;
#if defined(FARMISLE_AVX2)
  if (hasAvx2()) i = blendColourAvx2(dst, rgb, a, n);
#endif
#if defined(__SSE2__)
  // d + (s - d) * a / 256 rounded down is (d * (256 - a) + s * a) >> 8, and that sum fits in 16
  // bits for every a below 255.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - a));
  const __m128i share =
      _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(rgb)), zero), _mm_set1_epi16(a));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), share), 8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), share), 8);
    _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) dst[i] = blendColourPixel(dst[i], rgb, a);
}

}  // namespace farmisle
