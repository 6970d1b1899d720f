// One production slot of the factory dialog: a body showing queue position `id` (the
// product, its time left and finish price while running, a tick when done) and a lock view
// with the gold price of unlocking it. A tap buys the slot when locked and collects it when
// done.
//
// Children: "than" (the body: "icon", "txtTime", "dungVang" with its caption, "xong") and
// "khoa" (the lock view: "imgKhoa", "txtVang").
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/geometry.h"

namespace farmisle {

class DialogNhaMay;

class ItemSanXuat : public Behaviour {
 public:
  static ItemSanXuat* build(Node& parent, DialogNhaMay& dialog, int id, Vec2 pos);

  // ---- fields
  int id = 0;
  int vang = 0;  // gold price of unlocking this slot
  bool duocsanxuat = false;
  bool duocThuHoach = false;
  Node* than = nullptr;
  Node* khoa = nullptr;
  Node* icon = nullptr;
  Node* txtTime = nullptr;
  Node* btnGia = nullptr;
  Node* xong = nullptr;

  static constexpr float kPictureScale = 0.6f;

  // ---- operations
  void DuocSanXuat();
  void Lock();
  void onTap();
  void thuHoach();
  // Empty and hidden, as in a closed dialog.
  void reset();
  // The product picture at `scale` (0 hides it).
  void showPicture(const std::string& picture, float scale = kPictureScale);
  void showRunning(int time);
  void showDone(bool done);

 private:
  DialogNhaMay* dialog_ = nullptr;
};

}  // namespace farmisle
