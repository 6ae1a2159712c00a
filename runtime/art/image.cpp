/*
 * Allocates a picture's pixels, finds the rectangle its visible pixels occupy, and condenses size,
 * borders and pixels into one number.
 */
#include "runtime/art/image.h"

namespace mg {

Image::Image(int w, int h, uint32_t fill) {
  if (w <= 0 || h <= 0) return;
  width = w;
  height = h;
  // Widening before the multiplication keeps large sizes from overflowing int.
  pixels.assign(static_cast<size_t>(w) * h, fill);
}

Rect Image::OpaqueBounds(uint8_t alphaThreshold) const {
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (AlphaOf(pixels[static_cast<size_t>(y) * width + x]) <= alphaThreshold) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // maxX is still -1 when no pixel exceeded the threshold. The + 1 below counts both edges:
  // columns 3 to 5 are 3 wide.
  if (maxX < 0) return {};
  return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
          static_cast<float>(maxY - minY + 1)};
}

uint64_t Image::Hash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (i * 8)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  // Mixing in the size separates 2 x 3 from 3 x 2 pictures with equal pixels.
  mix(static_cast<uint32_t>(width));
  mix(static_cast<uint32_t>(height));
  mix(static_cast<uint32_t>(border.left));
  mix(static_cast<uint32_t>(border.top));
  mix(static_cast<uint32_t>(border.right));
  mix(static_cast<uint32_t>(border.bottom));
  for (uint32_t p : pixels) mix(p);
  return h;
}

}  // namespace mg
