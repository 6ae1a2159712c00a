/*
 * Paints the game's pictures in code and hands them out as sprites from the shared sprite library,
 * keyed by name. Each public function passes a name and a drawing function to the library, mostly
 * through Cached. Pixels per unit is mostly written as pixels divided by the wanted world size, so
 * 64 / 0.84f makes a 64-pixel picture 0.84 units wide. Image coordinates start at the top left
 * with y growing downwards, and later shapes cover earlier ones, so the order of the paint calls
 * matters.
 */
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

// The name is the key in the library, so each different picture needs its own name, including any
// level or step it depends on.
Sprite Cached(const std::string& name, const std::function<Image()>& make, float ppu) {
  return SpriteLibrary::Instance().GetOrCreate("brickball." + name, make, {.pixelsPerUnit = ppu});
}

// The result is opaque whatever the alpha of the two colours.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Cool colours for weak blocks, warming to red and purple for the strong ones.
Color BlockColor(int level) {
  static const Color stops[] = {Color::Rgb(0x6ed3cf), Color::Rgb(0x8bd67a), Color::Rgb(0xffe066),
                                Color::Rgb(0xffb74d), Color::Rgb(0xff8a80), Color::Rgb(0xf7a1d0),
                                Color::Rgb(0xb39dff), Color::Rgb(0x7a6cf0)};
  // Spreads the levels over the seven gaps between the eight stops: level 10 gives 10 / 21 * 7 =
  // 3.33, a third of the way from stop 3 to stop 4.
  float t = static_cast<float>(level) / (kBlockLevels - 1) * 7;
  // The top level 21 gives t = 7; capped at gap 6 it mixes fully to the last stop instead of
  // reading past the array.
  int i = std::min(static_cast<int>(t), 6);
  return Mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

Image Star(int size, int points, Color color) {
  Image image(size, size);
  Painter p(image);
  float c = size / 2.0f, outer = size * 0.48f, inner = size * 0.3f;
  std::vector<Vec2> ring;
  // Tips and notches alternate, so a star of 5 points has 10 corners, 36 degrees apart, with the
  // first tip straight up.
  for (int i = 0; i < points * 2; ++i) {
    float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    ring.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
  }
  p.FillPolygon(ring, Paint::Solid(Darker(color, 0.15f)));
  std::vector<Vec2> core;
  // The same outline drawn in to 82 percent leaves the darker first polygon showing as a rim.
  for (Vec2 v : ring) core.push_back({c + (v.x - c) * 0.82f, c + (v.y - c) * 0.82f});
  p.FillPolygon(core, Paint::Solid(color));
  p.FillCircle({c, c}, inner * 0.75f, Paint::Solid(Lighter(color, 0.35f)));
  return image;
}

// A skin: the shaded ball of `base`, a pattern drawn over it, everything cut to the round.
Image SkinBall(int size, Color base, const std::function<void(Painter&, float c, float r)>& pattern) {
  Image image = MakeBall(size, base);
  Painter p(image);
  float c = size / 2.0f, r = size * 0.5f;
  pattern(p, c, r);
  p.SetBlend(Painter::Blend::Erase);
  // Erases a thick ring whose inner edge lies half a pixel inside the ball. At 96 pixels it covers
  // radii 47.5 to 95.5, and the image corners are about 68 from the centre, so whatever the
  // pattern drew outside the round is gone.
  p.StrokeCircle({c, c}, r + size * 0.25f - 0.5f, size * 0.5f, Paint::Solid(Color::White()));
  // Back to normal painting, or the highlight below would cut a hole instead of adding shine.
  p.SetBlend(Painter::Blend::Over);
  p.FillEllipse({c * 0.72f, c * 0.6f}, {r * 0.26f, r * 0.18f}, Paint::Solid(Color::White().WithAlpha(0.55f)));
  return image;
}

Image DrawSkin(const std::string& name, int size) {
  auto solid = [](uint32_t rgb, float a = 1) { return Paint::Solid(Color::Rgb(rgb, a)); };
  if (name == "flame")
    return SkinBall(size, Color::Rgb(0xff7a2f), [&](Painter& p, float c, float r) {
      for (int i = 0; i < 3; ++i) {
        // Three tongues side by side; the middle one reaches 0.75 r above the centre, the outer
        // two 0.55 r.
        float x = c + (static_cast<float>(i) - 1) * r * 0.55f;
        p.FillPolygon({{x - r * 0.28f, c + r * 0.5f}, {x, c - r * (0.55f + (i == 1 ? 0.2f : 0.0f))}, {x + r * 0.28f, c + r * 0.5f}},
                      solid(0xffd23f));
      }
      p.FillCircle({c, c + r * 0.55f}, r * 0.4f, solid(0xffe9a6));
    });
  if (name == "ocean")
    return SkinBall(size, Color::Rgb(0x2f86d6), [&](Painter& p, float c, float r) {
      for (int k = -1; k <= 1; ++k) {
        std::vector<Vec2> wave;
        for (int i = 0; i <= 16; ++i) {
          // 17 points run across the full width; at 1.2 radians a step the line makes about three
          // waves.
          float x = c - r + 2 * r * static_cast<float>(i) / 16;
          wave.push_back({x, c + static_cast<float>(k) * r * 0.45f + std::sin(static_cast<float>(i) * 1.2f) * r * 0.1f});
        }
        p.StrokePolyline(wave, r * 0.12f, solid(0xdff4ff, 0.85f));
      }
    });
  if (name == "melon")
    return SkinBall(size, Color::Rgb(0x4caf50), [&](Painter& p, float c, float r) {
      // The outer stripes, 0.84 r from the centre, stick out of the ball and rely on SkinBall to
      // cut them.
      for (int k = -2; k <= 2; ++k)
        p.FillEllipse({c + static_cast<float>(k) * r * 0.42f, c}, {r * 0.1f, r * 0.95f}, solid(0x1b5e20));
    });
  if (name == "planet")
    return SkinBall(size, Color::Rgb(0x9c6ade), [&](Painter& p, float c, float r) {
      p.FillEllipse({c, c - r * 0.35f}, {r, r * 0.12f}, solid(0xc7a6ff, 0.8f));
      p.FillEllipse({c, c + r * 0.3f}, {r, r * 0.1f}, solid(0x6b3fb0, 0.8f));
      p.StrokeEllipse({c, c}, {r * 0.98f, r * 0.3f}, r * 0.1f, solid(0xffe066));
    });
  if (name == "football")
    return SkinBall(size, Color::Rgb(0xf4f4f4), [&](Painter& p, float c, float r) {
      auto pentagon = [&](Vec2 at, float s) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 5; ++i) {
          // Starts at -90 degrees so that one corner points up.
          float a = -1.5707963f + 6.2831853f * static_cast<float>(i) / 5;
          pts.push_back({at.x + std::cos(a) * s, at.y + std::sin(a) * s});
        }
        p.FillPolygon(pts, solid(0x222222));
      };
      pentagon({c, c}, r * 0.34f);
      for (int i = 0; i < 5; ++i) {
        // The half step turns the outer patches by 36 degrees, so they sit between the corners of
        // the central one. Centred at 0.95 r, they are partly cut off by the edge.
        float a = -1.5707963f + 6.2831853f * (static_cast<float>(i) + 0.5f) / 5;
        pentagon({c + std::cos(a) * r * 0.95f, c + std::sin(a) * r * 0.95f}, r * 0.3f);
      }
    });
  if (name == "candy")
    return SkinBall(size, Color::Rgb(0xff6fae), [&](Painter& p, float c, float r) {
      // Four arcs of 200 degrees at 0.25, 0.47, 0.69 and 0.91 r, each starting a quarter turn
      // after the last, suggest a swirl.
      for (int k = 0; k < 4; ++k)
        p.StrokeArc({c, c}, r * (0.25f + 0.22f * static_cast<float>(k)), static_cast<float>(k) * 90,
                    static_cast<float>(k) * 90 + 200, r * 0.11f, solid(0xffffff, 0.9f));
    });
  if (name == "galaxy")
    return SkinBall(size, Color::Rgb(0x283593), [&](Painter& p, float c, float r) {
      // The gradient ends in the ball's own base colour at zero alpha, so the haze has no visible
      // edge.
      p.FillEllipse({c, c}, {r * 0.9f, r * 0.3f}, Paint::Radial({c, c}, r * 0.9f, Color::Rgb(0xb388ff, 0.9f),
                                                                Color::Rgb(0x283593, 0)));
      // Star positions are fractions of the radius from the centre, so they scale with the size.
      const float stars[][2] = {{-0.5f, -0.4f}, {0.3f, -0.6f}, {0.55f, 0.2f}, {-0.2f, 0.55f}, {0.05f, 0.05f}, {-0.6f, 0.25f}};
      for (const auto& s : stars) p.FillCircle({c + s[0] * r, c + s[1] * r}, r * 0.07f, solid(0xffffff));
    });
  // A name with no pattern of its own gets the plain ball, in the same colour as Ball().
  return MakeBall(size, Color::Rgb(0xfff8ec));
}

}  // namespace

