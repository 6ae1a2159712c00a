/*
 * Draws the pictures of the tile-match game in code, from gradients, rounded boxes, icons and
 * painted shapes. Each function hands Cached a name and a maker, and the sprite library gives back
 * the sprite of that name or has it made. The name is the whole key, so two different pictures
 * must not share one, and a picture that varies needs what it varies by in its name.
 */
#include "tile_match/tile_match_art.h"

#include <cmath>
#include <string>

#include "runtime/art/game_sprites.h"
#include "runtime/art/icons.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/art/ui_kit.h"
#include "runtime/math.h"
#include "runtime/render/sprite_library.h"

namespace mg::tilematch::art {
namespace {

// The maker takes no part in the lookup: changed drawing under a name already held is not seen.
Sprite Cached(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate(name, make);
}

}  // namespace

Sprite Tile(MiruType type) {
  int kind = static_cast<int>(type);
  // The type's number is part of the name, so each colour gets an entry of its own.
  return Cached("tilematch.tile." + std::to_string(kind), [kind] { return MakeMatchTile(kind, 128); });
}

Sprite Background() {
  return Cached("tilematch.background",
                [] { return MakeGradient(270, 480, Color::Rgb(0x9fdcc8), Color::Rgb(0xe3f6ec)); });
}

Sprite TrayBase() {
  // The scene shows this picture sliced, so the tray can be 916 x 200 there while the corners keep
  // their shape.
  return Cached("tilematch.tray", [] { return MakeRoundedBox(240, 120, Color::Rgb(0x8a6a4f), 40, 0.08f, 0.18f); });
}

Sprite TraySlot() {
  return Cached("tilematch.slot", [] { return MakeRoundedBox(120, 120, Color::Rgb(0x6e523c), 24, 0, 0.1f); });
}

Sprite Spark() { return Cached("tilematch.spark", [] { return MakeIcon(Icon::Star, 64, palette::kCoinGold); }); }

Sprite WinRays() {
  return Cached("tilematch.rays", [] {
    const int size = 256;
    Image image(size, size);
    Painter p(image);
    Vec2 c{size / 2.0f, size / 2.0f};
    // Twelve wedges, one every 30 degrees and 12 wide, leave gaps of 18: the second runs from 30
    // to 42 degrees.
    for (int i = 0; i < 12; ++i) {
      float a = static_cast<float>(i) * 30.0f * kDeg2Rad;
      float b = a + 12.0f * kDeg2Rad;
      float r = size * 0.5f;
      p.FillPolygon({c, {c.x + std::cos(a) * r, c.y + std::sin(a) * r}, {c.x + std::cos(b) * r, c.y + std::sin(b) * r}},
                    Paint::Solid(palette::kCoinGold.WithAlpha(0.3f)));
    }
    return image;
  });
}

Sprite ShuffleIcon() {
  return Cached("tilematch.shuffle", [] {
    const int size = 128;
    Image image(size, size, 0);
    Painter p(image);
    const Paint white = Paint::Solid(Color::White());
    const float w = 12;
    // Two strands from the left edge to the right, crossing in the middle, each ending in an
    // arrowhead.
    for (int k = 0; k < 2; ++k) {
      // The strands run between heights 34 and 94 in opposite directions, so they cross at (64,
      // 64), the centre of the picture.
      float from = k == 0 ? 34.0f : 94.0f;
      float to = k == 0 ? 94.0f : 34.0f;
      p.StrokePolyline({{14, from}, {44, from}, {84, to}, {100, to}}, w, white);
      // The head starts at x 98, two pixels before the strand ends at 100, so no gap shows between
      // them.
      p.FillPolygon({{98, to - 20}, {122, to}, {98, to + 20}}, white);
    }
    return image;
  });
}

Sprite HoldBase() {
  return Cached("tilematch.hold", [] { return MakeRoundedBox(120, 120, Color::Rgb(0xffffff).WithAlpha(0.35f), 24, 0, 0); });
}

Sprite LobbyIcon() {
  return Cached("tilematch.lobby_icon", [] {
    constexpr int tile = 84;
    constexpr int side = 176;
    Image image(side, side, 0);
    Painter p(image);
    // Two tiles of the lower layer, shaded as covered tiles are in play, and the free one on
    // top, half a tile down over their seam: the stack as the board lays it out.
    constexpr float gap = 4;
    // One and a half tiles are 126 high, which leaves 25 above and below in a picture of 176.
    constexpr float top = (side - tile * 1.5f) / 2;
    const Color covered = Color::Rgb(0x1f2a3a).WithAlpha(0.4f);
    const Image lower[2] = {MakeMatchTile(1, tile), MakeMatchTile(3, tile)};
    for (int i = 0; i < 2; ++i) {
      // Puts the two tiles at x 2 and 90, so the pair ends at 174 with the same 2 pixels free on
      // either side.
      Vec2 at{side / 2.0f - gap / 2 - tile + static_cast<float>(i) * (tile + gap), top};
      p.DrawImage(lower[i], at);
      // One pixel smaller on each side than the tile, so the shade does not spill over its edge.
      p.FillRoundedRect({at.x + 1, at.y + 1, tile - 2, tile - 2}, tile * 0.16f, Paint::Solid(covered));
    }
    const Image free = MakeMatchTile(0, tile);
    // Gives (46, 67): centred on the seam at x 88, and ending at 151, 25 above the lower edge.
    Vec2 at{(side - tile) / 2.0f, top + tile / 2.0f};
    p.DrawShadow(free, at, {0, 4}, 6, Color::Black().WithAlpha(0.35f));
    p.DrawImage(free, at);
    return image;
  });
}

}  // namespace mg::tilematch::art
