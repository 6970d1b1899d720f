/*
 * Opens the sound device and synthesizes the clips on a worker thread, then plays them through
 * mixer channels. start() launches the worker, and poll() collects its result and hands the
 * samples to install(), which wraps them as mixer chunks and sets ready_. Until then one-shots are
 * dropped, while a request for music is remembered and honoured by install(). volume_ keeps the
 * wanted level of each channel apart from the mutes, so applyVolume() can work out the audible
 * level again at any time.
 */
#include "app/sdl_audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/sound_synth.h"

namespace farmisle {

namespace {

// Mono samples at the synth's rate to interleaved 16-bit at the device's rate.
std::vector<int16_t> toDevice(const SoundSynth::Samples& in, int rate, int channels) {
  if (in.empty()) return {};
  // Source samples per output frame: a device at twice the synth's rate gives 0.5, so output frame
  // 3 reads position 1.5, halfway between samples 1 and 2.
  double step = static_cast<double>(SoundSynth::kRate) / rate;
  auto frames = static_cast<size_t>(static_cast<double>(in.size()) / step);
  std::vector<int16_t> out(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f) {
    double pos = static_cast<double>(f) * step;
    auto i = static_cast<size_t>(pos);
    double frac = pos - static_cast<double>(i);
    // Both indices stop at the last sample, so the final frames hold its value instead of reading
    // past the end.
    float a = in[std::min(i, in.size() - 1)], b = in[std::min(i + 1, in.size() - 1)];
    float v = std::clamp(static_cast<float>(a + (b - a) * frac), -1.f, 1.f);
    auto s = static_cast<int16_t>(std::lround(v * 32000.f));
    for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = s;
  }
  return out;
}

}  // namespace

// The chunk plays the samples where they lie, without a copy, so the vector must stay alive and
// unresized until the chunk is freed. An empty clip gives null, which the callers check for.
Mix_Chunk* SdlAudioOut::chunkOf(std::vector<int16_t>& pcm) {
  if (pcm.empty()) return nullptr;
  return mix_->quickLoadRaw(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
}

SdlAudioOut::~SdlAudioOut() {
  // get() waits for a worker still running. A device it opened that poll() never took is adopted
  // here, so that the code below closes it.
  if (pending_.valid()) {
    Opened o = pending_.get();
    if (o.error.empty()) {  // opened while closing
      open_ = true;
      mix_ = std::move(o.mix);
    }
  }
  if (!open_) return;
  // Playback stops before the chunks are freed, and the chunks go before the device is closed;
  // pcm_, which they point into, is destroyed after this body.
  mix_->haltChannel(-1);
  for (Mix_Chunk* c : effects_)
    if (c) mix_->freeChunk(c);
  for (Mix_Chunk* c : ambient_)
    if (c) mix_->freeChunk(c);
  if (music_) mix_->freeChunk(music_);
  mix_->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOut::start() {
  if (pending_.valid() || open_) return;
  // The lambda captures nothing, so the worker shares no members with this object; everything
  // comes back through the future.
  pending_ = std::async(std::launch::async, [] {
    Opened o = openDevice();
    SDL_TLSCleanup();  // SDL's error text and other data of this thread
    return o;
  });
}

// Runs on the worker: nothing else touches the audio subsystem until poll() has the result.
SdlAudioOut::Opened SdlAudioOut::openDevice() {
  // Each failure below undoes the steps before it, so a result with an error leaves no device or
  // audio subsystem to close.
  Opened o;
  std::string why;
  auto mix = MixerLibrary::load(why);
  if (!mix) {
    o.error = "no audio: " + why;
    return o;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    o.error = std::string("no audio: ") + SDL_GetError();
    return o;
  }
  if (mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    o.error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return o;
  }
  int rate = 44100, channels = 2;
  Uint16 format = 0;
  // The device may open with another rate or channel count than asked for, so the clips are made
  // to the values it reports.
  mix->querySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS) {
    o.error = "the audio device does not take 16-bit samples";
    mix->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return o;
  }
  mix->allocateChannels(kChannels);
  mix->reserveChannels(kEffectFirst);
  // Channels 1-2 form the ambient group and 3-23 the effects. Channel 0 is in neither, so
  // channelFor() can't take the music's channel.
  mix->groupChannels(kAmbientFirst, kAmbientLast, kAmbientGroup);
  mix->groupChannels(kEffectFirst, kChannels - 1, kEffectGroup);
  o.mix = std::move(mix);
  o.pcm = synthesize(rate, channels);
  return o;
}

SdlAudioOut::Pcm SdlAudioOut::synthesize(int rate, int channels) {
  Pcm p;
  for (int i = 0; i < clips::kEffectCount; ++i) p.effects.push_back(toDevice(SoundSynth::effect(i), rate, channels));
  for (int i = 0; i < clips::kAmbientCount; ++i) p.ambient.push_back(toDevice(SoundSynth::ambient(i), rate, channels));
  p.music = toDevice(SoundSynth::music(), rate, channels);
  return p;
}

bool SdlAudioOut::poll(std::string& error) {
  if (ready_ || !pending_.valid()) return true;
  // A zero wait only asks whether the worker is done, so the frame never blocks here.
  if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  Opened o = pending_.get();
  if (!o.error.empty()) {
    error = o.error;
    return false;
  }
  open_ = true;
  mix_ = std::move(o.mix);
  install(std::move(o.pcm));
  return true;
}

void SdlAudioOut::install(Pcm pcm) {
  // The samples reach their final home before chunks are made on them. Empty clips still add a
  // null entry, which keeps list positions equal to clip numbers.
  pcm_ = std::move(pcm);
  for (auto& e : pcm_.effects) effects_.push_back(chunkOf(e));
  for (auto& a : pcm_.ambient) ambient_.push_back(chunkOf(a));
  music_ = chunkOf(pcm_.music);
  ready_ = true;
  if (musicWanted_) startMusicChannel();
}

void SdlAudioOut::applyVolume(int channel) {
  AudioSource src = channel == kMusicChannel  ? AudioSource::Music
                    : channel <= kAmbientLast ? AudioSource::Ambient
                                              : AudioSource::Effects;
  // Muting leaves volume_ alone, so unmuting restores the level: the music's 0.55 becomes 70 of
  // 128.
  float v = mute(src) ? 0.f : volume_[static_cast<size_t>(channel)];
  mix_->volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

// A free channel of the source's group, or the one that has played longest.
int SdlAudioOut::channelFor(AudioSource source) {
  int group = source == AudioSource::Ambient ? kAmbientGroup : kEffectGroup;
  int ch = mix_->groupAvailable(group);
  // A negative answer means the whole group is busy; its oldest sound is then cut off to make
  // room.
  if (ch < 0) {
    ch = mix_->groupOldest(group);
    if (ch >= 0) mix_->haltChannel(ch);
  }
  return ch;
}

void SdlAudioOut::playOneShot(AudioSource source, int clip, float volume) {
  if (!ready_ || source == AudioSource::Music) return;
  const auto& list = source == AudioSource::Ambient ? ambient_ : effects_;
  if (clip < 0 || static_cast<size_t>(clip) >= list.size() || !list[static_cast<size_t>(clip)]) return;
  int ch = channelFor(source);
  if (ch < 0) return;
  // The channel is idle, so its volume is set before the clip starts.
  volume_[static_cast<size_t>(ch)] = std::clamp(volume, 0.f, 1.f);
  applyVolume(ch);
  mix_->playChannelTimed(ch, list[static_cast<size_t>(clip)], 0, -1);
}

void SdlAudioOut::startMusicChannel() {
  if (!ready_ || !music_) return;
  volume_[kMusicChannel] = 0.55f;
  applyVolume(kMusicChannel);
  mix_->playChannelTimed(kMusicChannel, music_, musicLoop_ ? -1 : 0, -1);
}

void SdlAudioOut::playMusic(bool loop) {
  musicWanted_ = true;
  musicLoop_ = loop;
  // Before the device is open only the wish is stored, and install() starts the tune later.
  if (open_) startMusicChannel();
}

void SdlAudioOut::stopMusic() {
  musicWanted_ = false;
  if (open_) mix_->haltChannel(kMusicChannel);
}

void SdlAudioOut::setMute(AudioSource source, bool muted) {
  muted_[static_cast<size_t>(source)] = muted;
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) applyVolume(ch);
}

}  // namespace farmisle
