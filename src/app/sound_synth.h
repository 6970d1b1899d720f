// The game's sounds, made at start from a little synthesis (no sound files): the effects by
// index, the ambient sounds and the looping background tune, as mono samples in -1..1.
#pragma once

#include <vector>

namespace farmisle {

class SoundSynth {
 public:
  static constexpr int kRate = 44100;
  using Samples = std::vector<float>;

  // Effect clip by index (clips::kClick ... clips::kClick2); empty for an unknown index.
  static Samples effect(int index);
  // Ambient clip by index (clips::kBirds, kWaves, kWind).
  static Samples ambient(int index);
  // The background tune; its end joins its start without a seam when looped.
  static Samples music();
};

}  // namespace farmisle
