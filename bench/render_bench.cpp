// Cost of drawing with SDL's software renderer at 1280x720: a full frame of the starting
// island with the HUD and the settings dialog open once the caches are warm (reported as
// the median frame), the frame that first shows the dialog (its pictures and texts made),
// and the way from nothing to the first frame of the loading screen (loading the content,
// opening the fonts, building the scene and drawing it); the late island with the screen kept
// between frames (still, idle, a car, panning) and its whole frame at 2560x1440; painting a
// factory's map picture.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/building_art.h"
#include "app/renderer.h"
#include "app/shape_art.h"
#include "composition/play_scene.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "late_island.h"
#include "platform/game.h"
#include "platform/recording_audio_out.h"
#include "platform/store/memory_store.h"
#include "ui/ground/island_ground.h"
#include "ui/language/translation_table.h"
#include "ui/loading/loading.h"
#include "ui/settings/btn_setting.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/dialog.h"

namespace farmisle {
namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The play scene as the window shows it, with the ground and the settings if the scene does
// not bring them itself.
void buildPlay(Game& g) {
  buildPlayScene(g);
  if (!g.scene().find("Ground")) installIslandGround(g);
  if (!g.the<BtnSetting>()) installSettings(g);
}

// The play scene past the tour after half a second of frames, on the starting island or on
// the late island with `buildings` more restored from a save.
struct PlayedIsland {
  Content content = loadContent(FARMISLE_CONTENT_DIR);
  TranslationTable tt = TranslationTable::load(std::string(FARMISLE_CONTENT_DIR) + "/translations.json");
  MemoryStore store;
  FakeDeviceClock clock;
  FixedDevice device;
  RecordingAudioOut audio;
  Game game{store, clock, device, GameOptions{1}};

