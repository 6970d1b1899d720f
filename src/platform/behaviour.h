// Game logic attached to a node, with the lifecycle the game assumes: start once, onEnable
// when shown, update per frame, fixed steps, pointer and trigger callbacks, onDestroy once
// however it leaves. Timed sequences started through `after`/`every` and the listener
// connections it keeps belong to the behaviour and die with it.
#pragma once

#include <functional>
#include <typeindex>
#include <vector>

#include "platform/pointer_event.h"
#include "platform/scheduler.h"
#include "platform/signal.h"

namespace farmisle {

class Node;
class Game;

class Behaviour {
 public:
  virtual ~Behaviour();

  Node& node() const { return *node_; }
  Game& game() const;

  // start() runs once, when the node first enters the active tree (at the frame's next start
  // point). Only behaviours that override update or fixedUpdate are called each frame: the
  // engine's own versions tell it the behaviour does not need them.
  virtual void start() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void update(double dt);
  virtual void fixedUpdate(double dt);
  virtual void onDestroy() {}

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // The press on this object ended without a release of its own: it became a pan of the map,
  // a second finger turned it into a pinch, or the part it landed on was removed. No tap.
  virtual void onPointerCancel(const PointerEvent&) {}
  virtual void onClick(const PointerEvent&) {}
  virtual void onDragBegin(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onDragEnd(const PointerEvent&) {}
  // The press on this object moved far enough to be a drag (told whether or not it drags).
  virtual void onPressMoved(const PointerEvent&) {}
  // Whether a drag that starts on this node is handled here (otherwise it pans the map).
  virtual bool wantsDrag() const { return false; }

  virtual void onTriggerEnter(Node& /*other*/) {}
  virtual void onTriggerExit(Node& /*other*/) {}

  // Runs fn after `seconds` of game time, unless this behaviour is gone by then.
  TaskHandle after(double seconds, std::function<void()> fn);
  // Runs fn every `seconds` until cancelled or this behaviour is gone.
  TaskHandle every(double seconds, std::function<void()> fn);
  void cancel(TaskHandle& h);
  // The first wait of a once-a-second countdown read back from the save. The save keeps whole
  // seconds, so where the countdown stood inside its second is unknown; each object takes its
  // own sixtieth of the second (picked by its name and its parent's), so the countdowns of a
  // restored island do not all fall in one frame. Never longer than a second.
  double restoredTickWait() const;
  // Holds a listener connection until this behaviour leaves, when it is cut.
  void keep(Connection c) { connections_.push_back(std::move(c)); }

  bool started() const { return started_; }
  // Whether update is called each frame (not stopped by setUpdating, and overridden).
  bool updating() const { return wantsUpdate_ && !updateStopped_; }

  // Registers this object as the single instance of T in the game (`game.the<T>()`).
  template <class T>
  void registerInstance(T* self);

 protected:
  // Stops or resumes the per-frame update, for a behaviour idle for long stretches: a stopped
  // one is not visited at all. A resumed one is called from the next update pass on (this
  // frame's, if that has not begun), in its place in tree order. Fixed steps are not affected.
  void setUpdating(bool on);

 private:
  friend class Node;
  friend class Scene;
  friend class Game;
  Node* node_ = nullptr;
  Game* game_ = nullptr;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyCalled_ = false;
  bool entered_ = false;  // in the game's tree: game_ set, in its groups
  bool queued_ = false;   // waiting in the start queue
  bool ticking_ = false;  // counted in its nodes' tickers (update or fixedUpdate wanted)
  bool wantsUpdate_ = true;
  bool wantsFixed_ = true;
  bool updateStopped_ = false;  // setUpdating(false)
  std::vector<Connection> connections_;
  std::vector<std::type_index> instances_;
};

}  // namespace farmisle
