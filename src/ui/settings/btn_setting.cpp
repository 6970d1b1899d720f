/*
 * Runs the settings button, its two dialogs, the background music and the effect sounds.
 * installSettings creates the button and its component, then builds the dialogs, whose buttons
 * call back into that component. The saved music and sound keys decide what is heard: start brings
 * the mute flags and switch pictures in line with them, and each switch later flips key, picture
 * and mute together. Effects go through playEffect on one audio source, while the ambient clips
 * use a second source that is muted along with the tune.
 */
#include "ui/settings/btn_setting.h"

#include "core/keys.h"
#include "core/tutorial.h"
#include "platform/game.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

// Fills the list with 0, 1, 2 and so on, so an effect's index and its clip number are the same and
// the clips constants can serve as indexes.
BtnSetting::BtnSetting() {
  for (int i = 0; i < clips::kEffectCount; ++i) sound.push_back(i);
}

AudioOut* BtnSetting::audio() const { return game().the<AudioOut>(); }

void BtnSetting::start() {
  SaveStore& store = game().store();
  uint64_t seed = game().options().seed;
  // A nonzero seed option gives the same ambient waits and picks on each run; zero draws a fresh
  // seed from the system.
  random_.seed(seed ? seed * 0x9E3779B97F4A7C15ull + 7 : std::random_device{}());
  if (AudioOut* a = audio()) {
    // A new scene's sources start unmuted, whatever the previous game left behind.
    for (AudioSource s : {musicBG, musicrandom, soundFx}) a->setMute(s, false);
    a->playMusic(true);
  }
  // Any saved value other than 1 counts as off. toggleMute flips the flag, so this only works
  // because the sources were unmuted just above; starting from a muted source, it would turn the
  // music on.
  if (store.getInt(keys::music) != 1) {
    showSwitch(btnMusic, false);
    toggleMute(musicBG);
    toggleMute(musicrandom);
  }
  if (store.getInt(keys::sound) != 1) {
    showSwitch(btnSound, false);
    toggleMute(soundFx);
  }
  scheduleAmbient();
}

// The tune lives as long as the controller (the play scene).
void BtnSetting::onDestroy() {
  if (AudioOut* a = audio()) a->stopMusic();
}

// Waits 7 to 13 whole seconds, plays one ambient clip at random, and starts again. Muting
// the ambient source silences it; the sequence goes on.
void BtnSetting::scheduleAmbient() {
  double wait = random_.range(kAmbientMin, kAmbientMax);
  ambientTask_ = after(wait, [this] {
    if (!soundrandom.empty()) {
      // Relies on range leaving out its upper bound: with three clips the pick must be 0, 1 or 2.
      // The check for an empty list keeps the index valid.
      int pick = random_.range(0, static_cast<int>(soundrandom.size()));
      if (AudioOut* a = audio()) a->playOneShot(musicrandom, soundrandom[static_cast<size_t>(pick)], 1.0f);
    }
    // The next wait is booked only after this one has fired, so the chain has one task pending at
    // a time, and it continues even when there was no clip to play.
    scheduleAmbient();
  });
}

void BtnSetting::toggleMute(AudioSource source) {
  if (AudioOut* a = audio()) a->setMute(source, !a->mute(source));
}

void BtnSetting::showSwitch(Node* button, bool on) {
  if (button) ui::setPicture(*button, on ? On : Off);
}

// ---- the settings dialog -------------------------------------------------------------------

void BtnSetting::Open() {
  // While the tutorial runs the dialog stays shut, though the click is still played.
  if (!Tutorial::of(game()).running() && DialogSetting) DialogSetting->open();
  click();
  if (versionT) ui::setText(*versionT, "version " + game().device().version());
}

void BtnSetting::close() {
  if (DialogSetting) DialogSetting->close();
  click();
}

void BtnSetting::battatBgMusic() {
  SaveStore& store = game().store();
  // A saved 1 becomes 0 and anything else becomes 1. The mute flags are flipped rather than set,
  // so they must agree with the saved key before this call, as start arranges.
  bool on = store.getInt(keys::music) != 1;
  store.setInt(keys::music, on ? 1 : 0);
  showSwitch(btnMusic, on);
  toggleMute(musicBG);
  toggleMute(musicrandom);
  click();
}

void BtnSetting::battatSound() {
  SaveStore& store = game().store();
  bool on = store.getInt(keys::sound) != 1;
  store.setInt(keys::sound, on ? 1 : 0);
  showSwitch(btnSound, on);
  toggleMute(soundFx);
  click();  // after the toggle: heard only when switching sound on
}

// ---- the exit dialog -----------------------------------------------------------------------

void BtnSetting::modialogThoat() {
  click();
  if (!dialogthoatgame) return;
  // An earlier "Yes" leaves the farewell showing, so it is hidden again before the question is
  // asked.
  if (Node* farewell = dialogthoatgame->node().childNamed("farewell")) farewell->setActive(false);
  dialogthoatgame->open();
}

void BtnSetting::dong() {
  click();
  if (dialogthoatgame) dialogthoatgame->close();
}

void BtnSetting::thoat() {
  click();
  if (dialogthoatgame)
    if (Node* farewell = dialogthoatgame->node().childNamed("farewell")) farewell->setActive(true);
  // Pressing "Yes" again during the delay must not book a second quit: a new task is made only
  // when there has been none or the last is no longer pending.
  if (!quitTask_ || !game().scheduler().pending(quitTask_))
    quitTask_ = after(kQuitDelay, [this] { game().device().quit(); });
}

// ---- effect sounds -------------------------------------------------------------------------

