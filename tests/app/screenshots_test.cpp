// The screenshots in docs/screenshots: every picture is 1280x720 and named by one of the .fis
// scripts beside it, so ./scripts/screenshots retakes them all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kShots = fs::path(FARMISLE_TEST_DIR) / ".." / "docs" / "screenshots";

// Width and height from a PNG's header (big-endian, from byte 16).
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int i) {
    return static_cast<uint32_t>(h[i]) << 24 | static_cast<uint32_t>(h[i + 1]) << 16 |
           static_cast<uint32_t>(h[i + 2]) << 8 | static_cast<uint32_t>(h[i + 3]);
  };
  return {be(16), be(20)};
}

}  // namespace

TEST(Screenshots, EveryPictureIs1280x720AndMadeByAScriptBesideIt) {
  std::string scripts;
  for (const auto& e : fs::directory_iterator(kShots))
    if (e.path().extension() == ".fis") {
      std::ifstream in(e.path());
      scripts.append(std::istreambuf_iterator<char>(in), {});
    }
  int pictures = 0;
  for (const auto& e : fs::directory_iterator(kShots)) {
    if (e.path().extension() != ".png") continue;
    ++pictures;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    auto [w, h] = pngSize(e.path());
    EXPECT_EQ(w, 1280u);
    EXPECT_EQ(h, 720u);
    EXPECT_NE(scripts.find("shot docs/screenshots/" + name), std::string::npos) << "no script makes it";
  }
  EXPECT_GT(pictures, 0);
}
