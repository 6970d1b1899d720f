#include "platform/game.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/audio_out.h"
#include "platform/texts.h"
#include "platform/vietnamese.h"

namespace farmisle {

Game::Game(SaveStore& store, DeviceClock& clock, Device& device, GameOptions options)
    : store_(store),
      clock_(clock),
      device_(device),
      options_(options),
      random_(options.seed ? options.seed : std::random_device{}()),
      scene_(std::make_unique<Scene>(*this, "")),
      input_(*this),
      triggers_(*this) {}

Game::~Game() { close(); }

std::string typeName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : t.name();
}

void Game::missing(const std::type_info& t) {
  std::fprintf(stderr, "farmisle: no %s is registered in the game\n", typeName(t).c_str());
  std::abort();
}

AudioOut* Game::audio() const { return the<AudioOut>(); }

std::string Game::tr(std::string_view english) {
  if (!isVietnamese(device())) return std::string(english);
  const std::string* vi = need<const Texts>().vietnamese(english);
  return vi ? *vi : std::string(english);
}

std::string Game::tr(std::string_view english, long long n) {
  std::string text = tr(english);
  if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

void Game::clearInstance(std::type_index t, const void* p) {
  auto it = instances_.find(t);
  if (it != instances_.end() && it->second == p) instances_.erase(it);
}

void Game::loadScene(const std::string& name, std::function<void(Game&)> build) {
  pendingScene_ = std::move(build);
  pendingSceneName_ = name;
}

// The scene leaves the way a destroyed object does: every behaviour gets onDestroy, its
// sequences, tweens, triggers and listener connections go, and only then is it deleted.
void Game::dropScene(const std::string& nextName) {
  if (scene_) {
    beforeRemove(scene_->world());
    beforeRemove(scene_->overlay());
    scene_.reset();
  }
  pendingStarts_.clear();
  updating_.clear();
  fixed_.clear();
  tickingDirty_ = true;
  triggers_.treeChanged();
  scene_ = std::make_unique<Scene>(*this, nextName);
}

void Game::loadSceneNow(const std::string& name, std::function<void(Game&)> build) {
  // The old scene goes first, so its objects never meet the new ones.
  dropScene(name);
  if (build) build(*this);
  runStarts();
}

void Game::close() {
  dropScene("");
  store_.flush();
}

void Game::enterBehaviour(Behaviour& b) {
  if (!b.entered_) {
    b.entered_ = true;
    b.game_ = this;
    for (auto& [type, g] : groups_)
      if (void* t = g.cast(&b)) g.members.emplace_back(&b, t);
  }
  if (!b.started_ && b.node().activeInHierarchy()) queueStart(&b);
}

// One walk over the subtree: every behaviour enters; those under active nodes queue to start.
void Game::enterTree(Node& subtree) {
  std::vector<std::pair<Node*, bool>> stack{{&subtree, subtree.activeInHierarchy()}};
  while (!stack.empty()) {
    auto [n, active] = stack.back();
    stack.pop_back();
    for (auto& b : n->behaviours()) {
      if (!b->entered_) {
        b->entered_ = true;
        b->game_ = this;
        for (auto& [type, g] : groups_)
          if (void* t = g.cast(b.get())) g.members.emplace_back(b.get(), t);
      }
      if (active && !b->started_ && !n->destroyed()) queueStart(b.get());
    }
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
      stack.emplace_back(it->get(), active && (*it)->active());
  }
}

void Game::queueStart(Behaviour* b) {
  b->game_ = this;
  if (b->started_ || b->queued_) return;
  b->queued_ = true;
  pendingStarts_.push_back(b);
}

void Game::forgetBehaviour(Behaviour* b) {
  if (b->queued_) std::erase(pendingStarts_, b);
  b->queued_ = false;
  stopTicking(*b);
  leaveGroups(*b);
}

void Game::startTicking(Behaviour& b) {
  if (b.ticking_ || !(b.updating() || b.wantsFixed_)) return;
  b.ticking_ = true;
  b.node().addTicking(1);
}

// A started behaviour in the tree that resumes is counted again at once, so the next walk finds
// it; one that stops leaves the lists at the next walk and is skipped until then.
void Game::updatingChanged(Behaviour& b) {
  if (b.started_ && b.entered_ && !b.node().destroyed()) startTicking(b);
  tickingChanged();
}

void Game::stopTicking(Behaviour& b) {
  if (!b.ticking_) return;
  b.ticking_ = false;
  b.node().addTicking(-1);
}

void Game::leaveGroups(Behaviour& b) {
  if (!b.entered_) return;
  b.entered_ = false;
  for (auto& [type, g] : groups_) std::erase_if(g.members, [&](const auto& m) { return m.first == &b; });
}

// A group starts with what is in the tree now, in tree order; later arrivals join as they enter.
Game::Group& Game::groupOf(std::type_index t, void* (*cast)(Behaviour*)) {
  auto it = groups_.find(t);
  if (it != groups_.end()) return it->second;
  Group& g = groups_[t];
  g.cast = cast;
  for (Node* root : {&scene_->world(), &scene_->overlay()}) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      for (auto& b : n->behaviours())
        if (b->entered_)
          if (void* m = cast(b.get())) g.members.emplace_back(b.get(), m);
      for (auto c = n->children().rbegin(); c != n->children().rend(); ++c) stack.push_back(c->get());
    }
  }
  return g;
}

