/*
 * Draws a frame: the sea, the floor texture and the sorted world items, then the overlay tree, so
 * that later pieces cover earlier ones. Triangles wait in batch_ and are flushed before another
 * kind of piece, a clip change or a target change, which keeps that order. Where the software
 * renderer's surface can be written directly, pieces go into list_ first and drawKept() then draws
 * the parts of the screen that changed; elsewhere they go to SDL as they come. The stack clips_
 * holds the clip in force on top of the viewport, and covers_ holds the opaque panel middles still
 * to come, under which earlier pieces are left out. Pictures come from store_ and its caches,
 * which make missing ones as far as mayMake() allows.
 */
#include "app/renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "app/floor_painter.h"
#include "app/sea_waves.h"
#include "app/shape_art.h"
#include "platform/game.h"
#include "platform/mesh.h"
#include "platform/overlay_order.h"

namespace farmisle {

namespace {

constexpr Color kSea{52, 150, 214, 255};
constexpr Color kCrest{196, 234, 250, 150};
constexpr Color kEmptySky{96, 178, 238, 255};
constexpr char kGreySuffix[] = "#grey";
const std::string kPanel = "panel";

// Lower ranks are drawn first, and a name not listed here gets 0, the rank of objects standing on
// the map. sortWorld() packs rank + 4 into three bits, so a new rank must stay within -4 to 3.
int layerRank(std::string_view layer) {
  if (layer == "background") return -3;
  if (layer == "ground" || layer == "floor") return -2;
  if (layer == "grid") return -1;
  if (layer == "effects") return 1;
  if (layer == "top") return 2;
  return 0;
}

// A hidden node takes its whole subtree with it: the walks over the world and the overlay do not
// go down into one.
bool hidden(const Node& n) { return !n.active() || n.destroyed() || n.localScale.x == 0 || n.localScale.y == 0; }

// A picture partly under the dialog's window is copied around it when the part under it has at
// least this many pixels (fewer are not worth the clipped copies).
constexpr int kLeastCut = 1024;

// Opaque panels smaller than this (in pixels) are not looked for pictures they hide.
constexpr int64_t kLeastCover = 128 * 128;

// The whole pixels of r, moved in by `in` on every side, that lie inside clip (empty if none).
SDL_Rect wholePixelsWithin(SDL_FRect r, float in, SDL_Rect clip) {
  // Near edges round up and far edges round down, so a pixel that is only partly inside is left
  // out: from 10.4 to 20.6 with `in` 0 this gives 11 to 20, a width of 9.
  int x0 = std::max(clip.x, static_cast<int>(std::ceil(r.x + in)));
  int y0 = std::max(clip.y, static_cast<int>(std::ceil(r.y + in)));
  int x1 = std::min(clip.x + clip.w, static_cast<int>(std::floor(r.x + r.w - in)));
  int y1 = std::min(clip.y + clip.h, static_cast<int>(std::floor(r.y + r.h - in)));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect toFloat(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// For rectangles on whole pixels.
SDL_Rect toWhole(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// The comparisons are strict: rectangles that only share an edge do not meet, while one of zero
// size strictly inside b does, so the flat box of a thin triangle is still found.
bool intersects(const SDL_FRect& a, const SDL_Rect& b) {
  return a.x < static_cast<float>(b.x + b.w) && a.x + a.w > static_cast<float>(b.x) &&
         a.y < static_cast<float>(b.y + b.h) && a.y + a.h > static_cast<float>(b.y);
}

// An FNV-1a hash that goes on from h, so that calls can be chained over many values.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}
// Hashes the bytes of v as they lie in memory, so T must be a plain value without padding; a
// pointer counts as an address, not as what it points to.
template <class T>
uint64_t fnvValue(uint64_t h, const T& v) {
  return fnv(h, &v, sizeof v);
}

// Keys are built every frame for every picture: appended in place, without temporaries.
void appendNumber(std::string& s, int v) {
  // The longest int, -2147483648, has 11 characters, so to_chars() cannot run out of room.
  char buf[12];
  s.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void appendColour(std::string& s, Color c) {
  appendNumber(s, c.r);
  s += ',';
  appendNumber(s, c.g);
  s += ',';
  appendNumber(s, c.b);
  s += ',';
  appendNumber(s, c.a);
}

// The map's draw order for a height (lower objects in front), as the map objects use.
int orderForHeight(float y) { return static_cast<int>(std::nearbyint((40.0 - static_cast<double>(y)) * 100.0)); }

// A repeatable number from 0 to 1 for a place, taken to the nearest sixteenth of a unit. Since it
// depends on nothing else, a tree keeps its place, size and picture from frame to frame; a
// different `salt` gives another number for the same place.
float hash01(float x, float y, int salt) {
  auto xi = static_cast<int64_t>(std::lround(x * 16)), yi = static_cast<int64_t>(std::lround(y * 16));
  uint64_t h = static_cast<uint64_t>(xi) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(yi) * 0xC2B2AE3D27D4EB4Full ^
               static_cast<uint64_t>(salt) * 0x165667B19E3779F9ull;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The processors this process may run on (fewer than the machine's when it is pinned).
int usableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  // This may be 0 when the number is not known; the constructor's clamp then makes it 1.
  return static_cast<int>(std::thread::hardware_concurrency());
}

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  // `info` is read only when the query succeeded, and a failed query counts as not software.
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// One thing to draw on the map; a node can give several, such as a sprite and its label. It points
// into the scene instead of copying from it, so it is good only within one draw(). Items are drawn
// by rank, then order, then seq.
struct Renderer::WorldItem {
  enum class Kind { Sprite, Label, Mesh, Tree } kind;
  int rank;
  int order;
  int seq;
  const Node* node = nullptr;
  const Mesh* mesh = nullptr;
  Vec2 treeBase{};
  float treeSize = 0;
  const char* treePicture = nullptr;
  bool ambient = false;  // under an ambient node
};

// One part of the ground to be painted into the floor texture. Without a mesh, the node has a
// sprite whose picture is a floor shape; buildFloor() relies on that.
struct Renderer::FloorItem {
  const Node* node;
  const Mesh* mesh;  // or a floor shape sprite on the node
};

// Holds nothing: the clip in force is the top of clips_, kept by pushClip() and popClip().
struct Renderer::Clip {};

// The software renderer's pictures keep their pixels: it copies them onto its screen itself.
Renderer::Renderer(SDL_Renderer* r, Options options)
    : r_(r),
      software_(isSoftware(r)),
      options_(options),
      store_(r, TextureStore::kDefaultBudget, software_),
      text_(store_),
      emoji_(store_),
      batch_(r),
      painter_(software_ ? std::clamp(usableProcessors(), 1, 4) : 1) {}

// The floor texture and the colour tiles of solid_ belong to this object. The SDL renderer must
// still exist here, since destroying a renderer frees its textures as well.
Renderer::~Renderer() {
  if (floorTex_) SDL_DestroyTexture(floorTex_);
  for (auto& [colour, tile] : solid_)
    if (tile) SDL_DestroyTexture(tile);
}

bool Renderer::open(std::string& error) { return text_.open(error) && emoji_.open(error); }

// Returns the surface whose pixels the painter may write, or null, and then SDL does all the
// drawing. A surface given in the options goes before the window's own. It must need no locking,
// have the output's exact size, which all coordinates are computed for, and hold 32-bit pixels
// with red, green and blue in the lower three bytes.
SDL_Surface* Renderer::findScreen() const {
  if (!software_) return nullptr;
  SDL_Surface* s = options_.screen;
  if (!s) {
    SDL_Window* w = SDL_RenderGetWindow(r_);
    s = w ? SDL_GetWindowSurface(w) : nullptr;
  }
  if (!s || SDL_MUSTLOCK(s) || s->w != outputW_ || s->h != outputH_) return nullptr;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

// To be called before SDL draws anything directly: the painter's work is finished first, so that
// it ends up under what SDL draws next. The flag tells painterDraws() that SDL may have commands
// waiting.
void Renderer::sdlDraws() {
  if (listing_) return;  // the list keeps the order
  painter_.finish();
  sdlPending_ = true;
}

// The counterpart of sdlDraws(): SDL gathers its commands and would run them later, over the
// painter's pixels, so they are flushed before the painter starts. While listing, only the batch
// has to be emptied, as the list decides the order.
void Renderer::painterDraws() {
  flushGeometry();
  if (listing_ || !sdlPending_) return;
  SDL_RenderFlush(r_);
  sdlPending_ = false;
}

// Triangles belong to the clip, target and ambient mark they were added under, so this runs before
// each of these changes and before another kind of piece is drawn. While listing they join the
// list with the current clip. buildFloor() sets intoFloor_ to get round the list, because its
// triangles must be in the texture before it is used.
void Renderer::flushGeometry() {
  if (batch_.empty()) return;
  if (listing_ && !intoFloor_) {
    batch_.take(shapes_);
    list_.sdlGeometry(nullptr, 0, shapes_, clips_.back());
    return;
  }
  sdlDraws();
  batch_.flush();
}

void Renderer::screenFill(const SDL_Rect& r, Color c) {
  if (listing_) {
    // The letterbox is filled before draw() sets up the clip stack, so an empty stack stands for
    // the whole output.
    list_.sdlFill(r, c, clips_.empty() ? SDL_Rect{0, 0, outputW_, outputH_} : clips_.back());
    return;
  }
  sdlDraws();
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r_, &r);
}

// `source` goes into the list beside the texture because the pointer alone does not show a change:
// buildFloor() can repaint the same texture, and only its serial number tells the two contents
// apart.
void Renderer::screenCopy(SDL_Texture* t, uint64_t source, const SDL_Rect* src, const SDL_FRect& dst) {
  if (listing_) {
    list_.sdlCopy(t, source, src, dst, clips_.back());
    return;
  }
  sdlDraws();
  SDL_RenderCopyF(r_, t, src, &dst);
}

// Fits the logical screen into the output at the largest scale that shows all of it, and centres
// it. With a logical screen of 1280 x 720, an output of 1600 x 1200 gives the scale min(1.25,
// 1.67) = 1.25, a view of 1600 x 900 and an offset of 150 from the top.
void Renderer::computeView() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  // A size that is unknown or zero would make the scale 0, and later steps divide by it.
  if (w <= 0 || h <= 0) w = 1280, h = 720;
  outputW_ = w;
  outputH_ = h;
  scale_ = std::min(static_cast<float>(w) / kScreenWidth, static_cast<float>(h) / kScreenHeight);
  float vw = std::round(kScreenWidth * scale_), vh = std::round(kScreenHeight * scale_);
  offset_ = {std::floor((static_cast<float>(w) - vw) / 2), std::floor((static_cast<float>(h) - vh) / 2)};
  viewport_ = {static_cast<int>(offset_.x), static_cast<int>(offset_.y), static_cast<int>(vw), static_cast<int>(vh)};
}

bool Renderer::mayMake() const {
  if (options_.unlimited || firstOfScene_) return true;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  // The frame may run 6 ms past the budget in the options. A frame that has made nothing yet may
  // make one picture however late it is, so that a slow machine still completes its screen, one
  // picture per frame.
  return spent < options_.budgetMs + 6.0 || store_.madeThisFrame() == 0;
}

// ---- the frame -------------------------------------------------------------------------------

void Renderer::draw(Game& game) {
  ++frame_;
  // The first frame of a scene makes all it shows, so the new screen appears whole (its
  // frame already pays for building the scene); later frames keep to the budget.
  // (A new scene may take the old one's place in memory, so its name tells it apart too.)
  // The process's very first frame keeps to the budget: the window shows at once and the
  // rest of the loading screen follows within a few frames.
  firstOfScene_ = lastScene_ && (&game.scene() != lastScene_ || game.scene().name() != lastSceneName_);
  lastScene_ = &game.scene();
  lastSceneName_ = game.scene().name();
  store_.beginFrame(frame_);
  frameStart_ = SDL_GetPerformanceCounter();
  stats_ = {};
  batch_.resetCount();
  computeView();
  screen_ = findScreen();
  // SDL gives the pitch in bytes; divided by 4 it becomes a stride in 32-bit pixels.
  if (screen_) painter_.setScreen(static_cast<uint32_t*>(screen_->pixels), screen_->pitch / 4, screen_->w, screen_->h);
  painter_.resetCounts();
  // With a screen of its own, the frame is listed first and drawn where it changed.
  listing_ = screen_ != nullptr;
  if (!listing_) motion_ = false;  // not known here: the window's own signs tell
  list_.clear();
  clips_.clear();

  SDL_RenderSetClipRect(r_, nullptr);
  // The letterbox. The view itself is painted whole by the sea and floor (or the empty sky), so
  // the software renderer need not clear it first (a GPU clears for nothing, and tiled GPUs
  // prefer a cleared frame).
  if (!software_ || viewport_.x != 0 || viewport_.y != 0 || viewport_.w != outputW_ || viewport_.h != outputH_) {
    // When listing, the black must be a listed fill that takes its turn before the other pieces; a
    // clear would act at once.
    if (listing_) {
      screenFill({0, 0, outputW_, outputH_}, {0, 0, 0, 255});
    } else {
      sdlDraws();
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
      SDL_RenderClear(r_);
    }
  }
  // The viewport is the bottom of the clip stack and popClip() leaves it there, so clips_.back()
  // can be used from here on.
  clips_.assign(1, viewport_);
  SDL_RenderSetClipRect(r_, &viewport_);

  const Node& overlay = game.scene().overlay();
  covers_.clear();
  // The covers must be known before the sea is drawn, since the sea, the floor and the map's
  // pictures are all cut by them. drawNode() takes each one out again when its panel's turn comes.
  if (!hidden(overlay)) findCover(overlay, viewport_);

  const double time = game.scheduler().now();
  const Node& world = game.scene().world();
  if (!world.children().empty()) {
    std::vector<WorldItem> items;
    std::vector<FloorItem> floor;
    int seq = 0;
    collectWorld(world, items, floor, seq);
    // The floor is placed before the sea is drawn, because drawSea() asks the floor's tiles where
    // land will hide the water. The floor itself is drawn after the sea, as its coast is blended
    // over it.
    placeFloor(game, floor);
    drawSea(game, time);
    drawFloor();
    sortWorld(items);
    stats_.worldItems = static_cast<int>(items.size());
    bool ambientItems = false;
    for (const WorldItem* item : sorted_) {
      const WorldItem& it = *item;
      if (it.ambient != ambientItems) {
        flushGeometry();  // what is queued belongs to the items before
        list_.setAmbient(ambientItems = it.ambient);
      }
      drawWorldItem(game, it, time);
    }
    flushGeometry();
    list_.setAmbient(false);
  } else {
    // Without a world nothing else paints the whole view, and the software renderer may not have
    // cleared it.
    fillRect({static_cast<float>(viewport_.x), static_cast<float>(viewport_.y), static_cast<float>(viewport_.w),
              static_cast<float>(viewport_.h)},
             kEmptySky);
  }
  if (!hidden(overlay)) {
    // The overlay's root is drawn by itself, then the walk hands out the nodes below it. walk_
    // points at this local object, so it is set back to null before the object goes.
    OverlayWalk walk(overlay);
    walk_ = &walk;
    drawNode(overlay, time);
    walk.run([&](const Node& n) { drawOverlay(n, Clip{}, time); });
    walk_ = nullptr;
  }
  covers_.clear();
  // The last triangles must reach the list or SDL before the frame is completed below.
  flushGeometry();
  if (listing_)
    drawKept(game);
  else
    painter_.finish();
  stats_.painterRounds = painter_.rounds();
  stats_.painterSplitRounds = painter_.splitRounds();
  SDL_RenderSetClipRect(r_, nullptr);
  stats_.texturesMade = store_.madeThisFrame();
  stats_.triangles = batch_.trianglesDrawn();
}

// Draws the listed frame onto a screen that still shows the frame before. Where the pieces are the
// same as last time the pixels stay, so a still scene costs little; anything that moves or
// replaces the whole picture makes all of it dirty instead.
void Renderer::drawKept(const Game& game) {
  dirty_.reset(outputW_, outputH_);
  const Camera& cam = const_cast<Game&>(game).camera();
  // A new screen, scene or size, or the camera moved: everything.
  const bool everything = !options_.keepScreen || !lastKept_ || firstOfScene_ || outputW_ != lastW_ ||
                          outputH_ != lastH_ || screen_->pixels != lastPixels_ || cam.position.x != lastCamera_.x ||
                          cam.position.y != lastCamera_.y || cam.zoom != lastZoom_;
  if (everything) {
    dirty_.addAll();
    motion_ = true;
  } else {
    motion_ = list_.changesFrom(lastPieces_, dirty_);
    list_.growForWholeOperations(dirty_);
  }
  stats_.listed = static_cast<int>(list_.operations());
  stats_.drawn = list_.draw(r_, painter_, &dirty_);
  stats_.redrawnPixels = dirty_.pixels();
  // What has just been drawn is what the next frame compares itself with. The address of the
  // pixels is remembered too, as SDL may give the window a new surface, which does not hold the
  // old picture.
  lastPieces_ = list_.pieces();
  lastKept_ = true;
  lastW_ = outputW_;
  lastH_ = outputH_;
  lastPixels_ = screen_->pixels;
  lastCamera_ = cam.position;
  lastZoom_ = cam.zoom;
}

// ---- the map ---------------------------------------------------------------------------------

SDL_FRect Renderer::worldToPixels(const Game& game, Rect w) const {
  const Camera& cam = const_cast<Game&>(game).camera();
  // World y grows upwards and pixel y downwards, so the top left corner on screen is the world
  // corner at y + h. Sizes need only the zoom, in logical pixels per world unit, times the output
  // scale.
  Vec2 tl = toPixels(cam.worldToScreen({w.x, w.y + w.h}));
  float k = cam.zoom * scale_;
  return {tl.x, tl.y, w.w * k, w.h * k};
}

void Renderer::drawSea(const Game& game, double time) {
  // No sea where solid land is copied over it, nor under an opaque panel still to come.
  auto sea = [&](const SDL_Rect& g) { fillAround(toFloat(g), kSea, underCover(g)); };
  if (floorByTiles_) {
    for (const SDL_Rect& g : floorCover_.gaps()) sea(g);
  } else {
    sea(viewport_);
  }
  const Camera& cam = const_cast<Game&>(game).camera();
  // The part of the world in view, centred on the camera: at a zoom of 40, 1280 logical pixels
  // show 32 units.
  float w = kScreenWidth / cam.zoom, h = kScreenHeight / cam.zoom;
  Rect area{cam.position.x - w / 2, cam.position.y - h / 2, w, h};
  WaveLayout layout;
  layout.every = cam.zoom < 22 ? 2 : 1;
  // A crest's pixels stay within a pixel of its outline.
  auto underLand = [&](float x0, float y0, float x1, float y1) {
    return (floorByTiles_ && floorCover_.solidOver(x0 - 1, y0 - 1, x1 + 1, y1 + 1)) ||
           coverHides(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
  };
  list_.setAmbient(true);
  paintSeaCrests(
      batch_, area, layout, time, [&](Vec2 p) { return toPixels(cam.worldToScreen(p)); }, kCrest, kSea, underLand);
  // The crests must be listed while the ambient mark is on; flushed any later, they would go in as
  // ordinary pieces.
  flushGeometry();
  list_.setAmbient(false);
}

// Walks the world depth first with a stack of its own and splits what it finds into floor parts,
// which are baked into a texture, and items, which are sorted and drawn each frame. Children are
// pushed last to first, so they are popped in tree order, and seq numbers the nodes in that order.
// Each child takes over the rank, order and ambient mark of its parent unless it has a sprite that
// sets its own rank and order.
void Renderer::collectWorld(const Node& n, std::vector<WorldItem>& items, std::vector<FloorItem>& floor, int& seq) {
  struct Frame {
    int rank = 0, order = 0;
    bool ambient = false;
  };
  // Labels and meshes without a sprite of their own sort with the nearest sprite above them.
  std::vector<std::pair<const Node*, Frame>> stack;
  for (auto it = n.children().rbegin(); it != n.children().rend(); ++it) stack.push_back({it->get(), Frame{}});
  while (!stack.empty()) {
    // A copy, since pop_back() removes the entry.
    auto [node, inherited] = stack.back();
    stack.pop_back();
    if (hidden(*node)) continue;
    ++seq;
    Frame own = inherited;
    if (node->sprite) own = {layerRank(node->sprite->layer), node->sprite->order, inherited.ambient};
    own.ambient = own.ambient || node->ambient;
    const size_t first = items.size();
    // A mesh is sorted by its own layer and order, not by those of a sprite on the node. Meshes on
    // the ground layer become part of the floor texture.
    if (const Mesh* m = node->mesh(); m && !m->indices.empty()) {
      if (m->layer == "ground")
        floor.push_back({node, m});
      else
        items.push_back({WorldItem::Kind::Mesh, layerRank(m->layer), m->order, seq * 2, node, m});
    }
    if (node->sprite && !node->sprite->picture.empty() && node->sprite->tint.a > 0) {
      const std::string& pic = node->sprite->picture;
      // What follows a '#' changes only the look, not the kind: "shape:panel#grey" is looked up as
      // "panel".
      std::string_view name = std::string_view(pic).substr(0, pic.find('#'));
      bool isShape = name.starts_with("shape:");
      if (isShape) name.remove_prefix(6);
      ShapeArt::Kind kind = isShape ? ShapeArt::kind(name) : ShapeArt::Kind::Painted;
      if (kind == ShapeArt::Kind::Floor) {
        floor.push_back({node, nullptr});
        if (name == "parcel") {
          // Locked land grows a few trees, each standing at its own depth.
          Rect r = node->worldRect();
          // The parcel is a diamond inside its rectangle. From its left corner, u steps towards
          // the top and v towards the bottom: u = v = 0 is the left corner and u = v = 1 the right
          // one, so values between 0 and 1 stay on the land.
          Vec2 top{r.x + r.w / 2, r.y + r.h}, left{r.x, r.y + r.h / 2}, bottom{r.x + r.w / 2, r.y};
          float size = std::max(0.6f, r.w / 7.f);
          for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
              Vec2 anchor = left + (top - left) * (0.2f + 0.3f * a) + (bottom - left) * (0.2f + 0.3f * b);
              // The nine places are at 0.2, 0.5 and 0.8 along each side, and about 22 in 100 stay
              // empty.
              if (hash01(anchor.x, anchor.y, 7) < 0.22f) continue;
              // The shift is at most 0.08 either way, so u stays between 0.12 and 0.88 and the
              // foot of the tree on its parcel.
              float u = (0.2f + 0.3f * a) + (hash01(anchor.x, anchor.y, 8) - 0.5f) * 0.16f;
              float v = (0.2f + 0.3f * b) + (hash01(anchor.x, anchor.y, 9) - 0.5f) * 0.16f;
              Vec2 p = left + (top - left) * u + (bottom - left) * v;
              // Rank 0 and an order taken from the height let trees and other objects stand in
              // front of each other by depth: a foot at y = 3 gets 3700 and is drawn before one at
              // y = 2.5, which gets 3750.
              WorldItem t{WorldItem::Kind::Tree, 0, orderForHeight(p.y), seq * 2, node};
              t.treeBase = p;
              t.treeSize = size * (0.85f + 0.3f * hash01(p.x, p.y, 10));
              t.treePicture = hash01(p.x, p.y, 11) < 0.55f ? "emoji:1F332" : "emoji:1F333";
              items.push_back(t);
            }
        }
      } else if (kind != ShapeArt::Kind::Nothing) {
        items.push_back({WorldItem::Kind::Sprite, own.rank, own.order, seq * 2, node});
      }
    }
    // The odd number puts a label just after its own node's sprite and before the items of the
    // next node when rank and order are equal.
    if (node->label && !node->label->text.empty())
      items.push_back({WorldItem::Kind::Label, own.rank, own.order, seq * 2 + 1, node});
    // Marks the items this node has added, from `first` on; its children get the mark through
    // `own`.
    if (own.ambient)
      for (size_t k = first; k < items.size(); ++k) items[k].ambient = true;
    for (auto it = node->children().rbegin(); it != node->children().rend(); ++it) stack.push_back({it->get(), own});
  }
}

// By (layer, draw order, tree order). The items were collected in tree order, so their place
// in the list stands for it (a node's items keep the order they were added in): each becomes
// one number, and the numbers are sorted instead of the items.
void Renderer::sortWorld(const std::vector<WorldItem>& items) {
  sorted_.clear();
  // The place takes the low 24 bits of a key. A list too long for that is sorted by pointers with
  // a comparison instead, to the same order.
  constexpr size_t kPlaces = size_t{1} << 24;
  if (items.size() >= kPlaces) {
    for (const WorldItem& it : items) sorted_.push_back(&it);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const WorldItem* a, const WorldItem* b) {
      if (a->rank != b->rank) return a->rank < b->rank;
      if (a->order != b->order) return a->order < b->order;
      return a->seq < b->seq;
    });
    return;
  }
  sortKeys_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const WorldItem& it = items[i];
    // Ranks run from -3 to 2; the order's sign bit flipped sorts it as unsigned.
    const uint64_t rank = static_cast<uint64_t>(it.rank + 4) & 7u;
    const uint64_t order = static_cast<uint32_t>(it.order) ^ 0x80000000u;
    // Bits 56 to 58 hold the rank, 24 to 55 the order and 0 to 23 the place, so comparing two
    // numbers compares all three in turn. An order of -1 becomes 0x7FFFFFFF and so comes before 0,
    // which becomes 0x80000000.
    sortKeys_[i] = (rank << 56) | (order << 24) | i;
  }
  std::sort(sortKeys_.begin(), sortKeys_.end());
  sorted_.reserve(items.size());
  // The low bits lead back to the item. The pointers refer into `items`, which must not grow or go
  // away until the items are drawn.
  for (uint64_t k : sortKeys_) sorted_.push_back(&items[k & (kPlaces - 1)]);
}

// Decides whether the floor texture still serves the current view, has it rebuilt if not, and
// works out which part of it goes where for drawFloor(). For the software renderer at the exact
// zoom, it also finds out which tiles are solid, empty or mixed, so that drawSea() and drawFloor()
// can leave out pixels nobody would see.
void Renderer::placeFloor(const Game& game, const std::vector<FloorItem>& floor) {
  floorShown_ = floorByTiles_ = false;
  if (floor.empty()) return;
  const Camera& cam = const_cast<Game&>(game).camera();
  // A hash of what the floor is made of, computed every frame. A mesh enters it through its sizes
  // and its first vertex and not vertex by vertex, which keeps it cheap; a floor shape enters with
  // its picture, size, tint and grey flag.
  uint64_t sig = 0xCBF29CE484222325ull;
  for (const FloorItem& f : floor) {
    sig = fnvValue(sig, f.node);
    Vec2 wp = f.node->worldPosition(), ws = f.node->worldScale();
    sig = fnvValue(sig, wp);
    sig = fnvValue(sig, ws);
    if (f.mesh) {
      sig = fnvValue(sig, f.mesh->vertices.size());
      sig = fnvValue(sig, f.mesh->indices.size());
      if (!f.mesh->vertices.empty()) sig = fnvValue(sig, f.mesh->vertices.front().position);
    } else {
      const Sprite& s = *f.node->sprite;
      sig = fnv(sig, s.picture.data(), s.picture.size());
      sig = fnvValue(sig, f.node->size);
      sig = fnvValue(sig, s.tint);
      sig = fnvValue(sig, s.grey);
    }
  }
  const float ppu = cam.zoom * scale_;
  float vw = kScreenWidth / cam.zoom, vh = kScreenHeight / cam.zoom;
  Rect view{cam.position.x - vw / 2, cam.position.y - vh / 2, vw, vh};
  bool inside = floorTex_ && view.x >= floorRegion_.x && view.y >= floorRegion_.y &&
                view.x + view.w <= floorRegion_.x + floorRegion_.w &&
                view.y + view.h <= floorRegion_.y + floorRegion_.h;
  bool sameZoom = std::fabs(ppu - floorPxPerUnit_) < 1e-4f;
  bool rebuild = !floorTex_ || sig != floorSignature_ || !inside || !sameZoom;
  // While a pinch changes the zoom every frame, the old floor is stretched for a few frames
  // between rebuilds.
  if (rebuild && inside && sig == floorSignature_ && !sameZoom && !options_.unlimited && frame_ - floorBuiltFrame_ < 6)
    rebuild = false;
  if (rebuild) {
    // The texture reaches 0.3 of the view beyond each side, so the camera can move some way before
    // the floor has to be rebuilt: a view 1280 pixels wide gets 1.6 times as much, 2048. Where
    // that would pass 4096 pixels, only the view itself is painted.
    float grow = 0.3f;
    Rect region{view.x - view.w * grow, view.y - view.h * grow, view.w * (1 + 2 * grow), view.h * (1 + 2 * grow)};
    float maxPx = 4096;
    if (region.w * ppu > maxPx || region.h * ppu > maxPx) region = view;
    buildFloor(game, floor, region, ppu);
    floorSignature_ = sig;
  }
  // The texture could not be made; floorShown_ is still false, so drawFloor() does nothing.
  if (!floorTex_) return;
  float k = floorPxPerUnit_;
  // Rows of the texture run down from the region's top edge while world y runs up, so the view's
  // top edge is measured from the region's top.
  SDL_FRect src{(view.x - floorRegion_.x) * k, (floorRegion_.y + floorRegion_.h - (view.y + view.h)) * k, view.w * k,
                view.h * k};
  SDL_FRect dst{static_cast<float>(viewport_.x), static_cast<float>(viewport_.y), static_cast<float>(viewport_.w),
                static_cast<float>(viewport_.h)};
  // At the same zoom the source is moved to whole texels and given the size of the target, so each
  // texel lands on one pixel without filtering.
  if (std::fabs(k - ppu) < 1e-4f) {
    src.x = std::round(src.x);
    src.y = std::round(src.y);
    src.w = dst.w;
    src.h = dst.h;
  }
  floorSrc_ = {static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(std::lround(src.w)),
               static_cast<int>(std::lround(src.h))};
  floorDst_ = dst;
  floorShown_ = true;
  // Copying tile by tile needs one texel per pixel and a source that lies wholly inside the
  // texture. Otherwise the floor is drawn as one blended copy.
  floorByTiles_ = software_ && std::fabs(k - ppu) < 1e-4f && floorSrc_.x >= 0 && floorSrc_.y >= 0 &&
                  floorSrc_.x + floorSrc_.w <= floorTexW_ && floorSrc_.y + floorSrc_.h <= floorTexH_;
  if (!floorByTiles_) return;
  // Tiles seen for the first time since the floor was built are read back once, together.
  std::vector<SDL_Rect> unknown = floorCover_.unknownTiles(floorSrc_);
  if (!unknown.empty()) {
    SDL_Rect all = unknown.front();
    for (const SDL_Rect& t : unknown) SDL_UnionRect(&all, &t, &all);
    // Triangles still queued belong to the screen, so they go out before the floor becomes the
    // render target.
    flushGeometry();
    sdlDraws();
    SDL_SetRenderTarget(r_, floorTex_);
    floorTilePixels_.resize(static_cast<size_t>(all.w) * static_cast<size_t>(all.h));
    if (SDL_RenderReadPixels(r_, &all, SDL_PIXELFORMAT_ARGB8888, floorTilePixels_.data(), all.w * 4) == 0)
      for (const SDL_Rect& t : unknown) {
        // The tile's first pixel within the block read back, whose rows are all.w pixels long.
        const uint32_t* from = floorTilePixels_.data() + static_cast<size_t>(t.y - all.y) * static_cast<size_t>(all.w) +
                               static_cast<size_t>(t.x - all.x);
        floorCover_.classify(t, from, all.w);
        // The painter copies from memory and not from a texture, so each tile is also kept at its
        // own place in floorPixels_.
        if (floorPixels_)
          for (int row = 0; row < t.h; ++row)
            std::memcpy(floorPixels_.get() + static_cast<size_t>(t.y + row) * static_cast<size_t>(floorTexW_) +
                            static_cast<size_t>(t.x),
                        from + static_cast<size_t>(row) * static_cast<size_t>(all.w), static_cast<size_t>(t.w) * 4);
      }
    SDL_SetRenderTarget(r_, nullptr);
    // Sets the current clip again, in case the change of target has altered SDL's.
    SDL_RenderSetClipRect(r_, &clips_.back());
  }
  floorCover_.place(floorSrc_, viewport_.x, viewport_.y);
}

void Renderer::drawFloor() {
  if (!floorShown_) return;
  flushGeometry();
  if (!floorByTiles_) {
    screenCopy(floorTex_, floorSerial_, &floorSrc_, floorDst_);
    ++stats_.blits;
    return;
  }
  // Solid land is copied without blending, the empty sea left out, the coast blended; nothing
  // under an opaque panel still to come. The painter copies from the pixels read back.
  const bool painted = screen_ && floorPixels_;
  if (painted)
    painterDraws();
  else
    sdlDraws();
  bool solid = false;
  auto copy = [&](const SDL_Rect& to) {
    if (to.w <= 0 || to.h <= 0) return;
    // The source lies as far from floorSrc_ as the target lies from the viewport's corner: with
    // floorSrc_.x at 384 and the viewport at 0, screen column 100 comes from texture column 484.
    SDL_Rect src{floorSrc_.x + to.x - viewport_.x, floorSrc_.y + to.y - viewport_.y, to.w, to.h};
    ++stats_.blits;
    if (!painted) {
      screenCopy(floorTex_, floorSerial_, &src, toFloat(to));
      return;
    }
    const size_t at = static_cast<size_t>(src.y) * static_cast<size_t>(floorTexW_) + static_cast<size_t>(src.x);
    if (solid)
      list_.copy(to.x, to.y, to.w, to.h, floorPixels_, at, floorTexW_, floorSerial_);
    else
      list_.blend(to.x, to.y, to.w, to.h, floorPixels_, at, floorTexW_, floorSerial_);
  };
  for (const FloorCoverage::Run& run : floorCover_.runs()) {
    if (run.kind == FloorCoverage::Kind::Empty) continue;
    solid = run.kind == FloorCoverage::Kind::Solid;
    if (!painted) SDL_SetTextureBlendMode(floorTex_, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect hole = underCover(run.screen);
    if (hole.w <= 0) {
      copy(run.screen);
      continue;
    }
    // Run and hole both lie on whole pixels, so toWhole() loses nothing, and copy() passes over
    // strips that come out empty.
    for (const SDL_FRect& strip : around(toFloat(run.screen), hole)) copy(toWhole(strip));
  }
  // The blend mode stays with the texture, so it is set back for the single copy above, which
  // counts on blending.
  SDL_SetTextureBlendMode(floorTex_, SDL_BLENDMODE_BLEND);
}

// Paints everything of the ground that falls into `region` into floorTex_, at `ppu` pixels per
// world unit. It records the region, scale and frame, by which placeFloor() later judges whether
// the texture is still good. The texture is made anew only when its size changes.
void Renderer::buildFloor(const Game& game, const std::vector<FloorItem>& floor, Rect region, float ppu) {
  flushGeometry();
  sdlDraws();
  // Its triangles go into the texture, now.
  intoFloor_ = true;
  // A new number for new content, even when the texture itself is used again.
  ++floorSerial_;
  int tw = std::max(1, static_cast<int>(std::ceil(region.w * ppu)));
  int th = std::max(1, static_cast<int>(std::ceil(region.h * ppu)));
  if (!floorTex_ || tw != floorTexW_ || th != floorTexH_) {
    if (floorTex_) SDL_DestroyTexture(floorTex_);
    floorTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!floorTex_) {
      intoFloor_ = false;
      return;
    }
    SDL_SetTextureBlendMode(floorTex_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(floorTex_, SDL_ScaleModeLinear);
    floorTexW_ = tw;
    floorTexH_ = th;
  }
  floorRegion_ = region;
  floorCover_.reset(tw, th);
  // Filled tile by tile as the tiles are read back; the rest is never touched.
  floorPixels_.reset();
  if (screen_) floorPixels_.reset(new uint32_t[static_cast<size_t>(tw) * static_cast<size_t>(th)]);
  floorPxPerUnit_ = ppu;
  floorBuiltFrame_ = frame_;
  stats_.floorRebuilt = true;
  (void)game;

  SDL_SetRenderTarget(r_, floorTex_);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  // Alpha 0 stays wherever no land is painted, and lets the sea show through.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  const float top = region.y + region.h;
  // From world points to texture pixels, with y turned downwards: at 40 pixels per unit, a point
  // 2.5 units right of the region's left edge is at 100.
  auto px = [&](Vec2 w) { return Vec2{(w.x - region.x) * ppu, (top - w.y) * ppu}; };
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  for (const FloorItem& f : floor) {
    if (!f.mesh) continue;
    Vec2 wp = f.node->worldPosition(), ws = f.node->worldScale();
    const auto& v = f.mesh->vertices;
    const auto& idx = f.mesh->indices;
    // Three indices make a triangle; one or two left over at the end are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      Vec2 p[3];
      for (int k = 0; k < 3; ++k) p[k] = px(wp + v[static_cast<size_t>(idx[i + static_cast<size_t>(k)])].position * ws);
      float x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
      float y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
      if (x1 < 0 || y1 < 0 || x0 > fw || y0 > fh) continue;
      // The batch is used as numbering the three vertices in a row, so the index of the first
      // gives the others.
      int a = batch_.vertex(p[0], v[static_cast<size_t>(idx[i])].color);
      batch_.vertex(p[1], v[static_cast<size_t>(idx[i + 1])].color);
      batch_.vertex(p[2], v[static_cast<size_t>(idx[i + 2])].color);
      batch_.triangle(a, a + 1, a + 2);
    }
  }
  flushGeometry();
  // The shapes come after all the meshes, so parcels and the like lie on top of the ground.
  for (const FloorItem& f : floor) {
    if (f.mesh) continue;
    const Sprite& s = *f.node->sprite;
    Rect r = f.node->worldRect();
    // The diamond's corners in the order top, right, bottom, left. As pixel y runs down, c[0] is
    // the highest and c[2] the lowest, which the test below uses to skip shapes outside the
    // texture.
    Vec2 c[4] = {px({r.x + r.w / 2, r.y + r.h}), px({r.x + r.w, r.y + r.h / 2}), px({r.x + r.w / 2, r.y}),
                 px({r.x, r.y + r.h / 2})};
    if (c[1].x < 0 || c[3].x > fw || c[2].y < 0 || c[0].y > fh) continue;
    // Drops "shape:", which is sure to be there, as collectWorld() puts only such sprites among
    // the floor parts.
    std::string_view name = std::string_view(s.picture).substr(6);
    // The suffix must be looked for before the next line cuts the name at the '#'.
    bool grey = s.grey || name.ends_with(kGreySuffix);
    name = name.substr(0, name.find('#'));
    paintFloorShape(batch_, name, c, s.tint, grey);
  }
  flushGeometry();
  intoFloor_ = false;
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetClipRect(r_, &clips_.back());
}

void Renderer::drawWorldItem(const Game& game, const WorldItem& it, double time) {
  const Node& n = *it.node;
  switch (it.kind) {
    case WorldItem::Kind::Mesh:
      drawMesh(&game, n, *it.mesh);
      return;
    case WorldItem::Kind::Tree: {
      float s = it.treeSize;
      // The tree's foot is 8% of its size above the picture's lower edge.
      SDL_FRect r = worldToPixels(game, {it.treeBase.x - s / 2, it.treeBase.y - s * 0.08f, s, s});
      // Tests an area three times the picture's size around it, so that a tree just outside the
      // view still shows the shadow or margin that reaches in.
      if (!intersects({r.x - r.w, r.y - r.h, r.w * 3, r.h * 3}, viewport_)) return;
      drawShadow(r);
      Sprite tree;
      drawEmoji(it.treePicture, tree, r, hash01(it.treeBase.x, it.treeBase.y, 12) < 0.5f, false);
      return;
    }
    case WorldItem::Kind::Label: {
      SDL_FRect r = worldToPixels(game, n.worldRect());
      // A node without a size gets an empty rectangle at its own point. drawLabel() then places
      // the text by its alignment about that point and does not shrink it to a width.
      if (n.size.x == 0 && n.size.y == 0) {
        Vec2 c = toPixels(const_cast<Game&>(game).camera().worldToScreen(n.worldPosition()));
        r = {c.x, c.y, 0, 0};
      }
      Vec2 ws = n.worldScale();
      drawLabel(*n.label, r, std::fabs(ws.y));
      return;
    }
    case WorldItem::Kind::Sprite: {
      const Sprite& s = *n.sprite;
      SDL_FRect r = worldToPixels(game, n.worldRect());
      SDL_FRect reach{r.x - r.w * 0.3f, r.y - r.h * 0.3f, r.w * 1.6f, r.h * 1.6f};
      if (!intersects(reach, viewport_)) return;
      // A negative scale and flipX each mirror the picture, and both together cancel out.
      bool mirror = (n.worldScale().x < 0) != s.flipX;
      bool emoji = s.picture.starts_with("emoji:");
      // A shadow goes under whole, opaque emoji of rank 0 only: those on the ground, on the upper
      // layers, faded or partly filled do without.
      if (emoji && it.rank == 0 && s.tint.a == 255 && s.fillMode == FillMode::None) drawShadow(r);
      drawSprite(n, s, r, mirror, true, time);
      return;
    }
  }
}

// ---- the overlay -----------------------------------------------------------------------------

void Renderer::drawOverlay(const Node& n, const Clip& clip, double time) {
  // A node that the walk defers is not drawn here; walk_ is set only while draw() goes through the
  // overlay.
  if (hidden(n) || (walk_ && walk_->defer(n))) return;
  // Only the outermost ambient node switches the mark. One nested inside it goes straight on
  // below, since it would otherwise turn the mark off before the rest of the outer node is drawn.
  if (n.ambient && !list_.ambient()) {
    flushGeometry();  // what is queued belongs to the nodes before
    list_.setAmbient(true);
    drawOverlayTree(n, clip, time);
    flushGeometry();
    list_.setAmbient(false);
    return;
  }
  drawOverlayTree(n, clip, time);
}

void Renderer::drawOverlayTree(const Node& n, const Clip& clip, double time) {
  // The node draws itself before its clip is pushed, so clipChildren limits the children alone.
  Rect lr = drawNode(n, time);
  SDL_FRect r{lr.x * scale_ + offset_.x, lr.y * scale_ + offset_.y, lr.w * scale_, lr.h * scale_};
  if (n.children().empty()) return;
  if (n.clipChildren) {
    pushClip(r);
    // With nothing left to show, the children are skipped, but the clip still has to come off the
    // stack.
    if (clips_.back().w <= 0 || clips_.back().h <= 0) {
      popClip();
      return;
    }
  }
  // Tree order is the usual order; the children are sorted only when at least one of them asks for
  // a place of its own.
  bool sorted =
      std::any_of(n.children().begin(), n.children().end(), [](auto& c) { return c->sortingOrder.has_value(); });
  if (!sorted) {
    for (auto& c : n.children()) drawOverlay(*c, clip, time);
  } else {
    for (const Node* c : sortedChildren(n)) drawOverlay(*c, clip, time);
  }
  if (n.clipChildren) popClip();
}

// The node's own picture, mesh and text (not its children); returns its rectangle.
Rect Renderer::drawNode(const Node& n, double time) {
  // From here on its panel is on the screen.
  std::erase_if(covers_, [&](const Cover& c) { return c.node == &n; });
  Rect lr = n.worldRect();
  SDL_FRect r{lr.x * scale_ + offset_.x, lr.y * scale_ + offset_.y, lr.w * scale_, lr.h * scale_};
  // The 20 pixels of slack keep a node whose shadow or outline reaches into the clip. Only the
  // node itself is skipped; its children may lie elsewhere and are still visited.
  bool visible = intersects({r.x - 20, r.y - 20, r.w + 40, r.h + 40}, clips_.back());
  if (visible) {
    if (n.sprite && !n.sprite->picture.empty() && n.sprite->tint.a > 0)
      drawSprite(n, *n.sprite, r, (n.worldScale().x < 0) != n.sprite->flipX, false, time);
    if (const Mesh* m = n.mesh(); m && !m->indices.empty()) drawMesh(nullptr, n, *m);
    if (n.label && !n.label->text.empty()) {
      SDL_FRect lrect = r;
      if (n.size.x == 0 && n.size.y == 0) {
        Vec2 c = toPixels(n.worldPosition());
        lrect = {c.x, c.y, 0, 0};
      }
      drawLabel(*n.label, lrect, std::fabs(n.worldScale().y));
    }
  }
  return lr;
}

// ---- pieces ----------------------------------------------------------------------------------

void Renderer::drawSprite(const Node& n, const Sprite& s, SDL_FRect r, bool mirror, bool world, double time) {
  (void)world;
  if (s.fillMode != FillMode::None && s.fill <= 0) return;
  std::string_view pic = s.picture;
  bool grey = s.grey;
  if (pic.ends_with(kGreySuffix)) {
    grey = true;
    // sizeof also counts the closing zero, hence the 1: five characters come off, not six.
    pic.remove_suffix(sizeof(kGreySuffix) - 1);
  }
  bool clipped = false;
  float fill = std::clamp(s.fill, 0.f, 1.f);
  // A partly filled bar is the whole picture drawn under a clip, so it is cut and not squeezed. At
  // a fill of 0.25, a bar 200 pixels wide shows its left 50, or its right 50 when mirrored; a
  // vertical one grows from the bottom. Radial fills are left to drawEmoji() and drawShape().
  if (fill < 1 && (s.fillMode == FillMode::Horizontal || s.fillMode == FillMode::Vertical)) {
    SDL_FRect part = r;
    if (s.fillMode == FillMode::Horizontal) {
      part.w = r.w * fill;
      if (mirror) part.x = r.x + r.w - part.w;
    } else {
      part.h = r.h * fill;
      part.y = r.y + r.h - part.h;
    }
    pushClip(part);
    clipped = true;
  }
  if (pic.starts_with("emoji:")) {
    drawEmoji(std::string(pic), s, r, mirror, grey);
  } else if (pic.starts_with("shape:")) {
    // A copy, so that a grey asked for by the suffix reaches drawShape() like the sprite's own
    // flag.
    Sprite copy = s;
    copy.grey = grey;
    drawShape(std::string(pic.substr(6)), &n, copy, r, time);
  }
  if (clipped) popClip();
}

void Renderer::drawEmoji(const std::string& picture, const Sprite& s, SDL_FRect r, bool mirror, bool grey) {
  bool make = mayMake();
  // Without time left the cache is asked for what it already has. When it has nothing, the emoji
  // is missing from this frame and a later one asks again.
  EmojiCache::Sized sized = emoji_.get(picture, r.w, r.h, grey, mirror, make);
  if (!sized.entry) return;
  SDL_FRect d{r.x + (r.w - sized.drawW) / 2, r.y + (r.h - sized.drawH) / 2, sized.drawW, sized.drawH};
  if (s.fillMode == FillMode::Radial && s.fill < 1) {
    blitRadial(*sized.entry, d, std::clamp(s.fill, 0.f, 1.f), s.tint);
    return;
  }
  blit(*sized.entry, d, static_cast<float>(sized.entry->w), static_cast<float>(sized.entry->h), s.tint);
}

void Renderer::drawShadow(SDL_FRect r) {
  // Under every emoji standing on the map: made once.
  static const std::string kShadow = "shadow";
  static const Sprite kSprite = [] {
    Sprite s;
    s.picture = "shape:shadow";
    return s;
  }();
  // For a picture of 100 x 100 pixels the shadow is 68 wide and 20 high, starts 16 from the left
  // and lies 80 down. Its height follows the width, not the picture's height.
  SDL_FRect sh{r.x + r.w * 0.16f, r.y + r.h * 0.8f, r.w * 0.68f, r.w * 0.2f};
  drawShape(kShadow, nullptr, kSprite, sh, 0);
}

// Flat, floor and animated shapes are drawn straight away from fills and triangles. The others are
// pictures, found in the store by their look and size, painted when missing and then copied like
// any other picture.
void Renderer::drawShape(const std::string& name, const Node* n, const Sprite& s, SDL_FRect r, double time) {
  ShapeArt::Kind kind = ShapeArt::kind(name);
  Color tint = s.grey ? greyed(s.tint) : s.tint;
  switch (kind) {
    case ShapeArt::Kind::Nothing:
      return;
    case ShapeArt::Kind::Flat:
      if (tint.a < 255 && n) {
        fillAround(r, tint, coveredBy(*n, r, false));
        return;
      }
      fillRect(r, tint);
      return;
    case ShapeArt::Kind::Floor: {
      // The same corner order as in buildFloor(): top, right, bottom, left.
      Vec2 c[4] = {{r.x + r.w / 2, r.y}, {r.x + r.w, r.y + r.h / 2}, {r.x + r.w / 2, r.y + r.h}, {r.x, r.y + r.h / 2}};
      paintFloorShape(batch_, name, c, s.tint, s.grey);
      return;
    }
    case ShapeArt::Kind::Animated: {
      // The water is opaque whatever the tint's alpha, so the crests lie on a solid ground.
      fillRect(r, withAlpha(tint, 255));
      pushClip(r);
      WaveLayout layout;
      layout.spacing = {150, 46};
      layout.length = 74;
      layout.thickness = 5;
      float sc = scale_;
      Vec2 off = offset_;
      // The crests are laid out with y running upwards, so the area is turned over and the
      // function below turns each point back: logical rows 100 to 160 become -160 to -100.
      Rect area{(r.x - off.x) / sc, -((r.y - off.y) / sc + r.h / sc), r.w / sc, r.h / sc};
      list_.setAmbient(true);
      paintSeaCrests(batch_, area, layout, time,
                     [sc, off](Vec2 p) {
                       return Vec2{p.x * sc + off.x, -p.y * sc + off.y};
                     },
                     {206, 238, 252, 170});
      flushGeometry();
      list_.setAmbient(false);
      popClip();
      return;
    }
    case ShapeArt::Kind::Painted:
    case ShapeArt::Kind::Unknown:
      break;
  }
  PaintedShape p = paintedShape(name, n, s, r);
  const TextureStore::Entry* e = findShape(name, p);
  // When time is short, a picture of the same look in another size is stretched instead. If there
  // is none, the shape is painted all the same, so it is not missing from the screen.
  if (!e && !mayMake()) e = store_.findFamily(p.family, p.w);
  if (!e) {
    // findShape() has filled in p.key and p.family by now, as it does whenever it finds nothing.
    ShapeImage img = ShapeArt::paint(name, p.w, p.h, p.style);
    e = store_.put(p.key, p.family, img.canvas, img.offsetX, img.offsetY);
  }
  if (!e) return;
  // The size of the shape itself, without the margin the picture has on both sides.
  float cw = static_cast<float>(e->w - 2 * e->offsetX), ch = static_cast<float>(e->h - 2 * e->offsetY);
  SDL_FRect d{r.x + (r.w - static_cast<float>(p.w)) / 2, r.y + (r.h - static_cast<float>(p.h)) / 2,
              static_cast<float>(p.w), static_cast<float>(p.h)};
  // The tint is already painted into the picture, so white, which changes nothing, is passed here
  // and below.
  if (s.fillMode == FillMode::Radial && s.fill < 1) {
    blitRadial(*e, d, std::clamp(s.fill, 0.f, 1.f), colors::white);
    return;
  }
  // A panel with an opaque panel inside (a window's border round its face) draws only its rim.
  SDL_Rect hole = name == "panel" && n ? coveredBy(*n, r, true) : SDL_Rect{};
  if (hole.w <= 0 || hole.h <= 0 || std::fabs(cw - d.w) > 1e-3f || std::fabs(ch - d.h) > 1e-3f) {
    blit(*e, d, cw, ch, colors::white);
    return;
  }
  // The rim with the picture's margins (a raised panel's shadow).
  const float mx = static_cast<float>(e->offsetX) + 1, my = static_cast<float>(e->offsetY) + 1;
  for (const SDL_FRect& strip : around({d.x - mx, d.y - my, d.w + 2 * mx, d.h + 2 * my}, hole)) {
    if (strip.w <= 0 || strip.h <= 0) continue;
    pushClip(strip);
    if (clips_.back().w > 0 && clips_.back().h > 0) blit(*e, d, cw, ch, colors::white);
    popClip();
  }
}

std::string textForBox(const std::string& text, float w, float h) {
  // The smallest size a label is drawn at, and a narrow letter's share of it.
  constexpr float kSmallest = 6, kNarrow = 0.25f;
  // The most letters a line could hold at the smallest size: a box 150 wide and 12 high gives 150
  // / 1.5 = 100 per line on 2 lines, so at most 200 letters are kept.
  const float perLine = std::max(1.0f, std::ceil(w / (kSmallest * kNarrow)));
  const float lines = std::max(1.0f, std::ceil(h / kSmallest));
  // A box without a size (text laid out at its own size) still stops somewhere.
  const size_t most = w <= 0 || h <= 0 ? 4096 : static_cast<size_t>(std::min(perLine * lines, 65536.0f));
  size_t letters = 0, at = 0;
  for (; at < text.size(); ++at) {
    // In UTF-8 the second and later bytes of a letter have the form 10xxxxxx. Only first bytes are
    // counted, so the cut falls between two letters and not within one.
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a letter
    if (letters++ == most) break;
  }
  return at >= text.size() ? text : text.substr(0, at);
}

void Renderer::drawLabel(const Label& label, SDL_FRect r, float nodeScale) {
  if (label.color.a == 0) return;
  // No label lays out more text than its box can show, however long the text it is given.
  Label clipped;
  const bool tooLong = label.text.size() > 64;  // shorter texts fit any box
  if (tooLong) {
    clipped = label;
    // The box is turned back into logical units, in which the smallest size is given.
    clipped.text = textForBox(label.text, r.w / scale_, r.h / scale_);
  }
  const Label& l = tooLong ? clipped : label;
  TextStyle st;
  st.color = l.color;
  st.outline = l.outline;
  st.bold = l.bold;
  st.align = l.align;
  // The text's size without the node's own scale and with it: size 20 at a screen scale of 1.25
  // gives 25, and a node grown by 1.1 asks for 28.
  const int basePx = std::max(1, static_cast<int>(std::lround(l.size * scale_)));
  int px = std::max(1, static_cast<int>(std::lround(l.size * scale_ * nodeScale)));
  st.wrapWidth = l.wrap && r.w > 0 ? static_cast<int>(r.w) : 0;
  float drawScale = 1;
  // Each call leaves its size in st.pixels, where the fitting and the statistics below read it.
  auto fetch = [&](int size) {
    st.pixels = size;
    return text_.get(l.text, st);
  };
  const TextureStore::Entry* e = nullptr;
  if (px != basePx && !mayMake()) {
    // An animated size: the plain size, scaled, until there is time to make the exact one.
    e = fetch(basePx);
    drawScale = nodeScale;
  } else {
    e = fetch(px);
  }
  if (!e) return;
  // Too long for its box: a smaller size that fits (translations run longer).
  int o = st.outline.a > 0 ? TextCache::outlineWidth(st.pixels) : 0;
  if (!l.wrap && r.w > 0 && static_cast<float>(e->w - 2 * o) * drawScale > r.w + 1) {
    // The size shrinks in proportion to the room: text of 25 pixels that is 250 wide goes down to
    // 20 for a box of 200. Below 6 it is left as it was.
    int fitted = static_cast<int>(
        std::floor(static_cast<float>(st.pixels) * r.w / (static_cast<float>(e->w - 2 * o) * drawScale)));
    if (fitted >= 6 && fitted < st.pixels)
      if (const auto* f = fetch(fitted)) e = f;
  } else if (l.wrap && r.h > 0) {
    // Wrapped text breaks differently at each size, so its height cannot be worked out and is
    // tried instead, up to four times: from 30 that is 26, 22, 19 and 16.
    for (int tries = 0; tries < 4 && static_cast<float>(e->h) * drawScale > r.h + 1; ++tries) {
      int smaller = static_cast<int>(static_cast<float>(st.pixels) * 0.88f);
      if (smaller < 6) break;
      if (const auto* f = fetch(smaller)) e = f;
    }
  }
  // Recorded in logical units, so that it does not depend on the window's size; 0 means that no
  // text has been seen in this frame.
  if (float logical = static_cast<float>(st.pixels) * drawScale / scale_;
      stats_.smallestText == 0 || logical < stats_.smallestText) {
    stats_.smallestText = logical;
    stats_.smallestTextIs = l.text;
  }
  float tw = static_cast<float>(e->w) * drawScale, th = static_cast<float>(e->h) * drawScale;
  float x = l.align == TextAlign::Left ? r.x : l.align == TextAlign::Right ? r.x + r.w - tw : r.x + (r.w - tw) / 2;
  float y = r.y + (r.h - th) / 2;
  // A text changes in steps (a countdown's second, a counter): its change alone needs no full
  // rate. Whatever carries it while it moves moves with it.
  const bool wasAmbient = list_.ambient();
  flushGeometry();  // what is queued belongs to the pieces before
  list_.setAmbient(true);
  blit(*e, {x, y, tw, th}, static_cast<float>(e->w), static_cast<float>(e->h), colors::white);
  // The mark goes back to what it was, since the label may stand inside an ambient node that is
  // not finished.
  list_.setAmbient(wasAmbient);
}

// With a game, the mesh stands in the world and goes through the camera; with null it belongs to
// the overlay, whose points are logical screen coordinates already.
void Renderer::drawMesh(const Game* game, const Node& n, const Mesh& m) {
  Vec2 wp = n.worldPosition(), ws = n.worldScale();
  const Camera* cam = game ? &const_cast<Game*>(game)->camera() : nullptr;
  auto px = [&](Vec2 local) {
    Vec2 p = wp + local * ws;
    return toPixels(cam ? cam->worldToScreen(p) : p);
  };
  // A reference into the stack, which holds because nothing in the loop pushes or pops a clip.
  const SDL_Rect& clip = clips_.back();
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec2 p[3];
    Color c[3];
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& v = m.vertices[static_cast<size_t>(m.indices[i + static_cast<size_t>(k)])];
      p[k] = px(v.position);
      c[k] = v.color;
    }
    SDL_FRect box{std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}), 0, 0};
    box.w = std::max({p[0].x, p[1].x, p[2].x}) - box.x;
    box.h = std::max({p[0].y, p[1].y, p[2].y}) - box.y;
    // Triangles are tested one by one, so a large mesh costs only the part of it in view.
    if (!intersects(box, clip)) continue;
    int a = batch_.vertex(p[0], c[0]);
    batch_.vertex(p[1], c[1]);
    batch_.vertex(p[2], c[2]);
    batch_.triangle(a, a + 1, a + 2);
  }
}

