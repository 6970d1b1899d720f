/*
 * Records a frame's drawing calls as operations with hashed pieces beside them, then draws the
 * list in full or cut to a region. The order of calls is clear, the recording methods, changesFrom
 * against an earlier frame's pieces, growForWholeOperations on the resulting region, and draw.
 * Texture settings are read while recording because draw runs later and the texture may be set
 * differently by then; the texture itself is held as a plain pointer and must still exist when
 * draw runs. The painter and SDL write to the same screen, so draw makes one finish before the
 * other starts, which keeps the list's order.
 */
#include "app/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/dirty_region.h"

namespace farmisle {

namespace {

// Folds v into the running hash h. The result depends on the order of the calls, so the same
// values mixed in another order give another signature.
uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ull;
}
// Hashes the bits, not the value: 0.0 and -0.0 count as different, which costs at most a needless
// redraw.
uint64_t mixFloat(uint64_t h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return mix(h, bits);
}
uint64_t mixRect(uint64_t h, const SDL_Rect& r) {
  // Each int passes through uint32_t before it is widened. A negative y such as -1 would otherwise
  // extend its sign over the upper half and wipe out x.
  return mix(mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32) | static_cast<uint32_t>(r.y)),
             (static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32) | static_cast<uint32_t>(r.h));
}
uint64_t colourBits(Color c) {
  return (static_cast<uint64_t>(c.r) << 24) | (static_cast<uint64_t>(c.g) << 16) | (static_cast<uint64_t>(c.b) << 8) |
         c.a;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  // SDL may leave a negative size in out when the two do not overlap, so that case returns all
  // zeros and callers can test the width alone.
  if (!SDL_IntersectRect(&a, &b, &out)) return {};
  return out;
}

// The whole pixels a float rectangle may touch, with a pixel to spare each side.
SDL_Rect reach(float x0, float y0, float x1, float y1) {
  // For x0 = 10.3 and x1 = 20.5, ix is 10 - 1 = 9 and the width 21 + 1 - 9 = 13, so columns 9 to
  // 21 are in.
  const int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
  return {ix, iy, static_cast<int>(std::ceil(x1)) + 1 - ix, static_cast<int>(std::ceil(y1)) + 1 - iy};
}

bool integral(float v) { return v == std::floor(v); }

}  // namespace

// Starts a new frame's list. geometry_ and its bounds keep their vectors; only the count of used
// slots goes back to zero, so later batches fill the same memory again.
void DrawList::clear() {
  ops_.clear();
  pieces_.clear();
  geometryUsed_ = 0;
  ambient_ = false;
}

// Drops an operation that can change no pixel, so it neither counts as a difference nor gets
// drawn. Otherwise one piece goes in for the operation; batches of triangles bypass this and add
// their pieces themselves.
void DrawList::add(Op op, uint64_t sig) {
  if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
  pieces_.push_back({op.bounds, sig, ambient_});
  ops_.push_back(std::move(op));
}

void DrawList::blend(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t stride, uint64_t source) {
  addPixels(Op::Kind::Blend, 1, {x, y, w, h}, std::move(pixels), offset, stride, source);
}

void DrawList::copy(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t stride, uint64_t source) {
  addPixels(Op::Kind::Copy, 2, {x, y, w, h}, std::move(pixels), offset, stride, source);
}

// A painter's copy or blend of a picture's pixels; `tag` keeps the two kinds' signatures apart.
void DrawList::addPixels(Op::Kind kind, uint64_t tag, const SDL_Rect& rect, Pixels pixels, size_t offset,
                         ptrdiff_t stride, uint64_t source) {
  Op op;
  op.kind = kind;
  op.rect = op.bounds = rect;
  op.pixels = std::move(pixels);
  op.offset = offset;
  op.stride = stride;
  // The signature holds source but neither the pixel pointer nor the pixels. New content under an
  // unchanged source, offset, stride and rectangle would match the last frame and not be drawn
  // again.
  uint64_t sig = mixRect(mix(mix(mix(tag, source), offset), static_cast<uint64_t>(stride)), op.rect);
  add(std::move(op), sig);
}

void DrawList::fill(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha) {
  Op op;
  op.kind = Op::Kind::Fill;
  op.rect = op.bounds = {x, y, w, h};
  op.rgb = rgb;
  op.alpha = alpha;
  // rgb is widened before the shift so its top bits survive making room for alpha in the low byte.
  add(std::move(op), mixRect(mix(3, (static_cast<uint64_t>(rgb) << 8) | alpha), op.rect));
}

