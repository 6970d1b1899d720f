/*
 * Builds each clip as a vector of mono float samples by summing small functions of time. A
 * generator mixes its layers into one buffer through add, which grows the buffer as needed, then
 * scales the peak with normalise; all but the music also fade their ends with edges.
 * SoundSynth::effect and SoundSynth::ambient turn an index into a call to one generator, and
 * SoundSynth::music writes out the tune and folds its tail. Nothing is shared between calls, and
 * noise starts from a fixed seed, so a clip comes out the same each time. Oscillator phases and
 * filters live beside the layer that uses them and rely on samples being made in time order.
 */
#include "app/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio_out.h"

namespace farmisle {

namespace {

using Samples = SoundSynth::Samples;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);
constexpr float kTau = 6.2831853f;

// A tiny deterministic noise source.
struct Noise {
  // The state must not be 0: the shifts and xors would keep it at 0, and next would return -1 for
  // ever.
  uint32_t s = 0x9E3779B9u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state onto about -1 to 1; a state of 2147483648 gives 0.
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

// y carries the last output into the next call, so one filter serves one stream of samples, run
// once per sample in order.
struct OnePole {  // a one-pole low-pass
  float y = 0;
  float run(float x, float cutoff) {
    // The share of the gap to the input that is closed in one sample. A cutoff of 900 Hz gives 1 -
    // exp(-0.128), about 0.12. It is worked out on every call, so the cutoff may move during a
    // sound.
    float a = 1 - std::exp(-kTau * cutoff / kRate);
    y += a * (x - y);
    return y;
  }
};

Samples silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.f); }

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Adds fn(t) for t in [0, len) at `start` seconds.
template <class F>
void add(Samples& out, float start, float len, F fn) {
  auto s0 = static_cast<size_t>(start * kRate);
  auto n = static_cast<size_t>(len * kRate);
  // The buffer only ever grows, with zeros, so a layer can overlap or follow the earlier ones in
  // any order.
  if (out.size() < s0 + n) out.resize(s0 + n, 0.f);
  // fn gets the time since the layer's own start, once per sample in rising order; the lambdas
  // that step a phase, a filter or a noise source depend on that.
  for (size_t i = 0; i < n; ++i) out[s0 + i] += fn(static_cast<float>(i) / kRate);
}

