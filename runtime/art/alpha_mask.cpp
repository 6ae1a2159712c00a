/*
 * Turns a picture's alpha into floats with a margin and softens them by repeated box averages.
 * Each average is a running sum that gains one sample and loses one per step, so the cost does not
 * grow with the radius.
 */
#include "runtime/art/alpha_mask.h"

namespace mg {

namespace {

// One box pass along a row; outside the row counts as zero.
void BoxPassRow(float* data, int count, int radius, std::vector<float>& scratch) {
  // The copy is needed because the results overwrite data while the window still has to subtract
  // original values.
  scratch.assign(data, data + count);
  float window = 0;
  for (int i = 0; i <= radius && i < count; ++i) window += scratch[static_cast<size_t>(i)];
  // The divisor stays the full window width at the ends, so edges fade. With radius 1, {3, 0, 0}
  // becomes {1, 1, 0}: part of the sum is lost past the border.
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    data[i] = window * inv;
    int add = i + radius + 1, drop = i - radius;
    if (add < count) window += scratch[static_cast<size_t>(add)];
    if (drop >= 0) window -= scratch[static_cast<size_t>(drop)];
  }
}

// The same down every column at once, walking rows so memory is read in order.
void BoxPassColumns(std::vector<float>& data, int width, int height, int radius, std::vector<float>& source,
                    std::vector<float>& window) {
  source = data;
  window.assign(static_cast<size_t>(width), 0.0f);
  auto row = [&](int y) { return source.data() + static_cast<size_t>(y) * width; };
  for (int y = 0; y <= radius && y < height; ++y) {
    const float* r = row(y);
    for (int x = 0; x < width; ++x) window[static_cast<size_t>(x)] += r[x];
  }
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < height; ++y) {
    float* out = data.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = window[static_cast<size_t>(x)] * inv;
    int add = y + radius + 1, drop = y - radius;
    if (add < height) {
      const float* r = row(add);
      for (int x = 0; x < width; ++x) window[static_cast<size_t>(x)] += r[x];
    }
    if (drop >= 0) {
      const float* r = row(drop);
      for (int x = 0; x < width; ++x) window[static_cast<size_t>(x)] -= r[x];
    }
  }
}

}  // namespace

AlphaMask AlphaMask::FromImage(const Image& source, int padding) {
  AlphaMask m;
  // An empty picture gives an empty mask, which At reads as 0 and Blur leaves alone.
  if (source.IsEmpty()) return m;
  m.pad = std::max(padding, 0);
  m.width = source.width + 2 * m.pad;
  m.height = source.height + 2 * m.pad;
  m.alpha.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      m.alpha[static_cast<size_t>(y + m.pad) * m.width + (x + m.pad)] = AlphaOf(source.At(x, y)) / 255.0f;
    }
  }
  return m;
}

void AlphaMask::Blur(float blur) {
  // A blur of 12 gives radius 4, and three passes then spread a pixel up to 12 pixels each way; a
  // smaller pad cuts the glow off. Below 1.5 the radius rounds to 0 and nothing changes.
  int radius = static_cast<int>(std::lround(blur / 3.0f));
  if (radius <= 0 || alpha.empty()) return;
  std::vector<float> scratch, window;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) BoxPassRow(&alpha[static_cast<size_t>(y) * width], width, radius, scratch);
    BoxPassColumns(alpha, width, height, radius, scratch, window);
  }
}

}  // namespace mg
