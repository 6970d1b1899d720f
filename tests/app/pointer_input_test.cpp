// Mouse and touch to pointer input: taps, drags that pan the map within its bounds, wheel and
// pinch zoom about the pointer, the camera lock, and touches never counted twice.
#include "app/pointer_input.h"

#include <gtest/gtest.h>

#include "platform/behaviour.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

// Presses and clicks are counted apart, so a press that arrives twice shows in downs even when
// only one click comes out of it.
struct Counter : Behaviour {
  int clicks = 0, downs = 0;
  void onPointerDown(const PointerEvent&) override { ++downs; }
  void onClick(const PointerEvent&) override { ++clicks; }
};

// Feeds made-up SDL events through PointerInput into a running Game, so a test sees the whole path
// from window point to button or camera. The store, clock and device stand before game because
// members are built in declaration order and game is constructed from them.
struct Pointer : ::testing::Test {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  Game game{store, clock, device, GameOptions{1}};
  // A window of twice the logical size: window points halve into logical pixels.
  PointerInput input{[](Vec2 p) { return p * 0.5f; }};
  Vec2 window{2560, 1440};
  Counter* button = nullptr;

  Pointer() {
    game.loadSceneNow("test", [this](Game& g) {
      g.scene().world().addChild("ground");  // the map is not empty
      Node* b = g.scene().overlay().addChild("btn");
      b->localPosition = {100, 100};
      b->size = {80, 80};
      b->button.emplace();
      button = b->add<Counter>();
    });
    // Known numbers for the tests to reckon with: zoom 40 is 40 logical pixels to a world unit, so
    // 100 logical pixels of drag are 2.5 units. centreArea bounds the camera's centre, not the
    // edges of the view.
    Camera& cam = game.camera();
    cam.centreArea = ConvexPolygon{{{-40, -20}, {40, -20}, {40, 20}, {-40, 20}}};
    cam.zoom = 40;
    cam.minZoom = 20;
    cam.maxZoom = 100;
    cam.position = {0, 0};
    game.frame(1.0 / 60);
  }
  void send(const SDL_Event& e) { input.handle(e, game, window); }
  void frame() { game.frame(1.0 / 60); }
  // Motion and button events lie in different members of the SDL_Event union, so the type decides
  // which is filled. Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a
  // touch.
  static SDL_Event mouse(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = static_cast<Sint32>(x);
      e.motion.y = static_cast<Sint32>(y);
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(x);
      e.button.y = static_cast<Sint32>(y);
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, so callers pass window points and these
  // are divided here: 200 becomes 200 / 2560 = 0.078125.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 2560;
    e.tfinger.y = y / 1440;
    return e;
  }
  static SDL_Event wheel(float notches, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
  }
  // Runs a frame after the press, after each of ten equal moves and after the release, so the game
  // sees a gradual drag and not one jump.
  void drag(Vec2 from, Vec2 to) {
    send(mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y));
    frame();
    for (int i = 1; i <= 10; ++i) {
      Vec2 p = lerp(from, to, static_cast<float>(i) / 10);
      send(mouse(SDL_MOUSEMOTION, p.x, p.y));
      frame();
    }
    send(mouse(SDL_MOUSEBUTTONUP, to.x, to.y));
    frame();
  }
};

}  // namespace

TEST_F(Pointer, AMouseClickReachesTheButtonUnderItInLogicalPixels) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 200, 200));  // logical (100, 100)
  frame();
  send(mouse(SDL_MOUSEBUTTONUP, 200, 200));
  frame();
  EXPECT_EQ(button->clicks, 1);
}

