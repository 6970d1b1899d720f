/*
 * Draws simple named pictures by code: kind tells how a name is to be drawn, and paint renders one
 * into a canvas of its own. paint sizes the canvas, hands it to a Painter with the shape's
 * rectangle and style, and calls the method that fits the name. The Painter's methods work from
 * back to front, placing parts by fractions of the rectangle and sizing fine details in units
 * times the style's scale. The table and the branches of paint must be kept in step, since a name
 * without a branch comes out as a plain rectangle.
 */
#include "app/shape_art.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/building_art.h"
#include "core/content/picture_id.h"

namespace farmisle {

namespace {

using Kind = ShapeArt::Kind;

// Built on the first call, so other static objects may use it while they are being set up. The
// keys are views and own no text, so each must point at something that lives as long as the
// program, as literals do.
const std::unordered_map<std::string_view, Kind>& kinds() {
  static const std::unordered_map<std::string_view, Kind> k = {
      {"panel", Kind::Painted},   {"button", Kind::Painted}, {"bar", Kind::Painted},      {"circle", Kind::Painted},
      {"ring", Kind::Painted},    {"shadow", Kind::Painted}, {"glow", Kind::Painted},     {"sky", Kind::Painted},
      {"cloud", Kind::Painted},   {"island", Kind::Painted}, {"switchon", Kind::Painted}, {"switchoff", Kind::Painted},
      {"sparkle", Kind::Painted}, {"burst", Kind::Painted},  {"arrow", Kind::Painted},    {"check", Kind::Painted},
      {"crate", Kind::Painted},   {"rake", Kind::Painted},   {"nail", Kind::Painted},     {"rooftile", Kind::Painted},
      {"shovel", Kind::Painted},  {"tile", Kind::Painted},   {"grid", Kind::Painted},     {"hand", Kind::Painted},
      {"rect", Kind::Flat},       {"dimmer", Kind::Flat},    {"sea", Kind::Animated},     {"field", Kind::Floor},
      {"pen", Kind::Floor},       {"parcel", Kind::Floor},   {"road", Kind::Floor},       {"water", Kind::Nothing},
  };
  return k;
}

// Holds references to the canvas and the style, so it must not outlive either. A colour that
// should follow the greyed state has to go through t; those passed straight, such as the drop
// shadow's, look the same in both states.
struct Painter {
  PixelCanvas& c;
  Rect r;  // the shape's rectangle in the canvas
  const ShapeStyle& st;

  Color t(Color col) const { return st.grey ? greyed(col) : col; }
  float px(float v) const { return v * st.scale; }
  // Corners in order: top, right, bottom, left. A 64 by 32 rectangle at the origin gives (32,0),
  // (64,16), (32,32), (0,16).
  std::vector<Vec2> diamond(Rect q) const {
    return {{q.x + q.w / 2, q.y}, {q.x + q.w, q.y + q.h / 2}, {q.x + q.w / 2, q.y + q.h}, {q.x, q.y + q.h / 2}};
  }
  // Takes dx off both sides, so the width falls by twice dx. Nothing stops it going negative when
  // dx is over half the width.
  Rect inset(Rect q, float dx, float dy) const { return {q.x + dx, q.y + dy, q.w - 2 * dx, q.h - 2 * dy}; }

  // alpha is on the 0 to 255 scale and must stay within it for the cast. The radius is used as
  // given, without the style's scale.
  void dropShadow(float radius, float alpha) {
    Rect s{r.x, r.y + px(4), r.w, r.h};
    c.roundRect(s, radius, {40, 24, 8, static_cast<uint8_t>(alpha)}, px(9));
  }

  void panel() {
    if (st.raised) dropShadow(st.corner, 80);
    c.roundRect(r, st.corner, t(st.tint));
  }

