#include "world/building_template.h"

#include <cmath>

#include "core/manager.h"
#include "platform/game.h"
#include "platform/mesh.h"
#include "ui/effects/hieu_ung_click_nha.h"
#include "world/building_installers.h"
#include "world/grid_object.h"
#include "world/lift_animation.h"
#include "world/site_panel.h"

namespace farmisle {

namespace {

constexpr char kSitePicture[] = "emoji:1F3D7";
constexpr char kLockPicture[] = "emoji:1F512";

bool isFloor(const BuildingLayout& l) { return !l.pictures.empty() && liesFlat(l.pictures.front()); }

// Where the first picture stands relative to the footprint's middle, and its size: ground
// (plots, pens) lies exactly on the footprint's rhombus, whose box is width x width*W_H_RATE;
// a standing building rises above the middle at full width.
void placeMainPicture(Node& pic, const BuildingLayout& l, float width, float whRate) {
  if (isFloor(l)) {
    pic.localPosition = {0, 0};
    pic.size = {width, width * whRate};
  } else {
    pic.localPosition = {0, width * 0.3f};
    pic.size = {width, width};
  }
  pic.spriteRef().picture = l.pictures.empty() ? "shape:crate" : l.pictures.front();
}

// The building's pictures under `group` (which stands at the footprint's middle): the main
// picture, signs smaller on top of it, pens' animals standing on the pen.
void addPictures(Node& group, const BuildingLayout& l, float width, float whRate) {
  Node* pic = group.addChild("pic");
  placeMainPicture(*pic, l, width, whRate);
  for (size_t i = 1; i < l.pictures.size(); ++i) {
    Node* extra = group.addChild("pic" + std::to_string(i));
    extra->localPosition = {width * (0.25f * static_cast<float>(i) - 0.4f), width * 0.75f};
    extra->size = {width * 0.35f, width * 0.35f};
    extra->spriteRef().picture = l.pictures[i];
  }
  // Three animals stand about the pen (relative to its middle), their feet inside the rhombus.
  const Vec2 spots[] = {{-0.2f, 0.04f}, {0.2f, 0.08f}, {0.0f, -0.04f}};
  for (size_t k = 0; k < l.animals.size() && k < 3; ++k) {
    Node* a = pic->addChild("vatnuoi" + std::to_string(k));
    a->localPosition = spots[k] * width;
    a->size = {width * 0.3f, width * 0.3f};
    a->spriteRef().picture = l.animals[k];
  }
}

void addLiftIndicator(Node& lift, const Manager& m, const BuildingLayout& l, float width, Vec2 mid) {
  Node* huong = lift.addChild("huong");
  placeMainPicture(*huong, l, width, m.W_H_RATE);
  huong->sprite->order = GridObject::kLiftedOrder;

  // The footprint: the rhombus of the cells it covers, a little inside its edges.
  Node* fp = lift.addChild("footprint");
  auto* mesh = fp->add<Mesh>();
  mesh->order = GridObject::kLiftedOrder - 1;
  auto at = [&](int i, int j) { return (m.NodeToLocalPos(i, j) - mid) * 0.98f; };
  mesh->addQuad(at(0, 0), at(l.sizeX, 0), at(l.sizeX, l.sizeZ), at(0, l.sizeZ), GridObject::kFreeTint);
  lift.add<LiftAnimation>();
}

}  // namespace

const BuildingLayout& buildingLayout(const Content& c, BuildingCategory category, int id) {
  auto at = [id](const auto& v) -> const auto& { return v.at(static_cast<size_t>(id)); };
  switch (category) {
    case BuildingCategory::NhaDan:
      return at(c.nd.data).nha;
    case BuildingCategory::NhaCongDong:
      return at(c.ncd.data).nha;
    case BuildingCategory::NhaThuongMai:
      return at(c.ntm.data).nha;
    case BuildingCategory::NhaDacBiet:
      return at(c.ndb.data).nha;
    case BuildingCategory::TrangTri:
      return at(c.tt.data).vattrangtri;
    case BuildingCategory::nhathuong:
      break;  // no catalogue: never asked for
  }
  return at(c.nd.data).nha;
}

bool liesFlat(const std::string& p) {
  return p == "shape:field" || p == "shape:pen" || p == "shape:parcel" || p == "shape:road";
}

int drawOrderForHeight(float y) { return static_cast<int>(std::nearbyint((40.0 - static_cast<double>(y)) * 100.0)); }

float footprintWidth(const Manager& m, int sizeX, int sizeZ) {
  float cellW = static_cast<float>(m.cellSize) * 0.02f;  // one cell's rhombus width in world units
  return cellW * static_cast<float>(sizeX + sizeZ) * 0.5f;
}

GridSettings footprintGrid(const Manager& m, int sizeX, int sizeZ) {
  GridSettings g;
  g.sizeX = sizeX;
  g.sizeZ = sizeZ;
  g.cellSize = m.cellSize;
  g.W_H_RATE = m.W_H_RATE;
  return g;
}

Vec2 footprintMiddle(const Manager& m, int sizeX, int sizeZ) { return m.NodeToLocalPos(sizeX, sizeZ) * 0.5f; }

GridObject* buildBuilding(Node& n, const Manager& m, const BuildingLayout& l, int loai, int id, int check, bool cosan) {
  const Vec2 mid = footprintMiddle(m, l.sizeX, l.sizeZ);
  const float width = footprintWidth(m, l.sizeX, l.sizeZ);

  Node* nha = n.addChild("nha");
  nha->localPosition = mid;
  addPictures(*nha, l, width, m.W_H_RATE);

  Node* lift = n.addChild("lift");
  lift->localPosition = mid;
  addLiftIndicator(*lift, m, l, width, mid);
  lift->setActive(false);

  auto* go = n.add<GridObject>();
  go->grid.sizeX = l.sizeX;
  go->grid.sizeZ = l.sizeZ;
  go->grid.cellSize = m.cellSize;
  go->grid.W_H_RATE = m.W_H_RATE;
  go->loai = static_cast<BuildingCategory>(loai);
  go->id = id;
  go->check = check;
  go->cosan = cosan;

  Node* site = n.addChild("congtrinh");
  site->localPosition = mid;
  if (go->buildsSite()) {
    Node* panel = site->addChild("panel");
    site->localPosition = mid + Vec2{0, width * 0.28f};
    site->size = {width * 0.9f, width * 0.9f};
    site->spriteRef().picture = kSitePicture;
    panel->localPosition = {0, width * 0.5f};  // just above the crane
  } else {
    addPictures(*site, l, width, m.W_H_RATE);
  }
  site->setActive(false);

  Node* extra = n.addChild("extra");
  extra->localPosition = mid;
  if (go->loai == GridObject::Loai::nhacongdong) {
    Node* lock = extra->addChild("khoa");
    lock->localPosition = {0, width * 0.85f};
    lock->size = {width * 0.32f, width * 0.32f};
    lock->spriteRef().picture = kLockPicture;
  }
  extra->setActive(false);

  // Taps land anywhere on a standing building's picture; on flat ground (plots, pens) only
  // well inside the footprint's rhombus, so neighbours never take each other's taps. The
  // root's empty sprite carries the draw order the hit test compares: the front-most
  // building takes the press.
  n.size = {width, width * m.W_H_RATE * 1.6f};
  if (isFloor(l))
    n.area = Area{false, 0, {width * 0.5f, width * m.W_H_RATE * 0.5f}, mid};
  else
    n.area = Area{false, 0, {width, width}, {mid.x, mid.y + width * 0.3f}};
  // Its cells: a press there reaches it even behind a bigger building's picture.
  n.ground = ConvexPolygon{{m.NodeToLocalPos(0, 0), m.NodeToLocalPos(l.sizeX, 0), m.NodeToLocalPos(l.sizeX, l.sizeZ),
                            m.NodeToLocalPos(0, l.sizeZ)}};
  // Where the picture's box is empty, the press goes to what is seen there.
  n.tapsOnPicture = true;
  n.spriteRef().order = drawOrderForHeight(n.worldPosition().y + mid.y);
  if (go->buildsSite()) n.add<SitePanel>();
  n.add<HieuUngClickNha>()->target = nha;

  go->setOder();
  // Buildings the saved world restores come before the installers (made with the world's
  // features); those get each installer as it is added.
  if (auto* installers = m.game().the<BuildingInstallers>()) installers->install(n, *go);
  return go;
}

Template buildingTemplate(const Manager& manager, BuildingCategory category, int id) {
  const BuildingLayout& layout = buildingLayout(manager.content(), category, id);
  int loai = static_cast<int>(category);
  return [&manager, &layout, loai, id](Node& n) { buildBuilding(n, manager, layout, loai, id); };
}

Node* placePreplacedObject(Game& game, const Manager& m, const ObjectLayout& o) {
  Node* n = game.scene().world().addChild(o.name);
  n->setWorldPosition(m.cellCornerWorld(o.cell.nx, o.cell.nz));
  BuildingLayout l;
  l.sizeX = o.sizeX;
  l.sizeZ = o.sizeZ;
  l.pictures = o.pictures;
  l.loai = o.loai;
  l.id = o.id;
  GridObject* go = buildBuilding(*n, m, l, o.loai, o.id, o.check, o.cosan);
  if (go) go->codinh = o.kind == "seaport" || o.kind == "market" || o.kind == "truck";
  // Named parts (the warehouse's NhaKho, ...) cover the building's picture and take its taps.
  const Vec2 mid = footprintMiddle(m, o.sizeX, o.sizeZ);
  const float width = footprintWidth(m, o.sizeX, o.sizeZ);
  for (const ChildLayout& c : o.children) {
    Node* part = n->addChild(c.name);
    part->localPosition = mid + Vec2{0, width * 0.3f};
    part->size = {width, width};
    part->area = Area{};
    part->tapsOnPicture = true;
    part->add<HieuUngClickNha>()->target = n->child(0);  // the building's picture bounces
    if (!c.picture.empty()) {
      part->spriteRef().picture = c.picture;
      part->sprite->order = drawOrderForHeight(n->worldPosition().y + mid.y) + 1;
    }
  }
  return n;
}

}  // namespace farmisle
