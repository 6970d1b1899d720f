// Settings, sound and exit: the switches and their saved keys, mute behaviour, the effect
// operations' clips and volumes, the ambient sequence, the tutorial refusal, the exit delay.
#include "ui/settings/btn_setting.h"

#include <gtest/gtest.h>

#include "platform/recording_audio_out.h"
#include "support/game_fixture.h"
#include "ui/widgets/dialog.h"

using namespace farmisle;
using farmisle::testing::GameFixture;

namespace {

// Drives the settings dialog, the two sound switches and the exit confirmation inside a whole play
// scene, with a recorder standing in as the game's audio output. Each start() builds a new Game on
// the same store, clock and device, so saved keys carry over, and a test can preset a switch by
// writing its key before a start. Time passes through frames(), seconds() or coarse(), and results
// are read from the recorder, the store and the scene's nodes. Tests that need the dialog open
// call restartAfterTutorial() first, because the tutorial refuses it.
struct Settings : GameFixture {
  RecordingAudioOut audio;
  ~Settings() override {
    // The recorder is a member here and game belongs to the base, so without this close the
    // recorder would be destroyed first while the game still held a pointer to it.
    if (game) game->close();  // while the recorder is still there
  }

  // The play scene with the settings installed and the recorder as the game's audio.
  void start() {
    // make_unique builds the new Game before the assignment destroys the old one; without this
    // close two open games would briefly share one store.
    if (game) game->close();
    game = std::make_unique<Game>(store, clock, device, options);
    // The instances are registered before the scene is loaded, so they are in place when the
    // builder below runs.
    game->setInstance<const Content>(&farmisle::testing::shippedContent());
    game->setInstance<const Texts>(&farmisle::testing::shippedTranslations());
    game->setInstance<AudioOut>(&audio);
    game->loadSceneNow(kPlaySceneName, [](Game& g) {
      buildPlayScene(g);
      // Installs the settings only when buildPlayScene has not already provided them, so there is
      // a single BtnSetting.
      if (!g.the<BtnSetting>()) installSettings(g);
    });
    frames(1);
  }
  // A saved game past the tutorial, started again.
  void restartAfterTutorial() {
    // The first start gives leaveTutorial() a running game to work on; the second builds the scene
    // afresh from what that left in the store.
    start();
    leaveTutorial();
    start();
  }
  // Long waits in quarter-second frames: the sequences only need whole seconds.
  void coarse(double s) {
    // Four frames per second, rounded to the nearest: coarse(14) runs 56 frames and coarse(0.25)
    // exactly one. Clock and game advance by the same step, so they stay together.
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) {
      clock.advance(0.25);
      game->frame(0.25);
    }
  }
  BtnSetting& settings() { return *game->the<BtnSetting>(); }
  std::string picture(const char* path) { return find(path)->sprite->picture; }
  // Returns copies, muted plays included, so a result stays valid while the recorder goes on
  // recording or is cleared.
  std::vector<RecordingAudioOut::Played> played(AudioSource s) {
    std::vector<RecordingAudioOut::Played> out;
    for (auto& p : audio.played())
      if (p.source == s) out.push_back(p);
    return out;
  }
};

}  // namespace

TEST_F(Settings, ANewGameStartsTheTuneWithBothSwitchesOn) {
  start();
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_TRUE(audio.musicLooping());
  EXPECT_TRUE(audio.musicAudible());
  for (AudioSource s : {AudioSource::Music, AudioSource::Ambient, AudioSource::Effects}) EXPECT_FALSE(audio.mute(s));
  EXPECT_EQ(picture("DialogSetting/btnMusic"), settings().On);
  EXPECT_EQ(picture("DialogSetting/btnSound"), settings().On);
}

TEST_F(Settings, MusicOffAtStartSilencesTuneAndAmbientUntilSwitchedOnWithoutRestartingTheSequence) {
  restartAfterTutorial();
  // The key takes effect through the start() that follows: 0 is off, 1 is on.
  store.setInt("music", 0);
  start();
  EXPECT_EQ(picture("DialogSetting/btnMusic"), settings().Off);
  EXPECT_FALSE(audio.musicAudible());
  // The music switch covers two sources, the tune and the ambient sounds; effects belong to the
  // sound switch and stay unmuted.
  EXPECT_TRUE(audio.mute(AudioSource::Ambient));
  EXPECT_FALSE(audio.mute(AudioSource::Effects));

  coarse(14);  // the first ambient sound has come, unheard
  auto before = played(AudioSource::Ambient);
  ASSERT_EQ(before.size(), 1u);
  // Muting silences the source but leaves the sequence running, so the sound is still recorded,
  // marked as muted.
  EXPECT_TRUE(before[0].muted);

  int starts = audio.musicStarts();
  click("btnSetting");
  click("DialogSetting/btnMusic");
  EXPECT_EQ(store.getInt("music"), 1);
  EXPECT_EQ(picture("DialogSetting/btnMusic"), settings().On);
  EXPECT_TRUE(audio.musicAudible());
  EXPECT_EQ(audio.musicStarts(), starts);              // the tune was running all along
  EXPECT_EQ(played(AudioSource::Ambient).size(), 1u);  // switching does not play one at once

  // Gaps last at most 13 s, so 14 more seconds must bring at least one further sound.
  coarse(14);
  auto after = played(AudioSource::Ambient);
  ASSERT_GE(after.size(), 2u);
  // Index 0 is the muted sound from before the switch, so the check begins at 1.
  for (size_t i = 1; i < after.size(); ++i) EXPECT_FALSE(after[i].muted);

  click("DialogSetting/btnMusic");
  EXPECT_EQ(store.getInt("music"), 0);
  EXPECT_FALSE(audio.musicAudible());
}

