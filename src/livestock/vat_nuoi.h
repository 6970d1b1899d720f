// One animal figure of the pen dialog. The six figures of a kind serve every pen of that kind:
// the dialog binds them to the open pen (`tenOB`). A figure shows its animal in its state
// (hungry, eating, product ready) with a bubble: the timer with its gold button, the feed it
// asks for, or the product to collect. Feed dropped on it starts eating; a tap collects.
//
// Children: "ske" the animal (its tap collects), then the bubbles: 0 "bubbleTime" (txtTime and
// the gold button "dungVang" with txtCoin), 1 "bubbleDoi", 2 "bubbleThuHoach". The figure's
// own node is the feed's trigger area (layer kFeedLayer).
#pragma once

#include <string>

#include "livestock/i_vat_nuoi.h"
#include "platform/behaviour.h"

namespace farmisle {

class VatNuoi : public Behaviour, public IVatNuoi {
 public:
  static constexpr int kFeedLayer = 6;

  Node* txtTime = nullptr;
  Node* txtCoin = nullptr;
  int idVatNuoi = 0;
  int idChuong = 0;
  std::string tenOB = "a";
  Node* ske = nullptr;
  int idThucan = 0;
  Node* bubbleTime = nullptr;
  Node* bubbleDoi = nullptr;
  Node* bubbleThuHoach = nullptr;

  void ThucAn(int id) override;
  // Feeds from storage (the unit has been taken) and starts the pen's timer.
  void ChoAn();
  // Feeds for gold from the missing-feed panel; only a hungry animal of the bound pen.
  void ChoAn2();
  void dungVang();
  // The tap: collects this animal's product into the warehouse.
  void thuHoach();
  void setTime(int timeLon);
  void ChuyenTrangThaiThuHoach();
  void showThongTin();
  // Shows the animal and its bubble for the saved state.
  void hienTrangThai();
  std::string trangThai() const;
  bool bound() const { return tenOB != "a"; }
  // The animation playing: "doi", "an" or "thuhoach".
  const std::string& animation() const { return anim_; }

  void update(double dt) override;

 private:
  void startEating();
  void play(const std::string& anim);
  std::string anim_ = "doi";
  double t_ = 0;
};

}  // namespace farmisle
