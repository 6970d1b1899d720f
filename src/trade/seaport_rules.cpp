/*
 * Prices the next boat, so boatPrice(3) is 10 + 2 * 10 = 30, and seeds a new port.
 */
#include "trade/seaport_rules.h"

#include "core/keys.h"
#include "platform/store/save_store.h"

namespace farmisle::seaport {

int boatPrice(int owned) { return kFirstBoatPrice + (owned - 1) * kBoatPriceStep; }

void seed(SaveStore& s) {
  // An existing count means a port is already saved, and seeding again would reset it.
  if (s.hasKey(keys::slthuyen)) return;
  s.setInt(keys::slthuyen, 1);
  s.setString(keys::trangthai(0), chuacohang);
  s.setInt(keys::vangcanmothuyen, kFirstBoatPrice);
}

}  // namespace farmisle::seaport
