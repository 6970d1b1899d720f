// The garage (`NhaGara`, special building 1). Once built it asks for one or two units of a
// factory product unlocked at the player's level; delivering them (or paying 5 gold instead)
// starts a 300-second job on the wall clock, and at its end a tool, chosen when the request
// was posted, waits to be collected, which posts the next request. The bubble over it (the
// building's extra part) shows the step: "yeucau" the request (tap: DialogGara), "timer" the
// job left with "dungVangGiamTime" to finish now, "phanthuong" the reward (tap: collect).
// Usable from level 7.
//
// Saved under its name: `trangthai` ("dagiaoyeucau", "chaytime", "hoanthanh"), `idnl`,
// `slnl`, `idpt`, `time`, `timethuc`.
#pragma once

#include <string>
#include <vector>

#include "core/game_rules.h"
#include "core/saved_countdown.h"
#include "platform/behaviour.h"
#include "trade/garage_rules.h"
#include "world/construction_listener.h"
#include "world/map_tap.h"

namespace farmisle {

class NhaGara : public Behaviour, public ConstructionListener {
 public:
  // ---- fields
  Node* txtTime = nullptr;
  Node* txtCoin = nullptr;
  Node* iconYeuCau = nullptr;     // the request
  Node* panelTime = nullptr;      // the job's timer
  Node* iconHoanThanh = nullptr;  // the reward
  int time = 0;
  int idNlieu = 0;
  int slNieu = 1;
  int idPhanthuong = 0;
  std::vector<int> mangNlieu;
  bool checkPhanThuong = false;

  static constexpr int kCapMo = rules::kGarageLevel;
  static constexpr int kThoiGian = 300;
  static constexpr int kVangGiao = garage_rules::kVangGiao;
  static constexpr char kDaGiao[] = "dagiaoyeucau";
  static constexpr char kChayTime[] = "chaytime";
  static constexpr char kHoanThanh[] = "hoanthanh";

  // Gives the garage building its behaviour and its bubble.
  static NhaGara* install(Node& garage);

  // ---- lifecycle and pointer
  void start() override { luuGame(); }
  void onPointerDown(const PointerEvent& e) override { tap_.press(e); }
  void onPointerUp(const PointerEvent& e) override;

  // ---- operations
  void luuGame();
  // The first request, when construction ends (or ended while the game was closed); a
  // garage that already has a step ignores it.
  void rdYeuCau() override;
  void OpenDialog();
  // Delivering the request's goods (or 5 gold instead) starts the job; false, with the notice
  // shown, when the stock or the gold falls short. The dialog closes when the job started.
  bool btnGiaoHang();
  bool btnDungVangGiaoHang();
  void dungVangGiamTime();
  void tinhTime();
  // Its seconds left and the clock they were read at, under its saved keys.
  SavedCountdown countdown() const;
  void thuPhanThuong();
  std::string step() const;

 private:
  void postRequest();
  void startJob();
  // Starts the job once it is paid; a refusal is shown and nothing starts.
  bool startJobIf(const Verdict& paid);
  void finishJob();
  void showPart(Node* part);
  void writeTimer();
  void loadRequest();
  void showBubble();
  bool built() const;
  Vec2 point() const;
  MapTap tap_;
  TaskHandle tick_;
};

}  // namespace farmisle
