// The engine's contracts the game relies on: sequences die with their owner, removal happens
// at the end of the frame, pointer routing (click, drag ending on release anywhere), triggers,
// tweens and the camera mapping.
#include <gtest/gtest.h>

#include "platform/app_lifecycle.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

struct Fixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the game: closing it still logs onDestroy
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 5, 1, 12, 0, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{42}};
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.frame(1.0 / 60);
  }
};

struct Recorder : Behaviour {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  bool drags = false;
  void start() override { log->push_back("start " + node().name()); }
  void update(double) override { log->push_back("update " + node().name()); }
  void onDestroy() override { log->push_back("destroy " + node().name()); }
  void onPointerDown(const PointerEvent&) override { log->push_back("down " + node().name()); }
  void onPointerUp(const PointerEvent&) override { log->push_back("up " + node().name()); }
  void onClick(const PointerEvent&) override { log->push_back("click " + node().name()); }
  void onDragBegin(const PointerEvent&) override { log->push_back("dragbegin " + node().name()); }
  void onDragEnd(const PointerEvent&) override { log->push_back("dragend " + node().name()); }
  void onTriggerEnter(Node& o) override { log->push_back("enter " + node().name() + "/" + o.name()); }
  void onTriggerExit(Node& o) override { log->push_back("exit " + node().name() + "/" + o.name()); }
  bool wantsDrag() const override { return drags; }
};

bool has(const std::vector<std::string>& log, const std::string& s) {
  return std::find(log.begin(), log.end(), s) != log.end();
}

}  // namespace

TEST_F(Fixture, SequencesRunInDueOrderAndDieWithTheirOwner) {
  Node* a = game.scene().world().addChild("a");
  auto* r = a->add<Recorder>(&log);
  frames(1);
  std::vector<int> ran;
  r->after(0.5, [&] { ran.push_back(2); });
  r->after(0.2, [&] { ran.push_back(1); });
  auto h = r->every(0.25, [&] { ran.push_back(9); });
  frames(20);  // 0.33 s
  EXPECT_EQ(ran, (std::vector<int>{1, 9}));
  r->cancel(h);
  r->after(1.0, [&] { ran.push_back(3); });
  game.scene().destroy(a);
  frames(90);
  EXPECT_EQ(ran, (std::vector<int>{1, 9}));  // the 0.5 s one died with its owner too
  EXPECT_TRUE(has(log, "destroy a"));
}

TEST_F(Fixture, RemovalTakesEffectAtTheEndOfTheFrameAndNewObjectsStartNext) {
  struct Spawner : Behaviour {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void update(double) override {
      if (node().childCount() == 0) {
        node().addChild("kid")->add<Recorder>(log);
        game().scene().destroy(game().scene().find("victim"));
      }
    }
  };
  Node* victim = game.scene().world().addChild("victim");
  victim->add<Recorder>(&log);
  Node* sp = game.scene().world().addChild("spawner");
  sp->setSiblingIndex(0);  // updates before the victim
  sp->add<Spawner>(&log);
  frames(1);
  // The victim was marked during the walk: it got no update this frame.
  EXPECT_FALSE(has(log, "update victim"));
  EXPECT_EQ(game.scene().find("victim"), nullptr);
  EXPECT_TRUE(has(log, "start kid"));
  EXPECT_TRUE(has(log, "destroy victim"));
}

TEST_F(Fixture, ClickDragAndReleaseOutside) {
  Node* btn = game.scene().overlay().addChild("btn");
  btn->localPosition = {100, 100};
  btn->size = {80, 40};
  int clicks = 0;
  btn->button = Button{[&] { ++clicks; }, true};
  btn->add<Recorder>(&log);
  frames(1);
  game.input().press({100, 100});
  game.input().release({105, 102});
  frames(1);
  EXPECT_EQ(clicks, 1);

  // Released elsewhere: no click.
  game.input().press({100, 100});
  game.input().release({400, 400});
  frames(1);
  EXPECT_EQ(clicks, 1);

  // Disabled: swallowed.
  btn->button->enabled = false;
  game.input().press({100, 100});
  game.input().release({100, 100});
  frames(1);
  EXPECT_EQ(clicks, 1);

  // A dragged object gets its drag end on release even far away from it.
  Node* item = game.scene().overlay().addChild("item");
  item->localPosition = {600, 300};
  item->size = {50, 50};
  item->area = Area{};
  auto* rec = item->add<Recorder>(&log);
  rec->drags = true;
  frames(1);
  game.input().press({600, 300});
  game.input().move({700, 300});
  game.input().move({1200, 700});
  game.input().release({1200, 700});
  frames(1);
  EXPECT_TRUE(has(log, "dragbegin item"));
  EXPECT_TRUE(has(log, "dragend item"));
  EXPECT_FALSE(has(log, "click item"));
}

