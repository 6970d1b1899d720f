/*
 * Paints small pictures of buildings from a table of looks, one row for each name.
 * BuildingArt::paint finds the row, fits a square into the given rectangle and hands both to a
 * Painter. The Painter works in fractions of that square, x to the right and y downwards, and
 * turns them into pixels just before drawing. Nothing is sorted by depth: later shapes cover
 * earlier ones, so the order of the calls decides what stands in front.
 */
#include "app/building_art.h"

#include <algorithm>
#include <cmath>

namespace farmisle {

namespace {

// Each kind has its own case in Painter::roof, which has no default: a kind without a case would
// leave the building roofless.
enum class Roof { Gable, Sawtooth, Flat, Round, Barn };

// What tells one factory from another: colours, the roof, and the trade's marks.
struct Look {
  // The key that lookOf compares. It views a string literal, so it stays valid for the whole run.
  std::string_view name;
  Color wall, roof;
  Roof kind;
  bool upperWindows = false;  // a row of windows above the ground floor
  bool chimney = false;
  Color chimneyColour{190, 70, 50, 255};
  bool awning = false;  // a striped awning over the ground floor, a shop front under it
  Color awningA{220, 60, 50, 255}, awningB{255, 250, 240, 255};
  int tanks = 0;  // silos or tanks standing at the left
  Color tank{220, 226, 232, 255};
  bool planks = false;  // a wooden front
};

const std::vector<Look>& looks() {
  // Built on the first call and not changed afterwards, so pointers from lookOf and the names
  // handed out stay good. The designated initializers must follow the order of the fields in Look;
  // those left out keep the defaults given there.
  static const std::vector<Look> all = {
      {.name = "bakery",
       .wall = {250, 232, 200, 255},
       .roof = {190, 78, 50, 255},
       .kind = Roof::Gable,
       .chimney = true,
       .chimneyColour = {170, 96, 70, 255},
       .awning = true},
      {.name = "sugarmill",
       .wall = {238, 242, 246, 255},
       .roof = {72, 132, 204, 255},
       .kind = Roof::Sawtooth,
       .upperWindows = true,
       .tanks = 1,
       .tank = {236, 240, 248, 255}},
      {.name = "dairy",
       .wall = {200, 60, 50, 255},
       .roof = {96, 98, 110, 255},
       .kind = Roof::Barn,
       .tanks = 1,
       .tank = {206, 214, 222, 255}},
      {.name = "textilemill",
       .wall = {180, 100, 72, 255},
       .roof = {98, 112, 134, 255},
       .kind = Roof::Sawtooth,
       .upperWindows = true,
       .chimney = true,
       .chimneyColour = {150, 80, 60, 255}},
      {.name = "juicepress",
       .wall = {252, 176, 74, 255},
       .roof = {84, 160, 72, 255},
       .kind = Roof::Flat,
       .awning = true,
       .awningA = {84, 160, 72, 255},
       .tanks = 1,
       .tank = {250, 140, 40, 255}},
      {.name = "oilpress",
       .wall = {218, 200, 116, 255},
       .roof = {118, 130, 58, 255},
       .kind = Roof::Gable,
       .upperWindows = true,
       .tanks = 2,
       .tank = {232, 186, 60, 255}},
      {.name = "snackbar", .wall = {252, 216, 92, 255}, .roof = {214, 58, 48, 255}, .kind = Roof::Flat, .awning = true},
      {.name = "seafoodkitchen",
       .wall = {176, 216, 238, 255},
       .roof = {34, 146, 160, 255},
       .kind = Roof::Round,
       .awning = true,
       .awningA = {40, 110, 190, 255}},
      {.name = "craftworkshop",
       .wall = {198, 142, 88, 255},
       .roof = {82, 142, 72, 255},
       .kind = Roof::Gable,
       .chimney = true,
       .chimneyColour = {140, 136, 130, 255},
       .planks = true},
      {.name = "restaurant",
       .wall = {248, 238, 222, 255},
       .roof = {150, 42, 54, 255},
       .kind = Roof::Barn,
       .upperWindows = true,
       .awning = true,
       .awningA = {40, 128, 84, 255}},
  };
  return all;
}

// Gives null for an unknown name; with two rows of the same name the first would win.
const Look* lookOf(std::string_view name) {
  for (const Look& l : looks())
    if (l.name == name) return &l;
  return nullptr;
}

constexpr Color kGlass{150, 206, 238, 255}, kFrame{255, 252, 246, 255}, kDoor{128, 80, 48, 255};

struct Painter {
  PixelCanvas& c;
  Rect r;
  bool grey;
  float u;  // the unit square's side in pixels
  Vec2 o;   // its top-left corner

