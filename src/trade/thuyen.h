// A boat of the seaport, moored beside it: sent for a sea good, it sails out to its point at
// sea, waits, sails back, and comes home with one unit on a one-second tick that saves the
// trip's seconds left and the game clock (so trips go on while the game is closed). Tapped
// like any map object, it opens the port. Keys: `idvp`, `time`, `timethuc` + the boat's name.
//
// Children: "di" the outbound look, "ve" the return look, "bubble" the goods bubble (its
// child "icon"); the boat's own node carries the tap area.
#pragma once

#include "core/saved_countdown.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class Thuyen : public Behaviour {
 public:
  Vec2 posStart{0, 0};  // mooring point
  Vec2 posEnd{0, 0};    // far point at sea
  int id = 0;           // boat index
  int time = 0;         // seconds of the trip left
  int idVP = 0;         // the good fetched
  Node* di = nullptr;
  Node* ve = nullptr;
  Node* bubble = nullptr;

  void start() override;
  void DiMuaHang(int id);
  void ThuyenDi(float speed);
  void ThuyenVe(float speed);
  void run();
  void luugame();
  // Finish now: home at once with the goods.
  void dungVang();
  // Shows the boat when owned (and after buying it).
  void hienThuyen();
  bool atSea() const { return static_cast<bool>(tick_); }

  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

 private:
  void home();
  void showBubble();
  void save();
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  MapTap tap_{0.5f};
  TaskHandle tick_;
};

}  // namespace farmisle
