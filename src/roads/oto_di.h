// A car wandering the roads one cell at a time. At each cell it tries the four directions in
// random order, 0.01 s apart, and drives smoothly to the centre of the first free road cell,
// which it takes at once and so never shares; the cell it leaves is free again. A car with no
// way on leaves the map, freeing its cell. Every 4 to 8 s a bubble shows a money or an
// experience sign; tapping it pays 1 to 2 money or 1 experience by fly-in.
//
// Children by index: 0..3 the facing pictures (down-left, down-right, up-right, up-left),
// 4 the bubble "icon" (0 money sign, 1 experience sign), tapped through IconOto.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/geometry.h"
#include "platform/scene.h"

namespace farmisle {

class VeDuong;

class OtoDi : public Behaviour {
 public:
  // The template of a car with the given picture.
  static Template xe(const std::string& picture);

  // ---- fields
  Vec2 posEnd{0, 0};
  bool checkMove = false;
  int chieu = 5;  // facing child shown; 5 none yet
  int dem = 0;    // direction being tried: 0 x + 1, 1 x - 1, 2 z + 1, 3 z - 1
  int x = 0, y = 0;
  double time = 0;
  float speed = 0.5f;
  Node* icon = nullptr;
  bool checkduong = false;
  std::vector<int> mangChieu;
  int demCu = -1;
  Vec2 target{0, 0};
  int loai = 0;  // 0 the bubble pays money, 1 experience

  static constexpr double kThuHuong = 0.01;  // between two tries
  static constexpr double kQuay = 0.1;       // the turn

  // Facing child of a direction.
  static int chieuCua(int dem);

  // ---- lifecycle
  void start() override;
  void fixedUpdate(double dt) override;
  void onDestroy() override;

  // ---- operations
  void SetPos();
  void checkDuong();
  void hienIcon();
  void Click();
  bool removed() const { return removed_; }

 private:
  VeDuong& roads() const;
  void showFacing(int child);
  void roiDi();
  bool removed_ = false;
  TaskHandle search_, bubble_, turn_;
};

// The bubble's tap: a click not over the interface tells its car.
class IconOto : public Behaviour {
 public:
  void onClick(const PointerEvent& e) override;
};

}  // namespace farmisle
