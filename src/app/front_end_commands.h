// Driver commands of the front end: `shot FILE` writes a PNG of the current frame; `sounds`
// prints what was played since the last `sounds` (one line each: `sound SOURCE CLIP VOLUME`,
// with ` muted` when nobody could hear it) and `music` prints `music=playing`, `muted` or
// `stopped`. The sound commands read the recorder the headless game plays into. `disk full`
// makes every save fail as on a full disk (what the player is then told), `disk ok` lifts it.
// `backup` starts a copy of the save to the day's backup off the frame (as the daily one is
// made, but even when the day has one); `backup wait` waits for it and fails when it failed.
#pragma once

#include <cstddef>
#include <iosfwd>

namespace farmisle {

class GameHost;
class KeptScreen;
class RecordingAudioOut;
class ScriptDriver;

// With a kept screen, `shot` writes its picture (and fails once it differed from a whole frame).
void addShotCommand(ScriptDriver& driver, GameHost& host, const KeptScreen* kept = nullptr);
void addDiskCommand(ScriptDriver& driver, GameHost& host);
void addBackupCommand(ScriptDriver& driver, GameHost& host);
void addSoundCommands(ScriptDriver& driver, RecordingAudioOut& audio, std::ostream& out);

}  // namespace farmisle
