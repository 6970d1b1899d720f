/*
 * Notes sound requests in memory instead of playing them, so they can be inspected afterwards.
 */
#include "platform/recording_audio_out.h"

namespace farmisle {

void RecordingAudioOut::playOneShot(AudioSource source, int clip, float volume) {
  // The mute state is copied at the time of the call, so a later setMute leaves earlier entries as
  // they were.
  played_.push_back({source, clip, volume, mute(source)});
}

void RecordingAudioOut::playMusic(bool loop) {
  musicPlaying_ = true;
  loop_ = loop;
  // Counts every call, even when music is already playing.
  ++musicStarts_;
}

void RecordingAudioOut::stopMusic() { musicPlaying_ = false; }

void RecordingAudioOut::setMute(AudioSource source, bool muted) { muted_[static_cast<std::size_t>(source)] = muted; }

bool RecordingAudioOut::mute(AudioSource source) const { return muted_[static_cast<std::size_t>(source)]; }

std::vector<RecordingAudioOut::Played> RecordingAudioOut::audible() const {
  std::vector<Played> out;
  for (const Played& p : played_)
    if (!p.muted) out.push_back(p);
  return out;
}

}  // namespace farmisle
