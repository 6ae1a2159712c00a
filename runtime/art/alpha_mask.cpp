#include "runtime/art/alpha_mask.h"

namespace mg {

namespace {

// One box pass along a line of `count` values `stride` apart; outside the line counts as zero.
void BoxPass(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
  scratch.resize(static_cast<size_t>(count));
  float window = 0;
  for (int i = 0; i <= radius && i < count; ++i) window += data[static_cast<size_t>(i) * stride];
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    scratch[static_cast<size_t>(i)] = window * inv;
    int add = i + radius + 1, drop = i - radius;
    if (add < count) window += data[static_cast<size_t>(add) * stride];
    if (drop >= 0) window -= data[static_cast<size_t>(drop) * stride];
  }
  for (int i = 0; i < count; ++i) data[static_cast<size_t>(i) * stride] = scratch[static_cast<size_t>(i)];
}

}  // namespace

AlphaMask AlphaMask::FromImage(const Image& source, int padding) {
  AlphaMask m;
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
  int radius = static_cast<int>(std::lround(blur / 3.0f));
  if (radius <= 0 || alpha.empty()) return;
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) BoxPass(&alpha[static_cast<size_t>(y) * width], width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) BoxPass(&alpha[static_cast<size_t>(x)], height, width, radius, scratch);
  }
}

}  // namespace mg
