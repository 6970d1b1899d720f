/*
 * Ties a behaviour's timers, listeners and per-frame calls to its own life and to the game's
 * scheduler.
 */
#include "platform/behaviour.h"

#include "platform/game.h"
#include "platform/node.h"

namespace farmisle {

// Listeners are cut even without a game; the other clean-up needs one.
Behaviour::~Behaviour() {
  for (Connection& c : connections_) c.cut();
  if (Game* g = game_) {
    g->scheduler().cancelOwner(this);
    for (auto& t : instances_) g->clearInstance(t, this);
    g->forgetBehaviour(this);
  }
}

Game& Behaviour::game() const { return *game_; }

// Reaching this base version is taken to mean that nothing overrides it, so the first call
// switches off further ones.
void Behaviour::update(double) {
  wantsUpdate_ = false;
  if (game_) game_->tickingChanged();
}

void Behaviour::fixedUpdate(double) {
  wantsFixed_ = false;
  if (game_) game_->tickingChanged();
}

void Behaviour::setUpdating(bool on) {
  if (updateStopped_ == !on) return;
  updateStopped_ = !on;
  if (game_) game_->updatingChanged(*this);
}

TaskHandle Behaviour::after(double seconds, std::function<void()> fn) {
  return game().scheduler().after(seconds, std::move(fn), this);
}

TaskHandle Behaviour::every(double seconds, std::function<void()> fn) {
  return game().scheduler().every(seconds, std::move(fn), this);
}

double Behaviour::restoredTickWait() const {
  uint32_t h = 2166136261u;  // FNV-1a: the same place on every run and build
  auto mix = [&](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    h = (h ^ '/') * 16777619u;
  };
  if (const Node* p = node().parent()) mix(p->name());
  mix(node().name());
  // Gives 1/60 to 60/60 of a second, never zero: a remainder of 29 waits 0.5 s.
  return static_cast<double>(h % 60 + 1) / 60.0;
}

void Behaviour::cancel(TaskHandle& h) {
  if (h) game().scheduler().cancel(h);
  // The handle is emptied, so a second cancel does nothing.
  h = {};
}

}  // namespace farmisle
