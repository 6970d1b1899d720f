/*
 * Builds one production slot and switches it between its lock view and its body. The slot keeps no
 * queue of its own: it draws what it is told to, and its `id` doubles as the queue position it
 * stands for. Two flags steer a tap: duocsanxuat chooses between buying and collecting, and
 * duocThuHoach tells whether there is something to collect. Buying goes through
 * factory_rules::buySlot, collecting through thuHoach of the factory the dialog shows.
 */
#include "factories/item_san_xuat.h"

#include "core/keys.h"
#include "core/manager.h"
#include "core/saved_countdown.h"
#include "factories/dialog_nha_may.h"
#include "factories/factory_rules.h"
#include "factories/nha_may.h"
#include "platform/game.h"
#include "ui/notices/thong_bao_controller.h"
#include "ui/widgets/widgets.h"

namespace farmisle {

namespace {
constexpr Vec2 kSlot{176, 196};
}

ItemSanXuat* ItemSanXuat::build(Node& parent, DialogNhaMay& dialog, int id, Vec2 pos) {
  Node* n = parent.addChild("slot" + std::to_string(id));
  n->localPosition = pos;
  n->size = kSlot;
  ui::well(*n, 18);
  auto* slot = n->add<ItemSanXuat>();
  slot->id = id;
  // `id` indexes the price table directly, so it must stay within 0..4.
  slot->vang = factory_rules::kSlotPrice[id];
  slot->dialog_ = &dialog;
  n->button.emplace();
  n->button->action = [slot] { slot->onTap(); };

  Node* than = n->addChild("than");
  slot->than = than;
  slot->icon = ui::image(*than, "icon", "", {0, -8}, {120, 120});
  // The picture is hidden by a zero scale, not by its active flag; showPicture brings it back by
  // setting the scale.
  slot->icon->localScale = {0, 0};
  ui::LabelStyle ts = ui::counterText();
  ts.size = 22;
  slot->txtTime = ui::label(*than, "txtTime", "", {0, -74}, {160, 32}, ts);
  slot->btnGia = ui::button(
      *than, "dungVang", {0, 66}, {130, 48}, "", [&dialog] { dialog.dungVang(); }, ui::ButtonStyle::Gold);
  if (Node* cap = ui::captionOf(*slot->btnGia)) {
    cap->localPosition = {-16, 0};
    cap->size = {70, 44};
  }
  ui::image(*slot->btnGia, "imgCoin", "emoji:1FA99", {34, 0}, {34, 34});
  slot->xong = ui::doneMark(*than, "xong", {58, -70}, 46);

  Node* khoa = n->addChild("khoa");
  slot->khoa = khoa;
  ui::image(*khoa, "imgKhoa", "emoji:1F512", {0, -26}, {80, 80});
  ui::LabelStyle vs = ui::bodyText();
  vs.bold = true;
  Node* gia = ui::label(*khoa, "txtVang", "", {-14, 52}, {70, 36}, vs);
  ui::setText(*gia, std::to_string(slot->vang));
  ui::image(*khoa, "imgCoin", "emoji:1FA99", {34, 52}, {34, 34});
  // Comes last because reset uses the child pointers set above.
  slot->reset();
  return slot;
}

void ItemSanXuat::reset() {
  node().setActive(false);
  txtTime->setActive(false);
  btnGia->setActive(false);
  xong->setActive(false);
  icon->localScale = {0, 0};
  than->setActive(false);
  khoa->setActive(true);
  duocsanxuat = false;
  duocThuHoach = false;
}

void ItemSanXuat::DuocSanXuat() {
  node().setActive(true);
  duocsanxuat = true;
  than->setActive(true);
  khoa->setActive(false);
  node().sprite->tint = ui::style::creamDeep;
}

// Unlike reset, this leaves the slot visible, so that it can be tapped and bought.
void ItemSanXuat::Lock() {
  node().setActive(true);
  duocsanxuat = false;
  duocThuHoach = false;
  than->setActive(false);
  khoa->setActive(true);
  node().sprite->tint = ui::style::barBack;
}

void ItemSanXuat::showPicture(const std::string& picture, float scale) {
  ui::setPicture(*icon, picture);
  icon->localScale = {scale, scale};
}

void ItemSanXuat::showRunning(int time) {
  txtTime->setActive(true);
  ui::setText(*txtTime, SavedCountdown::text(time));
  btnGia->setActive(true);
  // Price and time come from the same `time`, so the caption matches the seconds shown.
  if (Node* cap = ui::captionOf(*btnGia)) ui::setText(*cap, std::to_string(SavedCountdown::goldPrice(time)));
}

// Passing false clears the tick and the collect flag but does not bring back the time or the
// price; showRunning does that.
void ItemSanXuat::showDone(bool done) {
  xong->setActive(done);
  duocThuHoach = done;
  if (done) {
    txtTime->setActive(false);
    btnGia->setActive(false);
  }
}

// A locked slot is bought when the gold reaches; an unlocked one is collected when done.
void ItemSanXuat::onTap() {
  Game& g = game();
  if (!duocsanxuat) {
    // A refusal returns before the view changes, so the slot stays locked.
    if (auto refused = factory_rules::buySlot(g, dialog_->tenNm, id)) return showRefusal(g, *refused);
    DuocSanXuat();
    // The slot after the one bought is now the one for sale: buying slot 2 shows slot 3 as locked,
    // and slot 4 has no successor.
    if (id + 1 < factory_rules::kMaxSlots) dialog_->listVP[static_cast<size_t>(id + 1)]->Lock();
    dialog_->setIconDangSx();
    return;
  }
  if (!duocThuHoach) return;
  g.need<Manager>().hieuungThuHoachCanvas(g.camera().screenToWorld(node().worldPosition()));
  thuHoach();
}

void ItemSanXuat::thuHoach() {
  SaveStore& s = game().store();
  // One more unit has to fit: at 50 of 50 the sum is 51, so the notice appears and the product
  // stays in the queue.
  if (s.getInt(keys::slkho) + 1 > s.getInt(keys::slkhomax)) {
    game().need<ThongBaoController>().hienCanvas(LoaiKey::khoday, 0);
    return;
  }
  // Collected in the dialog, the product flies from its slot rather than from the map behind.
  if (NhaMay* f = dialog_->factory()) f->thuHoach(id, game().camera().screenToWorld(node().worldPosition()));
}

}  // namespace farmisle
