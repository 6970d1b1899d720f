/*
 * Opens SDL_mixer at run time under its platform's file name and looks up each function by its
 * exported name. The result is all or nothing: callers get an object with every pointer set, or
 * null and a message.
 */
#include "app/mixer_library.h"

#include <SDL.h>

#include <type_traits>

namespace farmisle {

namespace {

#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::load(std::string& error) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<MixerLibrary> m(new MixerLibrary);
  void* library = SDL_LoadObject(kLibrary);
  if (!library) {
    error = std::string("cannot load SDL_mixer: ") + SDL_GetError();
    return nullptr;
  }
  bool found = true;
  auto find = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
    // Keeps the message about the first missing function; later misses do not overwrite it.
    if (!fn && found) {
      error = std::string("SDL_mixer has no ") + name;
      found = false;
    }
  };
  find(m->openAudio, "Mix_OpenAudio");
  find(m->querySpec, "Mix_QuerySpec");
  find(m->closeAudio, "Mix_CloseAudio");
  find(m->allocateChannels, "Mix_AllocateChannels");
  find(m->reserveChannels, "Mix_ReserveChannels");
  find(m->groupChannels, "Mix_GroupChannels");
  find(m->groupAvailable, "Mix_GroupAvailable");
  find(m->groupOldest, "Mix_GroupOldest");
  find(m->haltChannel, "Mix_HaltChannel");
  find(m->volume, "Mix_Volume");
  find(m->playChannelTimed, "Mix_PlayChannelTimed");
  find(m->quickLoadRaw, "Mix_QuickLoad_RAW");
  find(m->freeChunk, "Mix_FreeChunk");
  // The library stays loaded even here; only the table of pointers is freed.
  if (!found) return nullptr;
  return m;
}

}  // namespace farmisle
