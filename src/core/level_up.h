// The level-up, Manager's piece for it. Each level reached shows its dialog (`dialogLenLV`,
// with the pictures of what the level unlocks); a level gained while the dialog is open waits
// its turn, so each one shows, announces and pays. Closing the dialog shows the interstitial
// from level 5 on, lets the guide announce a trading building opened at that level and flies
// in the reward (10 gold and 200 money); tapping the guide sends it away and sets off
// fireworks over the building. Manager's `hienDialogLenLevel`, `DongLenlv`,
// `ClickNhanVatThongBao` and `payRewardsInFlight` forward here.
#pragma once

#include <cstddef>
#include <vector>

namespace farmisle {

class Manager;
namespace ui {
class PlainDialog;
}

class LevelUp {
 public:
  explicit LevelUp(Manager& manager) : m_(manager) {}

  // The saved level was just reached: its dialog shows now, or after the one open.
  void reached();
  // The dialog's close button.
  void close();
  // The guide tapped after an announcement.
  void guideTapped();
  // The buildings that wait for `level` hear that it came (the truck fills its first offers).
  void openBuildings(int level);
  // Pays now the reward of every level-up whose dialog is open or waiting; their fly-ins still
  // show when the dialog closes, without paying again.
  void payOpen();

  static constexpr int kFirstInterstitialLevel = 5;

 private:
  void show(int level);
  void announce(int level);
  ui::PlainDialog* dialog() const;

  Manager& m_;
  std::vector<int> queue_;    // levels waiting for the dialog
  int shownLevel_ = 0;        // the level the open dialog shows
  int announcedLevel_ = 0;    // the level the guide is announcing, 0 when none
  int heldAnnouncement_ = 0;  // a level's announcement waiting for the last level-up to close
  size_t paid_ = 0;           // level-ups (the open one first, then the waiting ones) paid by payOpen
};

}  // namespace farmisle