  // Applies the grey version of a colour when one is asked for. poly and rect call it themselves,
  // so they take plain colours; code that draws on `c` directly has to call it.
  Color t(Color col) const { return grey ? greyed(col) : col; }
  Vec2 P(float x, float y) const { return {o.x + x * u, o.y + y * u}; }
  Rect R(float x0, float y0, float x1, float y1) const {
    return {o.x + x0 * u, o.y + y0 * u, (x1 - x0) * u, (y1 - y0) * u};
  }
  void poly(std::initializer_list<Vec2> unitPts, Color col) {
    std::vector<Vec2> pts;
    for (Vec2 p : unitPts) pts.push_back(P(p.x, p.y));
    c.polygon(pts, t(col));
  }
  void rect(float x0, float y0, float x1, float y1, Color col, float radius = 0) {
    c.roundRect(R(x0, y0, x1, y1), radius * u, t(col));
  }

  // A front wall lit from above, its side face in shade.
  void walls(const Look& l) {
    // The side face shares the edge at x 0.74 with the front and rises 0.07 over its width of
    // 0.16. The roofs' side parts and the strip at the foot follow about the same slant.
    poly({{0.74f, 0.45f}, {0.9f, 0.38f}, {0.9f, 0.83f}, {0.74f, 0.9f}}, scaled(l.wall, 0.74f));
    Rect front = R(0.16f, 0.44f, 0.74f, 0.9f);
    Color top = t(mix(l.wall, {255, 255, 255, 255}, 0.12f)), bottom = t(scaled(l.wall, 0.92f));
    // Shades from `top` to `bottom` by the height within the wall. The clamp keeps the share
    // within 0 to 1 for points just outside the rectangle.
    c.fill(
        front, [front](Vec2 p) { return PixelCanvas::sdRoundRect(p, front, 0); },
        [front, top, bottom](Vec2 p) { return mix(top, bottom, std::clamp((p.y - front.y) / front.h, 0.f, 1.f)); });
    // Six joints, from y 0.5 to 0.825. The width is held to at least one pixel, since in a 64
    // pixel square 0.008 would come to only about half a pixel; the other thin lines do the same.
    if (l.planks)
      for (float y = 0.5f; y < 0.88f; y += 0.065f)
        c.line(P(0.16f, y), P(0.74f, y), std::max(1.f, u * 0.008f), t(scaled(l.wall, 0.8f)));
    // A darker strip along the foot, 0.01 wider than the front on both sides, then carried on
    // along the side face.
    rect(0.15f, 0.88f, 0.75f, 0.91f, scaled(l.wall, 0.7f));
    poly({{0.74f, 0.88f}, {0.9f, 0.81f}, {0.9f, 0.83f}, {0.74f, 0.91f}}, scaled(l.wall, 0.55f));
  }