TEST_F(Settings, EffectOperationsPlayTheirClipAtTheirVolume) {
  start();
  // The clip index and volume expected of each operation. SoundVatnuoi uses its argument as the
  // clip index, tried here with 1 and 6.
  struct Case {
    const char* name;
    std::function<void(BtnSetting&)> op;
    int clip;
    float volume;
  } cases[] = {
      {"click", [](BtnSetting& b) { b.click(); }, 0, 0.7f},
      {"SoundVatnuoi(1)", [](BtnSetting& b) { b.SoundVatnuoi(1); }, 1, 0.7f},
      {"SoundVatnuoi(6)", [](BtnSetting& b) { b.SoundVatnuoi(6); }, 6, 0.7f},
      {"thuHoach", [](BtnSetting& b) { b.thuHoach(); }, 7, 0.5f},
      {"quaLevel", [](BtnSetting& b) { b.quaLevel(); }, 8, 1.0f},
      {"xaynha", [](BtnSetting& b) { b.xaynha(); }, 9, 0.7f},
      {"hoanthanhdonhang", [](BtnSetting& b) { b.hoanthanhdonhang(); }, 10, 0.7f},
      {"click2", [](BtnSetting& b) { b.click2(); }, 11, 0.7f},
  };
  for (auto& c : cases) {
    // Drops whatever start() or the previous case recorded, so the count of one below belongs to
    // this operation alone.
    audio.clear();
    c.op(settings());
    ASSERT_EQ(audio.played().size(), 1u) << c.name;
    const auto& p = audio.played()[0];
    EXPECT_EQ(p.source, AudioSource::Effects) << c.name;
    EXPECT_EQ(p.clip, c.clip) << c.name;
    EXPECT_FLOAT_EQ(p.volume, c.volume) << c.name;
    EXPECT_FALSE(p.muted) << c.name;
  }
  audio.clear();
  settings().SoundVatnuoi(99);  // no such clip: nothing, no fault
  EXPECT_TRUE(audio.played().empty());
}

TEST_F(Settings, SoundOffSilencesEveryEffectAndTheSwitchClicksOnlyWhenTurnedOn) {
  restartAfterTutorial();
  store.setInt("sound", 0);
  start();
  EXPECT_EQ(picture("DialogSetting/btnSound"), settings().Off);
  EXPECT_TRUE(audio.mute(AudioSource::Effects));
  EXPECT_FALSE(audio.mute(AudioSource::Music));
  audio.clear();
  BtnSetting& b = settings();
  b.click();
  b.click2();
  b.thuHoach();
  b.quaLevel();
  b.hoanthanhdonhang();
  b.SoundVatnuoi(2);
  // Six operations give six records: muted effects still reach the output, and audible() leaves
  // them out.
  EXPECT_EQ(audio.played().size(), 6u);
  EXPECT_TRUE(audio.audible().empty());

  click("btnSetting");  // its click is silent too
  EXPECT_TRUE(audio.audible().empty());
  audio.clear();
  // The new state must be in force before the tap's own click plays. That is why switching on
  // gives one audible clip 0, while switching off, further down, records a click nobody hears.
  click("DialogSetting/btnSound");
  EXPECT_EQ(store.getInt("sound"), 1);
  EXPECT_EQ(picture("DialogSetting/btnSound"), b.On);
  ASSERT_EQ(audio.audible().size(), 1u);  // switched on: its own click is heard
  EXPECT_EQ(audio.audible()[0].clip, 0);

  audio.clear();
  click("DialogSetting/btnSound");
  EXPECT_EQ(store.getInt("sound"), 0);
  EXPECT_EQ(audio.played().size(), 1u);
  EXPECT_TRUE(audio.audible().empty());  // switched off: its click is not
}