// Gathers all that the shape's picture depends on. The key and family stay empty here; nameShape()
// writes them only when the memo does not know the shape.
Renderer::PaintedShape Renderer::paintedShape(const std::string& name, const Node* n, const Sprite& s,
                                              SDL_FRect r) const {
  PaintedShape p;
  ShapeStyle& st = p.style;
  st.tint = s.tint;
  st.grey = s.grey;
  st.scale = scale_;
  // Output pixels per unit of the node, so that corners grow with the zoom on the map and with the
  // window in the overlay.
  float unit = n && n->size.x != 0 ? r.w / std::fabs(n->size.x * n->worldScale().x) : scale_;
  if (!std::isfinite(unit) || unit <= 0) unit = scale_;
  st.corner = std::round(s.corner * unit);
  st.raised = name == "panel" && s.raycast;
  st.pressable = n && n->button.has_value();
  // Sizes are rounded to steps, so that those close together can share a picture; drawShape()
  // centres the result in the real rectangle.
  p.w = EmojiCache::quantize(r.w);
  p.h = EmojiCache::quantize(r.h);
  return p;
}

size_t Renderer::ShapeKeyHash::operator()(const ShapeKey& k) const {
  uint64_t h = std::hash<std::string>()(k.name);
  uint32_t corner;
  std::memcpy(&corner, &k.corner, sizeof corner);
  h = memoMix(h, (static_cast<uint64_t>(k.tint.r) << 24) | (static_cast<uint64_t>(k.tint.g) << 16) |
                     (static_cast<uint64_t>(k.tint.b) << 8) | k.tint.a);
  // The corner's bits move up by three to make room for the flags, and the next line gives width
  // and height a half each, so no two fields overlap.
  h = memoMix(
      h, (static_cast<uint64_t>(corner) << 3) | (k.grey ? 4u : 0u) | (k.raised ? 2u : 0u) | (k.pressable ? 1u : 0u));
  h = memoMix(h, (static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32) | static_cast<uint32_t>(k.h));
  h = memoMix(h, static_cast<uint32_t>(k.scale));
  return static_cast<size_t>(h);
}

