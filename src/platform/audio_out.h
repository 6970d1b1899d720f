// The game's sound output: three sources (background music, ambient sounds, effects) that
// can each be muted, one-shot clips played by index at a volume, and the looping tune.
#pragma once

namespace farmisle {

enum class AudioSource { Music, Ambient, Effects };

// The clips every AudioOut offers. Effects by index: the click, one voice per animal kind
// (index = animal id + 1), then the harvest chime, the level-up fanfare, the building sound,
// the order-complete jingle and the second click. Ambient: birds, waves, wind.
namespace clips {
inline constexpr int kClick = 0;
inline constexpr int kFirstAnimal = 1;
inline constexpr int kAnimalCount = 6;
inline constexpr int kHarvest = 7;
inline constexpr int kLevelUp = 8;
inline constexpr int kBuild = 9;
inline constexpr int kOrderDone = 10;
inline constexpr int kClick2 = 11;
inline constexpr int kEffectCount = 12;

inline constexpr int kBirds = 0;
inline constexpr int kWaves = 1;
inline constexpr int kWind = 2;
inline constexpr int kAmbientCount = 3;
}  // namespace clips

class AudioOut {
 public:
  virtual ~AudioOut() = default;

  // Plays a clip once on the source (effects or ambient) at a volume in 0..1, over whatever
  // already plays there. On a muted source it plays silently.
  virtual void playOneShot(AudioSource source, int clip, float volume) = 0;

  // The background tune on the music source; muting it keeps it running silently.
  virtual void playMusic(bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual bool musicPlaying() const = 0;

  virtual void setMute(AudioSource source, bool muted) = 0;
  virtual bool mute(AudioSource source) const = 0;
};

}  // namespace farmisle
