// The game's audio and the settings: background music, an ambient sound every 7 to 13
// seconds, the effect sounds every other object asks for by name, the settings dialog with
// its music and sound switches (saved in `music` and `sound`) and the version line, and the
// exit dialog that says goodbye and quits 1.5 seconds later.
#pragma once

#include <string>
#include <vector>

#include "core/feature_hooks.h"
#include "platform/audio_out.h"
#include "platform/behaviour.h"
#include "platform/random.h"

namespace farmisle {

class Game;
class Node;
namespace ui {
class PlainDialog;
}

class BtnSetting : public Behaviour, public LevelUpSound {
 public:
  // ---- the scene's parts (set up by installSettings)
  ui::PlainDialog* DialogSetting = nullptr;
  Node* versionT = nullptr;
  AudioSource musicBG = AudioSource::Music;
  AudioSource musicrandom = AudioSource::Ambient;
  AudioSource soundFx = AudioSource::Effects;
  std::string On = "shape:switchon";
  std::string Off = "shape:switchoff";
  Node* btnMusic = nullptr;
  Node* btnSound = nullptr;
  std::vector<int> soundrandom{clips::kBirds, clips::kWaves, clips::kWind};
  std::vector<int> sound;  // effect clips by index; all of them unless set otherwise
  bool check = false;
  ui::PlainDialog* dialogthoatgame = nullptr;

  static constexpr double kQuitDelay = 1.5;
  static constexpr int kAmbientMin = 7, kAmbientMax = 14;  // whole seconds, [min, max)

  BtnSetting();
  void start() override;
  void onDestroy() override;

  // ---- bound to buttons
  void Open();
  void close();
  void battatBgMusic();
  void battatSound();
  void modialogThoat();
  void dong();
  void thoat();

  // ---- effect sounds
  void click();
  void SoundVatnuoi(int i);
  void thuHoach();
  void quaLevel() override;
  void xaynha();
  void hoanthanhdonhang();
  void click2();

 private:
  AudioOut* audio() const;
  void playEffect(size_t index, float volume);
  void toggleMute(AudioSource source);
  void showSwitch(Node* button, bool on);
  void scheduleAmbient();
  TaskHandle ambientTask_;
  TaskHandle quitTask_;
  // The ambient draws have a source of their own, so sound never shifts the game's draws.
  Random random_{0};
};

// Adds the HUD button "btnSetting" (under the overlay node "GUI", else the overlay root) with
// the controller on it, and builds the settings dialog "DialogSetting" and the exit dialog
// "dialogthoatgame". The controller is the game's single BtnSetting from now on.
BtnSetting* installSettings(Game& game);

}  // namespace farmisle