  // A face with a darker lip below it and a soft light on its upper part.
  void pressableFace(bool round) {
    float lip = std::clamp(px(6), 2.f, r.h * 0.14f);
    Rect face{r.x, r.y, r.w, r.h - lip};
    Color base = t(st.tint);
    if (round) {
      // Painted from back to front: the shadow, the whole shape at 72% brightness, then the
      // shorter face over it. The lip is simply the dark strip the face leaves showing.
      c.ellipse({r.x, r.y + px(3), r.w, r.h}, {40, 24, 8, 60}, px(5));
      c.ellipse(r, scaled(base, 0.72f));
      c.ellipse(face, base);
      c.ellipse(inset({face.x, face.y, face.w, face.h * 0.55f}, face.w * 0.18f, face.h * 0.06f), {255, 255, 255, 60});
    } else {
      c.roundRect({r.x, r.y + px(3), r.w, r.h}, st.corner, {40, 24, 8, 60}, px(6));
      c.roundRect(r, st.corner, scaled(base, 0.72f));
      c.roundRect(face, st.corner, base);
      // The light sits inside the face, so its corners are tighter: a corner of 12 gives 8 at
      // scale 1. One below 4 would turn negative, hence the floor at zero.
      float inner = std::max(0.f, st.corner - px(4));
      c.roundRect({face.x + px(5), face.y + px(4), face.w - px(10), face.h * 0.42f}, inner, {255, 255, 255, 56});
    }
  }

  void bar() {
    // Without a corner of its own the bar gets fully round ends: a height of 20 gives a radius of
    // 10.
    float rad = st.corner > 0 ? st.corner : r.h / 2;
    c.roundRect(r, rad, t(st.tint));
    float hh = r.h * 0.3f;
    // The light starts 0.6 of the radius in from each end, to keep clear of the rounding. On a bar
    // 100 wide with radius 10 it runs from 6 to 94.
    c.roundRect({r.x + rad * 0.6f, r.y + r.h * 0.14f, r.w - rad * 1.2f, hh}, hh / 2, {255, 255, 255, 64});
  }

  void ring() {
    float w = std::max(px(2), r.w * 0.08f);
    // The band is centred on q's edge, so q is pulled in by half the band's width to bring the
    // outer rim onto r. At 50 wide and scale 1, w is 4 and q lies 2 inside.
    Rect q = inset(r, w / 2, w / 2);
    c.fill(
        r, [q, w](Vec2 p) { return std::fabs(PixelCanvas::sdEllipse(p, q)) - w / 2; }, t(st.tint));
  }

  void glow() {
    c.radialGlow(r, t(st.tint), 1.2f);
    c.ellipse(inset(r, r.w * 0.3f, r.h * 0.3f), t(st.tint), px(3));
  }

  void cloud() {
    const Color shade{214, 230, 245, 255}, white{255, 255, 255, 255};
    // The same outline is painted twice, first in the shade and then in white 6% of the height
    // higher, which leaves a shaded rim along the underside. e takes two opposite corners as
    // fractions, not a width and height.
    auto puffs = [&](float dy, Color col) {
      auto e = [&](float x0, float y0, float x1, float y1) {
        c.ellipse({r.x + r.w * x0, r.y + r.h * (y0 + dy), r.w * (x1 - x0), r.h * (y1 - y0)}, col);
      };
      e(0.04f, 0.38f, 0.42f, 0.96f);
      e(0.24f, 0.04f, 0.70f, 0.84f);
      e(0.54f, 0.26f, 0.94f, 0.94f);
      c.roundRect({r.x + r.w * 0.14f, r.y + r.h * (0.56f + dy), r.w * 0.72f, r.h * 0.40f}, r.h * 0.2f, col);
    };
    puffs(0.0f, t(shade));
    puffs(-0.06f, t(white));
  }

