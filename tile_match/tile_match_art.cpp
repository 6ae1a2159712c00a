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

Sprite Cached(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate(name, make);
}

}  // namespace

Sprite Tile(MiruType type) {
  int kind = static_cast<int>(type);
  return Cached("tilematch.tile." + std::to_string(kind), [kind] { return MakeMatchTile(kind, 128); });
}

Sprite Background() {
  return Cached("tilematch.background",
                [] { return MakeGradient(270, 480, Color::Rgb(0x9fdcc8), Color::Rgb(0xe3f6ec)); });
}

Sprite TrayBase() {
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

}  // namespace mg::tilematch::art