// Asks the memo first, whose key is made of plain fields, and only then builds the text key for
// the store. Nothing is painted here: null means that the picture does not exist yet. shapeKey_ is
// a member so that its string can be used again from call to call.
const TextureStore::Entry* Renderer::findShape(const std::string& name, PaintedShape& p) {
  shapeKey_.name = name;
  shapeKey_.tint = p.style.tint;
  shapeKey_.corner = p.style.corner;
  shapeKey_.grey = p.style.grey;
  shapeKey_.raised = p.style.raised;
  shapeKey_.pressable = p.style.pressable;
  // In hundredths, as nameShape() writes it: 1.25 becomes 125.
  shapeKey_.scale = static_cast<int>(scale_ * 100);
  shapeKey_.w = p.w;
  shapeKey_.h = p.h;
  if (const auto* known = shapeMemo_.find(store_, shapeKey_)) return *known;
  nameShape(name, p);
  const TextureStore::Entry* e = store_.find(p.key);
  // Only a find is remembered; a missing shape is asked for again, as it may have been painted
  // since.
  if (e) shapeMemo_.put(store_, shapeKey_, e);
  return e;
}

// The family names the look: name, corner, tint, flags and scale. The key adds the size, such as
// 200x80, so pictures that differ only in size share a family and can stand in for each other. The
// separator keeps neighbouring parts from running together.
void Renderer::nameShape(const std::string& name, PaintedShape& p) const {
  if (!p.key.empty()) return;
  const ShapeStyle& st = p.style;
  p.family.reserve(name.size() + 48);
  p.family = "shape\x1f";
  p.family += name;
  p.family += '\x1f';
  appendNumber(p.family, static_cast<int>(st.corner));
  p.family += '\x1f';
  appendColour(p.family, st.tint);
  if (st.grey) p.family += 'g';
  if (st.raised) p.family += 'r';
  if (st.pressable) p.family += 'p';
  appendNumber(p.family, static_cast<int>(scale_ * 100));
  p.key.reserve(p.family.size() + 16);
  p.key = p.family;
  p.key += '\x1f';
  appendNumber(p.key, p.w);
  p.key += 'x';
  appendNumber(p.key, p.h);
}

