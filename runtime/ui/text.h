#pragma once
// The UI's text element: a string drawn with the collection's font at fontSize canvas units,
// aligned in its rect, wrapped or overflowing, with optional rich-text tags <size=N>,
// <color=#RRGGBB> and <color=#RRGGBBAA> (and their closing tags).
#include <string>
#include <string_view>

#include "runtime/render/text_builder.h"
#include "runtime/render/text_layout.h"
#include "runtime/ui/graphic.h"

namespace mg {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1;

  Text() { color = Color::Rgb(0x323232); }

  // Size of the laid-out text in canvas units (for layout and content fitting).
  Vec2 PreferredSize() const;
  // Width of s on one line with this text's settings, in canvas units. Unlike the laid-out
  // size it counts trailing spaces, so a caret after a typed space moves.
  float LineWidth(std::string_view s) const;

  void Draw(DrawList& out, float alpha) override;

  // The laid-out glyphs, cached until the string, settings or rect change.
  const TextBlock& Layout();

 private:
  TextSettings Settings() const;
  bool cacheValid_ = false;
  uint32_t cachedFontSerial_ = 0;
  std::string cachedText_;
  TextSettings cachedSettings_;
  Rect cachedBox_;
  TextBlock cachedBlock_;
};

}  // namespace mg
