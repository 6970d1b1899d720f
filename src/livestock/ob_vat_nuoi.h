// One animal's eating timer on its pen: started by feeding, ticking once a second while it
// saves the seconds left and the game clock (so eating goes on while the game is closed),
// restored at start, finished at once with gold, and emptied into the warehouse when collected.
// Saved keys: `trangthaivatnuoi`, `timevatnuoi`, `timethucvatnuoi` + slot + pen name.
#pragma once

#include <string>

#include "core/saved_countdown.h"
#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class ChuongVatNuoi;

class ObVatNuoi : public Behaviour {
 public:
  int idChuong = 0;   // pen kind
  int idVatNuoi = 0;  // slot 0..5
  int time = 0;       // seconds of eating left
  int timegoc = 0;    // the kind's full eating time
  std::string tenChuong;

  void start() override;
  // Starts eating (the figure has saved the state and taken the feed).
  void BatDauNuoi();
  // One tick: tell the open dialog, save, wait a second, count down.
  void vnLon(double wait = 1.0);
  // Finishes eating for gold; false (nothing spent) when not eating or without enough gold,
  // which the notice at `noticeAt` (a map point) tells.
  bool DungVang(Vec2 noticeAt);
  // Stores this animal's product (the warehouse has made room) and makes it hungry again.
  void thuHoach();
  bool eating() const;

 private:
  ChuongVatNuoi* pen() const;
  void ready();
  void save();
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  TaskHandle tick_;
};

}  // namespace farmisle