  // Each layer is inset further than the one before and covers its middle, so only a ring of each
  // stays visible; the order of the calls matters. The sand and the grass are each laid over a
  // darker copy set slightly lower, which gives them a visible edge.
  void island() {
    c.ellipse(r, {130, 212, 236, 210});
    c.ellipse(inset(r, r.w * 0.04f, r.h * 0.07f), {236, 250, 252, 255});
    Rect sand = inset(r, r.w * 0.07f, r.h * 0.12f);
    c.ellipse({sand.x, sand.y + r.h * 0.05f, sand.w, sand.h}, t({194, 154, 100, 255}));
    c.ellipse(sand, t({242, 220, 168, 255}));
    Rect grass = inset(r, r.w * 0.12f, r.h * 0.19f);
    // Lifts the grass so that more sand shows below it than above.
    grass.y -= r.h * 0.05f;
    c.ellipse({grass.x, grass.y + r.h * 0.03f, grass.w, grass.h}, scaled(t(st.tint), 0.82f));
    c.ellipse(grass, t(st.tint));
    c.ellipse(inset(grass, grass.w * 0.18f, grass.h * 0.22f), mix(t(st.tint), {255, 255, 255, 255}, 0.12f));
  }

  void toggle(bool on) {
    float rad = r.h / 2;
    Color track = t(on ? Color{96, 184, 72, 255} : Color{192, 184, 172, 255});
    c.roundRect({r.x, r.y + px(2), r.w, r.h}, rad, {40, 24, 8, 50}, px(4));
    c.roundRect(r, rad, scaled(track, 0.8f));
    c.roundRect(inset(r, px(2), px(2)), rad - px(2), track);
    // The knob keeps 5 units free on each side. On a 60 by 30 switch at scale 1 it is 20 across
    // and starts at x 35 when on, 5 when off.
    float d = r.h - px(10);
    float kx = on ? r.x + r.w - px(5) - d : r.x + px(5);
    Rect knob{kx, r.y + px(5), d, d};
    c.ellipse({knob.x, knob.y + px(3), knob.w, knob.h}, {40, 24, 8, 70}, px(4));
    c.ellipse(knob, {255, 255, 255, 255});
    c.ellipse(inset(knob, d * 0.2f, d * 0.2f), {244, 240, 232, 255});
    // A mark on the free side: a tick when on, a dot when off.
    float mx = on ? r.x + (r.w - d) / 2 - px(4) : r.x + r.w - (r.w - d) / 2 + px(4);
    float my = r.y + r.h / 2;
    float s = r.h * 0.16f;
    if (on) {
      c.line({mx - s, my}, {mx - s * 0.25f, my + s * 0.8f}, px(4), {255, 255, 255, 255});
      c.line({mx - s * 0.25f, my + s * 0.8f}, {mx + s * 1.1f, my - s * 0.9f}, px(4), {255, 255, 255, 255});
    } else {
      // Taking the absolute distance draws an outline about 3 units thick, not a filled disc.
      c.fill({mx - s, my - s, 2 * s, 2 * s},
             [=, this](Vec2 p) {
               return std::fabs(PixelCanvas::sdEllipse(p, {mx - s, my - s, 2 * s, 2 * s})) - px(1.5f);
             },
             {255, 255, 255, 230});
    }
  }

  void sparkle() {
    Vec2 m = r.centre();
    Color col = t(st.tint);
    c.radialGlow(inset(r, r.w * 0.2f, r.h * 0.2f), withAlpha(col, 120), 1.5f);
    // Two thin diamonds, one upright and one lying, cross in the middle to make a four-pointed
    // star. The white core goes last, over the crossing.
    c.polygon({{m.x, r.y}, {m.x + r.w * 0.12f, m.y}, {m.x, r.y + r.h}, {m.x - r.w * 0.12f, m.y}}, col);
    c.polygon({{r.x, m.y}, {m.x, m.y - r.h * 0.12f}, {r.x + r.w, m.y}, {m.x, m.y + r.h * 0.12f}}, col);
    c.ellipse(inset(r, r.w * 0.42f, r.h * 0.42f), {255, 255, 255, 255});
  }