// Tells whether c is a panel that will be opaque in the middle when it is drawn. `pr` is its place
// in output pixels and `in` how far to stay inside it; both count only when the result is true.
// The picture must be in the store already, because one that is missing might not be drawn at its
// exact size.
bool Renderer::opaquePanel(const Node& c, SDL_FRect& pr, float& in) {
  if (hidden(c) || !c.sprite || c.sprite->picture != "shape:panel" || c.sprite->tint.a != 255 || c.sprite->grey)
    return false;
  if (c.worldScale().x <= 0 || c.worldScale().y <= 0) return false;
  if (c.sprite->fillMode != FillMode::None && c.sprite->fill < 1) return false;  // partly drawn
  Rect lr = c.worldRect();
  pr = {lr.x * scale_ + offset_.x, lr.y * scale_ + offset_.y, lr.w * scale_, lr.h * scale_};
  PaintedShape p = paintedShape("panel", &c, *c.sprite, pr);
  if (!findShape(kPanel, p)) return false;
  // Clear of the rounded corners and of the quantized size's slack.
  in = p.style.corner + 4;
  return true;
}

// Collects the largest opaque panel middles of the overlay into covers_, largest first and kCovers
// at most. The clip is narrowed on the way down, so a cover holds only pixels its panel can reach.
void Renderer::findCover(const Node& n, SDL_Rect clip) {
  if (hidden(n)) return;
  SDL_FRect pr;
  float in = 0;
  // Smaller panels than those kept are not looked at.
  auto area = [](const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; };
  // Once the list is full, a panel has to be larger than the smallest one kept, which is the last.
  const int64_t least = covers_.size() < kCovers ? kLeastCover : area(covers_.back().rect);
  const Vec2 size = n.size * n.worldScale();
  // The area is compared first, as it costs far less than looking up the panel's picture.
  if (n.sprite && size.x * size.y * scale_ * scale_ > static_cast<float>(least) && opaquePanel(n, pr, in)) {
    // Whole pixels only, inside the clip the panel is drawn under.
    SDL_Rect middle = wholePixelsWithin(pr, in, clip);
    if (middle.w > 0 && area(middle) > least) {
      auto at =
          std::find_if(covers_.begin(), covers_.end(), [&](const Cover& c) { return area(c.rect) < area(middle); });
      covers_.insert(at, Cover{middle, &n});
      if (covers_.size() > kCovers) covers_.pop_back();
    }
  }
  if (n.clipChildren) {
    Rect lr = n.worldRect();
    // Rounds inwards where pushClip() rounds outwards, so a cover does not claim a pixel at the
    // clip's edge that the panel fills only in part.
    clip = wholePixelsWithin({lr.x * scale_ + offset_.x, lr.y * scale_ + offset_.y, lr.w * scale_, lr.h * scale_}, 0,
                             clip);
    if (clip.w <= 0) return;
  }
  for (auto& c : n.children()) findCover(*c, clip);
}

