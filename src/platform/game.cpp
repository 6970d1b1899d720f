#include "platform/game.h"

#include <algorithm>

namespace farmisle {

Game::Game(SaveStore& store, DeviceClock& clock, Device& device, GameOptions options)
    : store_(store), clock_(clock), device_(device), options_(options),
      random_(options.seed ? options.seed : std::random_device{}()), scene_(std::make_unique<Scene>(*this, "")),
      input_(*this), triggers_(*this) {}

Game::~Game() { close(); }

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
  store_.commit();
}

void Game::queueStart(Behaviour* b) {
  b->game_ = this;
  if (!b->started_ && std::find(pendingStarts_.begin(), pendingStarts_.end(), b) == pendingStarts_.end())
    pendingStarts_.push_back(b);
}

void Game::queueStarts(Node& subtree) {
  std::vector<Node*> stack{&subtree};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& b : n->behaviours()) queueStart(b.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
}

void Game::forgetBehaviour(Behaviour* b) { std::erase(pendingStarts_, b); }

// Starts behaviours in the order they were attached. A start may create more objects; they
// start in the same pass. Behaviours on hidden nodes wait until they are shown.
void Game::runStarts() {
  for (int guard = 0; guard < 64 && !pendingStarts_.empty(); ++guard) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStarts_);
    std::vector<Behaviour*> waiting;
    for (size_t i = 0; i < batch.size(); ++i) {
      Behaviour* b = batch[i];
      if (b->started_) continue;
      Node& n = b->node();
      if (n.destroyed()) continue;
      if (!n.activeInHierarchy()) { waiting.push_back(b); continue; }
      b->started_ = true;
      b->enabledCalled_ = true;
      b->onEnable();
      if (!n.destroyed()) b->start();
    }
    for (Behaviour* w : waiting)
      if (std::find(pendingStarts_.begin(), pendingStarts_.end(), w) == pendingStarts_.end())
        pendingStarts_.push_back(w);
    bool anyReady = std::any_of(pendingStarts_.begin(), pendingStarts_.end(),
                                [](Behaviour* b) { return !b->started_ && b->node().activeInHierarchy(); });
    if (!anyReady) break;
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
  for (Node* n : all) {
    for (auto& b : n->behaviours()) {
      if (b->started_ && !b->destroyCalled_) {
        b->destroyCalled_ = true;
        b->onDestroy();
      }
      scheduler_.cancelOwner(b.get());
      std::erase(pendingStarts_, b.get());
      for (Connection& c : b->connections_) c.cut();
      b->connections_.clear();
    }
    scheduler_.cancelOwner(n);
    tweens_.cancelNode(n);
    triggers_.forget(*n);
  }
}

namespace {

// Every started behaviour on a node active in the hierarchy, in tree order.
void collectLive(Node& n, std::vector<Behaviour*>& out) {
  if (!n.active() || n.destroyed()) return;
  for (auto& b : n.behaviours())
    if (b->started()) out.push_back(b.get());
  for (auto& c : n.children()) collectLive(*c, out);
}

}  // namespace

void Game::frame(double dt) {
  if (pendingScene_) {
    auto build = std::move(pendingScene_);
    pendingScene_ = nullptr;
    loadSceneNow(pendingSceneName_, build);
  }
  input_.process();
  scheduler_.advance(dt);
  runStarts();

  // Walks run over a snapshot; objects created meanwhile join at the next start point,
  // objects removed meanwhile are skipped.
  std::vector<Behaviour*> live;
  collectLive(scene_->world(), live);
  collectLive(scene_->overlay(), live);
  for (Behaviour* b : live)
    if (!b->node().destroyed() && b->node().activeInHierarchy()) b->update(dt);

  fixedAccumulator_ += dt;
  while (fixedAccumulator_ >= kFixedStep - 1e-9) {
    fixedAccumulator_ -= kFixedStep;
    for (Behaviour* b : live)
      if (!b->node().destroyed() && b->node().activeInHierarchy()) b->fixedUpdate(kFixedStep);
  }
  runStarts();
  triggers_.step();
  tweens_.step(dt);
  scene_->removeDestroyed();
  store_.commit();
}

}  // namespace farmisle
