// The software renderer's own drawing onto its screen: pictures blended, opaque middles copied
// and translucent fills, queued in the order they come and drawn together when SDL is about to
// draw, or the frame ends. A large queue is drawn by several threads, each taking a band of the
// screen's rows (bands of about the same work), so every pixel still sees its operations in the
// order they came and the picture is the same as one thread's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace farmisle {

class ScreenPainter {
 public:
  // `threads` draw a large queue together (the frame's own and threads - 1 helpers).
  explicit ScreenPainter(int threads);
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  // Where the next operations draw: w x h 32-bit pixels, `stride` pixels to a row. What falls
  // outside is left out.
  void setScreen(uint32_t* pixels, ptrdiff_t stride, int width, int height);

  // The rectangle of w x h screen pixels at (x, y) from `pixels`, whose pixel (x, y) is at
  // `offset` and whose rows are `pixelStride` apart (the buffer is kept until it is drawn).
  using Pixels = std::shared_ptr<const uint32_t[]>;
  void blend(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t pixelStride);
  void copy(int x, int y, int w, int h, Pixels pixels, size_t offset, ptrdiff_t pixelStride);
  void fill(int x, int y, int w, int h, uint32_t rgb, uint8_t alpha);

  // Draws everything queued.
  void finish();
  // How many times this frame's queues were drawn, and by several threads.
  int rounds() const { return rounds_; }
  int splitRounds() const { return splitRounds_; }
  void resetCounts() { rounds_ = splitRounds_ = 0; }

 private:
  struct Op {
    enum class Kind : uint8_t { Blend, Copy, Fill } kind;
    uint8_t alpha;
    int x, y, w, h;
    Pixels pixels;
    size_t offset;
    ptrdiff_t stride;
    uint32_t rgb;
  };
  void add(Op op);
  // The queue's rows [row0, row1).
  void draw(int row0, int row1) const;
  // Band edges splitting the queue's pixels into `bands` nearly equal shares.
  void splitRows(int bands);
  void helperLoop(int band);

  std::vector<Op> ops_;
  size_t queuedPixels_ = 0;
  std::vector<int64_t> rowWork_;  // pixels starting minus pixels ending at each row
  uint32_t* screen_ = nullptr;
  ptrdiff_t stride_ = 0;
  int width_ = 0, height_ = 0;
  int rounds_ = 0, splitRounds_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  uint64_t asked_ = 0;
  int answered_ = 0;
  std::vector<int> edges_;  // band i is rows [edges_[i], edges_[i + 1])
  bool stop_ = false;
  std::vector<std::thread> helpers_;  // last: they start once the rest is ready
};

}  // namespace farmisle
