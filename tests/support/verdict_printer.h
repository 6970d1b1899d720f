// Prints a purchase's verdict in a failed expectation: "done", "silent" or the notice's number.
#pragma once

#include <ostream>
#include <string>

#include "core/refusal.h"

namespace farmisle {

inline std::string describe(const Verdict& v) {
  if (!v) return "done";
  if (!v->notice) return "silent";
  return "notice " + std::to_string(static_cast<int>(*v->notice));
}

inline void PrintTo(const Refusal& r, std::ostream* os) { *os << describe(Verdict{r}); }

}  // namespace farmisle
