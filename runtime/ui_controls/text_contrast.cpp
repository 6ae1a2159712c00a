#include "runtime/ui_controls/text_contrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace mg {
namespace {

// The least legible share of a text's glyph cells that may fall short: the anti-aliased rim
// of a plate or an icon's edge under a corner of a glyph cell is not a text someone cannot
// read, half a word on the wrong colour is.
constexpr float kForgivenShare = 0.05f;
// At most about this many pixels are read per text; a large one is read on a coarser grid.
constexpr float kMaxSamples = 6000;
// An outline a twentieth of the text's size or broader rings its strokes.
constexpr float kOutlineShare = 20;

float Linear(float channel) {
  const float c = Clamp01(channel);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Color Over(Color top, Color under) {
  const float a = Clamp01(top.a);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

struct Sample {
  float ratio;
  Color text;
  Color behind;
};

// The ratio all but the least legible share of the samples reach.
TextContrast Judge(std::vector<Sample>& samples) {
  if (samples.empty()) return {};
  const size_t at = static_cast<size_t>(static_cast<float>(samples.size()) * kForgivenShare);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end(),
                   [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
  const Sample& s = samples[at];
  return {true, s.ratio, s.text, s.behind};
}

}  // namespace

float RelativeLuminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TextContrast MeasureTextContrast(Text& text, const Image& behind, const Viewport& viewport, const Rect* clip, float alpha) {
  RectTransform* rt = text.rectTransform();
  if (!rt) return {};
  const TextBlock& block = text.Layout();
  const Affine2D& m = rt->localToWorld();
  const Color base = text.DrawColor(1);

  // Each glyph cell on the screen, in screen pixels (origin bottom-left).
  struct Cell {
    Rect rect;
    Color color;
  };
  std::vector<Cell> cells;
  float area = 0;
  const Rect screen{0, 0, static_cast<float>(viewport.size.x), static_cast<float>(viewport.size.y)};
  for (const PlacedGlyph& g : block.glyphs) {
    Color c = g.usesBaseColor ? base : g.color;
    c.a *= alpha;
    if (c.a <= 0.01f) continue;
    const Vec3 p = m.Apply({g.local.x, g.local.y, 0});
    const Vec3 q = m.Apply({g.local.x + g.local.width, g.local.y + g.local.height, 0});
    float x0 = std::max(std::min(p.x, q.x), screen.x), x1 = std::min(std::max(p.x, q.x), screen.width);
    float y0 = std::max(std::min(p.y, q.y), screen.y), y1 = std::min(std::max(p.y, q.y), screen.height);
    if (clip) {
      x0 = std::max(x0, clip->x);
      y0 = std::max(y0, clip->y);
      x1 = std::min(x1, clip->x + clip->width);
      y1 = std::min(y1, clip->y + clip->height);
    }
    if (x1 <= x0 || y1 <= y0) continue;
    cells.push_back({{x0, y0, x1 - x0, y1 - y0}, c});
    area += (x1 - x0) * (y1 - y0);
  }
  if (cells.empty()) return {};
  // An outline is what the fill is read against, once it is broad enough to ring the strokes.
  Color ring = Color::Clear();
  if (text.HasOutline() && text.outlineWidth * kOutlineShare >= static_cast<float>(text.fontSize))
    ring = text.outlineColor.WithAlpha(text.outlineColor.a * base.a * alpha);

  const int step = std::max(1, static_cast<int>(std::ceil(std::sqrt(area / kMaxSamples))));
  std::vector<Sample> samples;
  for (const Cell& cell : cells) {
    // Pixels whose centres lie in the cell, on the grid shared by every cell.
    const int i0 = static_cast<int>(std::ceil(cell.rect.x - 0.5f)), i1 = static_cast<int>(std::ceil(cell.rect.x + cell.rect.width - 0.5f));
    const int j0 = static_cast<int>(std::ceil(cell.rect.y - 0.5f)), j1 = static_cast<int>(std::ceil(cell.rect.y + cell.rect.height - 0.5f));
    for (int j = (j0 + step - 1) / step * step; j < j1; j += step)
      for (int i = (i0 + step - 1) / step * step; i < i1; i += step) {
        const uint32_t px = behind.At(viewport.offset.x + i, viewport.offset.y + viewport.size.y - 1 - j);
        const Color under = Over(ring, UnpackColor(px).WithAlpha(1));
        const Color seen = Over(cell.color, under);
        samples.push_back({ContrastRatio(seen, under), seen, under});
      }
  }
  TextContrast c = Judge(samples);
  c.onOutline = ring.a > 0;
  return c;
}

TextContrast MeasureInkContrast(Color color, const Image& withText, const Image& behind, Rect area) {
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x))), y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(behind.width, static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(behind.height, static_cast<int>(std::ceil(area.y + area.height)));
  if (x1 <= x0 || y1 <= y0 || withText.width != behind.width || withText.height != behind.height) return {};
  const float pixels = static_cast<float>(x1 - x0) * static_cast<float>(y1 - y0);
  const int step = std::max(1, static_cast<int>(std::ceil(std::sqrt(pixels / kMaxSamples))));
  std::vector<Sample> samples;
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) {
      const uint32_t px = behind.At(x, y);
      if (withText.At(x, y) == px) continue;  // no ink here
      const Color under = UnpackColor(px).WithAlpha(1);
      const Color seen = Over(color, under);
      samples.push_back({ContrastRatio(seen, under), seen, under});
    }
  return Judge(samples);
}

}  // namespace mg
