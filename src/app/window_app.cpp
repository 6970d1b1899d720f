#include "app/window_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <optional>
#include <vector>

#include "app/frame_pacer.h"
#include "app/game_host.h"
#include "app/island_transfer.h"
#include "app/pointer_input.h"
#include "app/render_choice.h"
#include "app/renderer.h"
#include "app/sdl_audio_out.h"
#include "app/sdl_device.h"
#include "app/window_settings.h"
#include "platform/app_lifecycle.h"
#include "platform/audio_out.h"
#include "platform/device_clock.h"
#include "ui/widgets/back_button.h"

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

// --frames: when the first frame was on the screen (wall clock, so that a script can time the
// whole process from its start) and how long the frames took: update, draw and present, not
// the wait for the display.
void reportFrames(SDL_Renderer* r, std::vector<double> ms, std::chrono::system_clock::time_point firstShown) {
  if (ms.empty()) return;
  const double first = ms.front();
  ms.erase(ms.begin());
  std::sort(ms.begin(), ms.end());
  const double median = ms.empty() ? 0 : ms[ms.size() / 2], worst = ms.empty() ? 0 : ms.back();
  const double at = std::chrono::duration<double>(firstShown.time_since_epoch()).count();
  SDL_RendererInfo info{};
  std::string name = SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "?";
  if (std::string gl = glRendererOf(r); !gl.empty()) name += " (" + gl + ")";
  std::fprintf(stderr,
               "farmisle: renderer %s; first frame shown at %.6f s (wall clock), made in %.1f ms; "
               "the %zu frames after it: median %.2f ms, worst %.2f ms\n",
               name.c_str(), at, first, ms.size(), median, worst);
}

// Every display's usable area, in SDL's order.
std::vector<DisplayArea> displayAreas() {
  std::vector<DisplayArea> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    const char* name = SDL_GetDisplayName(i);
    out.push_back({name ? name : "", r.x, r.y, r.w, r.h});
  }
  return out;
}

// The window's place as it is now, kept only while it is an ordinary window (full screen and
// maximised are states over the place it goes back to).
WindowSettings windowedPlace(SDL_Window* window, WindowSettings last) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0) {
    last.displayIndex = display;
    const char* name = SDL_GetDisplayName(display);
    last.display = name ? name : "";
  }
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return last;
  SDL_GetWindowPosition(window, &last.x, &last.y);
  SDL_GetWindowSize(window, &last.w, &last.h);
  return last;
}

// Frames a second once idle, and after how many seconds without a touch.
constexpr double kIdleRate = 20, kIdleAfter = 3;

// What wakes a resting window to the full rate: the player's own hand (a move of the mouse
// without a button held is not a touch), and the window itself changing.
bool isTouch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_WINDOWEVENT:
      return true;
    case SDL_MOUSEMOTION:
      return e.motion.state != 0;
    default:
      return false;
  }
}

}  // namespace

