// Which SDL renderer the window uses. Where OpenGL would only be the system's software
// rasterizer (no graphics device), SDL's own software renderer draws this game's frames about
// twice as fast, starts a tenth of a second sooner and uses a fraction of the memory, so it is
// taken instead; a renderer the player names in SDL_RENDER_DRIVER is obeyed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;

namespace farmisle {

// What the machine says about its graphics, read before any graphics driver is loaded.
struct GraphicsFacts {
  std::string askedDriver;           // SDL_RENDER_DRIVER as set ("" when not set)
  bool softwareGlAsked = false;      // LIBGL_ALWAYS_SOFTWARE is set to a true value
  bool devicesTell = false;          // a desktop Linux, where graphics devices show under /dev
  std::vector<std::string> devices;  // names under /dev, and under /dev/dri as "dri/NAME"
};

enum class RenderPath {
  Asked,        // SDL_RENDER_DRIVER names a renderer: SDL takes that one
  Accelerated,  // the best renderer SDL has (OpenGL, Direct3D, Metal...), checked once made
  Software,     // SDL's software renderer, without loading any OpenGL driver
};

RenderPath chooseRenderPath(const GraphicsFacts& facts);

// A device a graphics driver renders on: a render node, NVIDIA's, Windows' (WSL) or a mobile
// GPU's own.
bool isGraphicsDevice(std::string_view name);

// An OpenGL renderer string (GL_RENDERER) of a rasterizer running on the CPU.
bool isSoftwareRasterizer(std::string_view glRenderer);

// The OpenGL renderer string of an SDL renderer drawing with OpenGL ("" for any other).
std::string glRendererOf(SDL_Renderer* r);

// This machine's facts: the environment and the device names.
GraphicsFacts readGraphicsFacts();

}  // namespace farmisle
