// The application going to the background (window minimised or hidden, a phone's home
// button) and coming back. The front end reports it; objects that care listen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace farmisle {

class AppLifecycle {
 public:
  using Listener = std::function<void(bool background)>;

  // Adds a listener; keep the id and remove it before the listener's owner goes away.
  uint64_t listen(Listener fn);
  void unlisten(uint64_t id);

  // Called by the front end; repeated reports of the same state are ignored.
  void enterBackground() { change(true); }
  void enterForeground() { change(false); }
  bool inBackground() const { return background_; }

 private:
  void change(bool background);
  struct Entry {
    uint64_t id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
  bool background_ = false;
};

}  // namespace farmisle