// The middle of an opaque panel drawn after n over the translucent fill r (a dialog's window
// over its dim): the fill need not blend pixels the panel paints over. Empty when there is none,
// or when the panel's picture is not ready (a frame out of budget might not draw it).
SDL_Rect Renderer::coveredBy(const Node& n, SDL_FRect r, bool inside) {
  // With `inside`, the panel is looked for among n's own children; otherwise among the siblings
  // that follow n.
  const Node* parent = inside ? &n : n.parent();
  // With a sortingOrder in play the tree order no longer says who is drawn later, so no cover is
  // assumed.
  if (!parent || n.sortingOrder) return {};
  const auto& kids = parent->children();
  if (std::any_of(kids.begin(), kids.end(), [](auto& c) { return c->sortingOrder.has_value(); })) return {};
  auto self = inside ? kids.begin() : std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == &n; });
  if (self == kids.end()) return {};
  if (!inside) ++self;
  for (auto it = self; it != kids.end(); ++it) {
    const Node& c = **it;
    SDL_FRect pr;
    float in = 0;
    if (!opaquePanel(c, pr, in)) continue;
    // The part common to the panel and r, moved in on each side and cut to whole pixels. A panel
    // from 100.5 to 400.5 with `in` 20, inside a wider r, gives columns 121 to 380, a width of
    // 259. The first panel that leaves such a part is taken, even if a later one is larger.
    SDL_Rect hole{static_cast<int>(std::ceil(std::max(pr.x, r.x) + in)),
                  static_cast<int>(std::ceil(std::max(pr.y, r.y) + in)), 0, 0};
    hole.w = static_cast<int>(std::floor(std::min(pr.x + pr.w, r.x + r.w) - in)) - hole.x;
    hole.h = static_cast<int>(std::floor(std::min(pr.y + pr.h, r.y + r.h) - in)) - hole.y;
    if (hole.w > 0 && hole.h > 0) return hole;
  }
  return {};
}

