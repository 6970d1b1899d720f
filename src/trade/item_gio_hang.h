// A stall slot of the market stand: locked (the next one for sale for gold), empty, on sale
// for 120 seconds, or sold until the player taps it for the money. Dragged goods let go over
// an empty slot open the quantity and price choice. While the dialog is open a sale ticks once
// a second, saving its seconds left and the game clock; when the dialog opens again the time
// since the last tick is taken off at once, so the sale runs on while the dialog or the game
// is closed. Keys: the slot's `trangthaigiohang`, `loaihang`, `idvpgiohang`, `slvpgiohang`,
// `giagiohang` + i, and `time`/`timethuc` + the slot's name.
//
// Children: "hang" the goods display ("icon", "txtSL", "txtGia", "txtTime"), "daban" the sold
// display ("txtTien"), "khoa" the lock overlay ("txtGiaMo"), "trong" the empty marker.
#pragma once

#include <string>

#include "core/saved_countdown.h"
#include "platform/behaviour.h"

namespace farmisle {

class ItemGioHang : public Behaviour {
 public:
  static constexpr int kLayer = 8;

  int idgiohang = 0;
  int idVp = 0;
  bool checkmokhoa = false;
  bool checkDangKeo = false;
  int time = 0;
  std::string loaiKeo;  // the kind of the goods over the slot ("nongsan", ...)
  Node* hang = nullptr;
  Node* daban = nullptr;
  Node* khoa = nullptr;
  Node* trong = nullptr;

  void click();
  // Puts sl units of the chosen goods on sale for gia in all.
  void Ban(int sl, int gia, const std::string& loai, int id);
  void TinhTimeBan();
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  // Shows the slot as saved, taking off the time since its last tick (the dialog opened).
  void hienTrangThai();
  // The dialog closed: the sale stops ticking until it opens again.
  void dungTick();
  std::string trangThai() const;
  bool ticking() const { return static_cast<bool>(tick_); }

  void onTriggerEnter(Node& other) override;
  void onTriggerExit(Node& other) override;

 private:
  void showGoods(const std::string& loai, int id, int sl, int gia);
  void showSold();
  void showEmpty();
  void sold();
  const std::string& slotName() const;
  TaskHandle tick_;
  TaskHandle clear_;
};

}  // namespace farmisle