  void burst() {
    Vec2 m = r.centre();
    Color col = t(st.tint);
    float rad = std::min(r.w, r.h) / 2;
    for (int i = 0; i < 12; ++i) {
      // Twelve rays stand 30 degrees apart. Each runs from 18% to 78% of the radius, and its dot,
      // centred at 90% with a radius of 7%, ends at 97%, inside the rectangle.
      float a = static_cast<float>(i) * 3.14159265f / 6;
      Vec2 d{std::cos(a), std::sin(a)};
      c.line(m + d * (rad * 0.18f), m + d * (rad * 0.78f), std::max(px(2), rad * 0.07f), col);
      Vec2 tip = m + d * (rad * 0.9f);
      float dot = rad * 0.07f;
      c.ellipse({tip.x - dot, tip.y - dot, 2 * dot, 2 * dot}, mix(col, {255, 255, 255, 255}, 0.5f));
    }
  }

  void arrow() {
    Vec2 m = r.centre();
    std::vector<Vec2> head{{m.x, r.y + px(2)}, {r.x + r.w - px(2), r.y + r.h * 0.5f}, {r.x + px(2), r.y + r.h * 0.5f}};
    // The shaft begins at 45% of the height while the head's base is at 50%; the overlap keeps a
    // gap from opening between them.
    Rect shaft{m.x - r.w * 0.17f, r.y + r.h * 0.45f, r.w * 0.34f, r.h * 0.53f};
    Color edge = t({110, 66, 26, 255});
    float o = std::max(px(2), r.w * 0.05f);
    // The smaller of two distances describes both parts as one shape, and subtracting o grows it
    // by o. The edge therefore runs around the whole arrow without crossing the joint, and it must
    // be painted before the fills.
    c.fill(
        r, [&](Vec2 p) { return std::min(PixelCanvas::sdPolygon(p, head), PixelCanvas::sdRoundRect(p, shaft, 0)) - o; },
        edge);
    c.polygon(head, t(st.tint));
    c.roundRect(shaft, 0, t(st.tint));
  }

  void check() {
    float w = std::max(px(3), r.w * 0.14f);
    Color col = t(st.tint);
    // Both strokes share b, so they meet at the elbow.
    Vec2 a{r.x + r.w * 0.15f, r.y + r.h * 0.55f}, b{r.x + r.w * 0.4f, r.y + r.h * 0.8f},
        e{r.x + r.w * 0.85f, r.y + r.h * 0.22f};
    c.line(a, b, w, col);
    c.line(b, e, w, col);
  }

  void crate() {
    Color wood = t({184, 130, 76, 255}), dark = t({130, 86, 46, 255});
    Rect box = inset(r, r.w * 0.1f, r.h * 0.1f);
    c.roundRect(box, box.w * 0.06f, dark);
    // The face is smaller than the dark box by 4 units on each side, and what remains of the box
    // is the frame. The lines at one and two thirds divide the face into three boards, with a
    // brace from bottom left to top right.
    Rect face = inset(box, px(4), px(4));
    c.roundRect(face, box.w * 0.04f, wood);
    float lw = std::max(px(2), box.w * 0.04f);
    c.line({face.x, face.y + face.h / 3}, {face.x + face.w, face.y + face.h / 3}, lw, dark);
    c.line({face.x, face.y + face.h * 2 / 3}, {face.x + face.w, face.y + face.h * 2 / 3}, lw, dark);
    c.line({face.x, face.y + face.h}, {face.x + face.w, face.y}, lw, dark);
  }