// One cover has to hold the whole rectangle; two that hide it only together do not count.
bool Renderer::coverHides(float x0, float y0, float x1, float y1) const {
  return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& c) {
    return static_cast<float>(c.rect.x) <= x0 && static_cast<float>(c.rect.y) <= y0 &&
           x1 <= static_cast<float>(c.rect.x + c.rect.w) && y1 <= static_cast<float>(c.rect.y + c.rect.h);
  });
}

// The largest part of r under a single cover, or a rectangle of zero size when there is too little
// to gain: an overlap of 32 x 32 is just enough, one of 40 x 25 is not.
SDL_Rect Renderer::underCover(const SDL_Rect& r) const {
  SDL_Rect best{};
  for (const Cover& c : covers_) {
    SDL_Rect out{};
    if (SDL_IntersectRect(&r, &c.rect, &out) && out.w * out.h >= kLeastCut && out.w * out.h > best.w * best.h)
      best = out;
  }
  return best;
}

// The four rectangles of r around the hole (a hole inside r; some may be empty).
std::array<SDL_FRect, 4> Renderer::around(SDL_FRect r, SDL_Rect hole) {
  const float hx = static_cast<float>(hole.x), hy = static_cast<float>(hole.y);
  const float hr = static_cast<float>(hole.x + hole.w), hb = static_cast<float>(hole.y + hole.h);
  // Top and bottom take the full width, left and right only the hole's height, so no corner is in
  // two strips. For 100 x 100 at the origin with a hole of 50 x 40 at (20, 30) they are 100 x 30,
  // 100 x 30, 20 x 40 and 30 x 40.
  return {SDL_FRect{r.x, r.y, r.w, hy - r.y}, SDL_FRect{r.x, hb, r.w, r.y + r.h - hb},
          SDL_FRect{r.x, hy, hx - r.x, hb - hy}, SDL_FRect{hr, hy, r.x + r.w - hr, hb - hy}};
}