TEST_F(Fixture, OverlayCoversTheMapAndUnhandledDragsPan) {
  Node* house = game.scene().world().addChild("house");
  house->size = {2, 2};
  house->area = Area{};
  Node* panel = game.scene().overlay().addChild("panel");
  panel->localPosition = {640, 360};
  panel->size = {100, 100};
  panel->spriteRef().raycast = true;
  EXPECT_EQ(game.input().hitTest({640, 360}), panel);
  panel->setActive(false);
  EXPECT_EQ(game.input().hitTest({640, 360}), house);

  Vec2 before = game.camera().position;
  game.input().press({640, 360});
  game.input().move({740, 360});
  game.input().release({740, 360});
  frames(1);
  EXPECT_LT(game.camera().position.x, before.x);  // dragged right: the map follows the finger

  game.camera().checkCamFollow = true;
  before = game.camera().position;
  game.input().press({200, 200});
  game.input().move({400, 300});
  game.input().release({400, 300});
  game.input().wheel({200, 200}, 2.0f);
  frames(1);
  EXPECT_EQ(game.camera().position, before);
}

TEST_F(Fixture, TriggersEnterAndExitIncludingRemoval) {
  Node* a = game.scene().world().addChild("a");
  a->size = {1, 1};
  a->area = Area{true, 3};
  a->add<Recorder>(&log);
  Node* b = game.scene().world().addChild("b");
  b->size = {1, 1};
  b->localPosition = {5, 0};
  b->area = Area{true, 3};
  b->add<Recorder>(&log);
  frames(1);
  EXPECT_FALSE(has(log, "enter a/b"));
  b->localPosition = {0.5f, 0};
  frames(1);
  EXPECT_TRUE(has(log, "enter a/b"));
  EXPECT_TRUE(has(log, "enter b/a"));
  game.scene().destroy(b);
  frames(1);
  EXPECT_TRUE(has(log, "exit a/b"));
}

TEST_F(Fixture, TweensAndCameraMapping) {
  Node* n = game.scene().world().addChild("n");
  bool done = false;
  game.tweens().start(n, TweenTarget::LocalPosition, {6, 0}, 1.0, [&] { done = true; });
  frames(30);
  EXPECT_NEAR(n->localPosition.x, 3.0f, 0.11f);
  frames(31);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->localPosition, (Vec2{6, 0}));

  Camera& cam = game.camera();
  cam.position = {3, 4};
  cam.zoom = 50;
  Vec2 s = cam.worldToScreen({3, 4});
  EXPECT_EQ(s, (Vec2{640, 360}));
  Vec2 w = cam.screenToWorld(cam.worldToScreen({-2.5f, 7.25f}));
  EXPECT_NEAR(w.x, -2.5f, 1e-4);
  EXPECT_NEAR(w.y, 7.25f, 1e-4);
  EXPECT_LT(cam.worldToScreen({3, 5}).y, 360);  // world up is screen up
}

