#include "platform/app_lifecycle.h"

#include <algorithm>

namespace farmisle {

uint64_t AppLifecycle::listen(Listener fn) {
  uint64_t id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void AppLifecycle::unlisten(uint64_t id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::change(bool background) {
  if (background == background_) return;
  background_ = background;
  // A listener may remove itself or others while being told.
  std::vector<uint64_t> ids;
  for (const Entry& e : listeners_) ids.push_back(e.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != listeners_.end()) {
      Listener fn = it->fn;
      fn(background);
    }
  }
}

}  // namespace farmisle
