// A factory on the map: its production queue (`mangSanXuat`), worked through one product at
// a time on a one-second tick that saves the seconds left and the game clock, so production
// goes on while the game is closed. Finished products wait at the head of the queue until they
// are collected into the warehouse, from the dialog or by tapping the ready bubble.
//
// Saved keys (N the object name): `soosanxuat`, `dangsanxuat`, `sanxuatxong` + N,
// `idvpdangsanxuat` + N + k for each queue position k, `timevp` and `timethucvp` + N.
//
// The view adds to the building, after the template's children: "IconSxNm", the ready bubble
// with the head product's picture (its child "icon"), tapped to collect; "dangsx", the
// working indicator, shown while a product is in production; and two turning gears
// (BanhRang) on the building's picture.
//
// Tour hooks: the tap on the feed mill (tour::kTapFactory) opens the dialog; starting a
// product completes tour::kDragRecipe (and takes tour::kProductionSeconds while the tour
// runs); finishing it completes tour::kProducing; collecting it tour::kCollectProduct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/content/catalogues.h"
#include "core/saved_countdown.h"
#include "platform/behaviour.h"
#include "world/map_tap.h"

namespace farmisle {

class Manager;
class Tutorial;

class NhaMay : public Behaviour {
 public:
  // Adds the bubble, the working indicator, the gears and NhaMay to a factory building.
  static NhaMay* install(Node& building, const Manager& manager, const BuildingLayout& layout);

  // ---- fields
  double mouseTime = 0;
  Vec2 vitricu{0, 0};
  std::vector<int> mangSanXuat;  // recipe indices in queue order
  int32_t time = 0;              // seconds left of the product in production
  int32_t timegoc = 0;           // production time of the product last started
  int idNhaMay = 0;              // the factory kind
  bool checkSanXuat = false;     // a product is in production and its tick runs
  TaskHandle runtime;
  Node* bubble = nullptr;   // "IconSxNm"
  Node* working = nullptr;  // "dangsx"

  // ---- production
  // Takes recipe idvp's ingredients out of storage (all item lines at once, then its money);
  // false, taking nothing, when one is short.
  bool TruNguyenLieu(int idvp);
  // Appends recipe i to the queue (nothing when no slot is free) and starts it if idle.
  void SanXuatVatPham(int i);
  void BatDauSanXuat(int i);
  void sx(double wait = 1.0);
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  // Collects the finished product at queue position i; false when the warehouse is full. The
  // product and its experience fly from `from` (a world point), else from the bubble.
  bool thuHoach(int i, std::optional<Vec2> from = std::nullopt);
  void xongAll();
  // Finishes the product in production at once for its gold price (saved as it is paid);
  // false, with the notice, when the gold does not reach.
  bool dungVang();

  // ---- queries
  const std::string& N() const;
  int32_t soosanxuat() const;
  int32_t dangsanxuat() const;
  int32_t sanxuatxong() const;
  bool queueFull() const { return dangsanxuat() >= soosanxuat(); }
  bool built() const;
  const DataNhaMay::NhaMay& kind() const;
  const DataNhaMay::VatPham& recipe(int i) const;
  // The seconds a product of `timesanxuat` takes now: the tour's shortened time while it runs.
  static int32_t productionSeconds(Game& g, int32_t timesanxuat);
  // The bubble's world point (notices and fly-ins start there).
  Vec2 point() const;

  // ---- lifecycle and input
  void start() override;
  void update(double dt) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  void finishRunning();
  void showBubble();
  void tick();
  Tutorial& tour() const;
  void saveQueue();

  MapTap tap_{0.5f};
};

}  // namespace farmisle
