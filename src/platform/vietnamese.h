// The one language test of the game: Vietnamese on a Vietnamese device, English elsewhere.
#pragma once

#include "platform/device.h"

namespace farmisle {

// True when the device's language is Vietnamese ("vi", "vi_VN", ...). Asked afresh each time.
bool isVietnamese(const Device& device);

}  // namespace farmisle
