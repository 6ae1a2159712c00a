#include "brick_ball/brick_ball_art.h"

#include <cmath>
#include <string>

#include "runtime/art/game_sprites.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/art/ui_kit.h"
#include "runtime/render/sprite_library.h"

namespace mg::brickball::art {
namespace {

constexpr int kBlockLevels = 22;  // level k first shows at turn ceil(k / 0.21); 21 at turn 100

Sprite Cached(const std::string& name, const std::function<Image()>& make, float ppu) {
  return SpriteLibrary::Instance().GetOrCreate("brickball." + name, make, {.pixelsPerUnit = ppu});
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Cool colours for weak blocks, warming to red and purple for the strong ones.
Color BlockColor(int level) {
  static const Color stops[] = {Color::Rgb(0x6ed3cf), Color::Rgb(0x8bd67a), Color::Rgb(0xffe066),
                                Color::Rgb(0xffb74d), Color::Rgb(0xff8a80), Color::Rgb(0xf7a1d0),
                                Color::Rgb(0xb39dff), Color::Rgb(0x7a6cf0)};
  float t = static_cast<float>(level) / (kBlockLevels - 1) * 7;
  int i = std::min(static_cast<int>(t), 6);
  return Mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

Image Star(int size, int points, Color color) {
  Image image(size, size);
  Painter p(image);
  float c = size / 2.0f, outer = size * 0.48f, inner = size * 0.3f;
  std::vector<Vec2> ring;
  for (int i = 0; i < points * 2; ++i) {
    float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    ring.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
  }
  p.FillPolygon(ring, Paint::Solid(Darker(color, 0.15f)));
  std::vector<Vec2> core;
  for (Vec2 v : ring) core.push_back({c + (v.x - c) * 0.82f, c + (v.y - c) * 0.82f});
  p.FillPolygon(core, Paint::Solid(color));
  p.FillCircle({c, c}, inner * 0.75f, Paint::Solid(Lighter(color, 0.35f)));
  return image;
}

}  // namespace

std::vector<Sprite> BlockSprites() {
  std::vector<Sprite> sprites;
  for (int level = 0; level < kBlockLevels; ++level) {
    Color color = BlockColor(level);
    sprites.push_back(Cached("block" + std::to_string(level), [color] { return MakeBlockCell(64, color); }, 64 / 0.84f));
  }
  return sprites;
}

Sprite BlockShadow() {
  return Cached("shadow", [] { return MakeRoundedBox(64, 64, palette::kShadow, 10, 0, 0); }, 64 / 0.84f);
}

Sprite Ball() { return Cached("ball", [] { return MakeBall(48, Color::Rgb(0xfff8ec)); }, 48 / 0.24f); }

Sprite AddBallRing() {
  return Cached("addball", [] {
    Image image(64, 64);
    Painter p(image);
    p.StrokeCircle({32, 32}, 26, 5, Paint::Solid(palette::kSuccess));
    p.FillCircle({32, 32}, 10, Paint::Solid(Color::Rgb(0xfff8ec)));
    return image;
  }, 64 / 0.6f);
}

Sprite Glow() { return Cached("glow", [] { return MakeGlow(64, Color::Rgb(0xffffff)); }, 64); }

Sprite Dot() { return Cached("dot", [] { return MakeCircle(32, Color::Rgb(0xffffff)); }, 32 / 0.22f); }

Sprite GuideDot() {
  return Cached("guidedot", [] {
    Image image(64, 32);
    Painter p(image);
    p.FillCircle({32, 16}, 13, Paint::Solid(Color::Rgb(0xffffff)));
    return image;
  }, 32 / 0.1f);
}

std::vector<Sprite> ComboSprites() {
  std::vector<Sprite> sprites;
  for (int c = 1; c <= 10; ++c) {
    Color color = Mix(Color::Rgb(0x74b3ff), Color::Rgb(0xff7a59), static_cast<float>(c - 1) / 9);
    int points = 4 + c / 2;
    sprites.push_back(Cached("combo" + std::to_string(c), [color, points] { return Star(96, points, color); }, 96 / 0.5f));
  }
  return sprites;
}

Sprite Field() {
  return Cached("field", [] {
    return Image(8, 8, PackColor(Color::Rgb(0x2f3e5c)));
  }, 8);
}

Sprite LobbyIcon() {
  // Two blocks on top, a ball rising towards them along a dotted aim.
  return SpriteLibrary::Instance().GetOrCreate("brickball.lobby_icon", [] {
    constexpr int side = 176;
    Image image(side, side, 0);
    Painter p(image);
    p.DrawImage(MakeBlockCell(80, BlockColor(3)), {6, 4});
    p.DrawImage(MakeBlockCell(80, BlockColor(9)), {90, 4});
    for (int i = 0; i < 4; ++i) p.FillCircle({44.0f + 14 * i, 166.0f - 18 * i}, 6, Paint::Solid(Color::White()));
    p.DrawImage(MakeBall(52, Color::Rgb(0xfff8ec)), {98, 86});
    return image;
  });
}

Sprite Wall() {
  return Cached("wall", [] { return Image(8, 8, PackColor(Color::Rgb(0xfff8ec))); }, 8);
}

}  // namespace mg::brickball::art
