/*
 * Clips rectangles into a queue and paints the queue in one go, alone or together with helper
 * threads. The public drawing calls all pass through add, which also tallies work per row, and
 * finish uses that tally to cut the rows into bands. The queue has no lock of its own: helpers
 * read it only between finish raising asked_ and their own count in answered_, and finish changes
 * nothing in that time.
 */
#include "app/screen_painter.h"

#include <algorithm>
#include <cstring>

#include "app/pixel_blend.h"

namespace farmisle {

namespace {

// Below this many pixels a queue is drawn at once on the frame's thread: waking the others
// costs more than it saves.
constexpr size_t kWorthSplitting = 40000;

}  // namespace

ScreenPainter::ScreenPainter(int threads) {
  for (int band = 1; band < threads; ++band) helpers_.emplace_back([this, band] { helperLoop(band); });
}

ScreenPainter::~ScreenPainter() {
  {
    // Setting the flag under the lock keeps a helper from testing it, missing the notify and then
    // sleeping for good, which would hang the joins.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void ScreenPainter::setScreen(uint32_t* pixels, ptrdiff_t stride, int width, int height) {
  // Queued operations were clipped to the old screen, so they must be drawn there before the
  // pointer and sizes change.
  finish();
  screen_ = pixels;
  stride_ = stride;
  width_ = width;
  height_ = height;
  // The extra entry takes the end mark of an operation that reaches the bottom row.
  rowWork_.assign(static_cast<size_t>(height) + 1, 0);
}

void ScreenPainter::add(Op op) {
  // Clipped to the screen, the picture's first pixel moving with the rectangle's corner.
  if (op.x < 0) {
    // For x = -3 and w = 10 the offset grows by 3, w becomes 7 and x becomes 0.
    op.offset += static_cast<size_t>(-op.x);
    op.w += op.x;
    op.x = 0;
  }
  if (op.y < 0) {
    op.offset += static_cast<size_t>(-op.y) * static_cast<size_t>(op.stride);
    op.h += op.y;
    op.y = 0;
  }
  op.w = std::min(op.w, width_ - op.x);
  op.h = std::min(op.h, height_ - op.y);
  if (op.w <= 0 || op.h <= 0) return;
  // Marks only the first row and the row after the last: w = 100 on rows 2 to 4 adds 100 at 2 and
  // takes it off at 5, and a running sum gives 100 for each row between.
  rowWork_[static_cast<size_t>(op.y)] += op.w;
  rowWork_[static_cast<size_t>(op.y + op.h)] -= op.w;
  queuedPixels_ += static_cast<size_t>(op.w) * static_cast<size_t>(op.h);
  ops_.push_back(std::move(op));
}

void ScreenPainter::blend(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t pixelStride) {
  add({Op::Kind::Blend, 0, x, y, w, h, std::move(pixels), offset, pixelStride, 0});
}

void ScreenPainter::copy(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t pixelStride) {
  add({Op::Kind::Copy, 0, x, y, w, h, std::move(pixels), offset, pixelStride, 0});
}

void ScreenPainter::fill(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha) {
  add({Op::Kind::Fill, alpha, x, y, w, h, nullptr, 0, 0, rgb});
}

void ScreenPainter::draw(int row0, int row1) const {
  for (const Op& op : ops_) {
    const int y0 = std::max(op.y, row0), y1 = std::min(op.y + op.h, row1);
    if (y1 <= y0) continue;
    uint32_t* to = screen_ + static_cast<ptrdiff_t>(y0) * stride_ + op.x;
    if (op.kind == Op::Kind::Fill) {
      for (int y = y0; y < y1; ++y, to += stride_) blendColourRow(to, op.rgb, op.alpha, op.w);
      continue;
    }
    const uint32_t* from = op.pixels.get() + op.offset + static_cast<ptrdiff_t>(y0 - op.y) * op.stride;
    if (op.kind == Op::Kind::Blend) {
      blendPicture(to, stride_, from, op.stride, op.w, y1 - y0);
      continue;
    }
    for (int y = y0; y < y1; ++y, to += stride_, from += op.stride)
      std::memcpy(to, from, static_cast<size_t>(op.w) * 4);
  }
}

void ScreenPainter::splitRows(int bands) {
  edges_.assign(1, 0);
  int64_t width = 0, done = 0;
  // With 80000 pixels and 4 bands the share is 20000, so edges follow the rows where the sum
  // reaches 20000, 40000 and 60000. A row adds at most one edge, and bands left over are empty.
  const auto share = static_cast<int64_t>(queuedPixels_) / bands;
  for (int y = 0; y < height_ && static_cast<int>(edges_.size()) < bands; ++y) {
    width += rowWork_[static_cast<size_t>(y)];
    done += width;
    if (done >= share * static_cast<int64_t>(edges_.size())) edges_.push_back(y + 1);
  }
  while (static_cast<int>(edges_.size()) <= bands) edges_.push_back(height_);
  edges_.back() = height_;
}

void ScreenPainter::finish() {
  if (ops_.empty()) return;
  ++rounds_;
  const int bands = static_cast<int>(helpers_.size()) + 1;
  if (bands == 1 || queuedPixels_ < kWorthSplitting) {
    draw(0, height_);
  } else {
    ++splitRounds_;
    {
      std::lock_guard lock(mutex_);
      splitRows(bands);
      answered_ = 0;
      ++asked_;
    }
    wake_.notify_all();
    draw(edges_[0], edges_[1]);
    std::unique_lock lock(mutex_);
    // The queue may be cleared only after the last helper has stopped reading it.
    done_.wait(lock, [&] { return answered_ == bands - 1; });
  }
  ops_.clear();
  queuedPixels_ = 0;
  std::fill(rowWork_.begin(), rowWork_.end(), 0);
}

void ScreenPainter::helperLoop(int band) {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Comparing counters, not waiting for the signal alone, lets a helper that was late to sleep
    // still notice the round.
    wake_.wait(lock, [&] { return stop_ || asked_ != seen; });
    if (stop_) return;
    seen = asked_;
    const int row0 = edges_[static_cast<size_t>(band)], row1 = edges_[static_cast<size_t>(band) + 1];
    // Drawing runs unlocked so bands proceed at once; their rows don't overlap.
    lock.unlock();
    draw(row0, row1);
    lock.lock();
    if (++answered_ == static_cast<int>(helpers_.size())) done_.notify_one();
  }
}

}  // namespace farmisle
