// The tour's steps as data: what each of the 45 steps shows, read by one step machine. Step s
// runs when the player has done what step s - 1 asked; a step that waits finishes only if the
// tour still stands at it. Targets are named as the scene names them (the HUD's buttons, the
// dialogs' controls, the buildings the tour buys); the hand finds them by name.
#include <array>
#include <optional>
#include <string>

#include "core/keys.h"
#include "core/manager.h"
#include "core/tutorial.h"
#include "platform/game.h"

namespace farmisle {

namespace {

constexpr const char* kShopButton = "btnShop";
constexpr const char* kConfirm = "DialogMove/btnYes";
// The buildings the tour buys, as the shop names them.
constexpr const char* kPlot = "nhadacbiet02";
// The house and the community building serve only as drag targets, at steps 19 and 24. The plot,
// the feed mill and the pen are also the fallbacks of `used`.
constexpr const char* kHouse = "nhadan00";
constexpr const char* kCommunity = "nhacongdong00";
constexpr const char* kFactory = "nhathuongmai120";
// Step 33 presses `row1` of the commercial shop and step 34 looks for this name, so the two must
// keep meaning the same building. The feed mill is tied to `row0` in the same way, at steps 28 and
// 29.
constexpr const char* kPen = "nhathuongmai20";

using Hand = TourStep::Hand;
// `kClear` is 1 | 2 = 3, so both the dimmer test and the hand test in `huongdanENG` see their bit.
// Flags can be joined freely: the last row adds 4 and gets 7, which also sends the first guide
// away.
constexpr int kUndim = TourStep::kUndim, kNoHand = TourStep::kNoHand, kClear = kUndim | kNoHand;
constexpr int kGuide1Leaves = TourStep::kGuide1Leaves, kGuide2Leaves = TourStep::kGuide2Leaves;
// -1 passes neither test at the end of `showStep`, whereas 0 dims together with the hand and 0.1 a
// moment later. A 0 in the dim column therefore does not mean no dimmer.
constexpr double kNoDim = TourStep::kNoDim;

// "@" in a target is the map object the step's part is about (the plot, the feed mill or the
// pen the player used); an empty target is named by the feature that owns it.
// clang-format off
constexpr std::array<TourStep, tour::kLast> kSteps = {{
  // step                    before        closes          camera        after  wait  hand              target                               dragTo              dim    guide's speech                                                                             completed by
  {tour::kOpenShop,          0,            nullptr,        nullptr,      false, 0.1,  Hand::Ui,         kShopButton,                         nullptr,            0,     nullptr, nullptr,                                                                          "shop opened"},
  {tour::kSpecialTab,        kUndim,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogShop/ChonShop3",              nullptr,            0.1,   nullptr, nullptr,                                                                          "special tab chosen"},
  {tour::kSpecialRow,        kUndim,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "ShopNhaDacBiet/row0",               nullptr,            0.1,   nullptr, nullptr,                                                                          "plot bought"},
  {tour::kDragPlot,          kUndim,       nullptr,        nullptr,      false, 0,    Hand::Drag,       kPlot,                               nullptr,            kNoDim, nullptr, nullptr,                                                                         "plot on a free spot"},
  {tour::kConfirmPlot,       kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Ui,         kConfirm,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "placement confirmed"},
  {tour::kTapPlot,           0,            nullptr,        nullptr,      false, 1,    Hand::Map,        "@",                                 nullptr,            kNoDim, nullptr, nullptr,                                                                         "plot tapped (seed bar opens)"},
  {tour::kPlantSeed,         0,            nullptr,        nullptr,      false, 0,    Hand::DialogDrag, "",                                  "@/dropArea",       kNoDim, nullptr, nullptr,                                                                         "seed planted"},
  {tour::kTapGrowing,        kNoHand,      nullptr,        nullptr,      false, 1,    Hand::Map,        "@",                                 nullptr,            kNoDim, nullptr, nullptr,                                                                         "growing plot tapped (timer opens), or ripe"},
  {tour::kFinishCrop,        0,            nullptr,        nullptr,      false, 0,    Hand::Ui,         "TimeCayTrong/LonNhanh",             nullptr,            kNoDim, nullptr, nullptr,                                                                         "crop ripe"},
  {tour::kHarvest,           0,            nullptr,        nullptr,      false, 0,    Hand::Map,        "@",                                 nullptr,            kNoDim, nullptr, nullptr,                                                                         "crop cut"},
  {tour::kGuideStorage,      kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Guide1,     nullptr,                             nullptr,            kNoDim, "Tất cả hàng hóa đã thu thập được lưu trữ trong nhà kho. Hãy cùng xem",
                                                                                                                                                                              "All products have been transport to the storage, let's check it out",            "guide tapped"},
  {tour::kTapWarehouse,      kGuide1Leaves, nullptr,       "WareHouse",  false, 0,    Hand::Map,        "WareHouse",                         nullptr,            kNoDim, nullptr, nullptr,                                                                         "warehouse tapped"},
  {tour::kGuideCapacity,     kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Guide2,     nullptr,                             nullptr,            kNoDim, "Nhà kho của bạn có sức chứa hạn chế. Bạn có thể tăng không gian lưu trữ của mình!",
                                                                                                                                                                              "You storage's capacity is limited. You can expand you storage.",                 "second guide tapped"},
  {tour::kUpgradeButton,     kGuide2Leaves, nullptr,       nullptr,      false, 0,    Hand::Ui,         "DialogKho/OpenDialogNangCapKho",    nullptr,            kNoDim, nullptr, nullptr,                                                                         "upgrade panel opened"},
  {tour::kUpgradeConfirm,    0,            nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogKho/NangCapKho",              nullptr,            kNoDim, nullptr, nullptr,                                                                         "warehouse upgraded"},
  {tour::kShopForHouse,      kNoHand,      "DialogKho",    Tutorial::kPosHD2, true, 1, Hand::Ui,        kShopButton,                         nullptr,            0,     nullptr, nullptr,                                                                          "shop opened"},
  {tour::kHouseTab,          kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogShop/ChonShop0",              nullptr,            0.1,   nullptr, nullptr,                                                                          "houses tab chosen"},
  {tour::kHouseRow,          kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "ShopNhaDan/row0",                   nullptr,            0.1,   nullptr, nullptr,                                                                          "house bought"},
  {tour::kDragHouse,         kClear,       nullptr,        nullptr,      false, 0,    Hand::Drag,       kHouse,                              nullptr,            kNoDim, nullptr, nullptr,                                                                         "house on a free spot"},
  {tour::kConfirmHouse,      0,            nullptr,        nullptr,      false, 0,    Hand::Ui,         kConfirm,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "placement confirmed"},
  {tour::kShopForCommunity,  kNoHand,      nullptr,        nullptr,      false, 0.5,  Hand::Ui,         kShopButton,                         nullptr,            0,     nullptr, nullptr,                                                                          "shop opened"},
  {tour::kCommunityTab,      kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogShop/ChonShop1",              nullptr,            0.1,   nullptr, nullptr,                                                                          "community tab chosen"},
  {tour::kCommunityRow,      kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "ShopNhaCongDong/row0",              nullptr,            0.3,   nullptr, nullptr,                                                                          "community house bought"},
  {tour::kDragCommunity,     kClear,       nullptr,        nullptr,      false, 0,    Hand::Drag,       kCommunity,                          nullptr,            kNoDim, nullptr, nullptr,                                                                         "it stands on a free spot"},
  {tour::kConfirmCommunity,  kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Ui,         kConfirm,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "placement confirmed"},
  {tour::kShopForFactory,    kNoHand,      nullptr,        Tutorial::kPosHD1, false, 1, Hand::Ui,       kShopButton,                         nullptr,            0,     nullptr, nullptr,                                                                          "shop opened"},
  {tour::kFactoryTab,        kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogShop/ChonShop2",              nullptr,            0.1,   nullptr, nullptr,                                                                          "commercial tab chosen"},
  {tour::kFactoryRow,        kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "ShopNhaThuongMai/row0",             nullptr,            0.1,   nullptr, nullptr,                                                                          "feed mill bought"},
  {tour::kDragFactory,       kClear,       nullptr,        nullptr,      false, 0,    Hand::Drag,       kFactory,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "it stands on a free spot"},
  {tour::kConfirmFactory,    kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Ui,         kConfirm,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "placement confirmed"},
  {tour::kShopForPen,        kNoHand,      nullptr,        nullptr,      false, 1,    Hand::Ui,         kShopButton,                         nullptr,            0,     nullptr, nullptr,                                                                          "shop opened"},
  {tour::kPenTab,            kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogShop/ChonShop2",              nullptr,            0.1,   nullptr, nullptr,                                                                          "commercial tab chosen"},
  {tour::kPenRow,            kClear,       nullptr,        nullptr,      false, 0,    Hand::Ui,         "ShopNhaThuongMai/row1",             nullptr,            0.1,   nullptr, nullptr,                                                                          "chicken coop bought"},
  {tour::kDragPen,           kClear,       nullptr,        nullptr,      false, 0,    Hand::Drag,       kPen,                                nullptr,            kNoDim, nullptr, nullptr,                                                                         "it stands on a free spot"},
  {tour::kConfirmPen,        kNoHand,      nullptr,        nullptr,      false, 0,    Hand::Ui,         kConfirm,                            nullptr,            kNoDim, nullptr, nullptr,                                                                         "placement confirmed"},
  {tour::kTapFactory,        kNoHand,      nullptr,        "@",          true,  1,    Hand::Map,        "@",                                 nullptr,            kNoDim, nullptr, nullptr,                                                                         "feed mill tapped (its dialog opens)"},
  {tour::kDragRecipe,        kNoHand,      nullptr,        nullptr,      false, 0.3,  Hand::DialogDrag, "",                                  "DialogNhaMay/vungtha", kNoDim, nullptr, nullptr,                                                                     "production started"},
  {tour::kProducing,         kNoHand,      nullptr,        nullptr,      false, 0,    Hand::None,       nullptr,                             nullptr,            kNoDim, nullptr, nullptr,                                                                         "product made"},
  {tour::kCollectProduct,    0,            nullptr,        nullptr,      false, 0,    Hand::Ui,         "DialogNhaMay/slot0",                nullptr,            kNoDim, nullptr, nullptr,                                                                         "product collected"},
  {tour::kTapPen,            kNoHand,      "DialogNhaMay", "@",          true,  1,    Hand::Map,        "@",                                 nullptr,            kNoDim, nullptr, nullptr,                                                                         "pen tapped (its dialog opens)"},
  {tour::kFeedAnimal,        0,            nullptr,        nullptr,      false, 0,    Hand::DialogDrag, "DialogVatNuoi/imgThucAn",           "",                 kNoDim, nullptr, nullptr,                                                                         "animal fed"},
  {tour::kGrowing,           kNoHand,      nullptr,        nullptr,      false, 0,    Hand::None,       nullptr,                             nullptr,            kNoDim, nullptr, nullptr,                                                                         "animal grown"},
  {tour::kCollectAnimal,     0,            nullptr,        nullptr,      false, 0,    Hand::Ui,         "",                                  nullptr,            kNoDim, nullptr, nullptr,                                                                         "its product collected"},
  {tour::kGuideDone,         kNoHand,      "DialogVatNuoi", nullptr,     false, 0,    Hand::Guide1,     nullptr,                             nullptr,            kNoDim, "Bạn đã hoàn thành hướng dẫn,Hãy phát triển nông trại này thật tốt nhé",
                                                                                                                                                                              "You have completed the tutorial, Let's build and help the farm to be the best.", "guide tapped"},
  {tour::kEnd,               kGuide1Leaves | kClear, nullptr, nullptr, false, 0,    Hand::End,        nullptr,                             nullptr,            kNoDim, nullptr, nullptr,                                                                         "(the end: the daily gift opens)"},
}};
// clang-format on

}  // namespace

// Rows are found by position alone: step 1 is row 0, step 45 is row 44. The `step` field is not
// compared, so a row out of order would be served for the wrong step. Numbers such as 0 or 46 give
// a null pointer before an index is formed.
const TourStep* Tutorial::stepOf(int s) {
  if (s < tour::kFirst || s > tour::kLast) return nullptr;
  return &kSteps[static_cast<size_t>(s - tour::kFirst)];
}

// Steps outside these three spans have no role. Those that drag a newly bought building name it
// directly in the table; a span begins with the step that first taps the object on the map.
std::optional<tour::Role> Tutorial::roleOf(int s) {
  // Covers steps 6 to 10, from the first tap to the harvest. A plot reported through `uses` at
  // step 6 is thus still the hand's target at 8 and 10, and is what a `whenDone` test for step 9
  // receives.
  if (s >= tour::kTapPlot && s <= tour::kHarvest) return tour::Role::Plot;
  if (s >= tour::kTapFactory && s <= tour::kCollectProduct) return tour::Role::Factory;
  if (s >= tour::kTapPen && s <= tour::kCollectAnimal) return tour::Role::Pen;
  return std::nullopt;
}

const std::string& Tutorial::used(tour::Role role) const {
  // The fallbacks are indexed by the enum's value, Plot 0, Factory 1, Pen 2, so a role added or
  // reordered needs the same change here. The array is static because the function returns a
  // reference, which must outlive the call.
  static const std::string kBought[] = {kPlot, kFactory, kPen};
  auto it = used_.find(role);
  return it != used_.end() ? it->second : kBought[static_cast<int>(role)];
}

// "@" stands for the step's map object; an empty path asks the feature that names it.
std::string Tutorial::resolve(int s, const char* path, bool dragEnd) const {
  // Null and empty differ: null means the row has no such place, empty means a feature supplies it
  // through `names`. Both can still end as an empty string, the second when nothing was registered
  // for the step.
  if (!path) return {};
  std::string p = path;
  if (p.empty()) {
    auto it = named_.find(s);
    if (it == named_.end()) return {};
    // Step 41 has its target in the table and only its drag end from the feature, step 37 the
    // reverse, so `dragEnd` says which of the two functions to ask.
    const auto& fn = dragEnd ? it->second.dragTo : it->second.target;
    // `names` may leave out `dragTo`, and calling an empty std::function throws, so an unset one
    // yields an empty path.
    return fn ? fn() : std::string();
  }
  if (p[0] == '@') {
    std::optional<tour::Role> role = roleOf(s);
    // Whatever follows the `@` is kept: while no other plot was used, `@/dropArea` at step 7
    // becomes `nhadacbiet02/dropArea`. A row that used `@` outside the role spans would resolve to
    // nothing.
    return role ? used(*role) + p.substr(1) : std::string();
  }
  return p;
}

std::string Tutorial::targetOf(int s) const {
  const TourStep* st = stepOf(s);
  return st ? resolve(s, st->target, false) : std::string();
}

// Step 16 shows the order. Its flag removes the hand, `DialogKho` is closed, and the camera stays
// put because `cameraAfterWait` is set. One second later, if the tour still stands at 16,
// `showStep` moves the camera to `PosHD2`, puts the hand on the shop button and, with a dim of 0,
// raises the dimmer at once.
void Tutorial::huongdanENG(int s) {
  const TourStep* st = stepOf(s);
  if (!st) return;
  if (st->before & TourStep::kGuide1Leaves) DelayNV1();
  if (st->before & TourStep::kGuide2Leaves) DelayNV2();
  // Has to come before `showStep` puts a new path in `obChon`, because the lift is taken off the
  // node that `obChon` still names. At step 2 that is the shop button from step 1; done later, the
  // button would keep its lifted order.
  if (st->before & TourStep::kUndim) removeCoponent();
  // Spawning a new hand removes the old one anyway, so the flag matters where none follows at
  // once: step 38 shows no hand, step 11 shows a guide, and step 21 waits 0.5 seconds first.
  if (st->before & TourStep::kNoHand) removeHand();
  if (st->closes) tourDialog(st->closes, false);
  if (st->camera && !st->cameraAfterWait) moveCamTo(resolve(s, st->camera, false));
  // With a wait, `later` drops the call if the tour has moved on meanwhile. Without one,
  // `showStep` runs inside this call, while `huongdan` still holds what it held when the step was
  // started.
  if (st->wait > 0)
    later(s, st->wait, [this, s] { showStep(s); });
  else
    showStep(s);
}

// What follows a step's wait: the camera, the hand and the dimmer, or the guide.
void Tutorial::showStep(int s) {
  // Dereferenced without a test because both ways here pass through `huongdanENG`, which has
  // already turned away numbers without a row. A new caller must check first.
  const TourStep& st = *stepOf(s);
  Game& g = game();
  if (st.camera && st.cameraAfterWait) moveCamTo(resolve(s, st.camera, false));
  // Looked up after the wait rather than when the step began, so an object reported through `uses`
  // during that time is the one pointed at. Rows with a null target, the guides among them, get an
  // empty string.
  const std::string target = resolve(s, st.target, false);
  switch (st.hand) {
    case Hand::None:
      break;
    case Hand::Ui:
      // Set before the dimming at the end of this method, which lifts whatever `obChon` names.
      // With the order turned round, step 16 would lift the previous target and leave the shop
      // button under the dimmer.
      obChon = target;
      SinhBanTayCanvas(target);
      break;
    case Hand::Map:
      obChon = target;
      // The rows of this kind all use `kNoDim`: `HienTrenNenden` lifts overlay nodes only, so a
      // map object would stay beneath the dimmer.
      SinhBanTay(target);
      break;
    case Hand::Drag:
      obChon = target;
      SinhBanTayKeo(target);
      break;
    case Hand::DialogDrag: {
      obChon = target;
      // The part before the slash selects the hand's animation: `DialogVatNuoi/imgThucAn` at step
      // 41 gives `DialogVatNuoi` and so "normal". Without a slash, `find` returns npos and the
      // whole target is used.
      const std::string dialog = target.substr(0, target.find('/'));
      SinhBanTayKeoHG(target, dialog, resolve(s, st.dragTo, true));
      break;
    }
    case Hand::Guide1:
      // The guide rows must keep a wait of 0. `noichuyen` stores `huongdan` as it reads now, and a
      // tap passes that number to `complete`, which needs it to equal the step on screen. After a
      // wait `huongdan` reads s + 1, so a delayed guide at step 11 would store 12 and its tap
      // would not advance the tour.
      noichuyen(st.vn, st.en);
      break;
    case Hand::Guide2:
      noichuyen2(st.vn, st.en);
      break;
    case Hand::End: {
      SaveStore& store = g.store();
      // Without this key `running` is false and the stored step reads as 0, so delayed callbacks
      // no longer match and the next `update` turns itself off.
      store.deleteKey(keys::huongdan);
      store.setString(keys::tutorial_start, "false");
      g.need<Manager>().UnlockCam();
      // Opened after the saves above, so they are made even if no node of this name implements
      // TourDialog; `tourDialog` then just returns.
      tourDialog("DaiLyGift", true);
      break;
    }
  }
  // Step 23 dims 0.3 seconds after its hand, and `later` skips that if the player has already
  // bought the row. Otherwise the dimmer could come up during step 24, where the building has to
  // be dragged on the map.
  if (st.dim == 0)
    HienTrenNenden();
  else if (st.dim > 0)
    later(s, st.dim, [this] { HienTrenNenden(); });
}

}  // namespace farmisle
