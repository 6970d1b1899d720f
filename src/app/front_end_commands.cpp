/*
 * Gives the script driver console-style commands that work on the running game, its save, its
 * backups and the sound recorder. Each function registers a lambda that checks its words first,
 * and on refusal puts the reason in `e` and returns false. The lambdas hold references to the
 * driver, host, recorder and output stream, so those must live as long as the commands can be run.
 */
#include "app/front_end_commands.h"

#include <ctime>
#include <memory>
#include <ostream>

#include "app/game_host.h"
#include "app/kept_screen.h"
#include "app/screenshot.h"
#include "app/script_arguments.h"
#include "app/script_driver.h"
#include "platform/recording_audio_out.h"
#include "platform/store/sqlite_store.h"

namespace farmisle {

namespace {

const char* sourceName(AudioSource s) {
  switch (s) {
    case AudioSource::Music:
      return "music";
    case AudioSource::Ambient:
      return "ambient";
    case AudioSource::Effects:
      return "effects";
  }
  return "?";
}

}  // namespace

void addShotCommand(ScriptDriver& driver, GameHost& host, const KeptScreen* kept) {
  driver.addCommand("shot", [&driver, &host, kept](const std::vector<std::string>& a, std::string& e) {
    // Only this command asks for a running game; the others go to the store, the backups or the
    // recorder directly.
    if (!argumentCount(a, 1, e) || !driver.needGame(e)) return false;
    if (!kept) return renderScreenshot(host.game(), a[0], e);
    // The difference is looked at before writing, so a picture that has differed leaves no file
    // behind.
    if (!kept->difference().empty()) {
      e = kept->difference();
      return false;
    }
    return kept->write(a[0], e);
  });
}

void addDiskCommand(ScriptDriver& driver, GameHost& host) {
  driver.addCommand("disk", [&host](const std::vector<std::string>& a, std::string& e) {
    if (a.size() != 1 || (a[0] != "full" && a[0] != "ok")) {
      e = "expects full or ok";
      return false;
    }
    // The cast gives null when the host runs on another kind of store, which has no disk to fill.
    auto* disk = dynamic_cast<SqliteStore*>(&host.store());
    if (!disk) {
      e = "the save is not a file";
      return false;
    }
    disk->simulateDiskFull(a[0] == "full");
    return true;
  });
}

void addBackupCommand(ScriptDriver& driver, GameHost& host) {
  driver.addCommand("backup", [&host](const std::vector<std::string>& a, std::string& e) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "wait")) {
      e = "expects nothing or wait";
      return false;
    }
    SaveBackups* backups = host.backups();
    if (!backups) {
      e = "the save is not a file";
      return false;
    }
    if (a.empty()) {
      // Returns true without knowing how the copy went; a failure shows in the next `backup wait`.
      backups->start(backups->fileFor(SaveBackups::utcDate(std::time(nullptr))));
      return true;
    }
    // The error is read only after the wait, when the copy has finished.
    backups->wait();
    if (!backups->lastError().empty()) {
      e = "the backup failed: " + backups->lastError();
      return false;
    }
    return true;
  });
}

void addSoundCommands(ScriptDriver& driver, RecordingAudioOut& audio, std::ostream& out) {
  // Index of the first sound not printed yet, shared because the lambda outlives this function.
  // With 3 printed and 5 played, entries 3 and 4 are printed and the index becomes 5.
  auto seen = std::make_shared<size_t>(0);
  driver.addCommand("sounds", [&audio, &out, seen](const std::vector<std::string>& a, std::string& e) {
    if (!argumentCount(a, 0, e)) return false;
    const auto& played = audio.played();
    if (*seen > played.size()) *seen = 0;  // the recorder was cleared
    for (size_t i = *seen; i < played.size(); ++i) {
      const auto& p = played[i];
      out << "sound " << sourceName(p.source) << " " << p.clip << " " << shortestFloat(p.volume)
          << (p.muted ? " muted" : "") << "\n";
    }
    *seen = played.size();
    return true;
  });
  driver.addCommand("music", [&audio, &out](const std::vector<std::string>& a, std::string& e) {
    if (!argumentCount(a, 0, e)) return false;
    // Stopped is tested first, so music that is both muted and not playing prints `stopped`.
    out << "music="
        << (!audio.musicPlaying()            ? "stopped"
            : audio.mute(AudioSource::Music) ? "muted"
                                             : "playing")
        << "\n";
    return true;
  });
}

}  // namespace farmisle
