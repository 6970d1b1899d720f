// The window's renderer: software where OpenGL could only rasterize on the CPU, the player's
// SDL_RENDER_DRIVER obeyed, and an OpenGL that turns out to be a CPU rasterizer recognised.
#include "app/render_choice.h"

#include <gtest/gtest.h>

using namespace farmisle;

namespace {

// The cases fix an order of precedence: a driver the player asks for wins, then Mesa's software
// setting, and only then do the device names count.
TEST(RenderChoice, SoftwareOnlyWhenNoDeviceCouldRenderAndNothingIsAsked) {
  // Names are relative to /dev. The list holds dri/card0 and dri/by-path to show that entries
  // under dri are not enough without a render node.
  const std::vector<std::string> headless = {"null", "zero", "tty0", "shm", "fb0", "dri/card0", "dri/by-path"};
  struct Case {
    const char* what;
    GraphicsFacts facts;
    RenderPath expected;
  };
  // The facts are, in order, the driver asked for, whether Mesa is told to use software, whether
  // the devices could be read, and their names. An unreadable listing gives Accelerated: not
  // knowing is not taken as having no GPU.
  const Case cases[] = {
      {"no graphics device (a display-only card node)", {"", false, true, headless}, RenderPath::Software},
      {"no /dev/dri at all", {"", false, true, {"null", "tty0"}}, RenderPath::Software},
      {"a render node", {"", false, true, {"null", "dri/card0", "dri/renderD128"}}, RenderPath::Accelerated},
      {"NVIDIA's driver", {"", false, true, {"nvidiactl", "nvidia0"}}, RenderPath::Accelerated},
      {"only NVIDIA's control node", {"", false, true, {"nvidiactl", "nvidia-modeset"}}, RenderPath::Software},
      {"WSL's GPU", {"", false, true, {"dxg"}}, RenderPath::Accelerated},
      {"a Mali GPU", {"", false, true, {"mali0"}}, RenderPath::Accelerated},
      {"an Adreno GPU", {"", false, true, {"kgsl-3d0"}}, RenderPath::Accelerated},
      {"devices not readable here", {"", false, false, {}}, RenderPath::Accelerated},
      {"Mesa told to draw in software", {"", true, true, {"dri/renderD128"}}, RenderPath::Software},
      {"the player asks for OpenGL without a device", {"opengl", false, true, headless}, RenderPath::Asked},
      {"the player asks for software with a GPU", {"software", false, true, {"dri/renderD128"}}, RenderPath::Asked},
      {"the player's choice over Mesa's setting", {"opengl", true, true, headless}, RenderPath::Asked},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseRenderPath(c.facts), c.expected) << c.what;
}

// Numbered families need their digits, so nvidia0 counts but nvidia and nvidiactl do not, while
// galcore and pvrsrvkm count as they stand. The dri/ part is needed too: renderD128 alone is
// refused.
TEST(RenderChoice, DeviceNamesNeedTheirNumber) {
  for (const char* yes : {"dri/renderD128", "dri/renderD129", "nvidia0", "nvidia12", "mali0", "galcore", "pvrsrvkm"})
    EXPECT_TRUE(isGraphicsDevice(yes)) << yes;
  for (const char* no : {"dri/card0", "dri/renderD", "renderD128", "nvidiactl", "nvidia-uvm", "nvidia", "mali", "fb0"})
    EXPECT_FALSE(isGraphicsDevice(no)) << no;
}

// The telling name may sit inside a longer string, as in zink (llvmpipe (LLVM 17)), where zink is
// only a layer over the CPU rasterizer.
TEST(RenderChoice, CpuRasterizersAreKnownByTheirRendererString) {
  for (const char* cpu :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "D3D12 (Microsoft Basic Render Driver)",
        "Google SwiftShader", "zink (llvmpipe (LLVM 17))", "Apple Software Renderer"})
    EXPECT_TRUE(isSoftwareRasterizer(cpu)) << cpu;
  // LLVM alone must not count as a sign of software: the radeonsi string of a real GPU names it
  // too.
  for (const char* gpu : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
                          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2", "virgl", ""})
    EXPECT_FALSE(isSoftwareRasterizer(gpu)) << gpu;
}

}  // namespace
