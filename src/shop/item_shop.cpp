/*
 * Builds a shop row and turns a click on it into a building waiting to be placed. build() lays out
 * the nodes, most of them with empty texts, capnhat() fills them from the catalogue record, and
 * checkCapDo() swaps the locked and unlocked faces, so it can run again whenever the level may
 * have changed. Click() spawns a copy of the building, starts its move with the row's position in
 * stt, and closes the shop.
 */
#include "shop/item_shop.h"

#include <string>

#include "core/content/local_name.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "shop/dialog_shop.h"
#include "shop/shop_panel.h"
#include "shop/shop_tour.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/widgets.h"
#include "world/building_record.h"
#include "world/building_rules.h"
#include "world/grid_object.h"
#include "world/placement_search.h"

namespace farmisle {

namespace {

// A picture and a figure side by side on one line of the row.
Node* line(Node& parent, const char* name, const char* picture, float y) {
  ui::image(parent, std::string(name) + "Icon", picture, {-52, y}, {34, 34});
  ui::LabelStyle ls = ui::bodyText();
  ls.bold = true;
  ls.align = TextAlign::Left;
  return ui::label(parent, name, "", {24, y}, {116, 34}, ls);
}

bool hasPopulation(BuildingCategory c) { return c == BuildingCategory::NhaDan || c == BuildingCategory::NhaCongDong; }

}  // namespace

// The panel must already have its list and category: the row is added to that list, and the
// category decides whether the population line exists. Where it doesn't, txtdanso stays null and
// has to be tested before use.
ItemShop* ItemShop::build(ShopPanel& panel, int32_t stt, int32_t id, int32_t capmo) {
  Node* row = panel.list->addRow("row" + std::to_string(stt));
  Sprite& s = row->spriteRef();
  s.picture = "shape:panel";
  s.tint = ui::style::creamDeep;
  s.corner = 18;
  auto* it = row->add<ItemShop>();
  it->panel = &panel;
  it->scroll = panel.list;
  it->id = id;
  it->capmo = capmo;
  it->stt = stt;
  ui::setAction(*row, [it] { it->Click(); });

  ui::LabelStyle name = ui::bodyText();
  name.bold = true;
  name.size = 22;
  name.wrap = true;
  it->txtName = ui::label(*row, "txtName", "", {0, -152}, {190, 56}, name);
  it->icon = ui::image(*row, "icon", "", {0, -48}, {130, 130});
  // The "new" badge: a red tag with the word in the player's language.
  it->iconnew = ui::image(*row, "iconnew", "shape:bar", {62, -108}, {76, 32});
  it->iconnew->sprite->tint = ui::style::badge;
  ui::LabelStyle badge = ui::counterText();
  badge.size = 18;
  ui::label(*it->iconnew, "txtNew", "New", {0, 0}, {68, 28}, badge);

  // unLock and Lock share the lower part of the tile, so checkCapDo() keeps exactly one of them
  // active.
  it->unLock = row->addChild("unLock");
  it->txtmoney = line(*it->unLock, "txtmoney", "emoji:1F4B5", 50);
  it->txtExp = line(*it->unLock, "txtExp", "emoji:2B50", 94);
  if (hasPopulation(panel.category)) it->txtdanso = line(*it->unLock, "txtdanso", "emoji:1F465", 138);

  it->Lock = row->addChild("Lock");
  ui::image(*it->Lock, "iconLock", "emoji:1F512", {0, 62}, {52, 52});
  ui::LabelStyle unlock = ui::smallText();
  unlock.wrap = true;
  unlock.bold = true;
  it->txtUnlockLevel = ui::label(*it->Lock, "txtUnlockLevel", "", {0, 126}, {186, 56}, unlock);
  return it;
}

bool ItemShop::unlocked() const { return game().store().getInt(keys::level) >= capmo; }

// The save remembers a row by its position stt, not by its catalogue id, so reordering a
// category's row list would change which rows count as bought. A category that yields no key
// counts as not bought.
bool ItemShop::bought() const {
  auto key = keys::shopRow(panel->category, stt);
  return key && game().store().hasKey(*key);
}

// Without a catalogue record the texts stay empty and the lock state is not set either, since
// checkCapDo() is reached through the last line.
void ItemShop::capnhat() {
  auto rec = buildingRecord(*game().the<const Content>(), panel->category, id);
  if (!rec) return;
  ui::setText(*txtName, localName(game(), *rec));
  ui::setText(*txtUnlockLevel, game().tr("Unlock level") + " " + std::to_string(capmo));
  ui::setText(*txtExp, "+" + std::to_string(rec->exp));
  ui::setText(*txtmoney, std::to_string(rec->giamua));
  if (txtdanso) ui::setText(*txtdanso, "+" + std::to_string(rec->sodan));
  checkCapDo();
}

void ItemShop::checkCapDo() {
  auto rec = buildingRecord(*game().the<const Content>(), panel->category, id);
  bool open = unlocked();
  Lock->setActive(!open);
  unLock->setActive(open);
  if (open)
    iconnew->setActive(true);
  else
    iconnew->setActive(false);
  // With no record the faces above still switch, and the picture is left as it was.
  if (rec) ui::setPicture(*icon, open ? rec->iconshop : rec->iconshoplock);
}

void ItemShop::Click() {
  Game& g = game();
  SaveStore& s = g.store();
  if (!unlocked()) return;
  auto rec = buildingRecord(*g.the<const Content>(), panel->category, id);
  if (!rec) return;
  if (auto refused = building_rules::canChoose(s, panel->category, *rec)) return showRefusal(g, *refused);
  const BuildingCategory cat = panel->category;
  std::string name = keys::buildingName(cat, id, s.getInt(keys::slnha(cat, id)));
  Manager& m = g.need<Manager>();
  Node* copy = m.spawnBuilding(cat, id, name, g.camera().position);
  copy->depth = -5;
  copy->localScale = {1, 1};
  if (auto* go = copy->get<GridObject>()) {
    // It starts where it can stand: at the middle of the screen when its footprint fits there,
    // else on the nearest free spot that it fits, never on top of another building.
    const Cell mid = m.cellAt(g.camera().position);
    // When no spot is found the copy stays at the camera position where it was spawned, and the
    // move begins all the same.
    if (auto spot = nearestFreeSpot(m, mid, go->grid.sizeX, go->grid.sizeZ))
      copy->setWorldPosition(m.cellCornerWorld(spot->nx, spot->nz));
    go->BeginMove();
    go->stt = stt;
  }
  DialogShop& shop = g.need<DialogShop>();
  shop.DongShop(panel->index);
  shop.Close();
  m.UnlockCam();
  // Commercial buildings have two row steps in kSteps, the factory's and the pen's; completeRow()
  // stops at the first one the tutorial accepts.
  shop_tour::completeRow(Tutorial::of(g), cat);
}

}  // namespace farmisle
