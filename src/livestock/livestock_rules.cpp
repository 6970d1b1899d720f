#include "livestock/livestock_rules.h"

#include "core/keys.h"
#include "platform/store/save_store.h"

namespace farmisle::vatnuoi {

int owned(const SaveStore& s, std::string_view pen) { return s.getInt(keys::slvatnuoi(pen)); }

std::string state(const SaveStore& s, int k, std::string_view pen) {
  return s.getString(keys::trangthaivatnuoi(k, pen));
}

int readyCount(const SaveStore& s, std::string_view pen) {
  int n = 0;
  for (int k = 0; k < kMaxAnimals; ++k)
    if (state(s, k, pen) == thuhoach) ++n;
  return n;
}

}  // namespace farmisle::vatnuoi
