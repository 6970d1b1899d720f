// Textures the renderer made once and draws again: text, emoji and painted shapes, each
// under a key that names everything its pixels depend on. Entries unused for a while are
// freed, and the least recently used go whenever the store holds more bytes than its budget
// (never one drawn in the last second); a key's "family" (the key without its size) finds a stand-in of another size
// when a frame has no time left to make the exact one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace farmisle {

class PixelCanvas;

class TextureStore {
 public:
  struct Entry {
    // Made when SDL first draws the picture, if the store keeps its pixels (`texture()`).
    mutable SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int offsetX = 0, offsetY = 0;  // where the drawn rectangle starts inside the texture
    // The box of the pixels that are not fully transparent (empty when none is), and a large
    // rectangle of fully opaque pixels inside it (empty when there is none): copied one to
    // one, the rest of the texture leaves the screen as it is and the opaque part needs no
    // blending.
    int visibleX = 0, visibleY = 0, visibleW = 0, visibleH = 0;
    int solidX = 0, solidY = 0, solidW = 0, solidH = 0;
    mutable uint64_t lastUsed = 0;
    std::string family;
    // The picture's own pixels (ARGB, w to a row), kept when the store is asked to: the
    // software renderer copies them itself (and holds them until they are drawn).
    std::shared_ptr<const uint32_t[]> pixels;
    // Different for every picture the store makes, so a drawing can tell two apart.
    uint64_t serial = 0;
  };

  // Room for a few screens' worth of pictures and text at 1280x720.
  static constexpr size_t kDefaultBudget = 12u << 20;
  // What the last second's frames drew is never dropped for the budget: a screen that needs
  // more than the budget holds would otherwise remake its pictures every frame.
  static constexpr uint64_t kRecentFrames = 60;

  explicit TextureStore(SDL_Renderer* r, size_t budget = kDefaultBudget, bool keepPixels = false)
      : renderer_(r), budget_(budget), keepPixels_(keepPixels) {}
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The entry under `key`, marked as used this frame, or null.
  const Entry* find(const std::string& key);
  // Marks an entry found before as used this frame.
  void touch(const Entry& e) const { e.lastUsed = frame_; }
  // How many entries have been dropped so far (an entry lives until it is dropped; one made
  // again under its key keeps its place).
  uint64_t drops() const { return drops_; }
  // Any entry of the family, preferring the one nearest in width to `w`.
  const Entry* findFamily(const std::string& family, int w);
  // Makes a texture from a surface (the store does not free the surface) or a canvas.
  const Entry* put(const std::string& key, const std::string& family, SDL_Surface* surface, int offsetX = 0,
                   int offsetY = 0);
  const Entry* put(const std::string& key, const std::string& family, const PixelCanvas& canvas, int offsetX,
                   int offsetY);

  // The entry's SDL texture, made from its pixels the first time it is asked for (null if
  // SDL cannot make it).
  SDL_Texture* texture(const Entry& e);

  // Starts a frame: frees what has not been used for `maxAge` frames (every so often).
  void beginFrame(uint64_t frame, uint64_t maxAge = 600);
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  int madeThisFrame() const { return made_; }

 private:
  static void measure(SDL_Surface* surface, Entry& e);
  static void keepPixelsOf(SDL_Surface* surface, Entry& e);
  SDL_Texture* makeTexture(SDL_Surface* surface) const;
  static size_t bytesOf(const Entry& e) {
    return static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4 * ((e.texture ? 1 : 0) + (e.pixels ? 1 : 0));
  }
  void drop(const std::string& key);
  void keepToBudget();

  SDL_Renderer* renderer_;
  size_t budget_;
  bool keepPixels_;
  size_t bytes_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_multimap<std::string, std::string> families_;  // family -> key
  uint64_t frame_ = 0;
  uint64_t serials_ = 0;
  int made_ = 0;
  uint64_t drops_ = 0;
};

}  // namespace farmisle