TEST_F(Settings, AmbientSoundsComeEverySevenToThirteenSeconds) {
  start();
  std::vector<double> times;
  // 800 steps of one quarter-second frame make 200 s. Comparing the count before and after each
  // step dates a sound to the frame it came in.
  for (int s = 0; s < 4 * 200; ++s) {
    size_t n = played(AudioSource::Ambient).size();
    coarse(0.25);
    if (played(AudioSource::Ambient).size() > n) times.push_back(game->scheduler().now());
  }
  auto amb = played(AudioSource::Ambient);
  // Even if every wait were the longest, 15 sounds would take 15 × 13 = 195 s, so 14 leaves one to
  // spare.
  ASSERT_GE(amb.size(), 14u);
  std::set<int> clipsHeard;
  for (auto& p : amb) {
    EXPECT_FLOAT_EQ(p.volume, 1.0f);
    clipsHeard.insert(p.clip);
    EXPECT_NE(std::find(settings().soundrandom.begin(), settings().soundrandom.end(), p.clip),
              settings().soundrandom.end());
  }
  // The loop showed that nothing outside soundrandom was played; equal sizes show that each entry
  // was heard. This holds only while soundrandom has no duplicates, since the set would merge
  // them.
  EXPECT_EQ(clipsHeard.size(), settings().soundrandom.size());
  for (size_t i = 1; i < times.size(); ++i) {
    double gap = times[i] - times[i - 1];
    // Both ends of a gap are read at frame ends, so it can be off by one frame: 7 - 0.25 = 6.75
    // and 13 + 0.25 = 13.25.
    EXPECT_GE(gap, 6.75) << i;  // measured to a quarter second
    EXPECT_LE(gap, 13.25) << i;
  }
}

TEST_F(Settings, TheDialogIsRefusedDuringTheTutorialButTheTapStillClicks) {
  start();
  // This key marks a tutorial still in progress; without it the refusal below would have no cause.
  ASSERT_TRUE(store.hasKey("huongdan"));
  audio.clear();
  click("btnSetting");
  EXPECT_FALSE(find("DialogSetting")->shown());
  ASSERT_EQ(audio.played().size(), 1u);
  EXPECT_EQ(audio.played()[0].clip, 0);
}

TEST_F(Settings, OpenShowsTheVersionAndLocksTheCameraCloseUnlocks) {
  restartAfterTutorial();
  // checkCamFollow is true while the camera is locked, so it has to be false here for the change
  // to show.
  ASSERT_FALSE(game->camera().checkCamFollow);
  audio.clear();
  click("btnSetting");
  EXPECT_TRUE(find("DialogSetting")->shown());
  EXPECT_TRUE(game->camera().checkCamFollow);
  EXPECT_EQ(find("DialogSetting/versionT")->label->text, "version " + device.version());
  click("DialogSetting/close");
  EXPECT_FALSE(find("DialogSetting")->shown());
  EXPECT_FALSE(game->camera().checkCamFollow);
  // One click for opening and one for closing.
  EXPECT_EQ(audio.played().size(), 2u);
}

TEST_F(Settings, ConfirmingTheExitSaysGoodbyeAndQuitsOneAndAHalfSecondsLater) {
  restartAfterTutorial();
  click("btnSetting");
  click("DialogSetting/modialogThoat");
  EXPECT_TRUE(find("dialogthoatgame")->shown());
  EXPECT_FALSE(find("dialogthoatgame/farewell")->shown());
  click("dialogthoatgame/dong");
  EXPECT_FALSE(find("dialogthoatgame")->shown());
  EXPECT_TRUE(find("DialogSetting")->shown());
  EXPECT_TRUE(game->camera().checkCamFollow);  // the settings dialog still holds the lock

  click("DialogSetting/modialogThoat");
  Node* yes = find("dialogthoatgame/thoat");
  // Press and release are stepped by hand so that the moment of the tap is known to within a
  // frame.
  game->input().press(screenPoint(*yes));
  frames(1);
  game->input().release(screenPoint(*yes));
  frames(1);
  double tapped = game->scheduler().now();
  EXPECT_TRUE(find("dialogthoatgame/farewell")->shown());
  EXPECT_FALSE(device.quitRequested);
  while (game->scheduler().now() < tapped + 1.45) frames(1);
  // The loop ends at the first frame at or past 1.45 s, still short of the 1.5 s delay; the next
  // 0.1 s carries it past, to at least 1.55 s.
  EXPECT_FALSE(device.quitRequested);
  seconds(0.1);
  EXPECT_TRUE(device.quitRequested);
}

TEST_F(Settings, TheTuneStopsWithThePlayScene) {
  start();
  EXPECT_TRUE(audio.musicPlaying());
  // The fixture's destructor closes this same game again, so close() has to accept a second call.
  game->close();
  EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(Settings, SwitchesKeepTheirStateAcrossARestart) {
  restartAfterTutorial();
  // Both switches begin on, so a single tap on each turns it off and saves 0.
  click("btnSetting");
  click("DialogSetting/btnSound");
  click("DialogSetting/btnMusic");
  EXPECT_EQ(store.getInt("sound"), 0);
  EXPECT_EQ(store.getInt("music"), 0);
  start();
  EXPECT_EQ(picture("DialogSetting/btnSound"), settings().Off);
  EXPECT_EQ(picture("DialogSetting/btnMusic"), settings().Off);
  EXPECT_TRUE(audio.mute(AudioSource::Effects));
  EXPECT_TRUE(audio.mute(AudioSource::Music));
  EXPECT_TRUE(audio.mute(AudioSource::Ambient));
}
