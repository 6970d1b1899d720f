// SDL_mixer, loaded when the sound opens (on its worker thread, after the first frame) instead
// of with the program: its decoders bring a dozen more shared libraries that the process would
// otherwise relocate before main(). Without the library the game plays silent. Once loaded it
// stays for the process's life (some of its dependencies cannot be unloaded).
#pragma once

#include <SDL_mixer.h>  // the functions' types; their code is looked up at run time

#include <memory>
#include <string>

namespace farmisle {

class MixerLibrary {
 public:
  // The library with every function the game plays through, or null and why not.
  static std::unique_ptr<MixerLibrary> load(std::string& error);
  MixerLibrary(const MixerLibrary&) = delete;
  MixerLibrary& operator=(const MixerLibrary&) = delete;

  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) reserveChannels = nullptr;
  decltype(&Mix_GroupChannels) groupChannels = nullptr;
  decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
  decltype(&Mix_GroupOldest) groupOldest = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;

 private:
  MixerLibrary() = default;
};

}  // namespace farmisle
