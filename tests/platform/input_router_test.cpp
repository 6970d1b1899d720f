// The gesture model: each gesture against each kind of receiver delivers exactly its events,
// and whatever a press or an overlap holds is let go when it leaves the tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/game.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

// Writes each pointer event to a shared list as the event and then the node's name, in call order,
// so one vector comparison checks order, absence and receiver together. Trigger enters and the
// node's own removal are not recorded, so tests that cause them see only the events listed here.
struct Log : Behaviour {
  std::vector<std::string>* log;
  bool drags = false;
  Log(std::vector<std::string>* l, bool d) : log(l), drags(d) {}
  void put(const std::string& what) { log->push_back(what + " " + node().name()); }
  void onPointerDown(const PointerEvent&) override { put("down"); }
  void onPointerUp(const PointerEvent&) override { put("up"); }
  void onPointerCancel(const PointerEvent&) override { put("cancel"); }
  void onClick(const PointerEvent&) override { put("click"); }
  void onDragBegin(const PointerEvent&) override { put("dragbegin"); }
  void onDragEnd(const PointerEvent&) override { put("dragend"); }
  // The node left comes first and the node being told last: "exit/dragged zone" means zone heard
  // that dragged went.
  void onTriggerExit(Node& o) override { put("exit/" + o.name()); }
  // This answer decides what a moved press becomes: with true the node gets dragbegin, with false
  // on a map object it gets cancel and the camera pans instead.
  bool wantsDrag() const override { return drags; }
};

// The game is declared after the log, store, clock and device it is given, so it is destroyed
// before them.
struct Router : ::testing::Test {
  std::vector<std::string> log;
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 5, 1, 12, 0, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{42}};
  int actions = 0;
  bool groundTapped = false;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game.frame(1.0 / 60);
      // Latched across frames, so a ground tap reported in any one of them still counts when the
      // case is checked at the end.
      if (game.input().groundTapThisFrame()) groundTapped = true;
    }
  }
  // A map object (screen 640,360), an interface button (200,100) and a dragged row (1000,100).
  Node* mapObject(bool drags) {
    // Left at the world origin, which is the screen's centre only while the camera is at {0, 0};
    // callers set that first.
    Node* n = game.scene().world().addChild("obj");
    n->size = {2, 2};
    n->area = Area{};
    n->add<Log>(&log, drags);
    return n;
  }
  // The node takes presses through either a button or a plain area. A button's action is counted
  // in `actions`, apart from the logged onClick, so the two can be checked against each other.
  Node* overlayNode(const std::string& name, Vec2 at, bool button, bool drags) {
    Node* n = game.scene().overlay().addChild(name);
    n->localPosition = at;
    n->size = {80, 40};
    if (button)
      n->button = Button{[this] { ++actions; }, true};
    else
      n->area = Area{};
    n->add<Log>(&log, drags);
    return n;
  }
};

enum class Receiver { MapTap, MapDrag, Button, Row, Ground };
enum class Gesture { Tap, Pan, LongPress, OutToMap };

// `delivered` is the whole log expected, in order, so an extra event fails as much as a missing
// one. The two flags default to false, so a row names them only where the ground or the camera
// reacts.
struct Case {
  Receiver receiver;
  Gesture gesture;
  std::vector<std::string> delivered;
  bool groundTap = false;
  bool cameraMoves = false;
};