void DrawList::sdlFill(const SDL_Rect& r, Color c, const SDL_Rect& clip) {
  Op op;
  op.kind = Op::Kind::SdlFill;
  op.rect = r;
  op.colour = c;
  op.clip = clip;
  // The pixels that may change are those of r inside the clip, but the signature takes both
  // rectangles, so a new clip counts as a change too.
  op.bounds = intersect(r, clip);
  add(std::move(op), mixRect(mixRect(mix(4, colourBits(c)), r), clip));
}

// Records the copy along with the blend mode and modulation the texture has at this moment;
// drawSdl puts these back on the texture when it draws.
void DrawList::sdlCopy(SDL_Texture* t, uint64_t source, const SDL_Rect* src, const SDL_FRect& dst,
                       const SDL_Rect& clip) {
  Op op;
  op.kind = Op::Kind::SdlCopy;
  op.texture = t;
  op.hasSrc = src != nullptr;
  if (src) {
    op.rect = *src;
  } else {
    op.rect = {};
    // Without a source rectangle the whole texture's size is filled in, since the one-to-one test
    // below needs it. hasSrc stays false, so drawing still passes null.
    SDL_QueryTexture(t, nullptr, nullptr, &op.rect.w, &op.rect.h);
  }
  op.dst = dst;
  op.clip = clip;
  SDL_GetTextureBlendMode(t, &op.blend);
  SDL_GetTextureColorMod(t, &op.colour.r, &op.colour.g, &op.colour.b);
  SDL_GetTextureAlphaMod(t, &op.colour.a);
  // Copied one to one, SDL's blit is the same pixel for pixel in any part; scaled, it samples
  // from where the part starts.
  op.whole = !(integral(dst.x) && integral(dst.y) && dst.w == static_cast<float>(op.rect.w) &&
               dst.h == static_cast<float>(op.rect.h));
  op.bounds = intersect(reach(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), clip);
  uint64_t sig = mixRect(mix(mix(5, source), op.hasSrc), op.rect);
  sig = mixFloat(mixFloat(mixFloat(mixFloat(sig, dst.x), dst.y), dst.w), dst.h);
  sig = mixRect(mix(mix(sig, static_cast<uint64_t>(op.blend)), colourBits(op.colour)), clip);
  add(std::move(op), sig);
}

// Takes the triangles by swapping, so no vertex is copied. The caller gets back what the slot held
// before, possibly an earlier batch's shapes.
void DrawList::sdlGeometry(SDL_Texture* t, uint64_t source, GeometryBatch::Shapes& shapes, const SDL_Rect& clip) {
  if (shapes.indices.empty()) return;
  if (geometryUsed_ == geometry_.size()) geometry_.emplace_back();
  GeometryBatch::Shapes& kept = geometry_[geometryUsed_];
  // From here on the batch must be read through kept, as shapes now holds the slot's former
  // contents.
  std::swap(kept, shapes);
  Op op;
  op.kind = Op::Kind::SdlGeometry;
  op.texture = t;
  op.geometry = geometryUsed_++;
  op.clip = clip;
  op.blend = kept.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (t) {
    SDL_GetTextureBlendMode(t, &op.blend);
    SDL_GetTextureColorMod(t, &op.colour.r, &op.colour.g, &op.colour.b);
    SDL_GetTextureAlphaMod(t, &op.colour.a);
    op.whole = true;  // a textured triangle samples its picture from where it starts
  }
  // What the shapes have in common is hashed once, and each shape's signature starts from it. A
  // new blend mode, colour or clip therefore changes the signatures of the whole batch.
  const uint64_t base = mixRect(mix(mix(mix(6, source), static_cast<uint64_t>(op.blend)), colourBits(op.colour)), clip);
  // One piece per shape: a crest of the sea changes alone.
  float ox0 = 1e30f, oy0 = 1e30f, ox1 = -1e30f, oy1 = -1e30f;
  size_t start = 0;
  const size_t firstPiece = pieces_.size();
  if (geometryBounds_.size() < geometryUsed_) geometryBounds_.resize(geometryUsed_);
  std::vector<SDL_Rect>& shapeBounds = geometryBounds_[op.geometry];
  shapeBounds.clear();
  // Each entry of shapeEnds is the index just past a shape's last one: with ends 3 and 9, the
  // first shape uses indices 0 to 2 and the second 3 to 8.
  for (size_t end : kept.shapeEnds) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    uint64_t sig = base;
    for (size_t i = start; i < end; ++i) {
      const SDL_Vertex& v = kept.vertices[static_cast<size_t>(kept.indices[i])];
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
      sig = mixFloat(mixFloat(sig, v.position.x), v.position.y);
      sig = mix(sig, colourBits({v.color.r, v.color.g, v.color.b, v.color.a}));
      if (t) sig = mixFloat(mixFloat(sig, v.tex_coord.x), v.tex_coord.y);
    }
    start = end;
    // x1 < x0 holds only when no vertex was seen, as the limits start out crossed over; such a
    // shape gets empty bounds.
    SDL_Rect b = x1 < x0 ? SDL_Rect{} : intersect(reach(x0, y0, x1, y1), clip);
    // Empty bounds are stored as well, so that position k here stays the same shape as
    // shapeEnds[k]. drawSdl and draw both index by it.
    shapeBounds.push_back(b);
    if (b.w <= 0 || b.h <= 0) continue;
    ox0 = std::min(ox0, x0);
    oy0 = std::min(oy0, y0);
    ox1 = std::max(ox1, x1);
    oy1 = std::max(oy1, y1);
    pieces_.push_back({b, sig, ambient_});
  }
  // The batch is one operation whose bounds span the shapes that show; shapes clipped away
  // entirely do not stretch it.
  op.bounds = ox1 < ox0 ? SDL_Rect{} : intersect(reach(ox0, oy0, ox1, oy1), clip);
  if (op.bounds.w <= 0 || op.bounds.h <= 0) {
    pieces_.resize(firstPiece);
    return;
  }
  ops_.push_back(std::move(op));
}

