// Draws a game's node tree with an SDL renderer: the sea and the cached map floor, then the
// map's standing objects sorted by (layer, draw order, tree order) through the camera, then
// the overlay in tree order (subtrees with a sorting order above the rest), clipped where a
// node clips its children. The 1280x720 logical screen is scaled to the output and
// letterboxed. Text, emoji and drawn shapes are made once and kept as textures. With SDL's
// software renderer, one-to-one pictures, the floor's tiles and translucent fills are copied
// onto the screen by the renderer's own painter (bit for bit as SDL would, on several
// threads); SDL draws the triangles and the tinted or scaled copies.
//
// Map draw layers, back to front: "background", "ground"/"floor", "grid", "" (and any other
// name), "effects", "top". Meshes on the "ground" layer and floor shapes (field, pen,
// parcel, road) go into the cached floor under everything else. Emoji standing on the
// default layer cast a soft shadow. Map labels keep their size in logical pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/dirty_region.h"
#include "app/draw_list.h"
#include "app/emoji_cache.h"
#include "app/floor_coverage.h"
#include "app/geometry_batch.h"
#include "app/screen_painter.h"
#include "app/shape_art.h"
#include "app/store_memo.h"
#include "app/text_cache.h"
#include "app/texture_store.h"
#include "platform/geometry.h"

namespace farmisle {

class Game;
class OverlayWalk;
class Node;
class Mesh;
struct Sprite;
struct Label;

// The part of a label's text its box of w x h logical pixels can show at the smallest size
// labels are drawn at (whole letters; all of it when it fits).
std::string textForBox(const std::string& text, float w, float h);

class Renderer {
 public:
  struct Options {
    // Make every texture a frame needs at once (screenshots); otherwise a frame spends at
    // most `budgetMs` making textures and lets near sizes stand in for the rest.
    bool unlimited = false;
    double budgetMs = 4;
    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws on, so pictures
    // can be copied onto it directly (a window's software renderer is found to draw on the
    // window's surface).
    SDL_Surface* screen = nullptr;
    // Where it can, the software renderer keeps its screen between frames and draws only what
    // changed (off: every frame drawn whole, to compare).
    bool keepScreen = true;
  };

