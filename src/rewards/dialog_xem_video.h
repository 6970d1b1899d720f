// The video rewards: watching a rewarded video earns 50 money, 10 gold or one piece of a
// tool. The video goes through the shared contract of the advertising service (AdsService,
// platform/ads/ads_service.h): the answer is true once the video was watched, false at once
// when none is ready, and nothing while videos are off. Once earned, a result panel shows
// the reward; confirming it flies the reward in (money and gold are paid on landing, the tool
// is stored at once, or waits on the panel while the warehouse is full).
#pragma once

#include <string>

#include "core/game_rules.h"
#include "ui/widgets/dialog.h"

namespace farmisle {

class DialogXemVideo : public ui::Dialog {
 public:
  // Reward ids of the offers: 11 money, 12 gold, any other value that tool's catalogue id.
  static constexpr int kTien = 11;
  static constexpr int kVang = 12;
  static constexpr int kAmountTien = 50;
  static constexpr int kAmountVang = 10;
  static constexpr int kOfferTool = rules::tool::kBoCao;  // the rake, which clears new land

  // Builds the dialog (node "DialogXemVideo", hidden) and registers it as the game's one.
  static DialogXemVideo* build(Game& game);

  Node* icon = nullptr;   // the result panel's picture
  Node* txtSL = nullptr;  // the result panel's amount
  Node* hien = nullptr;   // the result panel
  std::string money = "emoji:1F4B5";
  std::string coin = "emoji:1FA99";
  int idVP = 0;

  // Refused during the tour and while a building is being placed.
  void Open();
  void Close();
  // An offer: asks for a video for reward `id`.
  void btnXem(int id);
  // The video's answer: once earned, the result panel shows the reward.
  void isAdComplete(bool earned);
  // The result panel's confirmation.
  void btnOK();

 private:
  void buildOffers();
  void buildResult();
  std::string pictureOf(int id) const;
  std::string nameOf(int id) const;
  int amountOf(int id) const;
};

}  // namespace farmisle
