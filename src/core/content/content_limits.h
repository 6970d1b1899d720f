// The ranges content numbers are read in. A number outside its range is refused when it is
// read, with one line naming the file, the record and the field, before anything is sized
// from it or computed with it. content/README.md lists them for whoever edits the files.
#pragma once

namespace farmisle::limits {

inline constexpr int kMaxNumber = 1'000'000'000;  // any whole number: prices, seconds, experience, counts
inline constexpr int kMaxLevel = 1000;            // unlock levels (`capmo`)
inline constexpr int kMaxMapSide = 500;           // the island's sizeX and sizeZ, and every footprint's
inline constexpr int kMaxCellSize = 1000;         // `cellSize`
inline constexpr double kMaxReal = 1'000'000;     // any real number: positions, ratios

}  // namespace farmisle::limits
