#pragma once
// A coverage-only picture (0..1 per pixel), the raw material of soft shadows and glows.
#include <vector>

#include "runtime/art/image.h"

namespace mg {

struct AlphaMask {
  int width = 0;
  int height = 0;
  int pad = 0;  // margin added around the source on every side
  std::vector<float> alpha;

  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }

  // The source's alpha with a transparent margin of `pad` pixels.
  static AlphaMask FromImage(const Image& source, int pad);
  // Three box passes per axis, which is close to a gaussian; `blur` is about the distance over
  // which an edge fades out.
  void Blur(float blur);
};

}  // namespace mg
