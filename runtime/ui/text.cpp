#include "runtime/ui/text.h"

#include "runtime/render/font_library.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"

namespace mg {

TextSettings Text::Settings() const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize);
  Canvas* c = canvas();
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
    cachedBlock_ = LayoutText(text, s, box);
    cachedFontSerial_ = fontSerial;
    cachedText_ = text;
    cachedSettings_ = s;
    cachedBox_ = box;
    cacheValid_ = true;
  }
  return cachedBlock_;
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
  Color c = DrawColor(1);
  if (c.a * alpha <= 0) return;
  DrawTextBlock(out, Layout(), rt->localToWorld(), c, alpha);
}

}  // namespace mg
