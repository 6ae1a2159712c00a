#pragma once
// A CPU-side picture made by the sprite factory. Pixels are packed 0xRRGGBBAA (SDL's
// SDL_PIXELFORMAT_RGBA8888), rows top to bottom, with straight (not premultiplied) alpha, which
// is what SDL's ordinary blend mode expects. A picture meant to be stretched carries its
// nine-slice borders.
#include <cstdint>
#include <vector>

#include "runtime/art/nine_slice.h"
#include "runtime/math.h"

namespace mg {

constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
}
constexpr uint8_t RedOf(uint32_t p) { return static_cast<uint8_t>(p >> 24); }
constexpr uint8_t GreenOf(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
constexpr uint8_t BlueOf(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
constexpr uint8_t AlphaOf(uint32_t p) { return static_cast<uint8_t>(p); }

// Inline and branch-free: these run for every pixel the painter blends.
inline uint8_t ChannelToByte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); }
inline uint32_t PackColor(Color c) {
  return PackRgba(ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a));
}
inline Color UnpackColor(uint32_t p) {
  constexpr float k = 1.0f / 255.0f;
  return {RedOf(p) * k, GreenOf(p) * k, BlueOf(p) * k, AlphaOf(p) * k};
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height
  NineSlice border;              // empty for pictures drawn at their own size

  Image() = default;
  // A picture of the given size filled with one colour; negative sizes give an empty picture.
  Image(int w, int h, uint32_t fill = 0);

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Out-of-range reads answer transparent black; out-of-range writes are ignored.
  uint32_t At(int x, int y) const { return Contains(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0u; }
  void Set(int x, int y, uint32_t p) {
    if (Contains(x, y)) pixels[static_cast<size_t>(y) * width + x] = p;
  }

  // Smallest rectangle (x, y, width, height in whole pixels) holding every pixel whose alpha is
  // above the threshold; all zero when there is none.
  Rect OpaqueBounds(uint8_t alphaThreshold = 0) const;
  // FNV-1a over size, borders and pixels: stable across runs, used to cache and to pin looks.
  uint64_t Hash() const;
};

}  // namespace mg
