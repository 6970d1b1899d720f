// A play scene with a finished chicken coop: the farm fixture (drags, notices, the warehouse's
// books) and one pen restored as a placed, built building, with helpers that read and set its
// animals and press the pen dialog's parts.
#pragma once

#include <string>

#include "farming/farm_fixture.h"
#include "livestock/chuong_vat_nuoi.h"
#include "livestock/dialog_vat_nuoi.h"
#include "livestock/livestock_rules.h"
#include "livestock/ob_vat_nuoi.h"
#include "livestock/vat_nuoi.h"
#include "world/placement_search.h"

namespace farmisle::testing {

class LivestockFixture : public FarmFixture {
 protected:
  static constexpr char kPen[] = "nhathuongmai20";  // the chicken coop (kind 2)
  static constexpr int kKind = 2;

  // A game past its tutorial with the coop built on free land.
  void startWithPen() {
    startFarm();
    placePen(kPen);
    startWithContent();
  }
  // Saves a built pen at the nearest free spot, as placement and construction leave it.
  void placePen(const std::string& name) {
    Manager& m = manager();
    auto spot = nearestFreeSpot(m, {24, 12}, 3, 3);
    ASSERT_TRUE(spot.has_value());
    Vec2 at = m.cellCornerWorld(spot->nx, spot->nz);
    store.setFloat(keys::x(name), at.x);
    store.setFloat(keys::y(name), at.y);
    store.setInt(keys::hoanthanhxay(name), 1);
    store.setInt(keys::slnha(BuildingCategory::NhaThuongMai, kKind),
                 store.getInt(keys::slnha(BuildingCategory::NhaThuongMai, kKind)) + 1);
    store.setInt(keys::quay(name), 1);
  }

  const DataVatNuoi::Vatnuoi& kind() { return game->the<const Content>()->vn.data.at(kKind); }
  ItemRef feedItem() { return {LoaiKho::sanpham, kind().idthucan}; }
  ItemRef productItem() { return {LoaiKho::sanpham, kind().idsanpham}; }
  ChuongVatNuoi& pen(const std::string& name = kPen) { return *find(name)->get<ChuongVatNuoi>(); }
  DialogVatNuoi& dialog() { return *game->the<DialogVatNuoi>(); }
  VatNuoi& figure(int slot) { return *dialog().figure(kKind, slot); }
  std::string state(int slot, const std::string& name = kPen) { return vatnuoi::state(store, slot, name); }

  // The pen owns n animals, with the given states (missing ones hungry).
  void own(int n, std::initializer_list<const char*> states = {}, const std::string& name = kPen) {
    store.setInt(keys::slvatnuoi(name), n);
    for (int k = 0; k < n; ++k) store.setString(keys::trangthaivatnuoi(k, name), vatnuoi::doi);
    int k = 0;
    for (const char* s : states) store.setString(keys::trangthaivatnuoi(k++, name), s);
  }
  // Animal k eats with `left` seconds to go, saved now, as a running timer leaves it.
  void eating(int k, int left, const std::string& name = kPen) {
    store.setString(keys::trangthaivatnuoi(k, name), vatnuoi::an);
    store.setInt(keys::timevatnuoi(k, name), left);
    store.setInt(keys::timethucvatnuoi(k, name), manager().TimeThuc());
  }

  void tapPen(const std::string& name = kPen) {
    Node* n = find(name);
    Vec2 p = screenOf(n->worldPosition() + n->area->offset);
    game->input().move(p);
    game->input().press(p);
    frames(2);
    game->input().release(p);
    frames(1);
  }
  // Drags the dialog's feed across the figures of the given slots.
  void dragFeedOver(std::initializer_list<int> slots) {
    std::vector<Vec2> points{overlayPoint("DialogVatNuoi/window/khungThucAn/imgThucAn")};
    for (int s : slots) points.push_back(figure(s).node().worldPosition());
    dragThrough(points);
  }
};

}  // namespace farmisle::testing
