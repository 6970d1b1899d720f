// The daily gift: a week of seven gifts, Monday to Sunday, drawn anew on the first start of
// each Monday (and on the very first start). Only today's gift can be claimed, once; it is
// money, gold, or one or two pieces of a tool or material. The dialog opens by itself when
// the play scene starts and today's gift is unclaimed, except during the tour, whose last
// step opens it with `Open()`:
//
//   game.need<DaiLyGift>().Open();
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/tutorial.h"
#include "rewards/gift_rules.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class DaiLyGift : public ui::Dialog, public TourDialog {
 public:
  // Builds the dialog (node "DaiLyGift", hidden) and registers it as the game's DaiLyGift.
  static DaiLyGift* build(Game& game);

  // ---- the seven day cells, Monday (0) to Sunday (6)
  struct Ngay {
    Node* cell = nullptr;     // the claim button `nhanQua` + English weekday name
    Node* icon = nullptr;     // the gift's picture; it bobs on today's cell
    Node* amount = nullptr;   // "x" + amount
    Node* claimed = nullptr;  // the claimed mark
    Node* header = nullptr;   // the day's ribbon, its label is child 0
    Node* receive = nullptr;  // the "Receive gift" hint on today's unclaimed cell
  };
  std::array<Ngay, 7> mangNgay;
  std::string Tien = "emoji:1F4B5";
  std::string Coin = "emoji:1FA99";
  // Item ids the current table gives (emptied at each draw).
  std::vector<int> mangID;
  Node* content = nullptr;  // the row of cells
  int ngay = 0;             // today's cell

  // ---- operations
  void Open();
  void tourOpen() override { Open(); }
  void Close();
  // The claim button of a cell; `ngay2` is its English weekday name.
  void nhanQua(const std::string& ngay2);

  // What runs when the play scene starts: the first table, today's cell, opening by itself
  // while today's gift is unclaimed (not during the tour), the Monday draw, the cells.
  void onSceneStart();
  void ResetQuaTang();
  void checkNgay();
  void setInfoDay();

  // Whether today's gift was claimed: by the saved claim date, or, in a save from before the
  // date was kept, by the weekday name of the last claim.
  bool claimedToday() const;
  // The gift of cell d as saved.
  QuaTang gift(int d) const;

  void update(double dt) override;

 private:
  void buildCells();
  void markClaimed();
  void showCells();
  double bob_ = 0;
};

}  // namespace farmisle
