#include "platform/behaviour.h"

#include "platform/game.h"
#include "platform/node.h"

namespace farmisle {

Behaviour::~Behaviour() {
  for (Connection& c : connections_) c.cut();
  if (Game* g = game_) {
    g->scheduler().cancelOwner(this);
    for (auto& t : instances_) g->clearInstance(t, this);
    g->forgetBehaviour(this);
  }
}

Game& Behaviour::game() const { return *game_; }

TaskHandle Behaviour::after(double seconds, std::function<void()> fn) {
  return game().scheduler().after(seconds, std::move(fn), this);
}

TaskHandle Behaviour::every(double seconds, std::function<void()> fn) {
  return game().scheduler().every(seconds, std::move(fn), this);
}

void Behaviour::cancel(TaskHandle& h) {
  if (h) game().scheduler().cancel(h);
  h = {};
}

}  // namespace farmisle
