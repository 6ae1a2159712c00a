#pragma once
// The UI's text element: a string drawn with the collection's font at fontSize canvas units,
// aligned in its rect, wrapped or overflowing, with optional rich-text tags <size=N>,
// <color=#RRGGBB> and <color=#RRGGBBAA> (and their closing tags).
//
// Best fit (on unless a text turns it off): a string that would not fit its rect at fontSize
// is drawn at the largest smaller size that fits, tags scaled alike, but not below a floor
// (resizeTextMinSize, or by default half the size and never under kBestFitFloor). A string
// that overflows even at the floor is logged once with the object's path and drawn at the
// floor, so the layout check and a reader of the log both find it.
//
// An outline (outlineWidth canvas units, outlineColor) rings every glyph, tagged ones too: a
// light caption on a bright plate reads by it, whatever the plate's colour.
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
  bool resizeTextForBestFit = true;
  int resizeTextMinSize = 0;  // 0: the default floor
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // canvas units; 0: no outline
  static constexpr int kBestFitFloor = 24;

  Text() { color = Color::Rgb(0x323232); }

  // The floor best fit may shrink to.
  int BestFitMinSize() const;
  // After layout: the size the string is drawn at, and whether it still does not fit.
  float fittedFontSize();
  bool overflows();
  bool HasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }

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
  // Lays the string out at fontSize, shrinking it when best fit is on and it does not fit.
  void FitLayout(const TextSettings& settings, Rect box);
  void ReportOverflow();
  bool cacheValid_ = false;
  float fittedScale_ = 1;
  std::string reportedOverflow_;  // the string last logged as overflowing
  uint32_t cachedFontSerial_ = 0;
  std::string cachedText_;
  TextSettings cachedSettings_;
  Rect cachedBox_;
  TextBlock cachedBlock_;
};

}  // namespace mg
