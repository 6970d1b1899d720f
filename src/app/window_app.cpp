#include "app/window_app.h"

#include <iostream>

namespace farmisle {

int runWindow(const AppOptions&) {
  std::cout << "farmisle: the window is not built yet; run with --headless --script FILE\n";
  return 0;
}

}  // namespace farmisle