  // A pointing hand (the tutorial's hint): palm, curled fingers, thumb and the index
  // finger pointing up, outlined in brown.
  void hand() {
    // Pure white counts as no tint and becomes a skin colour, keeping the tint's alpha. Any other
    // tint is used as it is.
    Color skin =
        t(st.tint.r == 255 && st.tint.g == 255 && st.tint.b == 255 ? Color{255, 214, 170, st.tint.a} : st.tint);
    Color edge = t({120, 74, 40, 255});
    // The hand is laid out in the largest square that fits, centred so that it is not stretched:
    // in an 80 by 60 rectangle u is 60 and the square starts 10 in from the left. P maps fractions
    // of that square to the canvas.
    float u = std::min(r.w, r.h);
    Vec2 o{r.x + (r.w - u) / 2, r.y + (r.h - u) / 2};
    auto P = [&](float x, float y) { return Vec2{o.x + x * u, o.y + y * u}; };
    Rect palm{o.x + 0.26f * u, o.y + 0.46f * u, 0.5f * u, 0.44f * u};
    Vec2 i0 = P(0.36f, 0.52f), i1 = P(0.36f, 0.1f);
    Vec2 t0 = P(0.3f, 0.68f), t1 = P(0.14f, 0.52f);
    float fw = 0.14f * u, ow = std::max(px(2), 0.035f * u);
    // Joins the parts by taking the smallest distance. A distance to a segment less half a width
    // gives a finger with round ends. The outline below uses this same function grown by ow, so a
    // change here moves both the skin and its edge.
    auto shape = [&](Vec2 p) {
      float d = PixelCanvas::sdRoundRect(p, palm, 0.12f * u);
      d = std::min(d, PixelCanvas::sdSegment(p, i0, i1) - fw / 2);
      d = std::min(d, PixelCanvas::sdSegment(p, t0, t1) - fw * 0.45f);
      for (float x : {0.5f, 0.62f, 0.72f})
        d = std::min(d, PixelCanvas::sdSegment(p, P(x, 0.5f), P(x, 0.56f)) - fw * 0.45f);
      return d;
    };
    c.fill(
        r, [&](Vec2 p) { return shape(p) - ow; }, edge);
    c.fill(r, shape, skin);
    // Short creases in the gaps between the curled fingers, which the joined shape would otherwise
    // show as one mass.
    for (float x : {0.5f, 0.62f})
      c.line(P(x + 0.06f, 0.5f), P(x + 0.06f, 0.6f), std::max(px(1.2f), 0.015f * u), withAlpha(edge, 150));
  }

  // ---- tools and materials that have no emoji of their own, drawn leaning as emoji tools do

  // A point of the unit square turned 35 degrees about its middle, in the shape's rectangle.
  Vec2 lean(float x, float y) const {
    // With y pointing down this turns clockwise, so tops lean to the right: for u of 100, the
    // point (0.5, 0) lands about 29 right of the middle and 41 above it. Points near the square's
    // corners can land outside the rectangle: (0, 0) ends about 70 above the middle.
    const float c = 0.819f, s = 0.574f;  // cos, sin of 35 degrees
    float u = std::min(r.w, r.h);
    float dx = x - 0.5f, dy = y - 0.5f;
    return {r.x + r.w / 2 + (dx * c - dy * s) * u, r.y + r.h / 2 + (dx * s + dy * c) * u};
  }
  float unit() const { return std::min(r.w, r.h); }

  void handle(Vec2 a, Vec2 b, float width) {
    // The dark line is 2 units wider and goes first, leaving a 1-unit edge on each side of the
    // wood.
    c.line(a, b, width + px(2), t({110, 66, 30, 255}));
    c.line(a, b, width, t({196, 140, 78, 255}));
  }

  // A garden rake: a long wooden handle, a steel head across it with six teeth.
  void rake() {
    float u = unit();
    handle(lean(0.5f, 0.97f), lean(0.5f, 0.2f), u * 0.07f);
    Color steel = t({150, 160, 170, 255}), dark = t({84, 92, 104, 255});
    c.line(lean(0.16f, 0.2f), lean(0.84f, 0.2f), u * 0.1f, dark);
    c.line(lean(0.17f, 0.2f), lean(0.83f, 0.2f), u * 0.065f, steel);
    for (int k = 0; k < 6; ++k) {
      // The teeth run from 0.19 to 0.81, which keeps them within the head's 0.17 to 0.83. The
      // steel stops short of the dark line beneath it, so every tooth keeps a dark tip.
      float x = 0.19f + 0.124f * static_cast<float>(k);
      c.line(lean(x, 0.21f), lean(x, 0.04f), u * 0.05f, dark);
      c.line(lean(x, 0.2f), lean(x, 0.06f), u * 0.028f, steel);
    }
  }

