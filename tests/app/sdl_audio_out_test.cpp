// The window's sound: SDL_mixer is loaded when the device opens, on the worker thread, and the
// clips play through it (SDL's dummy audio driver stands in for a sound card).
#include "app/sdl_audio_out.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace farmisle;

namespace {

TEST(SdlAudioOut, LoadsTheMixerWhenTheDeviceOpensAndPlaysThroughIt) {
  std::string error;
  ASSERT_TRUE(MixerLibrary::load(error)) << error;

  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
  {
    SdlAudioOut audio;
    audio.playMusic(true);  // asked before the device is there: starts once it is
    audio.start();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!audio.ready() && std::chrono::steady_clock::now() < until) {
      ASSERT_TRUE(audio.poll(error)) << error;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(audio.ready());
    audio.playOneShot(AudioSource::Effects, 0, 0.8f);
    audio.setMute(AudioSource::Music, true);
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
  }
  SDL_Quit();
}

}  // namespace