// The view's centre keeps to its area (a diamond here, as an island is) whichever way the
// player pans, at every zoom, and a glide to a point outside stops at the area's edge.
TEST_F(Fixture, CameraCentreKeepsToItsAreaWhenPannedZoomedAndGliding) {
  Camera& cam = game.camera();
  cam.centreArea = ConvexPolygon{{{-20, 0}, {0, -10}, {20, 0}, {0, 10}}};
  struct Case {
    float zoom;
    Vec2 drag;
    Vec2 expected;  // the nearest point of the area to where the pan would have gone
  };
  for (Case c : {Case{24, {100000, 0}, {-20, 0}}, Case{160, {-100000, 0}, {20, 0}}, Case{64, {0, 100000}, {0, 10}},
                 Case{64, {0, -100000}, {0, -10}}, Case{160, {-15 * 160, 20 * 160}, {8, 6}}}) {
    cam.position = {0, 0};
    cam.zoom = c.zoom;
    cam.pan(c.drag);
    EXPECT_NEAR(cam.position.x, c.expected.x, 0.05f) << c.zoom;
    EXPECT_NEAR(cam.position.y, c.expected.y, 0.05f) << c.zoom;
  }
  cam.position = {0, 0};
  cam.zoom = 24;
  cam.zoomAbout({0, 0}, 100);  // about the screen's corner: the centre would leave the area
  EXPECT_EQ(cam.zoom, cam.maxZoom);
  EXPECT_TRUE(cam.centreArea.contains(cam.position));
  cam.zoomAbout({640, 360}, 0.0001f);
  EXPECT_EQ(cam.zoom, cam.minZoom);

  cam.position = {0, 0};
  game.tweens().moveCamera(&cam, {40, 30}, 0.5);
  for (int i = 0; i < 40; ++i) {
    game.frame(1.0 / 60);
    ASSERT_TRUE(cam.centreArea.contains(cam.position)) << i;
  }
  EXPECT_NEAR(distance(cam.position, cam.centreArea.nearest({40, 30})), 0, 1e-3f);
}

TEST(Random, HalfOpenIntegersAndClosedReals) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    float f = r.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(r.range(5, 5), 5);
  Random a(11), b(11);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(DeviceClock, ParsesAndAdvances) {
  LocalTime t;
  ASSERT_TRUE(parseLocalTime("2024-12-31 23:59:59", t));
  EXPECT_EQ(t.dayOfYear, 366);
  FakeDeviceClock c(t);
  c.advance(0.5);
  c.advance(0.6);
  EXPECT_EQ(c.now().year, 2025);
  EXPECT_EQ(c.now().dayOfYear, 1);
  EXPECT_EQ(c.now().second, 0);
  EXPECT_FALSE(parseLocalTime("2025-02-30 10:00:00", t));
  EXPECT_FALSE(parseLocalTime("2025-02-01 24:00:00", t));
  EXPECT_FALSE(parseLocalTime("yesterday", t));
}

// Every way an object leaves runs the same removal: onDestroy once, its sequences and tweens
// cancelled, its listener connections cut. Afterwards every event fires and nothing reaches
// the dead object (ASan would report a use after free).
TEST(Teardown, EveryWayOutRunsOnDestroyOnceAndCutsEverything) {
  struct Listener : Behaviour {
    AppLifecycle* life;
    int* destroyed;
    std::vector<std::string>* log;
    Listener(AppLifecycle* l, int* d, std::vector<std::string>* g) : life(l), destroyed(d), log(g) {}
    void start() override {
      keep(life->listen([this](bool bg) { log->push_back(node().name() + (bg ? " bg" : " fg")); }));
      after(0.5, [this] { log->push_back(node().name() + " after"); });
      every(0.25, [this] { log->push_back(node().name() + " every"); });
      game().tweens().start(&node(), TweenTarget::LocalPosition, {5, 0}, 2.0,
                            [this] { log->push_back(node().name() + " tween"); });
    }
    void onDestroy() override { ++*destroyed; }
  };
  enum class Way { DestroyInFrame, DestroyThenClose, Close, LoadScene, CloseTwice };
  for (Way way : {Way::DestroyInFrame, Way::DestroyThenClose, Way::Close, Way::LoadScene, Way::CloseTwice}) {
    SCOPED_TRACE(static_cast<int>(way));
    MemoryStore store;
    FakeDeviceClock clock{makeLocalTime(2026, 5, 1, 12, 0, 0)};
    FixedDevice device;
    AppLifecycle life;
    std::vector<std::string> log;
    int destroyed = 0;
    auto game = std::make_unique<Game>(store, clock, device, GameOptions{42});
    game->loadSceneNow("one", [&](Game& g) {
      g.scene().world().addChild("a")->add<Listener>(&life, &destroyed, &log);
      g.scene().overlay().addChild("b")->add<Listener>(&life, &destroyed, &log);
    });
    switch (way) {
      case Way::DestroyInFrame:
        game->scene().destroy(game->scene().find("a"));
        game->scene().destroy(game->scene().find("b"));
        game->frame(0.01);
        break;
      case Way::DestroyThenClose:
        game->scene().destroy(game->scene().find("a"));
        game->frame(0.01);
        game->close();
        break;
      case Way::Close:
        game->close();
        break;
      case Way::LoadScene:
        game->loadSceneNow("two", {});
        break;
      case Way::CloseTwice:
        game->close();
        game->close();
        break;
    }
    EXPECT_EQ(destroyed, 2);
    life.enterBackground();
    life.enterForeground();
    for (int i = 0; i < 300; ++i) game->frame(1.0 / 60);
    game.reset();  // the game itself goes too: its destructor closes again
    life.enterBackground();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(log, std::vector<std::string>{});
  }
}

