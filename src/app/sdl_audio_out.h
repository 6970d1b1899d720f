// The AudioOut of the window: SDL_mixer (loaded with the device) playing the clips synthesized at start. Channel 0
// carries the looping tune, channels 1-2 the ambient sounds, the rest the effects; a source's
// mute sets its channels' volume to zero, so what plays there goes on silently.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/mixer_library.h"
#include "platform/audio_out.h"

namespace farmisle {

class SdlAudioOut : public AudioOut {
 public:
  SdlAudioOut() = default;
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  // Opens the audio device and makes the clips on a worker thread, so the window's first
  // frames do not wait for a device that may take a tenth of a second to answer.
  void start();
  // Takes the device and the clips once they are ready (call once a frame). False, once, with
  // a message when there is no device: the game then runs silent.
  bool poll(std::string& error);
  bool ready() const { return ready_; }

  void playOneShot(AudioSource source, int clip, float volume) override;
  void playMusic(bool loop) override;
  void stopMusic() override;
  bool musicPlaying() const override { return musicWanted_; }
  void setMute(AudioSource source, bool muted) override;
  bool mute(AudioSource source) const override { return muted_[static_cast<size_t>(source)]; }

 private:
  struct Pcm {
    std::vector<std::vector<int16_t>> effects, ambient;
    std::vector<int16_t> music;
  };
  struct Opened {
    std::string error;  // empty when the device is open
    std::unique_ptr<MixerLibrary> mix;
    Pcm pcm;
  };
  static Opened openDevice();
  Mix_Chunk* chunkOf(std::vector<int16_t>& pcm);
  static Pcm synthesize(int rate, int channels);
  void install(Pcm pcm);
  int channelFor(AudioSource source);
  void applyVolume(int channel);
  void startMusicChannel();

  static constexpr int kMusicChannel = 0, kAmbientFirst = 1, kAmbientLast = 2, kEffectFirst = 3, kChannels = 24;
  static constexpr int kAmbientGroup = 1, kEffectGroup = 2;

  std::unique_ptr<MixerLibrary> mix_;  // once the device is open
  bool open_ = false;
  bool ready_ = false;
  std::future<Opened> pending_;
  Pcm pcm_;
  std::vector<Mix_Chunk*> effects_, ambient_;
  Mix_Chunk* music_ = nullptr;
  std::array<bool, 3> muted_{};
  std::array<float, kChannels> volume_{};
  bool musicWanted_ = false, musicLoop_ = true;
};

}  // namespace farmisle
