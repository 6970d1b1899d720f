#include "app/window_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/game_host.h"
#include "app/pointer_input.h"
#include "app/renderer.h"
#include "app/sdl_audio_out.h"
#include "app/sdl_device.h"
#include "platform/app_lifecycle.h"
#include "platform/audio_out.h"
#include "platform/device_clock.h"

namespace farmisle {

namespace {

// What the event filter needs: it may run before the main loop sees the event.
struct Lifecycle {
  GameHost* host = nullptr;
  AppLifecycle* app = nullptr;
};

// Flushes the save as soon as the system says the game goes to the background (on a phone
// the process may be killed right after). Listeners run first: rewards still in the air are
// paid then, and that payment is in the flushed save.
int SDLCALL backgroundFilter(void* data, SDL_Event* e) {
  auto* l = static_cast<Lifecycle*>(data);
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      if (l->app) l->app->enterBackground();
      if (l->host) l->host->store().flush();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (l->app) l->app->enterForeground();
      break;
    case SDL_APP_TERMINATING:
      if (l->host) l->host->store().flush();
      break;
    default:
      break;
  }
  return 1;
}

// Window points to logical pixels, through the renderer's letterbox.
Vec2 windowToLogical(SDL_Window* w, SDL_Renderer* r, const Renderer& renderer, Vec2 p) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GetRendererOutputSize(r, &ow, &oh);
  Vec2 px{p.x * static_cast<float>(ow) / static_cast<float>(std::max(1, ww)),
          p.y * static_cast<float>(oh) / static_cast<float>(std::max(1, wh))};
  return renderer.toLogical(px);
}

}  // namespace

int runWindow(const AppOptions& options) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse never makes touches
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touches make mouse events we skip
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // Most often there is no display to open a window on.
    std::cerr << "farmisle: cannot open a display: " << SDL_GetError() << "\n";
    return 2;
  }
  // Without a display SDL falls back to a driver that draws nowhere: say so instead of running
  // a game nobody can see (unless that driver was asked for).
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && !std::getenv("SDL_VIDEODRIVER") &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    std::cerr << "farmisle: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
              << "  To play, run it in a desktop session; to run without a window: farmisle --headless --script FILE\n";
    SDL_Quit();
    return 2;
  }
  if (TTF_Init() != 0) {
    std::cerr << "farmisle: cannot start SDL_ttf: " << TTF_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Farm Isle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "farmisle: cannot open a window: " << SDL_GetError() << "\n";
    TTF_Quit();
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 640, 360);
  // The software renderer shows its pixels straight through the window system, not through an
  // OpenGL texture: the system's OpenGL driver is then never loaded (tens of megabytes).
  auto softwareFramebuffer = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && SDL_strcasecmp(asked, "software") == 0)
    softwareFramebuffer();
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) {
    softwareFramebuffer();
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl) {
    std::cerr << "farmisle: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 1;
  }

  int rc = 0;
  {
    Renderer renderer(sdl, Renderer::Options{false, 4});
    std::string error;
    if (!renderer.open(error)) {
      std::cerr << "farmisle: " << error << "\n";
      rc = 1;
    }
    RealDeviceClock clock;
    SdlDevice device(options.lang.empty() ? languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                                    std::getenv("LANG"))
                                          : options.lang);
    int code = 0;
    std::unique_ptr<GameHost> host;
    if (rc == 0) {
      host = GameHost::open(options, clock, device, error, code);
      if (!host) {
        std::cerr << "farmisle: " << error << "\n";
        rc = code;
      }
    }
    if (host) {
      if (!host->notice().empty()) std::cerr << "farmisle: " << host->notice() << "\n";
      if (SDL_Surface* icon = renderer.emojiGlyph("emoji:1F3DD")) SDL_SetWindowIcon(window, icon);

      SdlAudioOut audio;  // opened once the first frame is on the screen
      AppLifecycle lifecycle;
      host->onNewGame = [&](Game& g) {
        g.setInstance<AudioOut>(&audio);
        g.setInstance<AppLifecycle>(&lifecycle);
      };
      Lifecycle filterData{host.get(), &lifecycle};
      SDL_SetEventFilter(backgroundFilter, &filterData);

      PointerInput pointer([&](Vec2 p) { return windowToLogical(window, sdl, renderer, p); });

      host->boot();
      SDL_DisplayMode mode{};
      int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      Uint64 last = SDL_GetPerformanceCounter();
      bool running = true, minimised = false;
      int shown = 0;
      while (running && host->running()) {
        Game& game = host->game();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) {
            running = false;
          } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
              case SDL_WINDOWEVENT_MINIMIZED:
              case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                lifecycle.enterBackground();
                host->store().flush();
                break;
              case SDL_WINDOWEVENT_RESTORED:
              case SDL_WINDOWEVENT_SHOWN:
              case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                lifecycle.enterForeground();
                break;
              case SDL_WINDOWEVENT_FOCUS_LOST:
                pointer.cancel(game);
                break;
              default:
                break;
            }
          } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          } else {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            pointer.handle(e, game, {static_cast<float>(ww), static_cast<float>(wh)});
          }
        }
        if (device.quitRequested()) break;

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, 0.1);
        last = now;
        game.frame(dt);
        if (!audio.poll(error)) std::cerr << "farmisle: " << error << " (playing without sound)\n";
        if (minimised) {
          SDL_Delay(50);
          continue;
        }
        renderer.draw(game);
        SDL_RenderPresent(sdl);
        if (++shown == options.frames) running = false;
        if (running && shown == 1) audio.start();
        // Without vsync (some drivers), keep to the display's rate instead of spinning.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        double frame = 1.0 / refresh;
        if (spent < frame - 0.002) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0) - 1);
      }
      SDL_SetEventFilter(nullptr, nullptr);
      host->close();  // flushes the save
      if (!host->unsaved().empty()) {
        std::cerr << "farmisle: " << host->unsaved() << "\n";
        rc = GameHost::kUnsavedExit;
      }
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return rc;
}

}  // namespace farmisle
