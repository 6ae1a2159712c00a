/*
 * Draws UI pictures in code, each as layers painted back to front onto a fresh Image, with no
 * state kept between calls. Sizes are checked before any pixels are allocated; a bad one is logged
 * and gives back a default Image, while the coin passes its size straight on to MakeIcon. Panels
 * and popup frames share one card-and-shadow routine and differ in their title band and borders.
 * Stretchable pictures finish by setting nine-slice borders wide enough to keep corners, lips and
 * bands out of the stretched middle.
 */
#include "runtime/art/ui_kit.h"

#include "runtime/log.h"

namespace mg {

namespace {

// Accepts 1 to 8192 on both sides; `what` only names the picture in the log line.
bool CheckSize(int w, int h, const char* what) {
  if (w > 0 && h > 0 && w <= 8192 && h <= 8192) return true;
  LogError(std::string("art: ") + what + " size out of range: " + std::to_string(w) + "x" + std::to_string(h));
  return false;
}

float DefaultRadius(int w, int h) { return std::min(w, h) * 0.3f; }

int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// A card body (and optional title band) drawn on its own layer, then placed over its shadow.
Image CardWithShadow(int w, int h, float radius, Color color, int titleBand, Color bandColor) {
  // Callers must have checked this inner size, since w or h of 32 or less leaves no card between
  // the margins.
  int inner = w - 2 * kShadowMargin, innerH = h - 2 * kShadowMargin;
  Image card(inner, innerH);
  Painter cp(card);
  Rect body{0, 0, static_cast<float>(inner), static_cast<float>(innerH)};
  float rim = std::max(4.0f, std::min(inner, innerH) * 0.012f);
  cp.FillRoundedRect(body, radius, Paint::Solid(palette::kPanelEdge));
  // The extra rim taken off the height leaves the edge colour twice as thick along the bottom, so
  // the card looks raised.
  Rect face{rim, rim, body.width - 2 * rim, body.height - 2 * rim - rim};
  cp.FillRoundedRect(face, radius - rim, Paint::Solid(color));
  if (titleBand > 0) {
    float band = std::min(static_cast<float>(titleBand), face.height);
    Rect top{face.x, face.y, face.width, band};
    cp.FillRoundedRect(top, radius - rim, Paint::Solid(bandColor));
    // Square off the band's lower corners; only the card's top corners are round.
    float square = std::min(band * 0.5f, radius);
    cp.FillRect({top.x, top.y + band - square, top.width, square}, Paint::Solid(bandColor));
    cp.ShadeRoundedRect(top, radius - rim, 0.25f, 0.0f);
    // Drawn last, over the squared corners and inside the band, so the dark line adds nothing to
    // the band's height.
    cp.FillRect({top.x, top.y + band - rim, top.width, rim}, Paint::Solid(Darker(bandColor, 0.15f)));
  }
  Image out(w, h);
  Painter op(out);
  Vec2 at{static_cast<float>(kShadowMargin), static_cast<float>(kShadowMargin)};
  // Both must fit the margin: the shadow drops 6.4 pixels and fades 6.4 past its edge, reaching
  // 12.8 of the 16 below the card.
  float drop = kShadowMargin * 0.4f, blur = kShadowMargin * 0.8f;
  op.FillSoftRoundedRect({at.x, at.y + drop, static_cast<float>(inner), static_cast<float>(innerH)}, radius, blur,
                         palette::kShadow);
  op.DrawImage(card, at);
  return out;
}

}  // namespace

Image MakeRoundedBox(int w, int h, Color color, float radius, float highlight, float shade) {
  if (!CheckSize(w, h, "rounded box")) return {};
  if (radius < 0) radius = DefaultRadius(w, h);
  radius = std::min(radius, std::min(w, h) * 0.5f);
  Image image(w, h);
  Painter p(image);
  Rect r{0, 0, static_cast<float>(w), static_cast<float>(h)};
  p.FillRoundedRect(r, radius, Paint::Solid(color));
  p.ShadeRoundedRect(r, radius, highlight, shade);
  // One pixel past the corner keeps its curve unstretched, and the cap at half the shorter side
  // stops opposite borders overlapping: radius 10 on a 20 x 20 box gives 10, not 11.
  image.border = NineSlice::Uniform(std::min(Ceil(radius) + 1, std::min(w, h) / 2));
  return image;
}

Image MakeButton(int w, int h, Color color, float radius) {
  if (!CheckSize(w, h, "button")) return {};
  if (radius < 0) radius = DefaultRadius(w, h);
  radius = std::min(radius, std::min(w, h) * 0.5f);
  float lip = std::max(2.0f, std::round(h * 0.1f));
  Image image(w, h);
  Painter p(image);
  Rect full{0, 0, static_cast<float>(w), static_cast<float>(h)};
  Rect body{0, 0, static_cast<float>(w), h - lip};
  p.FillRoundedRect(full, radius, Paint::Solid(Darker(color, 0.25f)));
  // The body stops `lip` pixels above the bottom, so the darker shape beneath shows there as the
  // lip.
  p.FillRoundedRect(body, radius, Paint::Vertical(0, Lighter(color, 0.12f), body.height, color));
  // A glossy strip across the upper part of the face.
  float inset = std::max(3.0f, radius * 0.35f);
  Rect gloss{inset, inset * 0.6f, w - 2 * inset, body.height * 0.42f};
  p.FillRoundedRect(gloss, std::min(radius, gloss.height * 0.5f),
                    Paint::Vertical(gloss.y, Color::White().WithAlpha(0.35f), gloss.y + gloss.height,
                                    Color::White().WithAlpha(0.05f)));
  int side = std::min(Ceil(radius) + 1, w / 2);
  // Only the bottom border adds the lip: a height of 100 with radius 20 has a lip of 10, giving 21
  // at the top and 31 at the bottom.
  image.border = {side, std::min(Ceil(radius) + 1, h / 2), side, std::min(Ceil(radius + lip) + 1, h / 2)};
  return image;
}

Image MakeIconButton(int size, Icon icon, Color color, Color iconColor) {
  if (!CheckSize(size, size, "icon button")) return {};
  float s = static_cast<float>(size);
  float lip = std::max(2.0f, std::round(s * 0.07f));
  Image image(size, size);
  Painter p(image);
  // Two discs of this radius, set `lip` apart, exactly fill the height: size 100 gives lip 7 and
  // radius 46.5, with centres at 46.5 and 53.5.
  float r = (s - lip) * 0.5f;
  p.FillCircle({s * 0.5f, r + lip}, r, Paint::Solid(Darker(color, 0.25f)));
  p.FillCircle({s * 0.5f, r}, r, Paint::Vertical(0, Lighter(color, 0.15f), 2 * r, color));
  p.FillEllipse({s * 0.5f, r * 0.55f}, {r * 0.6f, r * 0.3f}, Paint::Solid(Color::White().WithAlpha(0.18f)));
  // A square of 1.1 r has its corners about 0.78 r from the centre, so the icon's box stays inside
  // the face.
  float box = r * 1.1f;
  DrawIcon(p, icon, {s * 0.5f - box * 0.5f, r - box * 0.5f, box, box}, iconColor);
  return image;
}

Image MakePanel(int w, int h, Color color, float radius) {
  // The limit applies to the card without its shadow margins, so the smallest panel side is 33.
  if (!CheckSize(w - 2 * kShadowMargin, h - 2 * kShadowMargin, "panel")) return {};
  Image image = CardWithShadow(w, h, radius, color, 0, color);
  int b = std::min(kShadowMargin + Ceil(radius) + 8, std::min(w, h) / 2);
  image.border = NineSlice::Uniform(b);
  return image;
}

Image MakePopupFrame(int w, int h, int titleBand, Color bandColor) {
  if (!CheckSize(w - 2 * kShadowMargin, h - 2 * kShadowMargin, "popup frame")) return {};
  titleBand = std::max(titleBand, 0);
  Image image = CardWithShadow(w, h, 44, palette::kPanel, titleBand, bandColor);
  int side = std::min(kShadowMargin + 52, w / 2);
  // The whole band belongs to the top border so that stretching leaves its height alone; the
  // default band gives 16 + 140 + 12 = 168. The 12 makes room for the rim that pushes the band
  // down.
  int top = std::min(kShadowMargin + titleBand + 12, h / 2);
  int bottom = std::min(kShadowMargin + 52, h / 2);
  image.border = {side, top, side, bottom};
  return image;
}

Image MakeCoinIcon(int size) { return MakeIcon(Icon::Coin, size); }

Image MakeCircle(int size, Color color) {
  if (!CheckSize(size, size, "circle")) return {};
  Image image(size, size);
  Painter p(image);
  float r = size * 0.5f;
  p.FillCircle({r, r}, r, Paint::Solid(color));
  return image;
}

Image MakeRing(int size, float width, Color color) {
  if (!CheckSize(size, size, "ring")) return {};
  Image image(size, size);
  Painter p(image);
  float r = size * 0.5f;
  width = std::clamp(width, 1.0f, r);
  // The stroke is centred on its radius, so half the width is taken off to keep the outer edge on
  // the picture's edge: size 64 and width 8 stroke radius 28, covering 24 to 32.
  p.StrokeCircle({r, r}, r - width * 0.5f, width, Paint::Solid(color));
  return image;
}

Image MakeGlow(int size, Color color) {
  if (!CheckSize(size, size, "glow")) return {};
  Image image(size, size);
  Painter p(image);
  float r = size * 0.5f;
  p.FillCircle({r, r}, r, Paint::Radial({r, r}, r, color, color.WithAlpha(0)));
  return image;
}

Image MakeBadge(int size, Color color) {
  if (!CheckSize(size, size, "badge")) return {};
  Image image(size, size);
  Painter p(image);
  float r = size * 0.5f;
  p.FillCircle({r, r}, r, Paint::Solid(Color::White()));
  p.FillCircle({r, r}, r * 0.78f, Paint::Solid(color));
  return image;
}

Image MakeGradient(int w, int h, Color top, Color bottom) {
  if (!CheckSize(w, h, "gradient")) return {};
  Image image(w, h);
  // Row by row: a screen-sized picture is too big for the per-pixel shape path.
  for (int y = 0; y < h; ++y) {
    // Sampled at the row's centre, so the end colours are approached but not reached: four rows
    // mix at 0.125, 0.375, 0.625 and 0.875.
    uint32_t row = PackColor(MixPremultiplied(top, bottom, (y + 0.5f) / static_cast<float>(h)));
    std::fill_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * w, w, row);
  }
  return image;
}

}  // namespace mg