TEST(Signal, ConnectionsAreHandlesThatCutOnceAndOutliveTheirList) {
  Connection kept;
  std::vector<int> told;
  {
    Signal<int> s;
    Connection dropped = s.connect([&](int v) { told.push_back(v); });
    kept = s.connect([&](int v) { told.push_back(10 * v); });
    { Connection copy = dropped; }  // letting a copy go does not cut
    s.emit(1);
    dropped.cut();
    dropped.cut();
    EXPECT_FALSE(dropped.connected());
    EXPECT_TRUE(kept.connected());
    s.emit(2);
    EXPECT_EQ(s.size(), 1u);
  }
  kept.cut();  // the list is gone: nothing happens
  EXPECT_FALSE(kept.connected());
  EXPECT_EQ(told, (std::vector<int>{1, 10, 20}));
}

// start() runs once, when a node first enters the active tree; hiding and showing again
// only toggles onEnable/onDisable. Only overriding behaviours are updated, in tree order,
// also after a move under another parent.
TEST_F(Fixture, StartsOnEnteringTheActiveTreeAndUpdatesFollowTheTree) {
  struct Counter : Behaviour {
    std::vector<std::string>* log;
    explicit Counter(std::vector<std::string>* l) : log(l) {}
    void start() override { log->push_back("start " + node().name()); }
    void onEnable() override { log->push_back("enable " + node().name()); }
    void onDisable() override { log->push_back("disable " + node().name()); }
    void update(double) override { log->push_back("update " + node().name()); }
  };
  struct Quiet : Behaviour {
    int* starts;
    explicit Quiet(int* s) : starts(s) {}
    void start() override { ++*starts; }
  };
  Node* shelf = game.scene().world().addChild("shelf");
  shelf->setActive(false);
  Node* hidden = shelf->addChild("hidden");
  hidden->add<Counter>(&log);
  Node* shown = game.scene().world().addChild("shown");
  shown->add<Counter>(&log);
  int quietStarts = 0;
  for (int i = 0; i < 50; ++i) shelf->addChild("quiet")->add<Quiet>(&quietStarts);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enable shown", "start shown", "update shown"}));
  EXPECT_EQ(quietStarts, 0);

  log.clear();
  shelf->setActive(true);
  frames(1);
  EXPECT_EQ(quietStarts, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"enable hidden", "start hidden", "update hidden", "update shown"}));

  log.clear();
  shelf->setActive(false);
  shelf->setActive(true);
  hidden->setParent(shown);  // now updates after its new parent
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"disable hidden", "enable hidden", "update shown", "update hidden"}));

  log.clear();
  hidden->setParent(shelf);
  shelf->setActive(false);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"disable hidden", "update shown"}));
  EXPECT_EQ(quietStarts, 50);
}

