// The tour's step machine: what each of the 45 steps shows. Step s runs when the player has
// done what step s - 1 asked; a step that waits finishes only if the tour still stands at it.
// Targets are named as the scene names them (the HUD's buttons, the dialogs' controls, the
// buildings the tour buys); the hand finds them by name.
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
constexpr const char* kHouse = "nhadan00";
constexpr const char* kCommunity = "nhacongdong00";
constexpr const char* kFactory = "nhathuongmai120";
constexpr const char* kPen = "nhathuongmai20";

// The first row of a dialog's list (the seed bar's first seed, the factory's first product),
// found by its place in the list and named below the dialog.
std::string firstChild(Game& g, const std::string& list, const std::string& dialog) {
  Node* l = g.scene().findPath(list);
  Node* first = l && l->childCount() > 0 ? l->child(0) : nullptr;
  return first ? dialog + "/" + first->name() : list;
}

// The pen dialog's first animal of the open pen's kind (its figure group is the one shown).
std::string firstAnimal(Game& g) {
  Node* w = g.scene().findPath("DialogVatNuoi/window");
  if (w)
    for (auto& c : w->children())
      if (c->name().starts_with("mangVatNuoi") && c->active() && c->childCount() > 0)
        return "DialogVatNuoi/" + c->name() + "/" + c->child(0)->name();
  return "DialogVatNuoi/VatNuoi0";
}

}  // namespace

std::optional<tour::Role> Tutorial::roleOf(int s) {
  if (s >= tour::kTapPlot && s <= tour::kHarvest) return tour::Role::Plot;
  if (s >= tour::kTapFactory && s <= tour::kCollectProduct) return tour::Role::Factory;
  if (s >= tour::kTapPen && s <= tour::kCollectAnimal) return tour::Role::Pen;
  return std::nullopt;
}

const std::string& Tutorial::used(tour::Role role) const {
  static const std::string kBought[] = {kPlot, kFactory, kPen};
  auto it = used_.find(role);
  return it != used_.end() ? it->second : kBought[static_cast<int>(role)];
}

