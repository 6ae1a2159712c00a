/*
 * Draws a text component in the world from a cached layout made in font pixels. Drawing and size
 * queries both go through the cache, then scale the block to world units, shrinking it if it is
 * too wide. Bounds only read the last layout, so they follow text changes after the next draw or
 * size query.
 */
#include "runtime/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/camera.h"
#include "runtime/render/font_library.h"
#include "runtime/transform.h"

namespace mg {

const TextBlock& TextMesh::Layout(float screenPixelsPerUnit) {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize);
  // Screen pixels per font pixel, rounded a little so tiny camera changes reuse the layout.
  float ppu = screenPixelsPerUnit * UnitsPerFontPixel();
  // The floor keeps the scale above zero: 0.004 would round to 0 and becomes 0.01.
  s.pixelsPerUnit = std::max(0.01f, std::round(ppu * 64) / 64);
  s.style = fontStyle;
  s.alignment = anchor;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  const uint32_t fontSerial = FontLibrary::Instance().cacheSerial();
  // Colour is not compared, since untagged glyphs take it at draw time.
  if (!cacheValid_ || cachedFontSerial_ != fontSerial || cachedText_ != text || !(cachedSettings_ == s)) {
    block_ = LayoutText(text, s, {0, 0, 0, 0});
    cachedFontSerial_ = fontSerial;
    cachedText_ = text;
    cachedSettings_ = s;
    cacheValid_ = true;
  }
  lastPixelsPerUnit_ = screenPixelsPerUnit;
  return block_;
}

float TextMesh::FittedUnits(const TextBlock& block) const {
  float k = UnitsPerFontPixel();
  float width = block.size.x * k;
  // With k 0.01, a 500-pixel block is 5 units wide; maxWidth 4 gives 0.008.
  return maxWidth > 0 && width > maxWidth ? k * maxWidth / width : k;
}

Vec2 TextMesh::size() {
  // Zero until the first layout, hence the camera fallback.
  float ppu = lastPixelsPerUnit_;
  if (ppu <= 0) {
    Camera* cam = Camera::main();
    ppu = cam ? cam->pixelsPerUnit() : 100;
  }
  const TextBlock& block = Layout(ppu);
  return block.size * FittedUnits(block);
}

void TextMesh::Draw(DrawList& out, const RenderView& view) {
  if (text.empty() || color.a <= 0) return;
  const TextBlock& block = Layout(view.pixelsPerUnit);
  float k = FittedUnits(block);
  Affine2D scale{k, 0, 0, k, 0, 0, 0};
  DrawTextBlock(out, block, transform()->localToWorld() * scale, color, 1);
}

Rect TextMesh::bounds() const {
  Vec3 p = transform()->position();
  // Generous: the block as last laid out around the position, scaled by the transform.
  Vec2 s = block_.size * UnitsPerFontPixel();
  Vec3 ls = transform()->lossyScale();
  // Before any layout the block is empty, leaving a radius of one font size.
  float r = std::max(s.x * std::fabs(ls.x), s.y * std::fabs(ls.y)) + fontSize * UnitsPerFontPixel();
  return {p.x - r, p.y - r, 2 * r, 2 * r};
}

}  // namespace mg