// A group holds every behaviour of its type, hidden or shown, built from the tree on first use
// and kept up to date as objects come and go; a new scene starts it empty.
TEST_F(Fixture, TypedGroupsFollowAddsRemovalsAndScenes) {
  struct Watcher {
    virtual ~Watcher() = default;
    virtual int id() const = 0;
  };
  struct House : Behaviour, Watcher {
    int n;
    explicit House(int k) : n(k) {}
    int id() const override { return n; }
  };
  auto ids = [&](Game::Members which) {
    std::vector<int> out;
    for (Watcher* w : game.group<Watcher>(which)) out.push_back(w->id());
    return out;
  };
  Node* a = game.scene().world().addChild("a");
  a->add<House>(1);
  Node* shelf = game.scene().overlay().addChild("shelf");
  shelf->setActive(false);
  shelf->addChild("b")->add<House>(2);
  game.scene().world().addChild("other")->add<Recorder>(&log);
  EXPECT_EQ(ids(Game::Members::All), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(Game::Members::Active), (std::vector<int>{1}));
  game.scene().world().addChild("c")->add<House>(3);
  game.scene().destroy(a);
  EXPECT_EQ(ids(Game::Members::All), (std::vector<int>{2, 3}));  // gone at once
  frames(1);
  EXPECT_EQ(ids(Game::Members::All), (std::vector<int>{2, 3}));
  game.loadSceneNow("next", {});
  EXPECT_EQ(ids(Game::Members::All), std::vector<int>{});
}

// The broad phase finds exactly the overlapping pairs of the same layer that comparing every
// pair would find, over a crowd of areas of varied sizes.
TEST_F(Fixture, TriggerBroadPhaseFindsTheSamePairsAsComparingAll) {
  std::vector<Node*> nodes;
  Random rnd(7);
  for (int i = 0; i < 120; ++i) {
    Node* n = game.scene().world().addChild("t" + std::to_string(i));
    n->localPosition = {static_cast<float>(rnd.range(0, 400)) / 10, static_cast<float>(rnd.range(0, 100)) / 10};
    n->size = {static_cast<float>(rnd.range(1, 40)) / 10, static_cast<float>(rnd.range(1, 20)) / 10};
    n->area = Area{true, i % 3 == 0 ? 1 : 0};
    nodes.push_back(n);
  }
  frames(1);
  for (size_t i = 0; i < nodes.size(); ++i)
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      bool expect =
          nodes[i]->area->layer == nodes[j]->area->layer && nodes[i]->worldRect().overlaps(nodes[j]->worldRect());
      EXPECT_EQ(game.triggers().overlapping(nodes[i], nodes[j]), expect) << i << " " << j;
    }
}

namespace {
struct NeverRegistered {};
}  // namespace

// A registration that must exist fails loudly, naming the type, instead of doing nothing.
TEST_F(Fixture, NeedNamesTheMissingTypeAndStops) {
  int here = 0;
  game.setInstance<int>(&here);
  EXPECT_EQ(&game.need<int>(), &here);
  EXPECT_DEATH(game.need<NeverRegistered>(), "no .*NeverRegistered is registered");
}

// Finds by name read the scene's index; they answer what a walk of the tree would, in its
// order (world before overlay, depth first), through adds, renames, moves and removals.
TEST_F(Fixture, FindsByNameMatchTheWalkOfTheTree) {
  auto walk = [&](const std::string& name) {
    std::vector<Node*> out;
    for (Node* root : {&game.scene().world(), &game.scene().overlay()}) {
      std::vector<Node*> stack{root};
      while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->destroyed()) continue;
        if (n->name() == name) out.push_back(n);
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
      }
    }
    return out;
  };
  const std::vector<std::string> names{"a", "b", "c", "World", "Canvas"};
  auto same = [&](const char* when) {
    for (const std::string& name : names) {
      std::vector<Node*> expect = walk(name);
      EXPECT_EQ(game.scene().findAll(name), expect) << when << " " << name;
      EXPECT_EQ(game.scene().find(name), expect.empty() ? nullptr : expect.front()) << when << " " << name;
    }
  };
  Random rnd(11);
  std::vector<Node*> nodes{&game.scene().world(), &game.scene().overlay()};
  for (int i = 0; i < 200; ++i) {
    Node* parent = nodes[static_cast<size_t>(rnd.range(0, static_cast<int>(nodes.size())))];
    nodes.push_back(parent->addChild(names[static_cast<size_t>(rnd.range(0, 3))]));
  }
  same("built");
  for (int i = 0; i < 40; ++i)
    nodes[static_cast<size_t>(rnd.range(2, 202))]->setName(names[static_cast<size_t>(i % 3)]);
  same("renamed");
  for (int i = 0; i < 20; ++i) {
    Node* n = nodes[static_cast<size_t>(rnd.range(2, 202))];
    Node* p = nodes[static_cast<size_t>(rnd.range(0, 202))];
    n->setParent(p);
    n->setSiblingIndex(0);
  }
  same("moved");
  for (int i = 0; i < 10; ++i) game.scene().destroy(nodes[static_cast<size_t>(rnd.range(2, 202))]);
  same("marked");
  frames(1);
  same("removed");
  EXPECT_EQ(game.scene().findPath("World"), &game.scene().world());
}

