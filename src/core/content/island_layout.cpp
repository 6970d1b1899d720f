// Name lookups in the island layout.
#include "core/content/island_layout.h"

namespace farmisle {

namespace {
template <class T>
const T* byName(const std::vector<T>& list, const std::string& name) {
  // The scan returns the first match, so a later item with a duplicate name is never found. The
  // pointer refers into the layout's own vector and dangles once that vector reallocates or is
  // destroyed.
  for (const auto& item : list)
    if (item.name == name) return &item;
  return nullptr;
}
}  // namespace

const ObjectLayout* IslandLayout::object(const std::string& name) const { return byName(objects, name); }
const MarkerLayout* IslandLayout::marker(const std::string& name) const { return byName(markers, name); }
const ParcelLayout* IslandLayout::parcel(const std::string& name) const { return byName(landParcels, name); }

}  // namespace farmisle
