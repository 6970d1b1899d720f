// The pen dialog, one for every pen: the pen's name, its animals in their states (the six
// figures of the pen's kind bound to the open pen), the pen's feed to drag with the stock in
// storage, six slot buttons (owned animals, the next one for 20 gold, the rest locked) and the
// missing-feed panel that offers a feed for 3 gold.
//
// Node names: "DialogVatNuoi"/"window"/ "txtTenChuong", "btnExit", "imgThucAn" (its first
// child the stock label), "UnLock0".."5" (the slot buttons; child 0 the price), the figure
// groups "mangVatNuoi0".."5" holding "VatNuoi0".."5", and the panel "dialogThieuTA" with
// "iconTA", "btnDungVangMuaTAn" and "DongDialogThieuTA".
#pragma once

#include <string>
#include <vector>

#include "core/tutorial.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class VatNuoi;

class DialogVatNuoi : public ui::Dialog, public TourDialog {
 public:
  static DialogVatNuoi* build(Game& game);

  std::string tenOB = "a";
  std::vector<Node*> mangButton;
  std::vector<Node*> mangVatNuoi;
  std::string sprLock, sprUnlock;
  Node* imgThucAn = nullptr;
  int idchuong = 0;
  Node* txtTenChuong = nullptr;
  Node* btnDungVangMuaTAn = nullptr;
  Node* iconTA = nullptr;
  Node* btnExit = nullptr;
  Node* dialogThieuTA = nullptr;

  void Open(const std::string& name, int id);
  void showSLVatNuoi();
  void checkSL();
  void Close();
  // The tour's close: no sound, and it closes while the tour runs.
  void DongKhiCOHD();
  void tourClose() override { DongKhiCOHD(); }
  void UnLock();
  // Shows the missing-feed panel for one figure: its gold button feeds that figure only.
  void MoDialogThieuTA(VatNuoi* figure);
  // Hides the panel and forgets the figure.
  void DongDialogThieuTA();
  bool thieuTAOpen() const;
  VatNuoi* thieuTAFigure() const { return thieuTA_; }

  VatNuoi* figure(int kind, int slot) const;

 private:
  void build();
  void buildSlots(Node& window);
  void buildFeed(Node& window);
  void buildMissingFeed(Node& window);
  void closeNow();
  std::string feedIcon() const;
  VatNuoi* thieuTA_ = nullptr;
};

}  // namespace farmisle