void Tutorial::huongdanENG(int s) {
  if (s < tour::kFirst || s > tour::kLast) return;
  Game& g = game();
  auto clear = [this] {
    removeCoponent();
    removeHand();
  };
  auto mapHand = [this](const std::string& target) {
    obChon = target;
    SinhBanTay(target);
  };
  auto dragHand = [this](const std::string& target) {
    obChon = target;
    SinhBanTayKeo(target);
  };
  auto uiHand = [this](const std::string& target) {
    obChon = target;
    SinhBanTayCanvas(target);
  };
  auto shopButton = [this, s] { handAndDim(s, kShopButton, 0); };

  switch (s) {
    case tour::kOpenShop:
      later(s, 0.1, shopButton);
      break;
    case tour::kSpecialTab:
      removeCoponent();
      handAndDim(s, "DialogShop/ChonShop3", 0.1);
      break;
    case tour::kSpecialRow:
      removeCoponent();
      handAndDim(s, "ShopNhaDacBiet/row0", 0.1);
      break;
    case tour::kDragPlot:
      removeCoponent();
      dragHand(kPlot);
      break;
    case tour::kConfirmPlot:
      removeHand();
      uiHand(kConfirm);
      break;
    case tour::kTapPlot:
      later(s, 1, [this, mapHand] { mapHand(used(tour::Role::Plot)); });
      break;
    case tour::kPlantSeed:
      obChon = firstChild(g, "DialogHatGiong/strip/content", "DialogHatGiong");
      SinhBanTayKeoHG(obChon, "DialogHatGiong", used(tour::Role::Plot) + "/dropArea");
      break;
    case tour::kTapGrowing:
      removeHand();
      later(s, 1, [this, mapHand] { mapHand(used(tour::Role::Plot)); });
      break;
    case tour::kFinishCrop:
      uiHand("TimeCayTrong/LonNhanh");
      break;
    case tour::kHarvest:
      mapHand(used(tour::Role::Plot));
      break;
    case tour::kGuideStorage:
      removeHand();
      noichuyen("Tất cả hàng hóa đã thu thập được lưu trữ trong nhà kho. Hãy cùng xem",
                "All products have been transport to the storage, let's check it out");
      break;
    case tour::kTapWarehouse:
      DelayNV1();
      moveCamTo("WareHouse");
      mapHand("WareHouse");
      break;
    case tour::kGuideCapacity:
      removeHand();
      noichuyen2("Nhà kho của bạn có sức chứa hạn chế. Bạn có thể tăng không gian lưu trữ của mình!",
                 "You storage's capacity is limited. You can expand you storage.");
      break;
    case tour::kUpgradeButton:
      DelayNV2();
      uiHand("DialogKho/OpenDialogNangCapKho");
      break;
    case tour::kUpgradeConfirm:
      uiHand("DialogKho/NangCapKho");
      break;
    case tour::kShopForHouse:
      removeHand();
      tourDialog("DialogKho", false);
      later(s, 1, [this, shopButton] {
        moveCamTo(kPosHD2);
        shopButton();
      });
      break;
    case tour::kHouseTab:
      clear();
      handAndDim(s, "DialogShop/ChonShop0", 0.1);
      break;
    case tour::kHouseRow:
      clear();
      handAndDim(s, "ShopNhaDan/row0", 0.1);
      break;
    case tour::kDragHouse:
      clear();
      dragHand(kHouse);
      break;
    case tour::kConfirmHouse:
      uiHand(kConfirm);
      break;
    case tour::kShopForCommunity:
      removeHand();
      later(s, 0.5, shopButton);
      break;
    case tour::kCommunityTab:
      clear();
      handAndDim(s, "DialogShop/ChonShop1", 0.1);
      break;
    case tour::kCommunityRow:
      clear();
      handAndDim(s, "ShopNhaCongDong/row0", 0.3);
      break;
    case tour::kDragCommunity:
      clear();
      dragHand(kCommunity);
      break;
    case tour::kConfirmCommunity:
      removeHand();
      uiHand(kConfirm);
      break;
    case tour::kShopForFactory:
      removeHand();
      moveCamTo(kPosHD1);
      later(s, 1, shopButton);
      break;
    case tour::kFactoryTab:
    case tour::kPenTab:
      clear();
      handAndDim(s, "DialogShop/ChonShop2", 0.1);
      break;
    case tour::kFactoryRow:
      clear();
      handAndDim(s, "ShopNhaThuongMai/row0", 0.1);
      break;
    case tour::kDragFactory:
      clear();
      dragHand(kFactory);
      break;
    case tour::kConfirmFactory:
      removeHand();
      uiHand(kConfirm);
      break;
    case tour::kShopForPen:
      removeHand();
      later(s, 1, shopButton);
      break;
    case tour::kPenRow:
      clear();
      handAndDim(s, "ShopNhaThuongMai/row1", 0.1);
      break;
    case tour::kDragPen:
      clear();
      dragHand(kPen);
      break;
    case tour::kConfirmPen:
      removeHand();
      uiHand(kConfirm);
      break;
    case tour::kTapFactory:
      removeHand();
      later(s, 1, [this, mapHand] {
        moveCamTo(used(tour::Role::Factory));
        mapHand(used(tour::Role::Factory));
      });
      break;
    case tour::kDragRecipe:
      removeHand();
      later(s, 0.3, [this] {
        obChon = firstChild(game(), "DialogNhaMay/scroll/content", "DialogNhaMay");
        SinhBanTayKeoHG(obChon, "DialogNhaMay", "DialogNhaMay/vungtha");
      });
      break;
    case tour::kProducing:
      removeHand();
      break;
    case tour::kCollectProduct:
      uiHand("DialogNhaMay/slot0");
      break;
    case tour::kTapPen:
      removeHand();
      tourDialog("DialogNhaMay", false);
      later(s, 1, [this, mapHand] {
        moveCamTo(used(tour::Role::Pen));
        mapHand(used(tour::Role::Pen));
      });
      break;
    case tour::kFeedAnimal:
      obChon = "DialogVatNuoi/imgThucAn";
      SinhBanTayKeoHG(obChon, "DialogVatNuoi", firstAnimal(g));
      break;
    case tour::kGrowing:
      removeHand();
      break;
    case tour::kCollectAnimal:
      uiHand(firstAnimal(g) + "/ske");
      break;
    case tour::kGuideDone:
      removeHand();
      tourDialog("DialogVatNuoi", false);
      noichuyen("Bạn đã hoàn thành hướng dẫn,Hãy phát triển nông trại này thật tốt nhé",
                "You have completed the tutorial, Let's build and help the farm to be the best.");
      break;
    case tour::kEnd: {
      DelayNV1();
      clear();
      SaveStore& st = g.store();
      st.deleteKey(keys::huongdan);
      st.setString(keys::tutorial_start, "false");
      if (Manager* m = g.the<Manager>()) m->UnlockCam();
      tourDialog("DaiLyGift", true);
      break;
    }
    default:
      break;
  }
}

}  // namespace farmisle