// The engine keeps the ticking behaviours and the trigger areas in lists between frames. Through
// random shows, hides, moves, reorders, removals, new objects, scales and areas set and
// cleared between frames, each frame updates exactly what a walk of the tree finds, in its
// order, and the triggers find exactly the overlaps of the areas a walk finds shown.
TEST_F(Fixture, TickingAndTriggerListsFollowEveryChangeOfTheTree) {
  struct Ticker : Behaviour {
    std::vector<std::string>* log;
    explicit Ticker(std::vector<std::string>* l) : log(l) {}
    void update(double) override { log->push_back(node().name()); }
  };
  Random rnd(5);
  std::vector<Node*> nodes{&game.scene().world()};
  auto any = [&](int from) { return nodes[static_cast<size_t>(rnd.range(from, static_cast<int>(nodes.size())))]; };
  int made = 0;
  auto make = [&](Node* parent) {
    if (parent->destroyed()) return;
    Node* n = parent->addChild("n" + std::to_string(made++));
    if (rnd.range(0, 3) > 0) n->add<Ticker>(&log);
    if (rnd.range(0, 2) == 0) n->area = Area{true, 0};
    n->size = {1, 1};
    n->localPosition = {static_cast<float>(rnd.range(0, 60)) / 10, static_cast<float>(rnd.range(0, 60)) / 10};
    nodes.push_back(n);
  };
  for (int i = 0; i < 80; ++i)  // a few nodes with many children, so a reorder changes the walk
    make(nodes[static_cast<size_t>(rnd.range(0, std::min(8, static_cast<int>(nodes.size()))))]);
  auto walk = [&](const Node& n, auto& self, std::vector<std::string>& ticking, std::vector<const Node*>& areas) {
    if (!n.active() || n.destroyed()) return;
    if (n.get<Ticker>()) ticking.push_back(n.name());
    if (n.area.isTrigger() && n.localScale.x != 0 && n.localScale.y != 0) areas.push_back(&n);
    for (auto& c : n.children()) self(*c, self, ticking, areas);
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    for (int k = rnd.range(0, 2); k < 2; ++k) {  // one change or two before each frame
      Node* n = any(1);
      if (n->destroyed()) continue;
      switch (rnd.range(0, 8)) {
        case 0:
          n->setActive(!n->active());
          break;
        case 1:
          if (Node* p = any(0); !p->destroyed()) n->setParent(p);
          break;
        case 2:
          n->setSiblingIndex(static_cast<size_t>(rnd.range(0, static_cast<int>(n->parent()->childCount()))));
          break;
        case 3:
          if (rnd.range(0, 3) == 0) game.scene().destroy(n);
          break;
        case 4:
          make(n);
          break;
        case 5:
          if (n->area)
            n->area.reset();
          else
            n->area = Area{true, 0};
          break;
        case 6:
          n->localScale = n->localScale.x == 0 ? Vec2{1, 1} : Vec2{0, 0};
          break;
        default:
          n->localPosition = n->localPosition + Vec2{0.7f, -0.4f};
          break;
      }
    }
    std::vector<std::string> expect;
    std::vector<const Node*> areas;
    walk(game.scene().world(), walk, expect, areas);
    std::erase_if(nodes, [](Node* n) { return n->destroyed(); });  // gone at the end of the frame
    log.clear();
    frames(1);
    EXPECT_EQ(log, expect);
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_EQ(game.triggers().overlapping(areas[i], areas[j]),
                  areas[i]->worldRect().overlaps(areas[j]->worldRect()))
            << areas[i]->path() << " " << areas[j]->path();
    for (Node* n : nodes) {
      if (std::find(areas.begin(), areas.end(), n) != areas.end()) continue;
      for (const Node* a : areas) EXPECT_FALSE(game.triggers().overlapping(n, a)) << n->path() << " " << a->path();
    }
  }
}