Sprite Skin(const std::string& ballName) {
  // Twice the pixels of Ball() but the same 0.24 units across, so a skin can replace the plain
  // ball without rescaling. The key lacks the "brickball." prefix that Cached adds.
  return SpriteLibrary::Instance().GetOrCreate("skin_" + ballName, [ballName] { return DrawSkin(ballName, 96); },
                                               {.pixelsPerUnit = 96 / 0.24f});
}

Sprite Rocket() {
  return Cached("rocket", [] {
    Image image(48, 128, 0);
    Painter p(image);
    // The fins go first so that the body covers their middle and only the outer tips show.
    p.FillPolygon({{4, 112}, {24, 84}, {44, 112}}, Paint::Solid(Color::Rgb(0xf0524f)));
    p.FillRoundedRect({12, 20, 24, 92}, 11, Paint::Solid(Color::Rgb(0xeef2f7)));
    p.FillPolygon({{12, 30}, {24, 0}, {36, 30}}, Paint::Solid(Color::Rgb(0xf0524f)));
    p.FillCircle({24, 48}, 6, Paint::Solid(Color::Rgb(0x4da3ff)));
    p.FillPolygon({{16, 112}, {24, 128}, {32, 112}}, Paint::Solid(Color::Rgb(0xffd23f)));
    return image;
  }, 128 / 1.0f);
}

