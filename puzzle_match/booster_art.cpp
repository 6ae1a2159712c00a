/*
 * Supplies the sprite for each booster and for the teaching hand. Boosters that are pieces borrow
 * the piece sprites; the rest are painted on a round badge by Draw. Painted pictures go through
 * the sprite library under a name, so the painting runs only when that name has no sprite yet.
 * Coordinates are pixels of a 128-pixel square with y growing downwards.
 */
#include "puzzle_match/booster_art.h"

#include <cmath>
#include <vector>

#include "puzzle_match/piece_art.h"
#include "runtime/art/image.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/render/sprite_library.h"

namespace mg::puzzlematch::art {
namespace {

constexpr int kSize = 128;

// The two ends must differ, since the direction is divided by their distance. The head is cut from
// the given length: from x 28 to 100 at width 10 it takes 22, so the shaft stops at 78.
void Arrow(Painter& p, Vec2 from, Vec2 to, float width, Color color) {
  Vec2 d = to - from;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  Vec2 u{d.x / len, d.y / len};
  Vec2 n{-u.y, u.x};
  float head = width * 2.2f;
  Vec2 base{to.x - u.x * head, to.y - u.y * head};
  p.DrawLine(from, base, width, Paint::Solid(color));
  p.FillPolygon({to, {base.x + n.x * head * 0.8f, base.y + n.y * head * 0.8f}, {base.x - n.x * head * 0.8f, base.y - n.y * head * 0.8f}},
                Paint::Solid(color));
}

Image Badge(Color back) {
  Image image(kSize, kSize);
  Painter p(image);
  p.FillCircle({64, 66}, 58, Paint::Solid(Color{0, 0, 0, 0.2f}));
  // Four pixels above the dark disc, which shows below as a shadow. The gradient runs from 4 to
  // 120, the disc's top and bottom.
  p.FillCircle({64, 62}, 58, Paint::Vertical(4, Lighter(back, 0.25f), 120, back));
  return image;
}

Image Draw(Booster b) {
  Color white{1, 1, 1, 1};
  switch (b) {
    case Booster::ExtraMoves: {
      Image image = Badge(Color::Rgb(0x3bb273));
      Painter p(image);
      p.FillRoundedRect({56, 28, 16, 68}, 6, Paint::Solid(white));
      p.FillRoundedRect({30, 54, 68, 16}, 6, Paint::Solid(white));
      return image;
    }
    case Booster::Hammer: {
      Image image = Badge(Color::Rgb(0x8e6cf0));
      Painter p(image);
      // A handle from the lower left to a head across it at the upper right.
      p.DrawLine({34, 96}, {78, 50}, 13, Paint::Solid(Color::Rgb(0xc98a4b)));
      std::vector<Vec2> head = {{62, 22}, {104, 64}, {90, 78}, {48, 36}};
      p.FillPolygon(head, Paint::Solid(Color::Rgb(0x5d6d7e)));
      p.StrokePolyline(head, 4, Paint::Solid(Color::Rgb(0xd5dbe1)), true);
      return image;
    }
    case Booster::FreeSwap: {
      Image image = Badge(Color::Rgb(0x2e86de));
      Painter p(image);
      Arrow(p, {28, 48}, {100, 48}, 10, white);
      Arrow(p, {100, 80}, {28, 80}, 10, white);
      return image;
    }
    case Booster::Shuffle:
    default: {
      Image image = Badge(Color::Rgb(0xff9f1c));
      Painter p(image);
      p.StrokeArc({64, 64}, 34, 110, 340, 10, Paint::Solid(white));
      // The arc ends at 340 degrees (lower right); its head points on round the circle.
      float a = 340 * 3.14159265f / 180;
      // Angles turn anticlockwise but y grows downwards, hence the minus signs here and in the
      // tangent. At 340 degrees the end is near (96, 76) and the tangent points up and slightly
      // right.
      Vec2 end{64 + 34 * std::cos(a), 64 - 34 * std::sin(a)};
      Vec2 tangent{-std::sin(a), -std::cos(a)};
      // Starts 4 pixels back on the arc so that no gap shows. Of the 24 pixels the head takes 22.
      Arrow(p, {end.x - tangent.x * 4, end.y - tangent.y * 4}, {end.x + tangent.x * 20, end.y + tangent.y * 20}, 10, white);
      return image;
    }
  }
}

}  // namespace

Sprite BoosterSprite(Booster b) {
  if (b == Booster::LinePiece) return PieceSprite({0, Special::LineH});
  if (b == Booster::ColorBomb) return PieceSprite({kRainbow, Special::ColorBomb});
  // Indexed by the enum's value, so the order must follow Booster. The name is part of the library
  // key: two kinds with the same name would share one picture.
  static const char* kNames[kBoosterKinds] = {"moves", "", "", "hammer", "swap", "shuffle"};
  return SpriteLibrary::Instance().GetOrCreate(std::string("pm.booster.") + kNames[static_cast<int>(b)], [b] { return Draw(b); });
}

Sprite HandSprite() {
  return SpriteLibrary::Instance().GetOrCreate("pm.hand", [] {
    Image image(kSize, kSize);
    Painter p(image);
    Color skin = Color::Rgb(0xffd9b3), edge = Color::Rgb(0x8a5a3c);
    // A pointing hand: the finger up from a rounded palm, outlined so it reads on any piece.
    auto shape = [&](float grow, const Paint& paint) {
      p.FillRoundedRect({48 - grow, 8 - grow, 24 + 2 * grow, 64 + 2 * grow}, 12 + grow, paint);
      p.FillRoundedRect({34 - grow, 52 - grow, 62 + 2 * grow, 64 + 2 * grow}, 22 + grow, paint);
    };
    // The grown shape goes first and leaves a 5-pixel rim. Filling both skin parts afterwards
    // keeps the rim from crossing the join of finger and palm.
    shape(5, Paint::Solid(edge));
    shape(0, Paint::Solid(skin));
    p.DrawLine({72, 64}, {72, 78}, 4, Paint::Solid(Darker(skin, 0.25f)));
    p.DrawLine({84, 66}, {84, 80}, 4, Paint::Solid(Darker(skin, 0.25f)));
    return image;
  });
}

}  // namespace mg::puzzlematch::art
