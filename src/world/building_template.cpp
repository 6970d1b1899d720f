#include "world/building_template.h"

#include <cmath>

#include "core/manager.h"

namespace farmisle {

const BuildingLayout& buildingLayout(const Content& c, BuildingCategory category, int id) {
  auto at = [id](const auto& v) -> const auto& { return v.at(static_cast<size_t>(id)); };
  switch (category) {
    case BuildingCategory::NhaDan: return at(c.nd.data).nha;
    case BuildingCategory::NhaCongDong: return at(c.ncd.data).nha;
    case BuildingCategory::NhaThuongMai: return at(c.ntm.data).nha;
    case BuildingCategory::NhaDacBiet: return at(c.ndb.data).nha;
    case BuildingCategory::TrangTri: return at(c.tt.data).vattrangtri;
  }
  return at(c.nd.data).nha;
}

int drawOrderForHeight(float y) {
  return static_cast<int>(std::nearbyint((40.0 - static_cast<double>(y)) * 100.0));
}

void buildFootprintVisual(Node& node, const Manager& m, int sizeX, int sizeZ, const std::vector<std::string>& pictures) {
  // The footprint's middle, relative to the corner the node stands on.
  Vec2 mid = m.NodeToLocalPos(sizeX, sizeZ) * 0.5f;
  float cellW = static_cast<float>(m.cellSize) * 0.02f;  // one cell's rhombus width in world units
  float width = cellW * static_cast<float>(sizeX + sizeZ) * 0.5f;
  Node* pic = node.addChild("pic");
  pic->localPosition = {mid.x, mid.y + width * 0.3f};
  pic->size = {width, width};
  Sprite& s = pic->spriteRef();
  s.picture = pictures.empty() ? "shape:crate" : pictures.front();
  s.order = drawOrderForHeight(node.worldPosition().y);
  // Signs and extras stand on the building, smaller.
  for (size_t i = 1; i < pictures.size(); ++i) {
    Node* extra = node.addChild("pic" + std::to_string(i));
    float k = 0.35f;
    extra->localPosition = {mid.x + width * (0.25f * static_cast<float>(i) - 0.4f), mid.y + width * 0.75f};
    extra->size = {width * k, width * k};
    extra->spriteRef().picture = pictures[i];
    extra->sprite->order = s.order + 1;
  }
  // The whole footprint takes taps.
  node.size = {width, width * m.W_H_RATE * 1.6f};
  node.area = Area{false, 0, {width, width}, {mid.x, mid.y + width * 0.3f}};
}

Template buildingTemplate(const Manager& manager, BuildingCategory category, int id) {
  const BuildingLayout& layout = buildingLayout(manager.content(), category, id);
  return [&manager, &layout](Node& n) { buildFootprintVisual(n, manager, layout.sizeX, layout.sizeZ, layout.pictures); };
}

}  // namespace farmisle