// Starts behaviours in the order they were queued (attached, or shown for the first time). A
// start may create more objects; they start in the same pass. One hidden again before its
// turn waits until it is shown.
void Game::runStarts() {
  for (int guard = 0; guard < 64 && !pendingStarts_.empty(); ++guard) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStarts_);
    for (Behaviour* b : batch) b->queued_ = false;
    for (size_t i = 0; i < batch.size(); ++i) {
      Behaviour* b = batch[i];
      if (b->started_) continue;
      Node& n = b->node();
      if (n.destroyed() || !n.activeInHierarchy()) continue;
      b->started_ = true;
      b->enabledCalled_ = true;
      startTicking(*b);
      b->onEnable();
      if (!n.destroyed()) b->start();
    }
  }
}

void Game::beforeRemove(Node& subtree) {
  std::vector<Node*> stack{&subtree};
  std::vector<Node*> all;
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    all.push_back(n);
    for (auto& c : n->children()) stack.push_back(c.get());
  }
  // A press or an overlap holding a node lets go of it first, while its behaviours can still
  // be told.
  for (Node* n : all) {
    input_.forget(*n);
    triggers_.forget(*n);
  }
  for (Node* n : all) {
    for (auto& b : n->behaviours()) {
      if (b->started_ && !b->destroyCalled_) {
        b->destroyCalled_ = true;
        b->onDestroy();
      }
      scheduler_.cancelOwner(b.get());
      for (Connection& c : b->connections_) c.cut();
      b->connections_.clear();
      forgetBehaviour(b.get());
    }
    scheduler_.cancelOwner(n);
    tweens_.cancelNode(n);
  }
}

// Every ticking behaviour on a node active in the hierarchy, in tree order; the walk enters
// only subtrees that hold one.
void Game::collectTicking(Node& n, std::vector<Behaviour*>& out) {
  if (n.ticking_ == 0 || !n.active() || n.destroyed()) return;
  for (auto& b : n.behaviours())
    if (b->ticking_) out.push_back(b.get());
  for (auto& c : n.children()) collectTicking(*c, out);
}

// The lists again from the tree, when something changed since the last walk; those that
// turned out to need neither update nor fixed steps leave the walk.
void Game::refreshTicking() {
  if (!tickingDirty_) return;
  std::vector<Behaviour*> all;
  collectTicking(scene_->world(), all);
  collectTicking(scene_->overlay(), all);
  updating_.clear();
  fixed_.clear();
  for (Behaviour* b : all) {
    if (b->updating()) updating_.push_back(b);
    if (b->wantsFixed_) fixed_.push_back(b);
    if (!b->updating() && !b->wantsFixed_) stopTicking(*b);
  }
  tickingDirty_ = false;
}

void Game::frame(double dt) {
  if (pendingScene_) {
    auto build = std::move(pendingScene_);
    pendingScene_ = nullptr;
    loadSceneNow(pendingSceneName_, build);
  }
  input_.process();
  scheduler_.advance(dt);
  runStarts();

  // Walks run over the lists as they stood at this point; objects created meanwhile join at
  // the next start point, objects removed meanwhile are skipped. While nothing has changed
  // since the lists were made, every member is known to be active in the hierarchy.
  refreshTicking();
  auto live = [this](const Behaviour* b) {
    return !tickingDirty_ || (!b->node().destroyed() && b->node().activeInHierarchy());
  };
  for (size_t i = 0; i < updating_.size(); ++i) {
    Behaviour* b = updating_[i];
    if (b->updating() && live(b)) b->update(dt);
  }

  fixedAccumulator_ += dt;
  while (fixedAccumulator_ >= kFixedStep - 1e-9) {
    fixedAccumulator_ -= kFixedStep;
    for (size_t i = 0; i < fixed_.size(); ++i) {
      Behaviour* b = fixed_[i];
      if (b->wantsFixed_ && live(b)) b->fixedUpdate(kFixedStep);
    }
  }
  runStarts();
  triggers_.step();
  tweens_.step(dt);
  scene_->removeDestroyed();
  store_.commit();
}

}  // namespace farmisle
