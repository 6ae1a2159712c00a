/*
 * Lays out, shrinks and draws a string in its rect. Draw and the size queries go through Layout,
 * which reuses the cached block until the font serial, string, settings or box differ, and
 * otherwise has FitLayout build a new one. FitLayout also sets the scale that fittedFontSize
 * reads. PreferredSize and LineWidth bypass the cache and measure at the unshrunk fontSize.
 */
#include "runtime/ui/text.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/font_library.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace mg {

TextSettings Text::Settings() const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize);
  Canvas* c = canvas();
  // A text under a nested canvas takes the root's scale; one outside any canvas uses 1.
  if (c) c = c->rootCanvas();
  s.pixelsPerUnit = c ? c->scaleFactor() : 1;
  s.style = fontStyle;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  return s;
}

const TextBlock& Text::Layout() {
  RectTransform* rt = rectTransform();
  Rect box = rt ? rt->rect() : Rect{};
  TextSettings s = Settings();
  const uint32_t fontSerial = FontLibrary::Instance().cacheSerial();
  if (!cacheValid_ || cachedFontSerial_ != fontSerial || cachedText_ != text || !(cachedSettings_ == s) ||
      !(cachedBox_ == box)) {
    FitLayout(s, box);
    cachedFontSerial_ = fontSerial;
    cachedText_ = text;
    cachedSettings_ = s;
    cachedBox_ = box;
    cacheValid_ = true;
  }
  return cachedBlock_;
}

int Text::BestFitMinSize() const {
  if (resizeTextMinSize > 0) return std::min(resizeTextMinSize, fontSize);
  // Size 80 may shrink to 40, and size 40 to 24 because half of it is under the floor. Size 16
  // gives 16, which leaves FitLayout no room to shrink.
  return std::min(fontSize, std::max(kBestFitFloor, fontSize / 2));
}

void Text::FitLayout(const TextSettings& settings, Rect box) {
  fittedScale_ = 1;
  // Measured without dropping lines, so a text that does not fit shows how far it is off;
  // one that fits lays out the same either way.
  TextSettings measure = settings;
  measure.verticalOverflow = VerticalWrapMode::Overflow;
  cachedBlock_ = LayoutText(text, measure, box);
  const int minSize = BestFitMinSize();
  if (cachedBlock_.overflows && resizeTextForBestFit && minSize < fontSize && box.width > 0 && box.height > 0) {
    // Every size tried opens the font at a new pixel size, so guess from the overshoot (width
    // shrinks with the size, a wrapped text's height with its square) and step down from there.
    const Vec2 need = cachedBlock_.size;
    // The tighter axis wins. A wrapped text needing height 160 in a box of 90 gives sqrt(0.5625) =
    // 0.75, so size 40 starts at 30; if that still overflows, the loop tries 28, 26 and then the
    // floor, 24.
    float k = 1;
    if (need.x > box.width) k = std::min(k, box.width / need.x);
    if (need.y > box.height)
      k = std::min(k, settings.horizontalOverflow == HorizontalWrapMode::Wrap ? std::sqrt(box.height / need.y)
                                                                             : box.height / need.y);
    // fontSize itself has just failed, so the guess stays below it; minSize < fontSize keeps the
    // clamp's bounds in order.
    int size = std::clamp(static_cast<int>(static_cast<float>(fontSize) * k), minSize, fontSize - 1);
    TextSettings trial = measure;
    for (;;) {
      trial.sizeScale = static_cast<float>(size) / static_cast<float>(fontSize);
      // No smaller size follows the floor, so the text's own vertical mode returns here and
      // Truncate can take effect.
      if (size == minSize) trial.verticalOverflow = settings.verticalOverflow;
      cachedBlock_ = LayoutText(text, trial, box);
      if (!cachedBlock_.overflows || size == minSize) break;
      size = std::max(minSize, size - std::max(1, size / 12));
    }
    fittedScale_ = trial.sizeScale;
  } else if (cachedBlock_.overflows && settings.verticalOverflow == VerticalWrapMode::Truncate) {
    cachedBlock_ = LayoutText(text, settings, box);
  }
  // Forgetting the string once it fits lets the same string be logged again if it overflows later.
  if (cachedBlock_.overflows) ReportOverflow();
  else reportedOverflow_.clear();
}

void Text::ReportOverflow() {
  if (reportedOverflow_ == text) return;
  reportedOverflow_ = text;
  Log("ui: text overflows its box even at size " + std::to_string(static_cast<int>(std::lround(fontSize * fittedScale_))) +
      ": " + gameObject()->GetPath() + " \"" + text + "\"");
}

float Text::fittedFontSize() {
  // fittedScale_ is only current after Layout has run.
  Layout();
  return static_cast<float>(fontSize) * fittedScale_;
}

bool Text::overflows() {
  return Layout().overflows;
}

Vec2 Text::PreferredSize() const { return MeasureText(text, Settings()); }

float Text::LineWidth(std::string_view s) const {
  if (s.empty()) return 0;
  TextSettings settings = Settings();
  if (s.back() != ' ') return MeasureText(s, settings).x;
  // Lines drop their trailing spaces; a bar after them keeps them, and costs its own width.
  std::string barred(s);
  barred += '|';
  return MeasureText(barred, settings).x - MeasureText("|", settings).x;
}

void Text::Draw(DrawList& out, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  // The group alpha stays out of this colour because it is handed to the draw calls separately;
  // including it here would apply it twice.
  Color c = DrawColor(1);
  if (c.a * alpha <= 0) return;
  const TextBlock& block = Layout();
  const Affine2D& m = rt->localToWorld();
  if (HasOutline()) {
    // The outline takes on the text's own alpha, so both fade together.
    const Color o{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    // cachedSettings_ matches this frame's canvas scale because Layout ran above.
    DrawTextOutline(out, block, m, outlineWidth * cachedSettings_.pixelsPerUnit, o, alpha);
  }
  DrawTextBlock(out, block, m, c, alpha);
}

}  // namespace mg