void normalise(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // An empty or silent clip has no peak to scale, and dividing by it would fill a silent one with
  // invalid values.
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

// Short fade at both ends so no clip starts or stops with a click.
void edges(Samples& s, float seconds = 0.004f) {
  // Half the clip is the limit, so the two fades never overlap. The default 0.004 s is 176
  // samples; a clip of one sample or none gives n = 0 and is left alone.
  auto n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// A bell: a sine with a few inharmonic partials and an exponential decay.
float bell(float t, float hz, float decay) {
  // decay is the time in which the level falls to about 37%. The partials' own decays multiply
  // this one, so they die 3.5 and 6 times as fast, and the bright strike soon turns into a plain
  // tone.
  float e = std::exp(-t / decay);
  return e * (std::sin(kTau * hz * t) + 0.4f * std::sin(kTau * hz * 2.76f * t) * std::exp(-t / (decay * 0.4f)) +
              0.2f * std::sin(kTau * hz * 5.4f * t) * std::exp(-t / (decay * 0.2f)));
}

// A mallet (marimba-like): fundamental and a quick fourth partial.
float mallet(float t, float hz) {
  // Ramps up over 4 ms so that the note does not start with a jump.
  float attack = std::min(1.f, t / 0.004f);
  return attack *
         (std::sin(kTau * hz * t) * std::exp(-t / 0.45f) + 0.3f * std::sin(kTau * hz * 4 * t) * std::exp(-t / 0.05f));
}

Samples click(float hz, float decay) {
  Samples s;
  Noise n;
  // After six decay times the level is about 0.25%, so the cut is not heard; a decay of 0.012 s
  // makes a clip of 0.072 s.
  add(s, 0, decay * 6, [&](float t) {
    // Falls to 55% of hz over one decay and then holds: 1100 ends at 605.
    float f = hz * (1 - 0.45f * std::min(1.f, t / decay));
    return std::exp(-t / decay) * (std::sin(kTau * f * t) + 0.15f * n.next() * std::exp(-t / 0.002f));
  });
  normalise(s, 0.6f);
  // Fades over 1 ms, not the default 4, which would swallow much of a decay of only 8 or 12 ms.
  edges(s, 0.001f);
  return s;
}

// A voice that slides between pitches, with a vibrato and a soft band of harmonics.
Samples voice(float len, float hz0, float hz1, float vibrato, float brightness, float wobble = 0) {
  // The level is left unscaled here; animal normalises the finished clip.
  Samples s;
  OnePole lp;
  float phase = 0;
  add(s, 0, len, [&](float t) {
    float k = t / len;
    float hz = hz0 + (hz1 - hz0) * k;
    hz *= 1 + vibrato * std::sin(kTau * 5.5f * t);
    // Counts cycles by adding up the current frequency, so the slide and the vibrato bend the wave
    // without breaks in it.
    phase += hz / kRate;
    float saw = 2 * (phase - std::floor(phase)) - 1;
    // Rises over 50 ms and falls over the last 120 ms. The two ramps multiply, so a 0.15 s voice
    // begins to fall at 0.03 s, before its rise is done.
    float env = std::min(1.f, t / 0.05f) * std::min(1.f, (len - t) / 0.12f);
    // With wobble 0 this stays 1; with 0.6 the level swings between 1 and 0.4, eleven times a
    // second.
    float trem = 1 - wobble * (0.5f + 0.5f * std::sin(kTau * 11 * t));
    // The filter opens towards the middle and closes again: a brightness of 700 runs from 420 to
    // 700 Hz and back.
    return lp.run(saw, brightness * (0.6f + 0.4f * std::sin(3.14159f * k))) * env * trem;
  });
  return s;
}

// kind counts from 0. An unknown kind leaves s empty, which normalise and edges both accept.
Samples animal(int kind) {
  Samples s;
  Noise n;
  switch (kind) {
    case 0:  // cow: a long low moo
      s = voice(1.1f, 120, 95, 0.01f, 700);
      break;
    case 1: {  // pig: two grunts
      for (float start : {0.f, 0.22f}) {
        OnePole lp;
        float phase = 0;
        add(s, start, 0.16f, [&](float t) {
          // Slides from 170 Hz to about 151 Hz over the 0.16 s. Phase and filter start afresh for
          // each grunt, while the noise runs on, so the two are not identical.
          phase += (170 - 120 * t) / kRate;
          float sq = phase - std::floor(phase) < 0.5f ? 1.f : -1.f;
          float env = std::sin(3.14159f * t / 0.16f);
          return lp.run(sq * 0.7f + n.next() * 0.5f, 900) * env;
        });
      }
      break;
    }
    case 2:  // chicken: three quick clucks
      for (int i = 0; i < 3; ++i) {
        // Clucks of 0.09 s every 0.13 s leave 0.04 s of silence between them.
        float start = static_cast<float>(i) * 0.13f;
        add(s, start, 0.09f, [&](float t) {
          float hz = 900 - 2500 * t;
          float env = std::sin(3.14159f * t / 0.09f);
          float sq = std::sin(kTau * hz * t) > 0 ? 0.6f : -0.6f;
          return (sq + 0.4f * std::sin(kTau * hz * 2 * t)) * env;
        });
      }
      break;
    case 3:  // sheep: a bleating baa
      s = voice(0.8f, 310, 280, 0.02f, 1800, 0.6f);
      break;
    case 4: {  // bee: a buzz that rises and falls
      float phase = 0;
      OnePole lp;
      add(s, 0, 0.9f, [&](float t) {
        phase += (220 + 30 * std::sin(kTau * 1.7f * t)) / kRate;
        float saw = 2 * (phase - std::floor(phase)) - 1;
        float env = std::sin(3.14159f * t / 0.9f);
        // The last factor flutters between 0.6 and 1, 33 times a second.
        return lp.run(saw, 2200) * env * (0.8f + 0.2f * std::sin(kTau * 33 * t));
      });
      break;
    }
    case 5:  // duck: two nasal quacks
      for (float start : {0.f, 0.2f}) {
        Samples q = voice(0.15f, 480, 330, 0.0f, 2600, 0.3f);
        add(s, start, 0.15f, [&](float t) {
          // Reads the finished quack back by time; the min keeps a rounded index inside q.
          auto i = std::min(q.size() - 1, static_cast<size_t>(t * kRate));
          return q[i];
        });
      }
      break;
    default:
      break;
  }
  normalise(s, 0.7f);
  edges(s);
  return s;
}

Samples harvestChime() {
  Samples s;
  const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Notes start 70 ms apart but ring for 0.9 s, so they pile up into a chord; the clip lasts about
  // 1.11 s.
  for (int i = 0; i < 4; ++i)
    add(s, static_cast<float>(i) * 0.07f, 0.9f, [&](float t) { return bell(t, midiHz(notes[i]), 0.32f) * 0.5f; });
  normalise(s, 0.6f);
  edges(s);
  return s;
}

Samples levelUpFanfare() {
  Samples s;
  struct N {
    float at, len, note;
  };
  // Short, short, long, then the chord with a shimmer.
  const N notes[] = {{0.0f, 0.14f, 72}, {0.16f, 0.14f, 76}, {0.32f, 0.14f, 79},
                     {0.5f, 0.9f, 84},  {0.5f, 0.9f, 79},   {0.5f, 0.9f, 76}};
  for (const N& nt : notes) {
    OnePole lp;
    float hz = midiHz(nt.note), phase = 0;
    // The extra 0.3 s holds the release: the level stays full until nt.len, then dies away under
    // the next note.
    add(s, nt.at, nt.len + 0.3f, [&](float t) {
      phase += hz * (1 + 0.004f * std::sin(kTau * 5 * t)) / kRate;
      float saw = 2 * (phase - std::floor(phase)) - 1;
      float env = std::min(1.f, t / 0.02f) * (t < nt.len ? 1.f : std::exp(-(t - nt.len) / 0.08f));
      // The cutoff drops from 3700 towards 1200 Hz, which gives each note a bright, brassy start.
      float bright = 1200 + 2500 * std::exp(-t / 0.15f);
      return lp.run(saw, bright) * env * 0.4f;
    });
  }
  // Six quiet bells, 90 ms apart, start with the chord at 0.5 s and go through notes 96, 100 and
  // 104 twice.
  for (int i = 0; i < 6; ++i)
    add(s, 0.5f + static_cast<float>(i) * 0.09f, 0.6f,
        [&](float t) { return bell(t, midiHz(96.f + (i % 3) * 4.f), 0.2f) * 0.12f; });
  normalise(s, 0.75f);
  edges(s);
  return s;
}

Samples buildingSound() {
  Samples s;
  Noise n;
  for (int i = 0; i < 3; ++i) {
    OnePole lp;
    // The low knock fades over 40 ms and the filtered noise over 15 ms, so the noise only colours
    // the strike. At 0.18 s long and 0.2 s apart, the knocks do not overlap.
    add(s, static_cast<float>(i) * 0.2f, 0.18f, [&](float t) {
      float knock = std::sin(kTau * (160 - 200 * t) * t) * std::exp(-t / 0.04f);
      float wood = lp.run(n.next(), 2500) * std::exp(-t / 0.015f);
      return knock * 0.8f + wood * 1.5f;
    });
  }
  normalise(s, 0.7f);
  edges(s);
  return s;
}

Samples orderJingle() {
  Samples s;
  Noise n;
  add(s, 0, 0.7f, [&](float t) { return bell(t, midiHz(91), 0.25f) * 0.5f; });
  add(s, 0.12f, 1.0f, [&](float t) { return bell(t, midiHz(96), 0.35f) * 0.6f; });
  OnePole lp;
  add(s, 0.12f, 0.5f, [&](float t) {
    float hiss = n.next() - lp.run(n.next(), 6000);
    return hiss * 0.08f * std::exp(-t / 0.12f);
  });
  normalise(s, 0.65f);
  edges(s);
  return s;
}

Samples birds() {
  // Laid out in full first, because the last chirp ends at 2.46 s and the clip would otherwise
  // stop there, without the pause after it.
  Samples s = silence(3.2f);
  struct Chirp {
    float at, len, hz0, hz1;
  };
  const Chirp chirps[] = {{0.1f, 0.09f, 3200, 4200}, {0.24f, 0.07f, 3800, 3000}, {0.34f, 0.1f, 3000, 4400},
                          {1.3f, 0.12f, 4200, 3400}, {1.46f, 0.08f, 3600, 4600}, {2.2f, 0.1f, 2800, 3900},
                          {2.36f, 0.1f, 3900, 3100}};
  for (const Chirp& c : chirps) {
    float phase = 0;
    add(s, c.at, c.len, [&](float t) {
      float k = t / c.len;
      // A straight slide from hz0 to hz1 with a warble of 300 Hz either way, 40 times a second.
      float hz = c.hz0 + (c.hz1 - c.hz0) * k + 300 * std::sin(kTau * 40 * t);
      phase += hz / kRate;
      return std::sin(kTau * phase) * std::sin(3.14159f * k) * 0.5f;
    });
  }
  normalise(s, 0.4f);
  edges(s);
  return s;
}

Samples waves() {
  Samples s;
  Noise n;
  OnePole lp1, lp2;
  const float len = 4.5f;
  add(s, 0, len, [&](float t) {
    // The swell sets both the loudness and the cutoff, so the water gets brighter as it gets
    // louder: 300 Hz at rest, at most 1200.
    float swell = std::pow(std::sin(3.14159f * t / len), 2.f) * (0.7f + 0.3f * std::sin(kTau * 0.6f * t));
    float cutoff = 300 + 900 * swell;
    // Two filters in a row cut the highs more steeply than one.
    return lp2.run(lp1.run(n.next(), cutoff), cutoff) * swell;
  });
  normalise(s, 0.45f);
  edges(s, 0.05f);
  return s;
}

Samples wind() {
  Samples s;
  Noise n;
  OnePole lo, hi;
  const float len = 4.0f;
  add(s, 0, len, [&](float t) {
    float gust = std::sin(3.14159f * t / len) * (0.6f + 0.4f * std::sin(kTau * 0.45f * t + 1));
    float cutoff = 500 + 700 * gust;
    // Drawn once and fed to both filters: their difference is the band between 0.4 of the cutoff
    // and the cutoff only if both hear the same noise.
    float x = n.next();
    float band = lo.run(x, cutoff) - hi.run(x, cutoff * 0.4f);
    return band * gust;
  });
  normalise(s, 0.35f);
  edges(s, 0.05f);
  return s;
}

}  // namespace

Samples SoundSynth::effect(int index) {
  if (index == clips::kClick) return click(1100, 0.012f);
  // The animals' indices are consecutive, so subtracting the first gives the kind that animal
  // expects.
  if (index >= clips::kFirstAnimal && index < clips::kFirstAnimal + clips::kAnimalCount)
    return animal(index - clips::kFirstAnimal);
  switch (index) {
    case clips::kHarvest:
      return harvestChime();
    case clips::kLevelUp:
      return levelUpFanfare();
    case clips::kBuild:
      return buildingSound();
    case clips::kOrderDone:
      return orderJingle();
    case clips::kClick2:
      return click(1700, 0.008f);
    default:
      return {};
  }
}

Samples SoundSynth::ambient(int index) {
  switch (index) {
    case clips::kBirds:
      return birds();
    case clips::kWaves:
      return waves();
    case clips::kWind:
      return wind();
    default:
      return {};
  }
}

// How: eight bars of C - Am - F - G at 84 beats a minute: a soft pad on the chord, a plucked
// bass on beats one and three, and a mallet melody on a pentatonic line. Everything that
// rings past the last bar is folded back onto the start, so the loop has no seam.
Samples SoundSynth::music() {
  // A beat is about 0.714 s, a bar 2.857 s and the whole loop 22.86 s.
  const float beat = 60.f / 84.f;
  const float bar = 4 * beat;
  const int bars = 8;
  const float loopLen = bar * static_cast<float>(bars);
  // Room for the notes that ring past the last bar; the longest, the pad, needs 0.6 s of it.
  Samples s = silence(loopLen + 2.5f);
  const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const float bassNotes[4] = {36, 33, 41, 43};
  // Melody: (beat within the eight bars, note); a gentle line over the chords.
  const float melody[][2] = {{0, 76},  {1, 79},  {2, 81},  {3, 79},  {4, 76},  {5.5f, 74},  {6, 72},
                             {8, 74},  {9, 76},  {10, 79}, {11, 76}, {12, 74}, {13, 72},    {14, 74},
                             {16, 76}, {17, 79}, {18, 84}, {19, 81}, {20, 79}, {21.5f, 76}, {22, 77},
                             {24, 79}, {25, 76}, {26, 74}, {27, 72}, {28, 74}, {29.5f, 71}, {30, 74}};
  for (int b = 0; b < bars; ++b) {
    const float* ch = chords[b % 4];
    float at = static_cast<float>(b) * bar;
    for (int k = 0; k < 3; ++k) {
      float hz = midiHz(ch[k]);
      add(s, at, bar + 0.6f, [&](float t) {
        // Swells in over half a second, holds to the end of the bar and dies away while the next
        // chord swells, so the chords melt into each other.
        float env = std::min(1.f, t / 0.5f) * (t < bar ? 1.f : std::exp(-(t - bar) / 0.2f));
        // The second sine is 0.3% sharp, so it drifts against the first: at 220 Hz they beat about
        // 0.66 times a second.
        return env * 0.06f *
               (std::sin(kTau * hz * t) + 0.5f * std::sin(kTau * hz * 1.003f * t + 1) +
                0.25f * std::sin(kTau * hz * 2 * t));
      });
    }
    for (int beatNo : {0, 2}) {
      // Beat one plays the root and beat three the fifth above it, seven semitones up: 36, then
      // 43.
      float hz = midiHz(bassNotes[b % 4] + (beatNo == 2 ? 7.f : 0.f));
      add(s, at + static_cast<float>(beatNo) * beat, 1.6f, [&](float t) {
        return 0.22f * std::min(1.f, t / 0.006f) * std::exp(-t / 0.35f) *
               (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * hz * 2 * t));
      });
    }
  }
  for (auto& m : melody) {
    float hz = midiHz(m[1]);
    add(s, m[0] * beat, 1.8f, [&](float t) { return 0.16f * mallet(t, hz); });
  }
  auto loopN = static_cast<size_t>(loopLen * kRate);
  // Mixes the tail onto the opening, as if the previous round were still ringing. It comes before
  // normalise, since the added samples can raise the peak.
  for (size_t i = loopN; i < s.size(); ++i) s[i - loopN] += s[i];
  s.resize(loopN);
  // No edges call follows: a fade at both ends would be heard as a dip each time the loop comes
  // round.
  normalise(s, 0.5f);
  return s;
}

}  // namespace farmisle
