/*
 * Picks the language from locale variables and reports the compiled-in version.
 */
#include "platform/device.h"

#include <string_view>

namespace farmisle {

std::string FixedDevice::version() const { return FARMISLE_VERSION; }

std::string languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang}) {
    // Unset and empty both fall through; the first non-empty value decides.
    if (!v || !*v) continue;
    return std::string_view(v).starts_with("vi") ? "vi" : "en";
  }
  return "en";
}

}  // namespace farmisle