// Fills r but for the hole.
void Renderer::fillAround(SDL_FRect r, Color c, SDL_Rect hole) {
  if (hole.w <= 0 || hole.h <= 0) {
    fillRect(r, c);
    return;
  }
  // fillRect() drops strips without any width or height.
  for (const SDL_FRect& strip : around(r, hole)) fillRect(strip, c);
}

// Takes one of three ways: a listed fill for the painter when there is a screen of its own, a
// plain SDL fill for an opaque colour, and ready-made tiles for a translucent one.
void Renderer::fillRect(SDL_FRect r, Color c) {
  if (c.a == 0) return;
  flushGeometry();
  // Both edges are rounded, not the size, so rectangles that touch leave neither gap nor overlap:
  // one from 10.4 to 15.7 fills columns 10 to 15, and its neighbour starts at 16.
  SDL_Rect ir{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), 0, 0};
  ir.w = static_cast<int>(std::lround(r.x + r.w)) - ir.x;
  ir.h = static_cast<int>(std::lround(r.y + r.h)) - ir.y;
  if (ir.w <= 0 || ir.h <= 0) return;
  // Drawing on its own screen, the painter fills (opaque or not): a kept screen draws the fill
  // again in many small parts, each an SDL call otherwise. Elsewhere SDL fills as fast.
  if (c.a == 255 && !screen_) {
    screenFill(ir, c);
    return;
  }
  const uint32_t rgb = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
  if (screen_) {
    const SDL_Rect& clip = clips_.back();
    // This fill is handed to the list without a clip, so it is cut to the current one here.
    const int x0 = std::max(ir.x, clip.x), x1 = std::min(ir.x + ir.w, clip.x + clip.w);
    const int y0 = std::max(ir.y, clip.y), y1 = std::min(ir.y + ir.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    list_.fill(x0, y0, x1 - x0, y1 - y0, rgb, c.a);
    ++stats_.blits;
    return;
  }
  sdlDraws();
  // Translucent: tiles of a ready-made opaque texture of the colour, blended at the colour's
  // alpha as a whole. The software renderer blends a texture without an alpha channel at one
  // alpha several times faster than a blended fill or a texture with an alpha per pixel.
  constexpr int kTile = 256;
  const uint32_t rgba =
      (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) | c.a;
  // A reference into the map, so a tile made below is stored under its colour and freed by the
  // destructor. If making it fails, the null stays and the next fill tries again.
  SDL_Texture*& tile = solid_[rgba];
  if (!tile) {
    // Streaming, so the software renderer does not run-length encode it (a slower blend).
    tile = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kTile, kTile);
    if (!tile) return;
    std::vector<uint32_t> px(static_cast<size_t>(kTile) * kTile, rgb);
    SDL_UpdateTexture(tile, nullptr, px.data(), kTile * 4);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tile, c.a);
  }
  for (int y = ir.y; y < ir.y + ir.h; y += kTile)
    for (int x = ir.x; x < ir.x + ir.w; x += kTile) {
      // The last tile of a row or column is cut to what is left: 600 pixels take 256, 256 and 88.
      SDL_Rect src{0, 0, std::min(kTile, ir.x + ir.w - x), std::min(kTile, ir.y + ir.h - y)};
      SDL_Rect dst{x, y, src.w, src.h};
      SDL_RenderCopy(r_, tile, &src, &dst);
      ++stats_.blits;
    }
}

