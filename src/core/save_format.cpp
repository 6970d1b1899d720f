#include "core/save_format.h"

#include "core/keys.h"
#include "platform/store/save_store.h"

namespace farmisle {

namespace {

// Step k brings a save of format k to format k + 1.
constexpr SaveMigration kMigrations[] = {
    // 0 -> 1: the format starts to be recorded; the keys stay as they were.
    [](SaveStore&) {},
};

}  // namespace

int32_t saveFormat() { return static_cast<int32_t>(std::size(kMigrations)); }

void migrateSave(SaveStore& store) { migrateSave(store, kMigrations); }

void migrateSave(SaveStore& store, std::span<const SaveMigration> steps) {
  const auto current = static_cast<int32_t>(steps.size());
  int32_t format = store.getInt(keys::saveformat);
  if (format >= current) return;
  for (auto k = static_cast<size_t>(format < 0 ? 0 : format); k < steps.size(); ++k) steps[k](store);
  store.setInt(keys::saveformat, current);
}

void stampSaveFormat(SaveStore& store) { store.setInt(keys::saveformat, saveFormat()); }

}  // namespace farmisle