// How far ahead either walk looks for the other's piece before it counts both as changed.
constexpr size_t kLookAhead = 64;

// Walks both lists side by side and marks the bounds of pieces left without a partner. A piece
// that moved has its old and its new place marked, so the old pixels are cleared as well.
bool DrawList::changesFrom(const std::vector<Piece>& last, DirtyRegion& region) const {
  const std::vector<Piece>& now = pieces_;
  bool motion = false;
  auto changed = [&](const Piece& p) {
    region.add(p.bounds);
    motion = motion || !p.ambient;
  };
  size_t i = 0, j = 0;
  // Example: last is A B C and now is A C. After A, B meets C; C lies one ahead in last, so B
  // alone is marked as gone and C matches. When last is A B and now is B A, A is marked from both
  // lists, because a change of order can change what ends up on top.
  while (i < last.size() && j < now.size()) {
    if (last[i].sig == now[j].sig) {
      ++i, ++j;
      continue;
    }
    size_t a = 1, b = 1;  // how far ahead the other's piece lies in each
    while (a < kLookAhead && i + a < last.size() && last[i + a].sig != now[j].sig) ++a;
    while (b < kLookAhead && j + b < now.size() && now[j + b].sig != last[i].sig) ++b;
    // The searches reach at most 63 pieces ahead, which bounds the cost per mismatch. When both
    // find a partner the shorter skip wins, and a tie skips in last.
    const bool inLast = a < kLookAhead && i + a < last.size();
    const bool inNow = b < kLookAhead && j + b < now.size();
    if (inLast && (!inNow || a <= b)) {
      while (a-- > 0) changed(last[i++]);  // gone
    } else if (inNow) {
      while (b-- > 0) changed(now[j++]);  // new
    } else {
      changed(last[i++]);
      changed(now[j++]);
    }
  }
  while (i < last.size()) changed(last[i++]);
  while (j < now.size()) changed(now[j++]);
  return motion;
}

void DrawList::growForWholeOperations(DirtyRegion& region) const {
  // Taking in one operation can make the region touch another that stands earlier in the list, so
  // passes repeat until one adds nothing. The loop ends because the region only grows and stops
  // when it is the full screen.
  for (bool grew = true; grew && !region.all();) {
    grew = false;
    for (const Op& op : ops_)
      if (op.whole && region.touches(op.bounds) && !region.covers(op.bounds)) {
        region.add(op.bounds);
        grew = true;
      }
  }
}

