// An AudioOut that plays nothing and remembers everything: the clips asked for (with the
// source's mute at that moment), the music and the mute switches. Tests and headless runs.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/audio_out.h"

namespace farmisle {

class RecordingAudioOut : public AudioOut {
 public:
  struct Played {
    AudioSource source;
    int clip;
    float volume;
    bool muted;  // played on a muted source: nobody heard it
  };

  void playOneShot(AudioSource source, int clip, float volume) override;
  void playMusic(bool loop) override;
  void stopMusic() override;
  bool musicPlaying() const override { return musicPlaying_; }
  void setMute(AudioSource source, bool muted) override;
  bool mute(AudioSource source) const override;

  const std::vector<Played>& played() const { return played_; }
  // The clips a player heard (played on a source that was not muted).
  std::vector<Played> audible() const;
  bool musicLooping() const { return loop_; }
  // Whether the tune can be heard now: playing on an unmuted music source.
  bool musicAudible() const { return musicPlaying_ && !mute(AudioSource::Music); }
  int musicStarts() const { return musicStarts_; }
  void clear() { played_.clear(); }

 private:
  std::vector<Played> played_;
  std::array<bool, 3> muted_{};
  bool musicPlaying_ = false;
  bool loop_ = false;
  int musicStarts_ = 0;
};

}  // namespace farmisle
