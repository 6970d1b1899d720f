// The game: owns the scene, the scheduler, the camera, input, triggers, tweens and the random
// source, reaches the store, the clock and the device, and runs one frame in a fixed order:
// input, due sequences, starts, update, fixed steps, triggers, tweens, removals, store commit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

class AudioOut;

// The readable name of a type, for messages.
std::string typeName(const std::type_info& t);

struct GameOptions {
  uint64_t seed = 0;  // 0: a random seed
  bool headless = false;
  bool dev = false;  // development aids on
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
  // The single instance of T that must be registered: a missing one stops the game with the
  // type's name, instead of a call that silently does nothing.
  template <class T>
  T& need() const {
    T* p = the<T>();
    if (!p) missing(typeid(T));
    return *p;
  }
  // A text the code writes, in the player's language: its English text is its key in the
  // registered Texts (the translation table), so each text has its Vietnamese in one place.
  // On a Vietnamese device a text the table lacks stays in English.
  std::string tr(std::string_view english);
  // The same for a text with a number in it, written "{n}" in both languages, since the
  // number does not stand in the same place in each.
  std::string tr(std::string_view english, long long n);
  // The sound output the host registers (none in some tests).
  AudioOut* audio() const;
  template <class T>
  void setInstance(T* p) {
    instances_[std::type_index(typeid(T))] = const_cast<std::remove_const_t<T>*>(p);
  }
  void clearInstance(std::type_index t, const void* p);

  // ---- typed groups
  // Every behaviour of type T in the scene (hidden ones too, or only those active in the
  // hierarchy), in the order they joined; the way to "tell every X" without walking the tree.
  // A copy: the caller may change the tree while it goes through it.
  enum class Members { All, Active };
  template <class T>
  std::vector<T*> group(Members which = Members::All);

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
  // A behaviour or subtree joins the game's tree: game set, groups joined, starts queued for
  // what is active.
  void enterBehaviour(Behaviour& b);
  void enterTree(Node& subtree);
  void queueStart(Behaviour* b);
  void forgetBehaviour(Behaviour* b);
  void beforeRemove(Node& subtree);
  // The set of ticking behaviours, their order, or whether each is shown may have changed (a
  // behaviour starts or stops ticking, turns out to need no update or no fixed step, or a
  // subtree holding one moves, is shown, hidden or destroyed): the next frame walks the tree
  // for them again, and this one checks each before calling it.
  void tickingChanged() { tickingDirty_ = true; }
  // A behaviour stopped or resumed its per-frame update (Behaviour::setUpdating).
  void updatingChanged(Behaviour& b);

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
  // The ticking behaviours that want update and those that want fixed steps, in tree order,
  // as the last walk found them (all active in the hierarchy then).
  std::vector<Behaviour*> updating_, fixed_;
  bool tickingDirty_ = true;

  [[noreturn]] static void missing(const std::type_info& t);
  void dropScene(const std::string& nextName);
  void startTicking(Behaviour& b);
  void stopTicking(Behaviour& b);
  void leaveGroups(Behaviour& b);
  static void collectTicking(Node& n, std::vector<Behaviour*>& out);
  void refreshTicking();

  struct Group {
    void* (*cast)(Behaviour*);  // the member as a T, or null when it is not one
    std::vector<std::pair<Behaviour*, void*>> members;
  };
  Group& groupOf(std::type_index t, void* (*cast)(Behaviour*));
  std::unordered_map<std::type_index, Group> groups_;
};

template <class T>
std::vector<T*> Game::group(Members which) {
  Group& g = groupOf(std::type_index(typeid(T)), [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); });
  std::vector<T*> out;
  out.reserve(g.members.size());
  for (auto& [b, t] : g.members)
    if (!b->node().destroyed() && (which == Members::All || b->node().activeInHierarchy()))
      out.push_back(static_cast<T*>(t));
  return out;
}

template <class T>
void Behaviour::registerInstance(T* self) {
  game().setInstance<T>(self);
  instances_.push_back(std::type_index(typeid(T)));
}

}  // namespace farmisle