int runWindow(const AppOptions& options) {
  RealDeviceClock clock;
  SdlDevice device(options.lang.empty()
                       ? languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                       : options.lang);
  // The save and the content files are opened on a thread while SDL opens the display, the
  // window and the fonts; not where there is plainly no display, so that a run that cannot show
  // a window leaves the save alone.
  struct Opened {
    std::unique_ptr<GameHost> host;
    std::string error;
    int code = 0;
  };
  auto openHost = [&options, &clock, &device] {
    Opened o;
    o.host = GameHost::open(options, clock, device, o.error, o.code);
    return o;
  };
  std::future<Opened> opening;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) opening = std::async(std::launch::async, openHost);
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
  // The window as it was left, beside the save.
  std::string settingsPath;
  {
    std::string unused;
    const std::string save = savePathFor(options.savePath, unused);
    if (!save.empty()) settingsPath = save + "-window.json";
  }
  const std::optional<WindowSettings> saved = settingsPath.empty() ? std::nullopt : WindowSettings::load(settingsPath);
  const WindowPlacement place = placeWindow(saved, displayAreas());
  SDL_Window* window =
      SDL_CreateWindow("Farm Isle", place.centred ? SDL_WINDOWPOS_CENTERED_DISPLAY(place.display) : place.x,
                       place.centred ? SDL_WINDOWPOS_CENTERED_DISPLAY(place.display) : place.y, place.w, place.h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "farmisle: cannot open a window: " << SDL_GetError() << "\n";
    TTF_Quit();
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(window, WindowSettings::kMinW, WindowSettings::kMinH);
  if (place.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  WindowSettings kept = windowedPlace(window, saved.value_or(WindowSettings{}));
  // The software renderer shows its pixels straight through the window system, not through an
  // OpenGL texture: the system's OpenGL driver is then never loaded (tens of megabytes).
  auto softwareFramebuffer = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  const GraphicsFacts facts = readGraphicsFacts();
  const RenderPath path = chooseRenderPath(facts);
  if (path == RenderPath::Software || SDL_strcasecmp(facts.askedDriver.c_str(), "software") == 0) softwareFramebuffer();
  SDL_Renderer* sdl = path == RenderPath::Software
                          ? nullptr
                          : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // An OpenGL that still draws on the CPU (no driver for the device, a virtual or remote
  // display) is slower than the software renderer: that one takes over.
  if (sdl && path == RenderPath::Accelerated && isSoftwareRasterizer(glRendererOf(sdl))) {
    SDL_DestroyRenderer(sdl);
    sdl = nullptr;
  }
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
    Renderer::Options drawing{false, 4};
    // FARMISLE_FULL_REDRAW=1: every frame drawn whole, as a GPU does (to compare).
    const char* full = std::getenv("FARMISLE_FULL_REDRAW");
    drawing.keepScreen = !(full && std::strcmp(full, "1") == 0);
    Renderer renderer(sdl, drawing);
    std::string error;
    if (!renderer.open(error)) {
      std::cerr << "farmisle: " << error << "\n";
      rc = 1;
    }
    std::unique_ptr<GameHost> host;
    if (rc == 0) {
      Opened o = opening.valid() ? opening.get() : openHost();
      host = std::move(o.host);
      if (!host) {
        std::cerr << "farmisle: " << o.error << "\n";
        rc = o.code;
      }
    }
    if (host) {
      if (!host->notice().empty()) std::cerr << "farmisle: " << host->notice() << "\n";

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
      SDL_RendererInfo info{};
      const bool vsync = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
      FramePacer pacer({static_cast<double>(refresh), kIdleRate, kIdleAfter, vsync});
      pacer.touched(seconds());
      Uint64 last = SDL_GetPerformanceCounter();
      bool running = true, minimised = false;
      int shown = 0;
      std::vector<double> frameMs;  // --frames: each shown frame's work, for the report
      std::chrono::system_clock::time_point firstShown;
      Vec2 lastCamera{};
      float lastZoom = 0;
      std::string lastScene;
      double notBefore = 0;
      bool exposed = true;
      auto handle = [&](const SDL_Event& e) {
        Game& game = host->game();
        if (isTouch(e)) pacer.touched(seconds());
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
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              kept = windowedPlace(window, kept);
              break;
            case SDL_WINDOWEVENT_EXPOSED:
              exposed = true;  // the window system lost what was shown: all of it again
              break;
            default:
              break;
          }
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                   (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          ui::pressBack(game);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
          int ww = 1, wh = 1;
          SDL_GetWindowSize(window, &ww, &wh);
          pointer.handle(e, game, {static_cast<float>(ww), static_cast<float>(wh)});
        }
      };
      while (running && host->running()) {
        // Asleep until the frame is due (or a touch comes): never a busy wait.
        // A minimised window keeps the game's clock going at the idle rate, drawing nothing.
        auto due = [&] { return std::max(pacer.nextFrame(), notBefore); };
        for (double wait = due() - seconds(); running && wait > 0; wait = due() - seconds()) {
          SDL_Event e;
          if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.0)))) handle(e);
        }
        SDL_Event e;
        while (running && SDL_PollEvent(&e)) handle(e);
        if (!running || device.quitRequested()) break;

        Game& game = host->game();
        Uint64 now = SDL_GetPerformanceCounter();
        const double start = static_cast<double>(now) / freq;
        double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, 0.1);
        last = now;
        game.frame(dt);
        if (!audio.poll(error)) std::cerr << "farmisle: " << error << " (playing without sound)\n";
        notBefore = minimised ? start + 1.0 / kIdleRate : 0;
        if (minimised) {
          pacer.frameDone(start, false);
          continue;
        }
        renderer.draw(game);
        if (renderer.keptScreen() && !exposed && !renderer.changedAll()) {
          // Only what changed goes to the window (nothing when nothing did).
          SDL_RenderFlush(sdl);
          const std::vector<SDL_Rect>& changed = renderer.changedRects();
          if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
        } else {
          SDL_RenderPresent(sdl);
        }
        exposed = false;
        if (++shown == 1 && options.frames > 0) firstShown = std::chrono::system_clock::now();
        if (shown == options.frames) running = false;
        if (running && shown == 1) {
          // What the first frame does not need: the sound, and the window's icon.
          audio.start();
          if (SDL_Surface* icon = renderer.emojiGlyph("emoji:1F3DD")) SDL_SetWindowIcon(window, icon);
        }
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (options.frames > 0) frameMs.push_back(spent * 1000.0);
        // Motion the player may be watching: what the renderer saw change but the sea's crests, a
        // tween (fly-ins, dialogs, glides), the camera, a new scene. A timed run (--frames) keeps
        // the full rate throughout.
        const Camera& cam = game.camera();
        bool motion = options.frames > 0 || renderer.motion() || game.tweens().size() > 0 ||
                      cam.position.x != lastCamera.x || cam.position.y != lastCamera.y || cam.zoom != lastZoom ||
                      game.scene().name() != lastScene;
        lastCamera = cam.position;
        lastZoom = cam.zoom;
        lastScene = game.scene().name();
        pacer.frameDone(start, motion);
      }
      if (options.frames > 0) reportFrames(sdl, frameMs, firstShown);
      if (!settingsPath.empty()) {
        kept = windowedPlace(window, kept);
        kept.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!kept.save(settingsPath))
          std::cerr << "farmisle: cannot keep the window's place in " << settingsPath << "\n";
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