  void roof(const Look& l) {
    const Color face = l.roof, shade = scaled(l.roof, 0.78f), edge = scaled(l.roof, 0.62f);
    // Each roof's front reaches below y 0.44, where the front wall begins, so no gap shows between
    // them. Keep that overlap when moving either.
    switch (l.kind) {
      case Roof::Gable:
        // The far slope goes first so that the front triangle covers the seam between them.
        poly({{0.45f, 0.2f}, {0.6f, 0.13f}, {0.94f, 0.41f}, {0.78f, 0.47f}}, shade);
        poly({{0.11f, 0.47f}, {0.45f, 0.2f}, {0.79f, 0.47f}}, face);
        c.line(P(0.11f, 0.47f), P(0.79f, 0.47f), u * 0.025f, t(edge));
        c.ellipse(R(0.41f, 0.32f, 0.49f, 0.4f), t(kFrame));
        c.ellipse(R(0.425f, 0.335f, 0.475f, 0.385f), t(kGlass));
        break;
      case Roof::Sawtooth: {
        poly({{0.74f, 0.45f}, {0.9f, 0.38f}, {0.9f, 0.34f}, {0.74f, 0.41f}}, shade);
        // Three teeth share the front wall's width, 0.74 - 0.16 = 0.58, so they start at about x
        // 0.16, 0.353 and 0.547. Each has its upright edge at the left, with a strip of glass
        // along it.
        const float w = 0.58f / 3;
        for (int k = 0; k < 3; ++k) {
          float x0 = 0.16f + w * static_cast<float>(k);
          poly({{x0, 0.45f}, {x0, 0.27f}, {x0 + w, 0.45f}}, face);
          poly({{x0, 0.29f}, {x0 + 0.025f, 0.32f}, {x0 + 0.025f, 0.45f}, {x0, 0.45f}}, kGlass);
        }
        c.line(P(0.15f, 0.45f), P(0.75f, 0.45f), u * 0.02f, t(edge));
        break;
      }
      case Roof::Flat:
        poly({{0.74f, 0.41f}, {0.92f, 0.34f}, {0.92f, 0.38f}, {0.74f, 0.46f}}, shade);
        rect(0.14f, 0.38f, 0.76f, 0.46f, face, 0.01f);
        rect(0.14f, 0.38f, 0.76f, 0.395f, mix(face, {255, 255, 255, 255}, 0.3f));
        break;
      case Roof::Round: {
        // A whole ellipse with its middle at y 0.45, of which only the part above `cut` is wanted.
        // The larger of the two distances is positive wherever either is, so a point at y 0.5 in a
        // 100 pixel square lies 4 pixels past the cut and stays unpainted.
        Rect arch = R(0.13f, 0.24f, 0.77f, 0.66f);
        const float cut = o.y + 0.46f * u;
        poly({{0.74f, 0.45f}, {0.9f, 0.38f}, {0.84f, 0.3f}, {0.7f, 0.33f}}, shade);
        c.fill(
            arch, [arch, cut](Vec2 p) { return std::max(PixelCanvas::sdEllipse(p, arch), p.y - cut); }, t(face));
        // The ribs start lower away from the middle to stay under the curve: at y 0.28 for x 0.45,
        // and at about 0.318 for x 0.3 and 0.6.
        for (float x : {0.3f, 0.45f, 0.6f})
          c.line(P(x, 0.28f + std::fabs(x - 0.45f) * 0.25f), P(x, 0.45f), std::max(1.f, u * 0.01f), t(edge));
        break;
      }
      case Roof::Barn:
        poly({{0.7f, 0.3f}, {0.45f, 0.18f}, {0.6f, 0.12f}, {0.84f, 0.24f}, {0.94f, 0.41f}, {0.78f, 0.47f}}, shade);
        // Five points give the roof its two pitches, steep up to y 0.3 and flatter above; the thin
        // line below marks where they meet.
        poly({{0.11f, 0.47f}, {0.2f, 0.3f}, {0.45f, 0.18f}, {0.7f, 0.3f}, {0.79f, 0.47f}}, face);
        c.line(P(0.11f, 0.47f), P(0.79f, 0.47f), u * 0.025f, t(edge));
        c.line(P(0.2f, 0.3f), P(0.7f, 0.3f), std::max(1.f, u * 0.012f), t(edge));
        break;
    }
  }

