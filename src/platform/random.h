// The seedable random source every draw of the game uses.
#pragma once

#include <cstdint>
#include <random>

namespace farmisle {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }

  // An integer from the half-open range [a, b); a when the range is empty.
  int range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
  }
  // A real from the closed range [a, b].
  float range(float a, float b) {
    if (b <= a) return a;
    float v = std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine_);
    return v > b ? b : v;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace farmisle