TEST_F(Router, EachGestureDeliversExactlyItsEventsToEachReceiver) {
  // A pan from a map object that does not drag cancels its press and moves the camera, while a pan
  // from a button or a dragging object leaves the camera still.
  const Case cases[] = {
      {Receiver::MapTap, Gesture::Tap, {"down obj", "up obj", "click obj"}},
      {Receiver::MapTap, Gesture::Pan, {"down obj", "cancel obj"}, false, true},
      {Receiver::MapTap, Gesture::LongPress, {"down obj", "up obj", "click obj"}},  // its tap rule judges the time
      {Receiver::MapDrag, Gesture::Tap, {"down obj", "up obj", "click obj"}},
      {Receiver::MapDrag, Gesture::Pan, {"down obj", "dragbegin obj", "dragend obj", "up obj"}},
      {Receiver::Button, Gesture::Tap, {"down btn", "up btn", "click btn"}},
      {Receiver::Button, Gesture::Pan, {"down btn", "up btn"}},
      {Receiver::Button, Gesture::LongPress, {"down btn", "up btn", "click btn"}},
      // Released over a map object and over open ground: neither hears it.
      {Receiver::Button, Gesture::OutToMap, {"down btn", "up btn"}},
      {Receiver::Row, Gesture::Pan, {"down row", "dragbegin row", "dragend row", "up row"}},
      {Receiver::Row, Gesture::OutToMap, {"down row", "dragbegin row", "dragend row", "up row"}},
      {Receiver::Ground, Gesture::Tap, {}, true},
      {Receiver::Ground, Gesture::LongPress, {}, true},
      {Receiver::Ground, Gesture::Pan, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "receiver " << int(c.receiver) << ", gesture " << int(c.gesture));
    // One game serves all cases, so each starts from an empty scene. The log is cleared after the
    // load, so anything the old scene's nodes report while leaving is dropped too.
    game.loadSceneNow("test", nullptr);
    log.clear();
    actions = 0;
    groundTapped = false;
    game.camera().position = {0, 0};
    // A map object sits under every interface press's way out, so a stray release would show.
    mapObject(c.receiver == Receiver::MapDrag);
    overlayNode("btn", {200, 100}, true, false);
    overlayNode("row", {1000, 100}, false, true);
    // Behaviours start in their first frame, so this one runs before the press.
    frames(1);
    Vec2 at = c.receiver == Receiver::Button   ? Vec2{200, 100}
              : c.receiver == Receiver::Row    ? Vec2{1000, 100}
              : c.receiver == Receiver::Ground ? Vec2{200, 600}
                                               : Vec2{640, 360};
    const Vec2 camera = game.camera().position;
    InputRouter& in = game.input();
    in.press(at);
    frames(1);
    switch (c.gesture) {
      case Gesture::Tap:
        // About 3.6 pixels of travel still counts as a tap.
        in.release(at + Vec2{3, 2});
        break;
      case Gesture::Pan:
        in.move(at + Vec2{30, 0});
        frames(1);
        in.move(at + Vec2{80, 0});
        frames(1);
        in.release(at + Vec2{80, 0});
        break;
      case Gesture::LongPress:
        // 90 frames of 1/60 s hold the press for 1.5 s.
        frames(90);
        in.release(at);
        break;
      case Gesture::OutToMap:
        // Crosses the map object, then open ground, then ends on the map object, so either would
        // show up in the log or the tap flag if it took over the press.
        in.move({640, 360});
        frames(1);
        in.move({200, 600});
        frames(1);
        in.move({640, 360});
        frames(1);
        in.release({640, 360});
        break;
    }
    frames(1);
    EXPECT_EQ(log, c.delivered);
    EXPECT_EQ(groundTapped, c.groundTap);
    EXPECT_EQ(game.camera().position != camera, c.cameraMoves);
    // The button's action must run exactly when its click is expected: once for a tap or long
    // press, not at all for a pan.
    bool clicked = std::find(c.delivered.begin(), c.delivered.end(), "click btn") != c.delivered.end();
    EXPECT_EQ(actions, clicked ? 1 : 0);
    EXPECT_FALSE(in.pointerDown());
  }
}

// Each thing a press holds, removed between press and release: nothing is read after it is
// freed (the sanitizers catch it), the handler that stays is told, and the release reaches
// nothing. A pan that began on a removed object goes on.
TEST_F(Router, WhatAPressHoldsIsLetGoWhenItLeavesTheTree) {
  struct Removal {
    const char* what;
    bool world;
    bool drag;
    bool removeChild;  // the part pressed (a child without behaviours), else the handler
    bool moveFirst;
    std::vector<std::string> delivered;
  };
  // A removed handler's list stops at what it heard before leaving. Where only the part goes, the
  // handler stays and its press is closed: with cancel if it was not dragging, with dragend and up
  // if it was.
  const Removal removals[] = {
      {"map part pressed", true, false, true, false, {"down obj", "cancel obj"}},
      {"map object pressed", true, false, false, false, {"down obj"}},
      {"map object panned from", true, false, false, true, {"down obj", "cancel obj"}},
      {"interface part pressed", false, false, true, false, {"down obj", "cancel obj"}},
      {"interface element pressed", false, false, false, false, {"down obj"}},
      {"dragged row", false, true, false, true, {"down obj", "dragbegin obj"}},
      {"part of a dragged row", false, true, true, true, {"down obj", "dragbegin obj", "dragend obj", "up obj"}},
  };
  for (const Removal& r : removals) {
    SCOPED_TRACE(r.what);
    game.loadSceneNow("test", nullptr);
    game.camera().position = {0, 0};
    log.clear();
    Node* root = r.world ? &game.scene().world() : &game.scene().overlay();
    Node* obj = root->addChild("obj");
    // Both positions are the same point on screen, {640, 360}, so one press serves world and
    // interface rows.
    obj->localPosition = r.world ? Vec2{0, 0} : Vec2{640, 360};
    obj->size = r.world ? Vec2{2, 2} : Vec2{200, 200};
    obj->add<Log>(&log, r.drag);
    // Only the part has an area and only its parent has a Log, so the press lands on the part and
    // its events go to the parent.
    Node* part = obj->addChild("part");
    part->size = obj->size;
    part->area = Area{};
    frames(1);
    InputRouter& in = game.input();
    in.press({640, 360});
    frames(1);
    if (r.moveFirst) {
      in.move({700, 360});
      frames(1);
    }
    game.scene().destroy(r.removeChild ? part : obj);
    // Removal happens at the end of the frame, so the node is really gone before the move and
    // release below.
    frames(1);
    in.move({720, 380});
    in.release({720, 380});
    frames(1);
    EXPECT_EQ(log, r.delivered);
    EXPECT_FALSE(in.pointerDown());
  }
}