  // A steel nail: a round flat head and a shank tapering to its point.
  void nail() {
    float u = unit();
    Color steel = t({170, 178, 188, 255}), light = t({226, 232, 238, 255}), dark = t({80, 88, 100, 255});
    // The shank narrows from 0.12 wide under the head to 0.06 at 0.82, then closes to the point.
    std::vector<Vec2> shank{lean(0.44f, 0.2f), lean(0.56f, 0.2f), lean(0.53f, 0.82f), lean(0.5f, 0.97f),
                            lean(0.47f, 0.82f)};
    c.fill(
        r, [&](Vec2 q) { return PixelCanvas::sdPolygon(q, shank) - px(1.5f); }, dark);
    c.polygon(shank, steel);
    c.line(lean(0.49f, 0.24f), lean(0.49f, 0.8f), u * 0.025f, light);
    // The head is painted after the shank so that it hides the shank's square top.
    c.line(lean(0.26f, 0.16f), lean(0.74f, 0.16f), u * 0.13f, dark);
    c.line(lean(0.27f, 0.155f), lean(0.73f, 0.155f), u * 0.09f, steel);
    c.line(lean(0.3f, 0.135f), lean(0.7f, 0.135f), u * 0.025f, light);
  }

  // Clay roof tiles: two courses of round-topped terracotta tiles, the upper overlapping.
  void rooftile() {
    Color clay = t({214, 98, 52, 255}), shade = t({160, 62, 30, 255}), light = t({240, 150, 100, 255});
    float u = unit();
    Vec2 o{r.x + (r.w - u) / 2, r.y + (r.h - u) / 2};
    auto course = [&](float top, float h, float shift) {
      for (int k = 0; k < 3; ++k) {
        // Tiles are 0.28 wide and step by 0.3, which leaves gaps of 0.02; the three span 0.06 to
        // 0.94 of the square.
        Rect tile{o.x + u * (0.06f + shift + 0.3f * static_cast<float>(k)), o.y + u * top, u * 0.28f, u * h};
        c.roundRect({tile.x - px(1.5f), tile.y - px(1.5f), tile.w + px(3), tile.h + px(3)}, tile.w / 2, shade);
        c.roundRect(tile, tile.w / 2, clay);
        c.roundRect({tile.x + tile.w * 0.22f, tile.y + tile.h * 0.1f, tile.w * 0.22f, tile.h * 0.6f}, tile.w * 0.11f,
                    light);
      }
    };
    // The lower course must come first: it starts at 0.42 and the upper one reaches down to 0.58,
    // covering its tops. Both have no shift, so the tiles line up in columns.
    course(0.42f, 0.48f, 0.0f);
    course(0.1f, 0.48f, 0.0f);
  }

  // A spade: a D-shaped grip, a wooden shaft and a steel blade rounded to its point.
  void shovel() {
    float u = unit();
    // The shaft ends at 0.58, just past the blade's top at 0.56, and the blade painted later hides
    // that end.
    handle(lean(0.5f, 0.16f), lean(0.5f, 0.58f), u * 0.075f);
    Color grip = t({110, 66, 30, 255});
    c.line(lean(0.38f, 0.05f), lean(0.62f, 0.05f), u * 0.07f, grip);
    c.line(lean(0.4f, 0.05f), lean(0.46f, 0.17f), u * 0.06f, grip);
    c.line(lean(0.6f, 0.05f), lean(0.54f, 0.17f), u * 0.06f, grip);
    std::vector<Vec2> blade{lean(0.33f, 0.56f), lean(0.67f, 0.56f), lean(0.66f, 0.8f), lean(0.5f, 0.98f),
                            lean(0.34f, 0.8f)};
    c.fill(
        r, [&](Vec2 q) { return PixelCanvas::sdPolygon(q, blade) - px(2); }, t({70, 78, 90, 255}));
    c.polygon(blade, t({168, 178, 190, 255}));
    c.line(lean(0.44f, 0.62f), lean(0.44f, 0.84f), u * 0.04f, t({226, 232, 238, 255}));
  }

