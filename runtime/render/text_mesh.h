#pragma once
// Text drawn in the world at its transform (score pop-ups, labels on pieces). One em is
// fontSize * characterSize / 10 world units tall, so fontSize 10 at characterSize 1 gives one
// unit; anchor says which point of the text block sits on the transform's position.
#include <string>

#include "runtime/render/renderer.h"
#include "runtime/render/text_builder.h"

namespace mg {

class TextMesh : public Renderer {
 public:
  std::string text;
  int fontSize = 40;
  float characterSize = 0.1f;  // the defaults make an em 0.4 units tall
  TextAnchor anchor = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::White();
  bool richText = true;
  float lineSpacing = 1;
  // Best fit: above 0, a text laid out wider than this (world units, before the transform's
  // scale) is drawn smaller, just as wide as this.
  float maxWidth = 0;

  // Size of the text block as drawn, in world units (before the transform's scale).
  Vec2 size();

  void Draw(DrawList& out, const RenderView& view) override;
  Rect bounds() const override;

 private:
  float UnitsPerFontPixel() const { return characterSize * 0.1f; }
  // World units per font pixel of a laid-out block, shrunk to maxWidth.
  float FittedUnits(const TextBlock& block) const;
  const TextBlock& Layout(float screenPixelsPerUnit);

  std::string cachedText_;
  TextSettings cachedSettings_;
  bool cacheValid_ = false;
  uint32_t cachedFontSerial_ = 0;
  TextBlock block_;
  float lastPixelsPerUnit_ = 0;
};

}  // namespace mg