  // A chimney rising from the roof's far part, banded like the factory emoji's; `foot` is where
  // it meets the roof.
  void chimney(const Look& l, float foot) {
    const float x = 0.62f;
    rect(x, 0.08f, x + 0.08f, foot, l.chimneyColour, 0.01f);
    // The right-hand 0.03 is darkened to match the building's shaded side.
    rect(x + 0.05f, 0.08f, x + 0.08f, foot, scaled(l.chimneyColour, 0.8f));
    rect(x - 0.01f, 0.06f, x + 0.09f, 0.1f, scaled(l.chimneyColour, 0.75f), 0.01f);
    rect(x, 0.15f, x + 0.08f, 0.185f, {250, 246, 240, 255});
  }

  void tank(const Look& l, float x0, float x1, float top) {
    // The height of the ellipses that make the tank look round. For a tank from x 0.02 to 0.2 it
    // is 0.063, so with its top at 0.3 the body starts at 0.3315, halfway down the lid, which is
    // painted later and hides the straight edge.
    const float cap = (x1 - x0) * 0.35f;
    Rect body = R(x0, top + cap / 2, x1, 0.88f);
    Color lit = t(mix(l.tank, {255, 255, 255, 255}, 0.15f)), dark = t(scaled(l.tank, 0.72f));
    c.fill(
        body, [body](Vec2 p) { return PixelCanvas::sdRoundRect(p, body, 0); },
        [body, lit, dark](Vec2 p) { return mix(lit, dark, std::clamp((p.x - body.x) / body.w, 0.f, 1.f)); });
    c.ellipse(R(x0, 0.88f - cap / 2, x1, 0.88f + cap / 2), dark);
    c.ellipse(R(x0, top, x1, top + cap), t(mix(l.tank, {255, 255, 255, 255}, 0.35f)));
    // Bands every 0.14 below the top: for a top at 0.3 they fall at 0.44, 0.58 and 0.72.
    for (float y = top + 0.14f; y < 0.84f; y += 0.14f)
      c.line(P(x0, y), P(x1, y), std::max(1.f, u * 0.012f), t(scaled(l.tank, 0.6f)));
  }

  void window(float x0, float y0, float x1, float y1) {
    // The frame is a larger rectangle under the glass, leaving 0.012 showing all round.
    rect(x0 - 0.012f, y0 - 0.012f, x1 + 0.012f, y1 + 0.012f, kFrame, 0.012f);
    rect(x0, y0, x1, y1, kGlass, 0.006f);
    // The glint skips t(), so it is the same in a grey picture.
    c.line(P(x0 + (x1 - x0) * 0.25f, y1 - 0.01f), P(x1 - 0.01f, y0 + (y1 - y0) * 0.3f), std::max(1.f, u * 0.012f),
           {255, 255, 255, 120});
    c.line(P((x0 + x1) / 2, y0), P((x0 + x1) / 2, y1), std::max(1.f, u * 0.008f), t(kFrame));
  }

  void front(const Look& l) {
    // An awning starts at y 0.58 and is painted last, so in a look with both, such as the
    // restaurant, it covers the lower part of these windows.
    if (l.upperWindows)
      for (float x : {0.2f, 0.39f, 0.58f}) window(x, 0.52f, x + 0.12f, 0.62f);
    const bool wide = l.awning;  // a shop front: wide windows either side of the door
    // The wide windows are 0.16 across instead of 0.12. Their frames start at about y 0.688, just
    // below the awning's scallops, which end at 0.675.
    window(0.2f, wide ? 0.7f : 0.71f, wide ? 0.36f : 0.32f, 0.84f);
    window(wide ? 0.54f : 0.58f, wide ? 0.7f : 0.71f, 0.7f, 0.84f);
    rect(0.395f, 0.68f, 0.515f, 0.9f, kDoor, 0.012f);
    rect(0.41f, 0.7f, 0.5f, 0.88f, scaled(kDoor, 1.2f), 0.008f);
    c.ellipse(R(0.475f, 0.78f, 0.49f, 0.795f), t({240, 200, 90, 255}));
    // One window on the side face, following its slant.
    poly({{0.785f, 0.6f}, {0.86f, 0.57f}, {0.86f, 0.67f}, {0.785f, 0.7f}}, scaled(kGlass, 0.8f));
    if (l.awning) awning(l);
  }