  Renderer(SDL_Renderer* r, Options options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False with a message when a font is missing.
  bool open(std::string& error);

  // Draws the game's current frame (does not present it).
  void draw(Game& game);

  // Whether the last frame was drawn over the kept picture of the one before; then
  // `changedRects()` is where it differs (none: the screen is as it was), unless `changedAll()`.
  bool keptScreen() const { return listing_; }
  bool changedAll() const { return !listing_ || dirty_.all(); }
  const std::vector<SDL_Rect>& changedRects() const { return dirty_.rects(); }
  // Whether the last frame moved something other than an ambient animation (the sea's crests),
  // as far as this renderer can tell (only when it lists its frames; otherwise false).
  bool motion() const { return motion_; }
  // The screen's pixels were lost or shown elsewhere: the next frame is drawn whole.
  void forgetScreen() { lastKept_ = false; }

  // From output pixels to logical screen pixels, and the other way.
  Vec2 toLogical(Vec2 px) const { return {(px.x - offset_.x) / scale_, (px.y - offset_.y) / scale_}; }
  Vec2 toPixels(Vec2 logical) const { return {logical.x * scale_ + offset_.x, logical.y * scale_ + offset_.y}; }
  float scale() const { return scale_; }

  // The font's own rendering of an emoji (the window icon), valid until the next frame.
  SDL_Surface* emojiGlyph(const std::string& picture) { return emoji_.native(picture, false); }

  struct Stats {
    int texturesMade = 0;
    size_t triangles = 0;
    int blits = 0;
    // Pictures left out because an opaque panel drawn later covers them whole.
    int hiddenBlits = 0;
    // Pictures partly under that panel, copied only around it.
    int cutBlits = 0;
    bool floorRebuilt = false;
    int worldItems = 0;
    // Times the queue of the renderer's own copies was drawn, and by two threads.
    int painterRounds = 0, painterSplitRounds = 0;
    // With the kept screen: the operations listed, those drawn, and the pixels drawn again.
    int listed = 0, drawn = 0;
    int64_t redrawnPixels = 0;
    // The smallest text drawn, in logical pixels (after fitting to its box), and which.
    float smallestText = 0;
    std::string smallestTextIs;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct WorldItem;
  struct FloorItem;
  struct Clip;

  void computeView();
  bool mayMake() const;

  // ---- the map
  void drawSea(const Game& game, double time);
  void collectWorld(const Node& n, std::vector<WorldItem>& items, std::vector<FloorItem>& floor, int& seq);
  // The items in drawing order, into sorted_.
  void sortWorld(const std::vector<WorldItem>& items);
  std::vector<const WorldItem*> sorted_;
  std::vector<uint64_t> sortKeys_;
  // Rebuilds the cached floor when needed and works out where it lands this frame; the sea is
  // drawn after it is placed (none under solid land), then the floor over it.
  void placeFloor(const Game& game, const std::vector<FloorItem>& floor);
  void drawFloor();
  void buildFloor(const Game& game, const std::vector<FloorItem>& floor, Rect region, float pxPerUnit);
  void drawWorldItem(const Game& game, const WorldItem& item, double time);
  SDL_FRect worldToPixels(const Game& game, Rect worldRect) const;

  // ---- the overlay
  void drawOverlay(const Node& n, const Clip& clip, double time);
  // The node and its children (n shown, its ambient flag taken care of).
  void drawOverlayTree(const Node& n, const Clip& clip, double time);
  Rect drawNode(const Node& n, double time);
  OverlayWalk* walk_ = nullptr;  // the overlay's order while it is drawn

  // ---- pieces
  void drawSprite(const Node& n, const Sprite& s, SDL_FRect r, bool mirror, bool world, double time);
  void drawEmoji(const std::string& picture, const Sprite& s, SDL_FRect r, bool mirror, bool grey);
  void drawShape(const std::string& name, const Node* n, const Sprite& s, SDL_FRect r, double time);
  void drawLabel(const Label& l, SDL_FRect r, float scale);
  void drawMesh(const Game* game, const Node& n, const Mesh& m);
  void drawShadow(SDL_FRect r);
  void fillRect(SDL_FRect r, Color c);
  void fillAround(SDL_FRect r, Color c, SDL_Rect hole);
  // The middle of an opaque panel drawn over r after n (a later sibling's, or with `inside` a
  // child's), in output pixels; empty when there is none.
  SDL_Rect coveredBy(const Node& n, SDL_FRect r, bool inside);
  // Whether c is drawn as an opaque panel with its picture ready: its rectangle in output
  // pixels and how far inside it every pixel is opaque.
  bool opaquePanel(const Node& c, SDL_FRect& pr, float& in);
  // The largest opaque middles of panels the overlay draws under `clip` (into covers_).
  void findCover(const Node& n, SDL_Rect clip);
  static std::array<SDL_FRect, 4> around(SDL_FRect r, SDL_Rect hole);
  // Whether an opaque panel still to be drawn paints over all of [x0, x1) x [y0, y1).
  bool coverHides(float x0, float y0, float x1, float y1) const;
  // The largest part of r such a panel paints over, when it is large enough to draw r around it.
  SDL_Rect underCover(const SDL_Rect& r) const;
  struct PaintedShape {
    ShapeStyle style;
    int w = 0, h = 0;
    std::string family, key;  // the store's, made only when needed (`nameShape`)
  };
  PaintedShape paintedShape(const std::string& name, const Node* n, const Sprite& s, SDL_FRect r) const;
  void nameShape(const std::string& name, PaintedShape& p) const;
  // The painted shape's picture in the store (through the memo), or null.
  const TextureStore::Entry* findShape(const std::string& name, PaintedShape& p);
  // What tells one painted shape from another, as the store's key does.
  struct ShapeKey {
    std::string name;
    Color tint;
    float corner = 0;
    bool grey = false, raised = false, pressable = false;
    int scale = 0, w = 0, h = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const;
  };
  StoreMemo<ShapeKey, const TextureStore::Entry*, ShapeKeyHash> shapeMemo_;
  ShapeKey shapeKey_;  // reused, so a lookup makes no string
  // Draws a texture entry at rectangle r (the entry's painted rectangle fitted to r).
  void blit(const TextureStore::Entry& e, SDL_FRect r, float contentW, float contentH, Color tint);
  void blitPieces(const TextureStore::Entry& e, int x, int y, bool solidFirst);
  // The software renderer's screen when pictures can be copied onto it directly this frame.
  SDL_Surface* findScreen() const;
  // Copies the untinted picture's visible box at (x, y) onto the screen, inside the clip.
  void copyOntoScreen(const TextureStore::Entry& e, int x, int y);
  // Before SDL draws: what the painter holds is drawn first.
  void sdlDraws();
  // Before the painter takes more: what SDL holds is drawn first.
  void painterDraws();
  // Hands the queued triangles to SDL.
  void flushGeometry();
  // What SDL draws on the screen: drawn now, or listed when the screen is kept.
  void screenFill(const SDL_Rect& r, Color c);
  void screenCopy(SDL_Texture* t, uint64_t source, const SDL_Rect* src, const SDL_FRect& dst);
  // Draws this frame's list over the last one's picture, where they differ.
  void drawKept(const Game& game);
  void blitRadial(const TextureStore::Entry& e, SDL_FRect dest, float amount, Color tint);
  // Limits drawing to r (intersected with the current clip) until popClip.
  void pushClip(SDL_FRect r);
  void popClip();

  SDL_Renderer* r_;
  bool software_ = false;
  Options options_;
  // Where this frame copies pictures itself (software renderer only), or null.
  SDL_Surface* screen_ = nullptr;
  TextureStore store_;
  TextCache text_;
  EmojiCache emoji_;
  GeometryBatch batch_;
  ScreenPainter painter_;
  bool sdlPending_ = false;  // SDL has draws it has not run yet
  Stats stats_;
  uint64_t frame_ = 0;
  const void* lastScene_ = nullptr;
  std::string lastSceneName_;
  bool firstOfScene_ = false;
  Uint64 frameStart_ = 0;
  float scale_ = 1;
  Vec2 offset_{0, 0};
  int outputW_ = 1280, outputH_ = 720;
  SDL_Rect viewport_{0, 0, 1280, 720};
  std::vector<SDL_Rect> clips_;
  // The largest opaque panel middles the overlay paints this frame (a dialog's window, another
  // dialog's over it), in output pixels, largest first: until its panel is drawn, a picture
  // wholly inside one is not (the panel paints over it).
  struct Cover {
    SDL_Rect rect;
    const Node* node;
  };
  static constexpr size_t kCovers = 4;
  std::vector<Cover> covers_;
  // Opaque tiles of the translucent fills' colours (RGBA as the key), blended at their alpha.
  std::unordered_map<uint32_t, SDL_Texture*> solid_;

  // The cached floor: meshes of the ground layer and floor shapes, drawn at one zoom over a
  // region a little larger than the view.
  SDL_Texture* floorTex_ = nullptr;
  int floorTexW_ = 0, floorTexH_ = 0;
  Rect floorRegion_{};
  float floorPxPerUnit_ = 0;
  uint64_t floorSignature_ = 0;
  uint64_t floorBuiltFrame_ = 0;
  // This frame's piece of the floor texture and where it goes; `floorByTiles_` when it is
  // copied pixel for pixel by the software renderer, so `floorCover_` knows its solid, empty
  // and mixed tiles on screen. (Reading a texture back stalls a GPU, so other renderers
  // blend the floor whole.)
  bool floorShown_ = false, floorByTiles_ = false;
  SDL_Rect floorSrc_{};
  SDL_FRect floorDst_{};
  FloorCoverage floorCover_;
  std::vector<uint32_t> floorTilePixels_;
  // The floor picture's pixels where its tiles have been read back, for the painter to copy
  // (only when it has a screen).
  std::shared_ptr<uint32_t[]> floorPixels_;
  std::vector<const Mesh*> floorMeshesScratch_;
  uint64_t floorSerial_ = 0;  // which build of the floor its pixels are

  // ---- the kept screen (the software renderer drawing on its own screen)
  DrawList list_;
  bool listing_ = false;    // this frame's drawing on the screen goes into list_
  bool intoFloor_ = false;  // triangles go into the floor's texture, not the screen
  GeometryBatch::Shapes shapes_;
  std::vector<DrawList::Piece> lastPieces_;
  bool lastKept_ = false;  // the screen holds the picture of lastPieces_
  Vec2 lastCamera_{};
  float lastZoom_ = 0;
  int lastW_ = 0, lastH_ = 0;
  const void* lastPixels_ = nullptr;
  DirtyRegion dirty_;
  bool motion_ = true;
};

}  // namespace farmisle