TEST_F(Pointer, ATouchAndTheMouseEventsMadeFromItCountOnce) {
  send(finger(SDL_FINGERDOWN, 7, 200, 200));
  send(mouse(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_TOUCH_MOUSEID));
  frame();
  send(finger(SDL_FINGERUP, 7, 200, 200));
  send(mouse(SDL_MOUSEBUTTONUP, 200, 200, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->clicks, 1);
}

// The map follows the pointer, so dragging left moves the camera right, by 100 / 40 = 2.5 units.
TEST_F(Pointer, DraggingEmptyMapPansItAndTheBoundsHoldTheIsland) {
  Vec2 before = game.camera().position;
  drag({1400, 800}, {1200, 800});  // 100 logical pixels to the left
  EXPECT_NEAR(game.camera().position.x, before.x + 100 / 40.f, 0.05f);
  EXPECT_NEAR(game.camera().position.y, before.y, 0.05f);
  // Each drag asks for 1100 by 600 logical pixels, 27.5 by 15 units at zoom 40, so six of them
  // would far overshoot the limits of 40 and 20.
  for (int i = 0; i < 6; ++i) drag({2400, 1300}, {200, 100});  // far past the corner
  // The centre stops at the area's corner.
  EXPECT_NEAR(game.camera().position.x, 40, 1e-3f);
  // World y grows upward while screen y grows downward, so dragging up the screen ends at the
  // lower bound.
  EXPECT_NEAR(game.camera().position.y, -20, 1e-3f);
}

TEST_F(Pointer, TheWheelZoomsAboutThePointerWithinTheZoomLimits) {
  Camera& cam = game.camera();
  // Away from the screen's centre on purpose: zooming about the centre instead would shift the
  // world point under this one.
  Vec2 at{1800, 500};  // logical (900, 250)
  Vec2 under = cam.screenToWorld(at * 0.5f);
  send(wheel(2, 1800, 500));
  frame();
  EXPECT_NEAR(cam.zoom, 40 * PointerInput::kWheelStep * PointerInput::kWheelStep, 0.01f);
  EXPECT_NEAR(cam.screenToWorld(at * 0.5f).x, under.x, 1e-3f);
  EXPECT_NEAR(cam.screenToWorld(at * 0.5f).y, under.y, 1e-3f);
  for (int i = 0; i < 30; ++i) send(wheel(3, 1280, 720));
  frame();
  EXPECT_FLOAT_EQ(cam.zoom, cam.maxZoom);
  for (int i = 0; i < 60; ++i) send(wheel(-3, 1280, 720));
  frame();
  EXPECT_FLOAT_EQ(cam.zoom, cam.minZoom);
}

TEST_F(Pointer, TheCameraLockStopsPanWheelAndPinch) {
  Camera& cam = game.camera();
  cam.checkCamFollow = true;
  Vec2 pos = cam.position;
  float zoom = cam.zoom;
  drag({1400, 800}, {1000, 600});
  send(wheel(3, 1280, 720));
  frame();
  send(finger(SDL_FINGERDOWN, 1, 1000, 700));
  send(finger(SDL_FINGERDOWN, 2, 1500, 700));
  frame();
  send(finger(SDL_FINGERMOTION, 1, 800, 600));
  send(finger(SDL_FINGERMOTION, 2, 1700, 600));
  frame();
  send(finger(SDL_FINGERUP, 1, 800, 600));
  send(finger(SDL_FINGERUP, 2, 1700, 600));
  frame();
  // Compared exactly, since a locked camera must not move even slightly. The drag after unlocking
  // shows that the ignored gestures left nothing behind that blocks panning.
  EXPECT_EQ(cam.position, pos);
  EXPECT_EQ(cam.zoom, zoom);
  cam.checkCamFollow = false;
  drag({1400, 800}, {1200, 800});
  EXPECT_NE(cam.position, pos);
}

TEST_F(Pointer, TwoFingersPinchToZoomAndTheTapThatBeganIsCancelled) {
  Camera& cam = game.camera();
  send(finger(SDL_FINGERDOWN, 1, 200, 200));  // on the button
  // This frame lets the first finger's press begin on the button before the second lands, so there
  // is a tap for the pinch to cancel.
  frame();
  send(finger(SDL_FINGERDOWN, 2, 600, 200));
  frame();
  send(finger(SDL_FINGERMOTION, 2, 1000, 200));  // twice as far apart, about the middle
  frame();
  // The fingers go from 400 to 800 window points apart, so zoom doubles to 80, still below maxZoom
  // and thus not clamped.
  EXPECT_NEAR(cam.zoom, 40 * (800.f / 400.f), 0.01f);
  send(finger(SDL_FINGERUP, 2, 1000, 200));
  send(finger(SDL_FINGERUP, 1, 200, 200));
  frame();
  EXPECT_EQ(button->clicks, 0);
  // A finger left down after the pinch does not press; the next touch does.
  send(finger(SDL_FINGERDOWN, 3, 200, 200));
  frame();
  send(finger(SDL_FINGERUP, 3, 200, 200));
  frame();
  EXPECT_EQ(button->clicks, 1);
}
