// The application going to the background (window minimised or hidden, a phone's home
// button) and coming back. The front end reports it; objects that care listen.
#pragma once

#include <functional>

#include "platform/signal.h"

namespace farmisle {

class AppLifecycle {
 public:
  using Listener = std::function<void(bool background)>;

  // Adds a listener; a behaviour keeps the connection (`keep`) so it is cut when it leaves.
  Connection listen(Listener fn) { return listeners_.connect(std::move(fn)); }

  // Called by the front end; repeated reports of the same state are ignored.
  void enterBackground() { change(true); }
  void enterForeground() { change(false); }
  bool inBackground() const { return background_; }

 private:
  void change(bool background);
  Signal<bool> listeners_;
  bool background_ = false;
};

}  // namespace farmisle