// Draws a stored picture so that its content, contentW x contentH without the margins, fills r;
// the margins, such as a shadow, reach beyond r. Pictures that a later panel hides are skipped,
// and those it hides in part are drawn around it.
void Renderer::blit(const TextureStore::Entry& e, SDL_FRect r, float contentW, float contentH, Color tint) {
  flushGeometry();
  // The margins are scaled along with the content: a picture 120 wide with a margin of 10 and a
  // content of 100, drawn into 200, is doubled, so it starts 20 left of r and is 240 wide.
  float kx = contentW > 0 ? r.w / contentW : 1, ky = contentH > 0 ? r.h / contentH : 1;
  SDL_FRect d{r.x - static_cast<float>(e.offsetX) * kx, r.y - static_cast<float>(e.offsetY) * ky,
              static_cast<float>(e.w) * kx, static_cast<float>(e.h) * ky};
  // At its own size the picture goes to whole pixels. That keeps it sharp and lets the painter
  // copy it, which it can do only one to one.
  if (std::fabs(kx - 1) < 1e-3f && std::fabs(ky - 1) < 1e-3f) {
    d.x = std::round(d.x);
    d.y = std::round(d.y);
    d.w = static_cast<float>(e.w);
    d.h = static_cast<float>(e.h);
  }
  if (!intersects(d, clips_.back())) return;
  // Rounded outwards, so a picture with even part of a pixel outside the cover is still drawn.
  if (coverHides(std::floor(d.x), std::floor(d.y), std::ceil(d.x + d.w), std::ceil(d.y + d.h))) {
    ++stats_.hiddenBlits;  // the panel paints over every pixel of it
    return;
  }
  bool mod = tint.r != 255 || tint.g != 255 || tint.b != 255;
  const bool oneToOne = d.w == static_cast<float>(e.w) && d.h == static_cast<float>(e.h) && d.x == std::round(d.x) &&
                        d.y == std::round(d.y);
  // SDL draws what the painter cannot: tinted or scaled copies.
  const bool painted = screen_ && e.pixels && oneToOne && !mod && tint.a == 255;
  // The texture is asked for only when SDL is to draw; the painter works from e.pixels.
  SDL_Texture* tex = painted ? nullptr : store_.texture(e);
  if (!painted && !tex) return;
  if (mod) SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  if (tint.a != 255) SDL_SetTextureAlphaMod(tex, tint.a);
  // The part the panel paints over.
  const SDL_Rect under = oneToOne ? underCover(toWhole(d)) : SDL_Rect{};
  if (under.w > 0) {
    ++stats_.cutBlits;
    for (const SDL_FRect& strip : around(d, under)) {
      if (strip.w <= 0 || strip.h <= 0) continue;
      pushClip(strip);
      if (clips_.back().w > 0 && clips_.back().h > 0)
        blitPieces(e, static_cast<int>(d.x), static_cast<int>(d.y), !mod && tint.a == 255);
      popClip();
    }
  } else if (oneToOne) {
    blitPieces(e, static_cast<int>(d.x), static_cast<int>(d.y), !mod && tint.a == 255);
  } else {
    screenCopy(tex, e.serial, nullptr, d);
  }
  // Colour and alpha are kept in the texture, which other uses of the same picture share, so they
  // go back to neutral.
  if (mod) SDL_SetTextureColorMod(tex, 255, 255, 255);
  if (tint.a != 255) SDL_SetTextureAlphaMod(tex, 255);
  // One-to-one copies have been counted by the methods that made them.
  if (!oneToOne) ++stats_.blits;
}

// A one-to-one copy of a picture at (x, y): only its visible box; with `solidFirst` (no tint)
// its opaque middle without blending and the four strips around it blended.
void Renderer::blitPieces(const TextureStore::Entry& e, int x, int y, bool solidFirst) {
  const SDL_Rect seen{e.visibleX, e.visibleY, e.visibleW, e.visibleH};
  if (seen.w <= 0 || seen.h <= 0) return;  // nothing but alpha 0
  if (solidFirst && screen_ && e.pixels) {
    copyOntoScreen(e, x, y);
    return;
  }
  SDL_Texture* tex = store_.texture(e);
  if (!tex) return;
  sdlDraws();
  auto copy = [&](const SDL_Rect& from) {
    if (from.w <= 0 || from.h <= 0) return;
    SDL_Rect to{x + from.x, y + from.y, from.w, from.h};
    screenCopy(tex, e.serial, &from, toFloat(to));
  };
  ++stats_.blits;
  // A tinted picture, or one without an opaque middle, is blended as a whole.
  if (!solidFirst || e.solidW <= 0 || e.solidH <= 0) {
    copy(seen);
    return;
  }
  const SDL_Rect solid{e.solidX, e.solidY, e.solidW, e.solidH};  // inside the visible box
  // Where every pixel has alpha 255, a copy without blending gives the same result for less work.
  // Blending is back on before the strips, whose pixels may be translucent.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  copy(solid);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const int right = solid.x + solid.w, bottom = solid.y + solid.h;
  copy({seen.x, seen.y, seen.w, solid.y - seen.y});
  copy({seen.x, bottom, seen.w, seen.y + seen.h - bottom});
  copy({seen.x, solid.y, solid.x - seen.x, solid.h});
  copy({right, solid.y, seen.x + seen.w - right, solid.h});
}

// Row by row: the opaque middle copied, the rest blended (as SDL blends it).
void Renderer::copyOntoScreen(const TextureStore::Entry& e, int x, int y) {
  const SDL_Rect& clip = clips_.back();
  const int x0 = std::max(x + e.visibleX, clip.x), x1 = std::min(x + e.visibleX + e.visibleW, clip.x + clip.w);
  const int y0 = std::max(y + e.visibleY, clip.y), y1 = std::min(y + e.visibleY + e.visibleH, clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return;
  ++stats_.blits;
  const ptrdiff_t w = e.w;
  auto at = [&](int sx, int sy) {
    // The index in the picture of the pixel shown at a screen point: for a picture 64 wide at
    // (100, 50), the point (110, 52) is 2 * 64 + 10 = 138.
    return static_cast<size_t>(sy - y) * static_cast<size_t>(w) + static_cast<size_t>(sx - x);
  };
  auto blend = [&](int bx0, int by0, int bx1, int by1) {
    list_.blend(bx0, by0, bx1 - bx0, by1 - by0, e.pixels, at(bx0, by0), w, e.serial);
  };
  // The opaque middle's rows and columns on screen, within the visible part.
  const int m0 = std::clamp(x + e.solidX, x0, x1), m1 = std::clamp(x + e.solidX + e.solidW, m0, x1);
  const int n0 = std::clamp(y + e.solidY, y0, y1), n1 = std::clamp(y + e.solidY + e.solidH, n0, y1);
  if (e.solidW <= 0 || m1 <= m0 || n1 <= n0) {
    blend(x0, y0, x1, y1);
    return;
  }
  // The five parts meet without overlapping, since a translucent pixel blended twice would come
  // out too strong.
  blend(x0, y0, x1, n0);
  blend(x0, n0, m0, n1);
  list_.copy(m0, n0, m1 - m0, n1 - n0, e.pixels, at(m0, n0), w, e.serial);
  blend(m1, n0, x1, n1);
  blend(x0, n1, x1, y1);
}

// A fill that sweeps clockwise from the bottom (timers): a fan of textured triangles.
void Renderer::blitRadial(const TextureStore::Entry& e, SDL_FRect d, float amount, Color tint) {
  flushGeometry();
  // The picture's content in texture coordinates, leaving out the margins, which are taken to be
  // the same on opposite sides.
  float u0 = static_cast<float>(e.offsetX) / static_cast<float>(e.w);
  float v0 = static_cast<float>(e.offsetY) / static_cast<float>(e.h);
  float u1 = 1 - u0, v1 = 1 - v0;
  Vec2 c{d.x + d.w / 2, d.y + d.h / 2};
  SDL_Color col{tint.r, tint.g, tint.b, tint.a};
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  // The centre is vertex 0; the points along the edge follow from 1 on.
  v.push_back({{c.x, c.y}, col, {(u0 + u1) / 2, (v0 + v1) / 2}});
  // A full turn has 48 steps and a quarter 12, but even the smallest amount gets two.
  const int steps = std::max(2, static_cast<int>(std::ceil(amount * 48)));
  for (int i = 0; i <= steps; ++i) {
    // The angle starts at a quarter turn, which points down because y runs down the screen.
    // Growing from there it goes by way of the left to the top, clockwise to the eye.
    float a = 1.5707963f + 6.2831853f * amount * static_cast<float>(i) / static_cast<float>(steps);
    Vec2 dir{std::cos(a), std::sin(a)};
    // Out to the rectangle's edge, so the whole picture is swept.
    float k = 1 / std::max(std::fabs(dir.x), std::fabs(dir.y));
    Vec2 q{dir.x * k, dir.y * k};  // on the square [-1, 1]
    // Place and texture point come from the same q, so the picture is uncovered and not bent.
    v.push_back({{c.x + q.x * d.w / 2, c.y + q.y * d.h / 2},
                 col,
                 {u0 + (q.x + 1) / 2 * (u1 - u0), v0 + (q.y + 1) / 2 * (v1 - v0)}});
    // Edge point i is vertex i + 1, so each triangle joins the centre, the point before and this
    // one.
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  SDL_Texture* tex = store_.texture(e);
  if (!tex) return;
  ++stats_.blits;
  if (listing_) {
    shapes_.vertices.assign(v.begin(), v.end());
    shapes_.indices.assign(idx.begin(), idx.end());
    shapes_.shapeEnds.assign(1, idx.size());
    shapes_.translucent = true;
    list_.sdlGeometry(tex, e.serial, shapes_, clips_.back());
    return;
  }
  sdlDraws();
  SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Narrows the clip to the part of r inside the current one, so a nested clip cannot reach beyond
// its parent. It rounds outwards to keep pixels that r covers in part. The batch goes out first,
// because its triangles belong to the old clip. Each call needs its popClip().
void Renderer::pushClip(SDL_FRect r) {
  flushGeometry();
  const SDL_Rect& cur = clips_.back();
  int x0 = std::max(cur.x, static_cast<int>(std::floor(r.x))), y0 = std::max(cur.y, static_cast<int>(std::floor(r.y)));
  int x1 = std::min(cur.x + cur.w, static_cast<int>(std::ceil(r.x + r.w)));
  int y1 = std::min(cur.y + cur.h, static_cast<int>(std::ceil(r.y + r.h)));
  SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // push_back() may move the stack, so `cur` must not be used after this line.
  clips_.push_back(c);
  SDL_RenderSetClipRect(r_, &c);
}

void Renderer::popClip() {
  flushGeometry();
  // The viewport at the bottom of the stack stays, so there is a clip to go back to.
  if (clips_.size() > 1) clips_.pop_back();
  SDL_RenderSetClipRect(r_, &clips_.back());
}

}  // namespace farmisle
