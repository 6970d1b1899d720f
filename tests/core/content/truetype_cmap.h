// A small TrueType reader for tests: the set of code points a font's cmap maps to glyphs
// (formats 4 and 12), enough to prove that every emoji the content names can be drawn.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace farmisle::fonttest {

inline std::set<char32_t> readCmapCodePoints(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<char32_t> out;
  auto u16 = [&](size_t o) -> uint32_t { return o + 2 <= d.size() ? (d[o] << 8 | d[o + 1]) : 0; };
  auto u32 = [&](size_t o) -> uint32_t { return o + 4 <= d.size() ? (u16(o) << 16 | u16(o + 2)) : 0; };
  if (d.size() < 12) return out;
  size_t cmap = 0;
  for (uint32_t i = 0, n = u16(4); i < n; ++i) {
    size_t rec = 12 + 16 * i;
    if (rec + 16 <= d.size() && std::string(d.begin() + rec, d.begin() + rec + 4) == "cmap") cmap = u32(rec + 8);
  }
  if (cmap == 0) return out;
  for (uint32_t i = 0, n = u16(cmap + 2); i < n; ++i) {
    size_t sub = cmap + u32(cmap + 4 + 8 * i + 4);
    uint32_t format = u16(sub);
    if (format == 4) {
      uint32_t segs = u16(sub + 6) / 2;
      for (uint32_t s = 0; s < segs; ++s) {
        uint32_t end = u16(sub + 14 + 2 * s), start = u16(sub + 16 + 2 * segs + 2 * s);
        if (start != 0xFFFF)
          for (uint32_t cp = start; cp <= end; ++cp) out.insert(cp);
      }
    } else if (format == 12) {
      for (uint32_t g = 0, groups = u32(sub + 12); g < groups; ++g) {
        uint32_t start = u32(sub + 16 + 12 * g), end = u32(sub + 20 + 12 * g);
        for (uint32_t cp = start; cp <= end && end - start < 0x110000; ++cp) out.insert(cp);
      }
    }
  }
  return out;
}

}  // namespace farmisle::fonttest