TEST_F(Router, AnOverlapEndedByARemovalIsToldToBothSides) {
  for (bool removeDragged : {true, false}) {
    SCOPED_TRACE(removeDragged ? "dragged side removed" : "zone removed");
    game.loadSceneNow("test", nullptr);
    log.clear();
    Node* dragged = game.scene().world().addChild("dragged");
    Node* zone = game.scene().world().addChild("zone");
    for (Node* n : {dragged, zone}) {
      n->size = {1, 1};
      // Both are triggers on layer 3; areas on different layers would not pair.
      n->area = Area{true, 3};
      n->add<Log>(&log, false);
    }
    frames(1);
    // Without an overlap first, there would be no exit to expect.
    ASSERT_TRUE(game.triggers().overlapping(dragged, zone));
    game.scene().destroy(removeDragged ? dragged : zone);
    frames(1);
    // Sorted because the order in which the two sides are told does not matter here.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"exit/dragged zone", "exit/zone dragged"}));
  }
}

TEST_F(Router, WheelAndPinchZoomAndPanOnlyWhereAPanCould) {
  Node* panel = game.scene().overlay().addChild("panel");
  panel->localPosition = {200, 200};
  panel->size = {200, 200};
  // The panel has no button or area; this flag alone makes it catch the pointer.
  panel->spriteRef().raycast = true;
  frames(1);
  const float zoom = game.camera().zoom;
  const Vec2 at = game.camera().position;
  game.input().wheel({200, 200}, 2.0f);  // over the interface
  game.input().pinchPan({200, 200}, {50, 0});
  frames(1);
  EXPECT_EQ(game.camera().zoom, zoom);
  EXPECT_EQ(game.camera().position, at);
  game.camera().lock();
  // This point is clear of the panel, so only the lock can hold the camera still. The same point
  // works again after unlock.
  game.input().wheel({900, 500}, 2.0f);
  game.input().pinchPan({900, 500}, {50, 0});
  frames(1);
  EXPECT_EQ(game.camera().zoom, zoom);
  EXPECT_EQ(game.camera().position, at);
  game.camera().unlock();
  game.input().wheel({900, 500}, 1.5f);
  game.input().pinchPan({900, 500}, {50, 0});
  frames(1);
  EXPECT_GT(game.camera().zoom, zoom);
  EXPECT_NE(game.camera().position, at);
}

// A lifted object takes every press on its ground or its area, even where a smaller object's
// ground lies under it (which would take the press otherwise), until it lets go.
TEST_F(Router, AGrabbedObjectTakesThePressesOnItsGroundWhateverLiesThere) {
  Node* big = game.scene().world().addChild("big");
  big->size = {4, 4};
  big->area = Area{};
  big->ground = ConvexPolygon{{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}};
  // A higher sprite order does not win the press: the plot's smaller ground still takes it until
  // big is grabbed.
  big->spriteRef().order = 10;
  Node* plot = game.scene().world().addChild("plot");
  plot->size = {1, 1};
  plot->area = Area{};
  plot->ground = ConvexPolygon{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  frames(1);
  InputRouter& in = game.input();
  EXPECT_EQ(in.hitWorld({640, 360}), plot);
  in.grab(big);
  EXPECT_EQ(in.hitWorld({640, 360}), big);
  // Big's ground reaches 2 units from the centre, so 100 pixels is inside it and 400 outside only
  // while the zoom is between 50 and 200 pixels per unit. The second check shows that a grab does
  // not take presses everywhere.
  EXPECT_EQ(in.hitWorld({640 + 100, 360}), big);
  EXPECT_EQ(in.hitWorld({640 + 400, 360}), nullptr);
  in.grab(nullptr);
  EXPECT_EQ(in.hitWorld({640, 360}), plot);
  // Removed while grabbed: let go.
  in.grab(big);
  game.scene().destroy(big);
  frames(1);
  // The router must forget the node by the end of the frame that frees it, or later hits would
  // read a dead pointer.
  EXPECT_EQ(in.grabbed(), nullptr);
}

}  // namespace
