// Frame cost of the traffic: the play scene with a road network of 96 tiles drawn by the
// player around the starting area, with no car and with the most cars the game allows (12),
// all driving. Two measures: one frame of game logic (movement, way searches, bubbles), and
// one whole frame drawn by SDL's software renderer at 1280x720 with the cars in view.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/renderer.h"
#include "composition/play_scene.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "core/manager.h"
#include "platform/game.h"
#include "platform/recording_audio_out.h"
#include "platform/store/memory_store.h"
#include "roads/oto_di.h"
#include "roads/ve_duong.h"
#include "ui/language/translation_table.h"

namespace farmisle {
namespace {

using Clock = std::chrono::steady_clock;

struct Town {
  Content content = loadContent(FARMISLE_CONTENT_DIR);
  TranslationTable tt = TranslationTable::load(std::string(FARMISLE_CONTENT_DIR) + "/translations.json");
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  RecordingAudioOut audio;
  std::unique_ptr<Game> game;

  void open() {
    game = std::make_unique<Game>(store, clock, device, GameOptions{.seed = 3, .headless = true});
    game->setInstance<const Content>(&content);
    game->setInstance<const Texts>(&tt);
    game->setInstance<AudioOut>(&audio);
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    game->frame(1.0 / 60);
  }

  // Roads on every free cell of a block of the starting area (restored at the next start),
  // and `cars` cars on them.
  explicit Town(int cars) {
    open();
    store.deleteKey(keys::huongdan);
    store.setString(keys::tutorial_start, "false");
    for (const RoadLayout& r : content.island.roads) store.setInt(keys::huy(r.name), 1);
    open();
    Manager& m = *game->the<Manager>();
    int k = 0;
    for (int x = 23; x <= 40; ++x)
      for (int z = 16; z <= 22; ++z)
        if (m.cell(m.myArray, x, z) == 0) {
          std::string name = keys::roadName(k++);
          Vec2 p = m.cellCornerWorld(x, z);
          store.setFloat(keys::x(name), p.x);
          store.setFloat(keys::y(name), p.y);
        }
    store.setInt(keys::slduong, k);
    open();
    VeDuong& v = *game->the<VeDuong>();
    // Start cars come by chance: the network is emptied of them, then filled to `cars`.
    for (auto& c : game->scene().world().children())
      if (c->get<OtoDi>()) game->scene().destroy(c.get());
    store.setInt(keys::sloto, 0);
    game->frame(1.0 / 60);
    wanted = cars;
    topUp();
    for (int i = 0; i < 60; ++i) game->frame(1.0 / 60);
    topUp();
    roads = v.soDuong();
  }
  int roads = 0, wanted = 0;
  int carsNow() const { return store.getInt(keys::sloto); }
  // A car boxed in by others leaves the map: new ones are asked for until `wanted` drive.
  void topUp() {
    VeDuong& v = *game->the<VeDuong>();
    for (int x = 23; x <= 40 && carsNow() < wanted; ++x)
      for (int z = 16; z <= 22 && carsNow() < wanted; ++z) {
        v.sinhXe(x, z);
        game->frame(1.0 / 60);
      }
  }
};

// Cars that left are replaced outside the timing, so every timed frame drives them all.
void keepCars(benchmark::State& state, Town& town) {
  if (town.carsNow() >= town.wanted) return;
  state.PauseTiming();
  town.topUp();
  state.ResumeTiming();
}

void BM_LogicFrameWithCars(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)));
  double cars = 0;
  for (auto _ : state) {
    keepCars(state, town);
    town.game->frame(1.0 / 60);
    cars += town.carsNow();
  }
  state.counters["cars"] = benchmark::Counter(cars, benchmark::Counter::kAvgIterations);
  state.counters["road_tiles"] = town.roads;
}
BENCHMARK(BM_LogicFrameWithCars)->Arg(0)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrameWithCars(benchmark::State& state) {
  SDL_Init(0);
  TTF_Init();
  {
    Town town(static_cast<int>(state.range(0)));
    Game& game = *town.game;
    Manager& m = *game.the<Manager>();
    game.camera().position = m.cellCentreWorld(31, 19);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      Renderer renderer(sdl, Renderer::Options{false, 4, surface});
      std::string error;
      if (!renderer.open(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      for (int i = 0; i < 10; ++i) {
        game.frame(1.0 / 60);
        renderer.draw(game);
      }
      std::vector<double> ms;
      double cars = 0;
      for (auto _ : state) {
        keepCars(state, town);
        cars += town.carsNow();
        auto t0 = Clock::now();
        game.frame(1.0 / 60);
        renderer.draw(game);
        SDL_RenderPresent(sdl);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      std::sort(ms.begin(), ms.end());
      state.counters["median_ms"] = ms[ms.size() / 2];
      state.counters["cars"] = benchmark::Counter(cars, benchmark::Counter::kAvgIterations);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  TTF_Quit();
  SDL_Quit();
}
BENCHMARK(BM_DrawnFrameWithCars)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace farmisle

BENCHMARK_MAIN();
