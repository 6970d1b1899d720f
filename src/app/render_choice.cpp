/*
 * Gathers what the environment and /dev say about graphics and picks the render path from it.
 * readGraphicsFacts does the reading and chooseRenderPath is a plain decision over its result, so
 * the choice can be tried with made-up facts. glRendererOf and isSoftwareRasterizer serve a check
 * after a renderer exists, by the name its OpenGL driver reports.
 */
#include "app/render_choice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace farmisle {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The way Mesa reads a yes/no setting.
bool truthy(const char* v) {
  if (!v) return false;
  std::string s = lower(v);
  return s == "1" || s == "true" || s == "t" || s == "yes" || s == "y";
}

// At least one digit must follow the prefix and nothing else: "nvidia0" passes, "nvidia" and
// "nvidiactl" do not.
bool startsWithNumber(std::string_view name, std::string_view prefix) {
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool isGraphicsDevice(std::string_view name) {
  // A card node alone may be a display without a renderer (simpledrm): only render nodes count.
  if (startsWithNumber(name, "dri/renderD") || startsWithNumber(name, "nvidia") || startsWithNumber(name, "mali"))
    return true;
  // These names must match whole, unlike the numbered ones above.
  static constexpr std::array<std::string_view, 6> kVendor = {"dxg",      "kgsl-3d0", "galcore",
                                                              "pvrsrvkm", "vchiq",    "nvhost-gpu"};
  return std::find(kVendor.begin(), kVendor.end(), name) != kVendor.end();
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 8> kCpu = {
      "llvmpipe",    "softpipe", "swrast", "software rasterizer", "software renderer", "basic render driver",
      "swiftshader", "mesa x11"};
  std::string r = lower(glRenderer);
  // A part of the name is enough, since drivers add details: "llvmpipe (LLVM, 256 bits)" matches.
  return std::any_of(kCpu.begin(), kCpu.end(), [&](std::string_view k) { return r.find(k) != std::string::npos; });
}

RenderPath chooseRenderPath(const GraphicsFacts& facts) {
  // The order is the priority: a named driver wins even when software OpenGL is asked for too.
  if (!facts.askedDriver.empty()) return RenderPath::Asked;
  if (facts.softwareGlAsked) return RenderPath::Software;
  // none_of is true for an empty list, so a readable /dev without a known device leads to
  // Software. With devicesTell false the list is not consulted.
  if (facts.devicesTell && std::none_of(facts.devices.begin(), facts.devices.end(),
                                        [](const std::string& d) { return isGraphicsDevice(d); }))
    return RenderPath::Software;
  return RenderPath::Accelerated;
}

std::string glRendererOf(SDL_Renderer* r) {
  // The name must begin with "opengl", which also takes in "opengles2". A null renderer or a
  // failed query gives "".
  SDL_RendererInfo info{};
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
    return "";
  // The renderer's context is the current one on this thread once it is made.
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? std::string(reinterpret_cast<const char*>(name)) : "";
}

GraphicsFacts readGraphicsFacts() {
  GraphicsFacts facts;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) facts.askedDriver = asked;
  facts.softwareGlAsked = truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  auto list = [&facts](const char* dir, const std::string& prefix) {
    std::error_code ec;
    // The error_code forms do not throw; an error ends the loop and makes list return false.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      facts.devices.push_back(prefix + it->path().filename().string());
    return !ec;
  };
  // When /dev cannot be read nothing is known: the accelerated renderer is made and checked.
  facts.devicesTell = list("/dev", "");
  // The result is dropped on purpose: a machine without /dev/dri simply adds no names.
  list("/dev/dri", "dri/");
#endif
  return facts;
}

}  // namespace farmisle
