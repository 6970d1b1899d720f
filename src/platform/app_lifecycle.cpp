/*
 * Tells listeners only of real changes, storing the new state first.
 */
#include "platform/app_lifecycle.h"

namespace farmisle {

void AppLifecycle::change(bool background) {
  if (background == background_) return;
  background_ = background;
  listeners_.emit(background);
}

}  // namespace farmisle