// Draws the given part of a painter operation. The part must lie inside op.rect, as the pixel
// offset is counted from that rectangle's corner.
void DrawList::drawPainter(ScreenPainter& painter, const Op& op, const SDL_Rect& part) {
  if (part.w <= 0 || part.h <= 0) return;
  switch (op.kind) {
    case Op::Kind::Fill:
      painter.fill(part.x, part.y, part.w, part.h, op.rgb, op.alpha);
      return;
    case Op::Kind::Blend:
    case Op::Kind::Copy: {
      // With op.rect at (10, 20), a stride of 100 and a part starting at (13, 22), the start moves
      // on by 2 * 100 + 3 = 203 pixels.
      const size_t at = op.offset + static_cast<size_t>(static_cast<ptrdiff_t>(part.y - op.rect.y) * op.stride +
                                                        (part.x - op.rect.x));
      if (op.kind == Op::Kind::Blend)
        painter.blend(part.x, part.y, part.w, part.h, op.pixels, at, op.stride);
      else
        painter.copy(part.x, part.y, part.w, part.h, op.pixels, at, op.stride);
      return;
    }
    default:
      return;
  }
}

void DrawList::drawSdl(SDL_Renderer* r, const Op& op, const SDL_Rect& clip, const std::pair<size_t, size_t>* shapes,
                       const std::vector<size_t>* listed) {
  // The clip stays set on the renderer after this returns; the next call replaces it and draw
  // removes it at the end.
  SDL_RenderSetClipRect(r, &clip);
  switch (op.kind) {
    case Op::Kind::SdlFill:
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
      SDL_RenderFillRect(r, &op.rect);
      return;
    case Op::Kind::SdlCopy: {
      // The texture's current settings are saved and put back after the copy, so drawing the list
      // does not alter what code outside it has set.
      SDL_BlendMode blend;
      Uint8 cr, cg, cb, ca;
      SDL_GetTextureBlendMode(op.texture, &blend);
      SDL_GetTextureColorMod(op.texture, &cr, &cg, &cb);
      SDL_GetTextureAlphaMod(op.texture, &ca);
      SDL_SetTextureBlendMode(op.texture, op.blend);
      SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
      SDL_SetTextureAlphaMod(op.texture, op.colour.a);
      SDL_RenderCopyF(r, op.texture, op.hasSrc ? &op.rect : nullptr, &op.dst);
      SDL_SetTextureBlendMode(op.texture, blend);
      SDL_SetTextureColorMod(op.texture, cr, cg, cb);
      SDL_SetTextureAlphaMod(op.texture, ca);
      return;
    }
    case Op::Kind::SdlGeometry: {
      const GeometryBatch::Shapes& g = geometry_[op.geometry];
      const std::vector<SDL_Vertex>* v = &g.vertices;
      const std::vector<int>* idx = &g.indices;
      if (shapes || listed) {
        // Only the shapes [first, last) that reach into the clip, or those listed, each with its
        // own vertices.
        const std::vector<SDL_Rect>& bounds = geometryBounds_[op.geometry];
        scratchV_.clear();
        scratchI_.clear();
        // Copies one shape's corners in index order, so the new indices simply count up from 0. A
        // corner shared by two triangles is copied twice.
        auto take = [&](size_t k) {
          for (size_t i = k == 0 ? 0 : g.shapeEnds[k - 1]; i < g.shapeEnds[k]; ++i) {
            scratchI_.push_back(static_cast<int>(scratchV_.size()));
            scratchV_.push_back(g.vertices[static_cast<size_t>(g.indices[i])]);
          }
        };
        if (listed) {
          for (size_t k : *listed) take(k);
        } else {
          // Testing the width is enough, as intersect gives zeros when nothing overlaps.
          for (size_t k = shapes->first; k < shapes->second; ++k)
            if (intersect(bounds[k], clip).w > 0) take(k);
        }
        if (scratchI_.empty()) return;
        v = &scratchV_;
        idx = &scratchI_;
      }
      if (op.texture) {
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(op.texture, op.colour.a);
      } else {
        SDL_SetRenderDrawBlendMode(r, op.blend);
      }
      SDL_RenderGeometry(r, op.texture, v->data(), static_cast<int>(v->size()), idx->data(),
                         static_cast<int>(idx->size()));
      return;
    }
    default:
      return;
  }
}