// Within a frame, a behaviour hidden or removed by an earlier one's update is not called, and
// one shown meanwhile waits for the next frame; a behaviour with only fixed steps gets every
// fixed step and no update.
TEST_F(Fixture, ChangesWithinAFrameReachTheWalkAsTheyHappen) {
  struct Boss : Behaviour {
    std::vector<std::string>* log;
    Node *hide = nullptr, *show = nullptr, *remove = nullptr;
    explicit Boss(std::vector<std::string>* l) : log(l) {}
    void update(double) override {
      log->push_back("update boss");
      if (hide) hide->setActive(false);
      if (show) show->setActive(true);
      if (remove) game().scene().destroy(remove);
      hide = show = remove = nullptr;
    }
  };
  struct Stepper : Behaviour {
    int steps = 0;
    void fixedUpdate(double) override { ++steps; }
  };
  Node* bossNode = game.scene().world().addChild("boss");
  auto* boss = bossNode->add<Boss>(&log);
  Node* a = game.scene().world().addChild("a");
  a->add<Recorder>(&log);
  Node* b = game.scene().world().addChild("b");
  b->add<Recorder>(&log);
  Node* c = game.scene().world().addChild("c");
  c->add<Recorder>(&log);
  auto* stepper = game.scene().world().addChild("stepper")->add<Stepper>();
  frames(1);  // all started
  b->setActive(false);
  frames(1);
  log.clear();
  boss->hide = a;
  boss->show = b;
  boss->remove = c;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update boss", "destroy c"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update boss", "update b"}));
  int before = stepper->steps;
  frames(60);  // one second: fifty fixed steps
  EXPECT_EQ(stepper->steps - before, 50);
}

// A behaviour that stops its update is not called until it resumes, then from the next frame
// in its place in tree order; its fixed steps go on. A stop or a resume by an earlier update
// within the frame: a stopped one is skipped at once, a resumed one waits for the next frame.
TEST_F(Fixture, StoppedBehavioursGetNoUpdateUntilTheyResume) {
  struct Pausable : Behaviour {
    std::vector<std::string>* log;
    bool stopAtStart = false;
    int steps = 0;
    Pausable* stops = nullptr;
    Pausable* resumes = nullptr;
    explicit Pausable(std::vector<std::string>* l) : log(l) {}
    void start() override {
      if (stopAtStart) setUpdating(false);
    }
    void update(double) override {
      log->push_back("update " + node().name());
      if (stops) stops->setUpdating(false);
      if (resumes) resumes->setUpdating(true);
      stops = resumes = nullptr;
    }
    void fixedUpdate(double) override { ++steps; }
    void set(bool on) { setUpdating(on); }
  };
  auto add = [&](const std::string& name) { return game.scene().world().addChild(name)->add<Pausable>(&log); };
  Pausable* a = add("a");
  Pausable* b = add("b");
  Pausable* c = add("c");
  Pausable* d = add("d");
  d->stopAtStart = true;
  using Log = std::vector<std::string>;
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update c"}));  // d stopped in its start

  b->set(false);
  log.clear();
  int stepsBefore = b->steps;
  frames(60);
  EXPECT_EQ(log.size(), 120u);  // a and c
  EXPECT_EQ(std::count(log.begin(), log.end(), "update b"), 0);
  EXPECT_EQ(b->steps - stepsBefore, 50);  // one second of fixed steps

  // Hidden and shown again while stopped: still stopped.
  b->node().setActive(false);
  frames(1);
  b->node().setActive(true);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update c"}));

  b->set(true);
  d->set(true);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update c", "update d"}));

  // Within a frame: c stops b, already called this frame; then a stops c (skipped at once) and
  // resumes b (called from the next frame).
  c->stops = b;
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update c", "update d"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update c", "update d"}));
  a->stops = c;
  a->resumes = b;
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update d"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update d"}));

  // Stop and resume between frames: nothing missed, order kept; a removed stopped one is gone.
  d->set(false);
  d->set(true);
  c->set(true);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update c", "update d"}));
  c->set(false);
  frames(1);
  game.scene().destroy(&c->node());
  frames(1);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (Log{"update a", "update b", "update d"}));
}
