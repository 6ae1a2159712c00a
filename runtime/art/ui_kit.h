#pragma once
// Ready-made UI pictures in the collection's style. Sizes are pixels at the UI's reference
// resolution (1080 x 1920). Stretchable pictures (boxes, buttons, panels, frames) carry their
// nine-slice borders in Image::border; a picture with a drop shadow has a transparent margin of
// kShadowMargin pixels on every side, included in its size and borders.
#include "runtime/art/icons.h"
#include "runtime/art/palette.h"

namespace mg {

constexpr int kShadowMargin = 16;

// A flat box with a soft top highlight and bottom shade. radius < 0 picks a friendly default.
Image MakeRoundedBox(int w, int h, Color color, float radius = -1, float highlight = 0.22f, float shade = 0.12f);
// A raised button: the body sits on a darker lip along its bottom edge (about a tenth of the
// height), so it reads as pressable. No text: the UI puts its label on top.
Image MakeButton(int w, int h, Color color = palette::kPrimaryButton, float radius = -1);
// A round button holding an icon (settings, close, sound).
Image MakeIconButton(int size, Icon icon, Color color = palette::kSecondaryButton,
                     Color iconColor = palette::kTextLight);
// A cream card with a rim and a soft drop shadow.
Image MakePanel(int w, int h, Color color = palette::kPanel, float radius = 40);
// A popup frame: the card with a coloured title band of `titleBand` pixels along its top.
Image MakePopupFrame(int w, int h, int titleBand = 140, Color bandColor = palette::kTitleBand);
Image MakeCoinIcon(int size);
// A plain anti-aliased disc (particles, dots, knobs).
Image MakeCircle(int size, Color color);
// A ring of the given stroke width.
Image MakeRing(int size, float width, Color color);
// A soft radial glow fading to transparent at the edge (flashes, merge effects).
Image MakeGlow(int size, Color color);
// A small notification dot with a white rim.
Image MakeBadge(int size, Color color = palette::kDanger);
// A full-screen background, vertical gradient.
Image MakeGradient(int w, int h, Color top = palette::kBackground, Color bottom = palette::kBackgroundLow);

}  // namespace mg
