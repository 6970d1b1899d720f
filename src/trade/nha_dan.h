// A residential house's orders: once built it waits 10 to 19 seconds, then shows a bubble with
// a customer's portrait and draws an order of one to three goods for the player's level. The
// bubble's ready marker shows while the stock fills the order; tapping the house or the bubble
// opens the order dialog. After a delivery (or completing with gold) the bubble closes and the
// next order comes 10 to 19 seconds later. Saved keys (name the house's object name):
// `sldh`, `loaidh` + j, `idvp` + j, `slvp` + j, `money`, `exp`, `iconkhachhang` + name.
//
// The view adds "iconDan" to the house, after the template's children: the bubble (its
// children "balloon" with the portrait "avatar", and "ready", the marker).
#pragma once

#include <cstdint>
#include <string>

#include "core/feature_hooks.h"
#include "platform/behaviour.h"
#include "world/construction_listener.h"
#include "world/map_tap.h"

namespace farmisle {

class Manager;
struct BuildingLayout;

class NhaDan : public Behaviour, public OrderWatcher, public ConstructionListener {
 public:
  static NhaDan* install(Node& house, const Manager& manager, const BuildingLayout& layout);

  // ---- fields
  bool checkDonHang = false;  // an order is current
  float time = 0;             // the last waiting time drawn
  int sldh = 0;
  int32_t money = 0;
  bool checkHoanThanh = false;  // the stock fills the order
  int dem = 0;                  // lines the stock fills
  double mouseTime = 0;
  Vec2 vitricu{0, 0};
  Node* bubble = nullptr;  // "iconDan"
  Node* balloon = nullptr;
  Node* avatar = nullptr;
  Node* ready = nullptr;

  static constexpr double kCloseSeconds = 0.3;

  // ---- operations
  // Orders begin for a built house; a second call while an order or a wait runs does nothing.
  void batdau() override;
  void hienDonHang();
  void giaoDonHang();
  void check() override;
  void giaoDonHangMoi();
  void delay();

  // ---- queries
  const std::string& name() const;
  bool waiting() const { return static_cast<bool>(wait_); }
  // Where the bubble stands on the map (fly-ins start there).
  Vec2 point() const;

  void start() override;
  void update(double dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  void showBubble();
  bool built() const;
  TaskHandle wait_;
  TaskHandle close_;
  MapTap tap_{0.5f};
  double bob_ = 0;
};

}  // namespace farmisle