  void tile() { c.polygon(diamond(r), t(st.tint)); }
  // The inset is half as deep in height as in width, which keeps the proportions of a diamond
  // twice as wide as tall: 64 by 32 becomes 62 by 31 at scale 1. The line never gets thinner than
  // one pixel, however small the scale.
  void grid() { c.polygonOutline(diamond(inset(r, px(1), px(0.5f))), std::max(px(1.5f), 1.f), t(st.tint)); }
};

}  // namespace

// The table is asked first, so a name listed there wins over a road piece or a building of the
// same name. Unknown is returned only when all three lookups fail.
ShapeArt::Kind ShapeArt::kind(std::string_view name) {
  auto it = kinds().find(name);
  if (it == kinds().end() && roadPieceMask(name)) return Kind::Floor;
  if (it == kinds().end() && BuildingArt::has(name)) return Kind::Painted;
  return it == kinds().end() ? Kind::Unknown : it->second;
}

// The first branch that matches the name draws it. "rect" and "dimmer" have no branch and rely on
// the last one, which fills their rectangle with the tint and corner.
ShapeImage ShapeArt::paint(std::string_view name, int w, int h, const ShapeStyle& style) {
  // A size of zero or less becomes one pixel, so the canvas is never empty.
  w = std::max(1, w);
  h = std::max(1, h);
  // Room around the rectangle for shadows that fall outside it.
  bool shadowed = (name == "panel" && style.raised) || name == "button" || name == "switchon" || name == "switchoff" ||
                  (name == "circle" && style.pressable);
  // Rounded up so that a fractional scale does not lose part of the margin: 0.75 gives 10.5, so
  // 11. A 100 by 40 button at scale 1 gets a 128 by 68 canvas with its face at (14,14). A shape
  // that gains an outer shadow must join the condition above, or the canvas edge cuts it off.
  int m = shadowed ? static_cast<int>(std::ceil(14 * style.scale)) : 0;
  ShapeImage img{PixelCanvas(w + 2 * m, h + 2 * m), m, m};
  // The rectangle starts at the margin, so the Painter's methods need not know whether there is
  // one. The Painter draws straight into img's canvas, so img has to stay in place until the
  // drawing is done.
  Painter p{
      img.canvas, {static_cast<float>(m), static_cast<float>(m), static_cast<float>(w), static_cast<float>(h)}, style};
  if (name == "panel")
    p.panel();
  else if (name == "button")
    p.pressableFace(false);
  else if (name == "bar")
    p.bar();
  else if (name == "circle") {
    // This choice must match the margin's condition above: the pressable circle casts a shadow,
    // while the plain one just fills its rectangle.
    if (style.pressable)
      p.pressableFace(true);
    else
      img.canvas.ellipse(p.r, p.t(style.tint));
  } else if (name == "ring")
    p.ring();
  else if (name == "shadow")
    img.canvas.radialGlow(p.r, {24, 36, 16, static_cast<uint8_t>(120 * style.tint.a / 255)}, 0.9f);
  else if (name == "glow")
    p.glow();
  else if (name == "sky")
    img.canvas.verticalGradient(p.r, p.t(style.tint), mix(p.t(style.tint), {255, 255, 255, 255}, 0.6f));
  else if (name == "cloud")
    p.cloud();
  else if (name == "island")
    p.island();
  else if (name == "switchon")
    p.toggle(true);
  else if (name == "switchoff")
    p.toggle(false);
  else if (name == "sparkle")
    p.sparkle();
  else if (name == "burst")
    p.burst();
  else if (name == "arrow")
    p.arrow();
  else if (name == "check")
    p.check();
  else if (name == "crate")
    p.crate();
  else if (name == "hand")
    p.hand();
  else if (name == "tile")
    p.tile();
  else if (name == "grid")
    p.grid();
  else if (name == "rake")
    p.rake();
  else if (name == "nail")
    p.nail();
  else if (name == "rooftile")
    p.rooftile();
  else if (name == "shovel")
    p.shovel();
  else if (BuildingArt::has(name))
    BuildingArt::paint(img.canvas, p.r, name, style.grey);
  else
    img.canvas.roundRect(p.r, style.corner, p.t(style.tint));  // an unknown shape: its rectangle
  return img;
}

}  // namespace farmisle