  explicit PlayedIsland(int buildings) {
    game.setInstance<const Content>(&content);
    game.setInstance<const Texts>(&tt);
    game.setInstance<AudioOut>(&audio);
    if (buildings > 0) bench::seedLateIsland(store, game, content, buildings);
    game.loadSceneNow(kPlaySceneName, buildPlay);
    store.deleteKey(keys::huongdan);
    for (int i = 0; i < 30; ++i) game.frame(1.0 / 60);
  }
};

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ~Canvas() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

// state.range(0): 0 = the starting view with the settings dialog open; 1 = the whole island
// zoomed out, no dialog; 2 = the starting view panned every frame far enough that the cached
// floor is redrawn each time (the worst case of a fast drag). state.range(1): extra buildings
// of the late island restored from a save (0 = the starting island). state.range(2): 1 = the
// renderer copies its pictures onto the screen itself (the game's way), 0 = every copy through
// SDL's own blits (the way before), for the ratio.
void BM_FullFrameIslandHudDialog(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int buildings = static_cast<int>(state.range(1));
  const bool ownCopies = state.range(2) != 0;
  SDL_Init(0);
  TTF_Init();
  {
    PlayedIsland island(buildings);
    Game& game = island.game;
    if (mode == 0) game.the<BtnSetting>()->Open();
    if (mode == 1) {
      game.camera().zoom = game.camera().minZoom;
      game.camera().clampToBounds();
    }
    game.frame(1.0 / 60);
    Vec2 home = game.camera().position;
    int step = 0;

    Canvas canvas;
    Renderer renderer(canvas.sdl, Renderer::Options{false, 4, ownCopies ? canvas.surface : nullptr});
    std::string error;
    if (!renderer.open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 5; ++i) {  // warm the caches
      game.frame(1.0 / 60);
      renderer.draw(game);
    }
    std::vector<double> ms;
    int made = 0;
    for (auto _ : state) {
      game.frame(1.0 / 60);  // the waves move: every frame is a new picture
      if (mode == 2) game.camera().position = home + Vec2{(++step % 2) ? 12.f : -12.f, 0};
      auto t0 = Clock::now();
      renderer.draw(game);
      SDL_RenderPresent(canvas.sdl);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      made += renderer.stats().texturesMade;
    }
    state.counters["hidden_last"] = renderer.stats().hiddenBlits;  // pictures under the dialog's window
    state.counters["median_ms"] = median(ms);
    state.counters["textures_made"] = made;
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["textures_made_last"] = renderer.stats().texturesMade;
    // How often a frame drew the renderer's own queue of copies, and by two threads.
    state.counters["painter_rounds"] = renderer.stats().painterRounds;
    state.counters["painter_split"] = renderer.stats().painterSplitRounds;
  }
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_FullFrameIslandHudDialog)
    ->ArgsProduct({{0, 1, 2}, {0, 300}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The late island in a window left alone or played, with the screen kept between frames (the
// game's way, state.range(1) = 1) or drawn whole every frame (0): state.range(0) = 0, a still
// frame (the clock stopped: nothing changed); 1, the island at the idle rate (1/20 s a frame:
// the sea's crests move); 2, a car driving across the view at 60 frames a second while the
// island's countdowns tick; 3, panning (the camera moves a little every frame). The HUD is on
// the screen, no dialog. `redrawn_kpx`: the thousands of pixels a frame drew again (median).
// FARMISLE_KEPT_FRAMES=N times N frames instead of 240 (two lengths under callgrind give the
// instructions of the frames alone, without the warm-up's).
int keptFrames() {
  const char* n = std::getenv("FARMISLE_KEPT_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 240;
}

void BM_KeptFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const bool keep = state.range(1) != 0;
  SDL_Init(0);
  TTF_Init();
  {
    PlayedIsland island(300);
    Game& game = island.game;
    // Today's gift taken: no dialog.
    auto anyOpen = [&] {
      for (ui::Dialog* d : game.group<ui::Dialog>(Game::Members::Active))
        if (d->isOpen()) return true;
      return false;
    };
    for (int tries = 0; tries < 5 && anyOpen() && ui::pressBack(game); ++tries)
      for (int i = 0; i < 60; ++i) game.frame(1.0 / 60);
    game.frame(1.0 / 60);
    // A car of the town's, on its own across the view.
    Node* car = game.scene().world().addChild("benchCar");
    car->size = {1.2f, 1.2f};
    car->spriteRef().picture = "emoji:1F697";
    car->sprite->order = 20000;
    const Vec2 home = game.camera().position;
    car->localPosition = home + Vec2{-8, -2};
    Canvas canvas;
    Renderer::Options o{false, 4, canvas.surface};
    o.keepScreen = keep;
    Renderer renderer(canvas.sdl, o);
    std::string error;
    if (!renderer.open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Warm the caches: until two frames in a row make no picture (a frame makes what its time
    // budget allows, and a slow run, under valgrind, needs more of them).
    for (int i = 0, idle = 0; i < 600 && idle < 2; ++i) {
      game.frame(1.0 / 60);
      renderer.draw(game);
      idle = renderer.stats().texturesMade == 0 ? idle + 1 : 0;
    }
    std::vector<double> ms, px;
    int step = 0;
    for (auto _ : state) {
      ++step;
      if (scene == 1) game.frame(1.0 / 20);
      if (scene >= 2) game.frame(1.0 / 60);
      if (scene == 2) car->localPosition.x = home.x - 8 + static_cast<float>(step % 240) * (16.0f / 240);
      if (scene == 3) game.camera().position = home + Vec2{static_cast<float>(step % 120) * 0.05f, 0};
      auto t0 = Clock::now();
      renderer.draw(game);
      SDL_RenderPresent(canvas.sdl);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      px.push_back(static_cast<double>(keep ? renderer.stats().redrawnPixels : 1280 * 720) / 1000.0);
    }
    state.counters["median_ms"] = median(ms);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["redrawn_kpx"] = median(px);
    state.counters["listed"] = renderer.stats().listed;
    state.counters["frames_redrawn"] =
        static_cast<double>(std::count_if(px.begin(), px.end(), [](double v) { return v > 0; }));
  }
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_KeptFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->ArgNames({"scene", "keep"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(keptFrames());

// The late island's whole frame on a high-density screen (2560x1440: every picture at twice
// the size), the sea's crests moving, drawn whole every frame.
void BM_LargeScreenFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
  SDL_Init(0);
  TTF_Init();
  {
    PlayedIsland island(300);
    Game& game = island.game;
    game.frame(1.0 / 60);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      Renderer::Options o{false, 4, surface};
      o.keepScreen = false;
      Renderer renderer(sdl, o);
      std::string error;
      if (!renderer.open(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (int i = 0; i < 20; ++i) {  // warm the caches (a budget of pictures each frame)
        game.frame(1.0 / 60);
        renderer.draw(game);
      }
      std::vector<double> ms;
      for (auto _ : state) {
        game.frame(1.0 / 60);
        auto t0 = Clock::now();
        renderer.draw(game);
        SDL_RenderPresent(sdl);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      state.counters["median_ms"] = median(ms);
      state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_LargeScreenFrame)->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->Iterations(200);

// The frame that shows the settings dialog for the first time: its window, rows, switches and
// texts are made then (everything else on the screen is ready). Each iteration starts a new
// renderer (so nothing of the dialog is made yet), draws a few frames of the island, opens the
// dialog and times the next frame.
void BM_DialogOpeningFrame(benchmark::State& state) {
  SDL_Init(0);
  TTF_Init();
  {
    PlayedIsland island(0);
    Game& game = island.game;
    Canvas canvas;
    std::vector<double> ms;
    int made = 0;
    for (auto _ : state) {
      state.PauseTiming();
      auto renderer = std::make_unique<Renderer>(canvas.sdl, Renderer::Options{false, 4, canvas.surface});
      std::string error;
      if (!renderer->open(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (int i = 0; i < 5; ++i) {
        game.frame(1.0 / 60);
        renderer->draw(game);
      }
      game.the<BtnSetting>()->Open();
      game.frame(1.0 / 60);
      state.ResumeTiming();
      auto t0 = Clock::now();
      renderer->draw(game);
      SDL_RenderPresent(canvas.sdl);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      made += renderer->stats().texturesMade;
      state.PauseTiming();
      game.the<BtnSetting>()->close();
      for (int i = 0; i < 60; ++i) game.frame(1.0 / 60);
      renderer.reset();
      state.ResumeTiming();
    }
    state.counters["median_ms"] = median(ms);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["textures_made"] = static_cast<double>(made) / static_cast<double>(ms.size());
  }
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_DialogOpeningFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_StartToFirstLoadingFrame(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    SDL_Init(0);
    TTF_Init();
    {
      Content content = loadContent(FARMISLE_CONTENT_DIR);
      TranslationTable tt = TranslationTable::load(std::string(FARMISLE_CONTENT_DIR) + "/translations.json");
      MemoryStore store;
      FakeDeviceClock clock;
      FixedDevice device;
      Game game(store, clock, device, GameOptions{1});
      game.setInstance<const Content>(&content);
      game.setInstance<const Texts>(&tt);
      game.loadSceneNow("Loading", [](Game& g) { buildLoadingScene(g, buildPlay); });
      game.frame(1.0 / 60);
      Canvas canvas;
      Renderer renderer(canvas.sdl, Renderer::Options{true, 0, canvas.surface});
      std::string error;
      renderer.open(error);
      renderer.draw(game);
      SDL_RenderPresent(canvas.sdl);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      // How long the play scene takes to build, for comparison with the four seconds.
      auto p0 = Clock::now();
      game.loadSceneNow(kPlaySceneName, buildPlay);
      state.counters["play_scene_build_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - p0).count();
    }
    TTF_Quit();
    SDL_Quit();
  }
  state.counters["median_ms"] = median(ms);
}
BENCHMARK(BM_StartToFirstLoadingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Painting one factory's map picture at a size it is drawn at: a 3x3 factory at the opening
// zoom (90 px) and a 4x4 one at the closest (440 px). A size the renderer has not painted yet
// costs this once; until it is made the nearest painted size stands in.
void BM_PaintFactoryPicture(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto& names = BuildingArt::names();
  size_t k = 0;
  for (auto _ : state) {
    ShapeImage img = ShapeArt::paint(names[k++ % names.size()], size, size, ShapeStyle{});
    benchmark::DoNotOptimize(img.canvas.pixels());
  }
}
BENCHMARK(BM_PaintFactoryPicture)->Arg(90)->Arg(440)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
