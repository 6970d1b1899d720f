// The game: owns the scene, the scheduler, the camera, input, triggers, tweens and the random
// source, reaches the store, the clock and the device, and runs one frame in a fixed order:
// input, due sequences, starts, update, fixed steps, triggers, tweens, removals, store commit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/device_clock.h"
#include "platform/input_router.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/store/save_store.h"
#include "platform/trigger_system.h"
#include "platform/tweens.h"

namespace farmisle {

struct GameOptions {
  uint64_t seed = 0;      // 0: a random seed
  bool headless = false;
  bool dev = false;       // development aids on
};

class Game {
public:
  Game(SaveStore& store, DeviceClock& clock, Device& device, GameOptions options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- what the game owns and reaches
  SaveStore& store() { return store_; }
  DeviceClock& clock() { return clock_; }
  Device& device() { return device_; }
  Scene& scene() { return *scene_; }
  Scheduler& scheduler() { return scheduler_; }
  Camera& camera() { return camera_; }
  InputRouter& input() { return input_; }
  TriggerSystem& triggers() { return triggers_; }
  Tweens& tweens() { return tweens_; }
  Random& random() { return random_; }
  const GameOptions& options() const { return options_; }

  // ---- single instances (`Manager.instance`, dialogs, controllers, services)
  template <class T>
  T* the() const {
    auto it = instances_.find(std::type_index(typeid(T)));
    return it == instances_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void setInstance(T* p) { instances_[std::type_index(typeid(T))] = const_cast<std::remove_const_t<T>*>(p); }
  void clearInstance(std::type_index t, const void* p);

  // ---- scenes
  // Replaces the scene at the start of the next frame (or now, before any frame runs).
  void loadScene(const std::string& name, std::function<void(Game&)> build);
  void loadSceneNow(const std::string& name, std::function<void(Game&)> build);
  // Tears the scene down (closing the game) the way a destroy in a frame removes an object;
  // the store is committed.
  void close();

  // ---- the frame
  void frame(double dt);
  static constexpr double kFixedStep = 0.02;
  uint64_t frameCount() const { return scheduler_.frameCount(); }

  // Runs whatever starts are due (used by the frame and after a scene is built).
  void runStarts();

  // ---- engine internals used by nodes and behaviours
  void queueStart(Behaviour* b);
  void queueStarts(Node& subtree);
  void forgetBehaviour(Behaviour* b);
  void beforeRemove(Node& subtree);

private:
  SaveStore& store_;
  DeviceClock& clock_;
  Device& device_;
  GameOptions options_;
  Scheduler scheduler_;
  Camera camera_;
  Random random_;
  Tweens tweens_;
  std::unique_ptr<Scene> scene_;
  InputRouter input_;
  TriggerSystem triggers_;
  std::unordered_map<std::type_index, void*> instances_;
  std::vector<Behaviour*> pendingStarts_;
  std::function<void(Game&)> pendingScene_;
  std::string pendingSceneName_;
  double fixedAccumulator_ = 0;

  void dropScene(const std::string& nextName);
};

template <class T>
void Behaviour::registerInstance(T* self) {
  game().setInstance<T>(self);
  instances_.push_back(std::type_index(typeid(T)));
}

}  // namespace farmisle
