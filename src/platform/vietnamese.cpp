/*
 * Decides by a case-sensitive prefix test on the device's language string.
 */
#include "platform/vietnamese.h"

namespace farmisle {

bool isVietnamese(const Device& device) { return device.language().starts_with("vi"); }

}  // namespace farmisle