// Replays the operations in order. A null region, or one holding the whole screen, draws
// everything uncut; an empty one draws nothing and leaves the renderer as it was.
int DrawList::draw(SDL_Renderer* r, ScreenPainter& painter, const DirtyRegion* within) {
  if (within && within->all()) within = nullptr;
  if (within && within->empty()) return 0;
  static const std::vector<SDL_Rect> kNone;
  const std::vector<SDL_Rect>& parts = within ? within->rects() : kNone;
  // The parts are sorted by their top edge but differ in height. With tallest = 40 and bounds
  // starting at y = 100, a part starting above y = 60 ends before 100, so the binary search in
  // eachPart can skip it.
  int tallest = 0;
  for (const SDL_Rect& p : parts) tallest = std::max(tallest, p.h);
  // Each part of the region that r reaches into, top to bottom.
  auto eachPart = [&](const SDL_Rect& b, auto&& fn) {
    auto it =
        std::lower_bound(parts.begin(), parts.end(), b.y - tallest, [](const SDL_Rect& p, int y) { return p.y < y; });
    for (; it != parts.end() && it->y < b.y + b.h; ++it)
      if (const SDL_Rect c = intersect(*it, b); c.w > 0 && c.h > 0) fn(*it);
  };
  // True while SDL may still hold queued commands. A row of painter operations then flushes once,
  // at its first.
  bool sdlPending = false;
  int drawn = 0;
  for (const Op& op : ops_) {
    if (within && !within->touches(op.bounds)) continue;
    ++drawn;
    // Drawn whole: when all it may change is to be drawn again anyway.
    const bool all = !within || within->covers(op.bounds);
    const bool ours = op.kind == Op::Kind::Blend || op.kind == Op::Kind::Copy || op.kind == Op::Kind::Fill;
    if (ours) {
      // What SDL holds is drawn first.
      if (sdlPending) SDL_RenderFlush(r);
      sdlPending = false;
      if (all)
        drawPainter(painter, op, op.rect);
      else
        eachPart(op.bounds, [&](const SDL_Rect& part) { drawPainter(painter, op, intersect(op.rect, part)); });
      continue;
    }
    // What the painter holds is drawn first.
    painter.finish();
    sdlPending = true;
    // An operation marked whole is drawn uncut even if the region holds only some of it, and
    // blending would then hit the pixels outside a second time. Running growForWholeOperations on
    // the region beforehand rules that out.
    if (all || op.whole) {
      drawSdl(r, op, op.clip, nullptr);
      continue;
    }
    if (op.kind != Op::Kind::SdlGeometry) {
      eachPart(op.bounds, [&](const SDL_Rect& part) { drawSdl(r, op, intersect(op.clip, part), nullptr); });
      continue;
    }
    // Triangles, in their order: a run of shapes lying wholly in the region in one call, a run
    // reaching out of it part by part (each part with the shapes that reach into it; the parts
    // do not overlap, so the order within each is all that counts).
    const std::vector<SDL_Rect>& bounds = geometryBounds_[op.geometry];
    if (partShapes_.size() < parts.size()) partShapes_.resize(parts.size());
    // Here within is not null, since a missing region makes all true above. Example: shapes 0 and
    // 1 lie inside, 2 reaches out, 3 is untouched and 4 lies inside. That gives run 0 to 1 in one
    // call, 2 part by part, 3 skipped, and 4 in a call of its own.
    for (size_t k = 0; k < bounds.size();) {
      if (!within->touches(bounds[k])) {
        ++k;
        continue;
      }
      const bool inside = within->covers(bounds[k]);
      size_t e = k + 1;
      while (e < bounds.size() && within->touches(bounds[e]) && within->covers(bounds[e]) == inside) ++e;
      const std::pair<size_t, size_t> run{k, e};
      if (inside) {
        drawSdl(r, op, op.clip, &run);
      } else {
        touchedParts_.clear();
        for (size_t j = k; j < e; ++j)
          eachPart(bounds[j], [&](const SDL_Rect& part) {
            // eachPart passes the element of parts itself, not a copy or the overlap, so its
            // address gives its index.
            const auto at = static_cast<size_t>(&part - parts.data());
            // An empty list means the part is new to this run, so it is noted once. This relies on
            // the lists being cleared after use below. Shapes are added in rising order, which
            // keeps their painting order within a part.
            if (partShapes_[at].empty()) touchedParts_.push_back(at);
            partShapes_[at].push_back(j);
          });
        for (size_t at : touchedParts_) {
          drawSdl(r, op, intersect(op.clip, parts[at]), nullptr, &partShapes_[at]);
          partShapes_[at].clear();
        }
      }
      k = e;
    }
  }
  painter.finish();
  // Removes the clip left by the last SDL operation, which would otherwise cut whatever is drawn
  // next.
  SDL_RenderSetClipRect(r, nullptr);
  return drawn;
}

}  // namespace farmisle
