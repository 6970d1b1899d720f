#include "core/tutorial.h"

#include <cassert>

#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"

namespace farmisle {

Tutorial* Tutorial::install(Node& host) {
  auto* t = host.add<Tutorial>();
  t->registerInstance<Tutorial>(t);
  return t;
}

Tutorial& Tutorial::of(Game& game) {
  Tutorial* t = game.the<Tutorial>();
  assert(t && "the play scene installs the Tutorial");
  return *t;
}

bool Tutorial::running() const { return game().store().hasKey(keys::huongdan); }

int Tutorial::step() const { return running() ? game().store().getInt(keys::huongdan) - 1 : 0; }

bool Tutorial::at(int s) const { return running() && step() == s; }

bool Tutorial::at(std::initializer_list<int> steps) const {
  for (int s : steps)
    if (at(s)) return true;
  return false;
}

bool Tutorial::complete(int s) {
  if (!at(s)) return false;
  game().the<Manager>()->ClickNhanVatHuongDan();
  return true;
}

bool Tutorial::complete(std::initializer_list<int> steps) {
  for (int s : steps)
    if (at(s)) return complete(s);
  return false;
}

}  // namespace farmisle
