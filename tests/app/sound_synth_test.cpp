// The synthesized clips: every index the game plays exists, sounds and stays in range; the
// tune loops without a seam.
#include "app/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio_out.h"

using namespace farmisle;

namespace {

float peak(const SoundSynth::Samples& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

}  // namespace

TEST(SoundSynth, EveryClipIsAudibleShortAndWithinRange) {
  for (int i = 0; i < clips::kEffectCount; ++i) {
    auto s = SoundSynth::effect(i);
    ASSERT_FALSE(s.empty()) << i;
    EXPECT_GT(peak(s), 0.2f) << i;
    EXPECT_LE(peak(s), 1.0f) << i;
    EXPECT_LT(s.size(), static_cast<size_t>(SoundSynth::kRate * 3)) << i;
    EXPECT_LT(std::fabs(s.front()), 0.05f) << i;  // no click at the start
    EXPECT_LT(std::fabs(s.back()), 0.05f) << i;
  }
  EXPECT_LT(SoundSynth::effect(clips::kClick).size(), static_cast<size_t>(SoundSynth::kRate / 5));
  EXPECT_TRUE(SoundSynth::effect(clips::kEffectCount).empty());
  for (int i = 0; i < clips::kAmbientCount; ++i) {
    auto s = SoundSynth::ambient(i);
    ASSERT_FALSE(s.empty()) << i;
    EXPECT_GT(peak(s), 0.1f) << i;
    EXPECT_LE(peak(s), 1.0f) << i;
  }
}

TEST(SoundSynth, TheTuneLoopsWithoutASeam) {
  auto m = SoundSynth::music();
  ASSERT_GT(m.size(), static_cast<size_t>(SoundSynth::kRate * 15));
  EXPECT_LE(peak(m), 1.0f);
  // Across the join the wave moves no more than it does from one sample to the next inside.
  float maxStep = 0;
  for (size_t i = 1; i < m.size(); ++i) maxStep = std::max(maxStep, std::fabs(m[i] - m[i - 1]));
  EXPECT_LE(std::fabs(m.front() - m.back()), maxStep + 1e-6f);
}