  // Stripes over the ground floor, scalloped at their lower edge.
  void awning(const Look& l) {
    const int n = 8;
    const float x0 = 0.14f, x1 = 0.76f, w = (x1 - x0) / n;
    for (int k = 0; k < n; ++k) {
      // Even stripes take the first colour, so with eight of them the left end has awningA and the
      // right end awningB.
      Color col = k % 2 ? l.awningB : l.awningA;
      float a = x0 + w * static_cast<float>(k);
      poly({{a + 0.01f, 0.58f}, {a + w + 0.01f, 0.58f}, {a + w, 0.65f}, {a, 0.65f}}, col);
      // The ellipse straddles the stripe's lower edge at y 0.65, so only its lower half stands out
      // as a scallop.
      c.ellipse(R(a, 0.63f, a + w, 0.675f), t(col));
    }
    c.line(P(x0 + 0.01f, 0.58f), P(x1 + 0.01f, 0.58f), std::max(1.f, u * 0.012f), t(scaled(l.awningA, 0.7f)));
  }

  // Works from back to front: shadow, tanks, a chimney behind the roof, walls, roof, a chimney on
  // the roof, then windows, door and awning. Changing the order changes what hides what.
  void paint(const Look& l) {
    c.ellipse(R(0.05f, 0.83f, 0.97f, 0.97f), {30, 44, 20, 70}, u * 0.03f);
    if (l.tanks >= 2) tank(l, 0.0f, 0.13f, 0.36f);
    // With two tanks this is the nearer and taller one, overlapping the first by 0.06; a lone tank
    // is wider. The front wall, from x 0.16, then covers the right edge of either. Numbers above 2
    // still draw two.
    if (l.tanks >= 1) tank(l, l.tanks >= 2 ? 0.07f : 0.02f, l.tanks >= 2 ? 0.21f : 0.2f, 0.3f);
    // On a gable it stands on the far slope; any other roof hides its foot.
    const bool onSlope = l.kind == Roof::Gable;
    if (l.chimney && !onSlope) chimney(l, 0.45f);
    walls(l);
    roof(l);
    // At x 0.62 the far slope runs from about y 0.15 to 0.34, so a foot at 0.3 rests on it.
    // Painted before the roof, the chimney would be cut off at about 0.15.
    if (l.chimney && onSlope) chimney(l, 0.3f);
    front(l);
  }
};

}  // namespace

const std::vector<std::string_view>& BuildingArt::names() {
  // Follows the order of the table and is gathered once, on the first call.
  static const std::vector<std::string_view> n = [] {
    std::vector<std::string_view> v;
    for (const Look& l : looks()) v.push_back(l.name);
    return v;
  }();
  return n;
}

bool BuildingArt::has(std::string_view name) { return lookOf(name) != nullptr; }

void BuildingArt::paint(PixelCanvas& canvas, Rect r, std::string_view name, bool grey) {
  const Look* l = lookOf(name);
  // An unknown name leaves the canvas untouched.
  if (!l) return;
  const float u = std::min(r.w, r.h);
  // The square takes the shorter side, is centred across and stands on the bottom edge. A
  // rectangle 100 wide and 60 high gives a side of 60 starting 20 from the left; one 60 wide and
  // 100 high starts 40 from the top.
  Painter p{canvas, r, grey, u, {r.x + (r.w - u) / 2, r.y + (r.h - u)}};
  p.paint(*l);
}

}  // namespace farmisle
