// A pen on the map: up to six animals of one kind, whose eating timers (ObVatNuoi) live under
// the pen's "dsVatNuoi" part. Tapping the finished pen collects every ready product at once
// (all or nothing against the warehouse's room) or, with none waiting, opens the pen dialog.
//
// Children added after the building template's: "dsVatNuoi" (children "ObVatNuoi0".."5"), the
// product icon "IconSanPhamVN" (a tap on it collects too) and the eating indicator "iconDangAn".
// The three animals drawn on the pen show the first owned animals in their state.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class Manager;
class ObVatNuoi;

class ChuongVatNuoi : public Behaviour {
 public:
  // Adds the parts and the behaviours to a pen building of kind `idChuong` covering sizeX x sizeZ.
  static ChuongVatNuoi* install(Node& pen, const Manager& manager, int idChuong, int sizeX, int sizeZ);

  int idChuong = 0;
  double mouseTime = 0;
  Vec2 vitricu{0, 0};
  Node* dsVatNuoi = nullptr;    // holder of the six animal timers
  Node* iconSanPham = nullptr;  // the product icon over the pen ("IconSanPhamVN")
  Node* iconDangAn = nullptr;   // the eating indicator

  void start() override;
  void update(double dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  void HienIconSP();
  void AnIconSP();
  // Collects every ready animal when all their products fit in the warehouse; false otherwise.
  bool ThuHoach();
  ObVatNuoi* timer(int k) const;
  const std::string& C() const;
  // Redraws the animals standing on the pen from their saved states.
  void veVatNuoi();

 private:
  void openDialog();
  MapTap tap_{0.5f};
  double t_ = 0;
};

// The product icon over a pen: a tap on it (not over the interface) collects the pen.
class IconSanPhamVN : public Behaviour {
 public:
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

 private:
  MapTap tap_{0.5f};
};

}  // namespace farmisle
