// A crate of the port dialog, one per boat: buys the boat when it is the next one for sale,
// takes a sea good dropped on it while the boat is idle (paying its price sends the boat),
// shows the trip's time while the boat is at sea, and unloads the goods into the warehouse.
//
// Children: "mua" the buy overlay (its label "txtGia"), "than" the crate body: "imgthung",
// "imgIcon", the travel display "dangdi" with "txtTime", and the finish button "dungVang", and
// the tick "daVe" while the goods wait.
// The crate's node is the trigger area dragged goods meet (layer kLayer).
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace farmisle {

class ItemThungHang : public Behaviour {
 public:
  static constexpr int kLayer = 9;

  int id = 0;
  int idVp = 0;
  bool checkDangKeo = false;
  std::string thungMo, thungDong;
  Node* imgthung = nullptr;
  Node* imgIcon = nullptr;
  Node* txtTime = nullptr;
  Node* mua = nullptr;
  Node* than = nullptr;
  Node* dangdi = nullptr;
  Node* daVe = nullptr;  // the tick shown while the goods wait to be unloaded

  void Click();
  bool ThuHoach();
  void hangVe();
  void hientime(int time);
  void dungVang();
  // The dragged good `idGood` was let go over this crate: pay and send the boat.
  void nhanHang(int idGood);
  // Shows the crate as the saved state of its boat has it.
  void hienTrangThai();
  std::string trangThai() const;

  void onTriggerEnter(Node& other) override;
  void onTriggerExit(Node& other) override;

 private:
  void showGoods(bool on, bool closed);
  TaskHandle clear_;
};

}  // namespace farmisle