void BtnSetting::playEffect(size_t index, float volume) {
  // An index past the end of the list is ignored without a sound.
  if (index >= sound.size()) return;
  if (AudioOut* a = audio()) a->playOneShot(soundFx, sound[index], volume);
}

void BtnSetting::click() { playEffect(clips::kClick, 0.7f); }
void BtnSetting::SoundVatnuoi(int i) {
  // A negative number would become a huge index when converted to size_t, so it is dropped first.
  if (i >= 0) playEffect(static_cast<size_t>(i), 0.7f);
}
void BtnSetting::thuHoach() { playEffect(clips::kHarvest, 0.5f); }
void BtnSetting::quaLevel() { playEffect(clips::kLevelUp, 1.0f); }
void BtnSetting::xaynha() { playEffect(clips::kBuild, 0.7f); }
void BtnSetting::hoanthanhdonhang() { playEffect(clips::kOrderDone, 0.7f); }
void BtnSetting::click2() { playEffect(clips::kClick2, 0.7f); }

// ---- building the button and the dialogs ---------------------------------------------------

namespace {

// One line of the settings dialog: an icon, a caption and a switch on a light well.
Node* switchRow(Node& window, const std::string& name, float y, const std::string& icon, const std::string& caption,
                const std::string& buttonName, const std::string& picture, std::function<void()> action) {
  Node* row = ui::image(window, name, "shape:panel", {0, y}, {500, 92});
  row->sprite->tint = ui::style::creamDeep;
  row->sprite->corner = 18;
  ui::image(*row, "icon", icon, {-196, 0}, {60, 60});
  ui::LabelStyle text = ui::bodyText();
  text.size = 28;
  text.bold = true;
  text.align = TextAlign::Left;
  ui::label(*row, "txt" + caption, caption, {-40, 0}, {220, 60}, text);
  // The switch's node is returned so that its picture can be changed later, when the setting
  // flips.
  return ui::iconButton(*row, buttonName, picture, {170, 0}, {120, 60}, std::move(action));
}

void buildSettingsDialog(Game& game, BtnSetting& b) {
  auto* d = ui::addDialog<ui::PlainDialog>(game, "DialogSetting", {600, 500});
  b.DialogSetting = d;
  Node& w = *d->window;
  d->addTitle("txtTitle", "Setting");
  ui::closeButton(w, "close", [&b] { b.close(); });
  // Both switches are built with the On picture; start changes it where the saved setting is off,
  // and can do so only once these two pointers are set. The actions hold the component by
  // reference, so it must outlive the buttons.
  b.btnMusic = switchRow(w, "rowMusic", -100, "emoji:1F3B5", "Music", "btnMusic", b.On, [&b] { b.battatBgMusic(); });
  b.btnSound = switchRow(w, "rowSound", 6, "emoji:1F50A", "Sound", "btnSound", b.On, [&b] { b.battatSound(); });
  ui::button(
      w, "modialogThoat", {0, 122}, {280, 68}, "Exit game", [&b] { b.modialogThoat(); }, ui::ButtonStyle::Danger);
  ui::LabelStyle small = ui::smallText();
  small.color = ui::style::border;
  b.versionT = ui::label(w, "versionT", "", {0, 204}, {400, 30}, small);
  ui::setText(*b.versionT, "version " + game.device().version());
}

void buildExitDialog(Game& game, BtnSetting& b) {
  auto* d = ui::addDialog<ui::PlainDialog>(game, "dialogthoatgame", {620, 340});
  d->locksCamera = false;  // it opens over the settings dialog, which holds the lock
  b.dialogthoatgame = d;
  Node& w = *d->window;
  d->addTitle("txtTitle", "Exit game");
  ui::image(w, "icon", "emoji:1F3DD", {-210, -10}, {96, 96});
  ui::LabelStyle body = ui::bodyText();
  body.size = 28;
  body.wrap = true;
  ui::label(w, "txtHoi", "Do you want to escape the game?", {50, -10}, {400, 100}, body);
  ui::button(
      w, "thoat", {-130, 104}, {220, 68}, "Yes", [&b] { b.thoat(); }, ui::ButtonStyle::Danger);
  // The back key answers the question as "No" does.
  ui::button(w, "dong", {130, 104}, {220, 68}, "No", [&b] {
    b.dong();
  })->add<ui::BackButton>(ui::BackButton::Role::Close);

  // The farewell covers the question once the player has said yes.
  Node* farewell = ui::panel(d->node(), "farewell", {0, 0}, w.size);
  ui::image(*farewell, "icon", "emoji:1F44B", {0, -40}, {120, 120});
  ui::label(*farewell, "txtCamOn", "Thank you", {0, 90}, {500, 60}, ui::titleText());
  farewell->setActive(false);
}

}  // namespace

BtnSetting* installSettings(Game& game) {
  Node* gui = game.scene().find("GUI");
  Node& parent = gui ? *gui : game.scene().overlay();
  // The button gets no action yet, because the component it calls is added to this very node a few
  // lines below.
  Node* n = ui::button(parent, "btnSetting", {kScreenWidth - 52, 40}, {68, 68}, "", nullptr, ui::ButtonStyle::Plain);
  n->sprite->corner = 22;
  ui::image(*n, "icon", "emoji:2699", {0, 0}, {48, 48});
  BtnSetting* b = n->add<BtnSetting>();
  b->registerInstance(b);
  // The same object is registered under a second type, so code that asks for LevelUpSound reaches
  // it without knowing the settings class.
  b->registerInstance<LevelUpSound>(b);
  ui::setAction(*n, [b] { b->Open(); });
  n->add<ui::BackButton>(ui::BackButton::Role::Opening);
  buildSettingsDialog(game, *b);
  buildExitDialog(game, *b);
  return b;
}

}  // namespace farmisle