Sprite RocketArrow() {
  return Cached("rocket_arrow", [] {
    Image image(64, 64, 0);
    Painter p(image);
    // One outline of seven corners, mirrored about x = 32, with the tip at the top.
    p.FillPolygon({{32, 4}, {60, 36}, {42, 36}, {42, 60}, {22, 60}, {22, 36}, {4, 36}}, Paint::Solid(Color::Rgb(0xffe066)));
    return image;
  }, 64 / 0.6f);
}

std::vector<Sprite> BlockSprites() {
  std::vector<Sprite> sprites;
  for (int level = 0; level < kBlockLevels; ++level) {
    Color color = BlockColor(level);
    // The position in the list is the level, from 0 to 21; the colour is captured by value because
    // the loop variable is gone once the pass ends.
    sprites.push_back(Cached("block" + std::to_string(level), [color] { return MakeBlockCell(64, color); }, 64 / 0.84f));
  }
  return sprites;
}

Sprite BlockShadow() {
  // Same pixel size and scale as a block cell, so the two cover the same area.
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
    // The dot is centred in a picture twice as wide as high, which leaves 19 clear pixels on
    // either side; copies laid end to end are thus spaced apart.
    p.FillCircle({32, 16}, 13, Paint::Solid(Color::Rgb(0xffffff)));
    return image;
  }, 32 / 0.1f);
}

std::vector<Sprite> ComboSprites() {
  std::vector<Sprite> sprites;
  for (int c = 1; c <= 10; ++c) {
    // Step 1 is pure blue and step 10 pure orange, as (c - 1) / 9 runs from 0 to 1.
    Color color = Mix(Color::Rgb(0x74b3ff), Color::Rgb(0xff7a59), static_cast<float>(c - 1) / 9);
    // Integer division adds a point on every second step: 4 at step 1, 5 at steps 2 and 3, 9 at
    // step 10.
    int points = 4 + c / 2;
    // The names count from 1 but the list from 0, so step c is at index c - 1.
    sprites.push_back(Cached("combo" + std::to_string(c), [color, points] { return Star(96, points, color); }, 96 / 0.5f));
  }
  return sprites;
}

Sprite Field() {
  return Cached("field", [] {
    // A flat colour needs few pixels: 8 at 8 per unit make a square of one unit, whose scale is
    // then its size in units.
    return Image(8, 8, PackColor(Color::Rgb(0x2f3e5c)));
  }, 8);
}

Sprite SwitchTrack() {
  // A corner radius of 55 is half the height, which makes the ends full half circles.
  return Cached("switch_track", [] { return MakeRoundedBox(220, 110, Color::White(), 55, 0.1f, 0.1f); }, 100);
}

Sprite LobbyIcon() {
  // Two blocks on top, a ball rising towards them along a dotted aim.
  return SpriteLibrary::Instance().GetOrCreate("brickball.lobby_icon", [] {
    constexpr int side = 176;
    Image image(side, side, 0);
    Painter p(image);
    // Two cells of 80 fit the 176 pixels with margins of 6 and a gap of 4.
    p.DrawImage(MakeBlockCell(80, BlockColor(3)), {6, 4});
    p.DrawImage(MakeBlockCell(80, BlockColor(9)), {90, 4});
    // The dots climb from (44, 166) to (86, 112), ending just left of the ball, whose left edge is
    // at 98.
    for (int i = 0; i < 4; ++i) p.FillCircle({44.0f + 14 * i, 166.0f - 18 * i}, 6, Paint::Solid(Color::White()));
    p.DrawImage(MakeBall(52, Color::Rgb(0xfff8ec)), {98, 86});
    return image;
  });
}

Sprite Wall() {
  return Cached("wall", [] { return Image(8, 8, PackColor(Color::Rgb(0xfff8ec))); }, 8);
}

}  // namespace mg::brickball::art
