/*
 * Paints the board's pictures in code: pieces, ice, crates, chains, tiles, effects and the lobby
 * icon. Each public sprite function builds a name and asks SpriteLibrary for it, with a lambda
 * that paints the image if the library does not have it yet. Whatever changes the picture must
 * therefore be part of the name, or two different pictures would share one entry. Pieces and tiles
 * are painted at the side asked for, the other pictures at a fixed size. Coordinates grow to the
 * right and downwards.
 */
#include "puzzle_match/piece_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/art/image.h"
#include "runtime/art/palette.h"
#include "runtime/art/painter.h"
#include "runtime/render/sprite_library.h"

namespace mg::puzzlematch::art {
namespace {

// The side of the square in which shapes are laid out, and also the largest side a piece or tile
// is painted at.
constexpr int kSize = 128;
// The index is a piece's colour number. DrawGem picks the shape by the same number, so reordering
// this list gives the shapes other colours.
constexpr Color kColors[kMaxColors] = {
    Color::Rgb(0xf2545b), Color::Rgb(0xff9f1c), Color::Rgb(0xffd23f),
    Color::Rgb(0x3bb273), Color::Rgb(0x3a86ff), Color::Rgb(0x9b5de5),
};

// The first corner lies at startDeg and the others follow in equal steps. As y points down, -90 is
// straight up: four sides from -90 have corners at the top, right, bottom and left, a diamond.
std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float startDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  // Ten points 36 degrees apart, the even ones on the outer radius and the odd ones on the inner,
  // give five tips with the first at the top.
  for (int i = 0; i < 10; ++i) {
    float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
    float r = i % 2 ? inner : outer;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// A painter that takes the pieces' 128-pixel coordinates onto an image of any side: widths,
// radii and gradients scale with the shapes, so a piece keeps its proportions at any size.
class Scaled {
 public:
  // Keeps a reference to the painter, which must outlive this object. `unit` is image pixels per
  // layout unit.
  Scaled(Painter& p, float unit) : p_(p), u_(unit) {}
  void FillCircle(Vec2 c, float r, const Paint& paint) { p_.FillCircle(At(c), r * u_, Of(paint)); }
  void StrokeCircle(Vec2 c, float r, float w, const Paint& paint) { p_.StrokeCircle(At(c), r * u_, w * u_, Of(paint)); }
  void FillEllipse(Vec2 c, Vec2 radii, const Paint& paint) { p_.FillEllipse(At(c), radii * u_, Of(paint)); }
  void FillRoundedRect(Rect r, float radius, const Paint& paint) {
    p_.FillRoundedRect({r.x * u_, r.y * u_, r.width * u_, r.height * u_}, radius * u_, Of(paint));
  }
  // The points come in by value, so scaling them here leaves the caller's list as it was.
  void FillPolygon(std::vector<Vec2> pts, const Paint& paint) {
    for (Vec2& v : pts) v = At(v);
    p_.FillPolygon(pts, Of(paint));
  }
  void DrawLine(Vec2 a, Vec2 b, float w, const Paint& paint) { p_.DrawLine(At(a), At(b), w * u_, Of(paint)); }

 private:
  Vec2 At(Vec2 v) const { return v * u_; }
  // Gradient points and radius are coordinates as well. Left unscaled, a gradient would miss the
  // shape it belongs to on any image that is not 128 wide.
  Paint Of(Paint paint) const {
    paint.start = At(paint.start);
    paint.end = At(paint.end);
    paint.radius *= u_;
    return paint;
  }
  Painter& p_;
  float u_;
};

// The body of a gem: a shape per colour, a darker rim, a lighter top and a shine. A piece
// fills the whole image; the lobby icon draws smaller gems at centres of its own.
void DrawGem(Scaled& p, int color, Vec2 c = {kSize / 2.0f, kSize / 2.0f}, float scale = 1) {
  // The clamp keeps a colour number outside the range from reading past the table.
  Color base = kColors[std::clamp(color, 0, kMaxColors - 1)];
  Color rim = Darker(base, 0.3f);
  Color top = Lighter(base, 0.35f);
  auto body = [&](float grow, const Paint& paint) {
    // `grow` widens or narrows the same outline. At scale 1 the three calls below use radii of 54
    // for the shadow, 50 for the rim and 44 for the face, so a ring of rim stays visible around
    // the face.
    float r = (50 + grow) * scale;
    switch (color) {
      case 0: p.FillCircle(c, r, paint); break;
      case 1: p.FillRoundedRect({c.x - r * 0.9f, c.y - r * 0.9f, r * 1.8f, r * 1.8f}, r * 0.35f, paint); break;
      // A triangle reaches only half as far down from its centre as up, so it is moved down by 6.
      // At scale 1 the shadow then spans about 9.5 to 100 instead of 3.5 to 94, nearer the middle
      // of the image.
      case 2: p.FillPolygon(RegularPolygon({c.x, c.y + 6 * scale}, r * 1.12f, 3, -90), paint); break;
      case 3: p.FillPolygon(RegularPolygon(c, r * 1.05f, 4, -90), paint); break;
      case 4: p.FillPolygon(RegularPolygon(c, r, 6, 0), paint); break;
      default: p.FillPolygon(StarPoints(c, r * 1.08f, r * 0.55f), paint); break;
    }
  };
  // Painted from back to front; another order would hide the rim or the face.
  body(4, Paint::Solid(Color{0, 0, 0, 0.18f}));
  body(0, Paint::Solid(rim));
  body(-6, Paint::Vertical(c.y - 44 * scale, top, c.y + 46 * scale, base));
  p.FillEllipse({c.x - 14 * scale, c.y - 20 * scale}, {14 * scale, 8 * scale}, Paint::Solid(Color{1, 1, 1, 0.55f}));
}

// White stripes on a dark edge, so they read on the yellow and orange gems as well.
void DrawStripes(Scaled& p, bool horizontal) {
  Color white{1, 1, 1, 0.95f};
  Color edge{0, 0, 0, 0.35f};
  for (int i = -1; i <= 1; ++i) {
    float o = 64 + 22.0f * static_cast<float>(i);
    Vec2 a = horizontal ? Vec2{20, o} : Vec2{o, 20};
    Vec2 b = horizontal ? Vec2{108, o} : Vec2{o, 108};
    p.DrawLine(a, b, 12, Paint::Solid(edge));
    p.DrawLine(a, b, 7, Paint::Solid(white));
  }
}

void DrawBlastMark(Scaled& p) {
  // The ring's outer edge is at 58 + 3 = 61, just inside the image's half side of 64.
  p.StrokeCircle({64, 64}, 58, 6, Paint::Solid(Color{1, 1, 1, 0.95f}));
  p.FillPolygon(StarPoints({64, 66}, 26, 12), Paint::Solid(Color{1, 1, 1, 0.95f}));
}

void DrawColorBomb(Scaled& p) {
  Vec2 c{64, 64};
  p.FillCircle(c, 56, Paint::Solid(Color{0, 0, 0, 0.2f}));
  p.FillCircle(c, 52, Paint::Radial({54, 50}, 60, Color::Rgb(0x5a4a7a), Color::Rgb(0x221a33)));
  // Twelve dots 30 degrees apart alternate between two rings. With six colours, dots i and i + 6
  // share a colour and, as 6 is even, a ring, so they face each other.
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 30.0f * kDeg2Rad;
    float r = i % 2 ? 22.0f : 36.0f;
    p.FillCircle({c.x + r * std::cos(a), c.y + r * std::sin(a)}, 7, Paint::Solid(kColors[i % kMaxColors]));
  }
  p.FillEllipse({48, 40}, {14, 8}, Paint::Solid(Color{1, 1, 1, 0.5f}));
}

// An acorn: nothing like a gem, so it reads as the thing to bring down, not to match.
void DrawIngredient(Scaled& p) {
  Color nut = Color::Rgb(0xc98a4b);
  Color cap = Color::Rgb(0x7a4a26);
  // The nut and then the cap are built like the gems, from a dark shape and a smaller, lighter one
  // on top. The cap comes second so that it covers the top of the nut.
  p.FillEllipse({64, 78}, {40, 42}, Paint::Solid(Color{0, 0, 0, 0.18f}));
  p.FillEllipse({64, 76}, {36, 40}, Paint::Solid(Darker(nut, 0.3f)));
  p.FillEllipse({64, 74}, {31, 35}, Paint::Vertical(40, Lighter(nut, 0.3f), 110, nut));
  p.FillEllipse({64, 46}, {46, 22}, Paint::Solid(Darker(cap, 0.25f)));
  p.FillEllipse({64, 44}, {42, 18}, Paint::Vertical(26, Lighter(cap, 0.25f), 62, cap));
  for (int i = -2; i <= 2; ++i) {
    float x = 64 + 14.0f * static_cast<float>(i);
    p.DrawLine({x - 8, 32}, {x + 8, 56}, 3, Paint::Solid(Color{0, 0, 0, 0.22f}));
  }
  p.DrawLine({64, 28}, {72, 10}, 8, Paint::Solid(Darker(cap, 0.3f)));
  p.FillEllipse({50, 80}, {8, 14}, Paint::Solid(Color{1, 1, 1, 0.4f}));
}

Image MakePiece(Piece piece, int side) {
  Image image(side, side);
  Painter painter(image);
  // At a side of 96 the unit is 0.75, so a stripe 12 wide becomes 9 pixels.
  Scaled p(painter, static_cast<float>(side) / kSize);
  // The ingredient and the bomb have pictures of their own and leave before the gem is drawn. The
  // other specials are marks painted over the gem, so its colour still shows.
  if (piece.ingredient()) {
    DrawIngredient(p);
    return image;
  }
  if (piece.special == Special::ColorBomb) {
    DrawColorBomb(p);
    return image;
  }
  DrawGem(p, piece.color);
  if (piece.special == Special::LineH) DrawStripes(p, true);
  if (piece.special == Special::LineV) DrawStripes(p, false);
  if (piece.special == Special::Blast) DrawBlastMark(p);
  return image;
}

}  // namespace

Color PieceColor(int color) {
  // A number outside the range gives white instead of the nearest gem's colour, so the spark of
  // such a piece stays untinted.
  if (color < 0 || color >= kMaxColors) return Color::White();
  return kColors[color];
}

Sprite PieceSprite(Piece piece, int side) {
  if (!piece.present()) return {};
  // Clamped before the name is built, so requests for 135 and 200 both end in ".128" and share one
  // picture.
  side = std::clamp(side, 8, kSize);
  std::string name = "pm.piece.";
  // The ingredient and the bomb look the same whatever their colour, so the name leaves it out and
  // one picture per size serves them. Other pieces need both colour and special in it.
  if (piece.ingredient())
    name += "ingredient";
  else if (piece.special == Special::ColorBomb)
    name += "bomb";
  else
    name.append(std::to_string(piece.color)).append(".").append(std::to_string(static_cast<int>(piece.special)));
  name.append(".").append(std::to_string(side));
  return SpriteLibrary::Instance().GetOrCreate(name, [piece, side] { return MakePiece(piece, side); });
}

Sprite IceSprite(int layers) {
  layers = std::clamp(layers, 1, 3);
  return SpriteLibrary::Instance().GetOrCreate("pm.ice." + std::to_string(layers), [layers] {
    Image image(kSize, kSize);
    Painter p(image);
    // More layers make the ice less clear: the opacity is 0.55, 0.75 or 0.95. The second scratch
    // below appears from two layers on, so three differ from two by opacity alone.
    float a = 0.35f + 0.2f * static_cast<float>(layers);
    p.FillRoundedRect({4, 4, 120, 120}, 18, Paint::Vertical(4, Color{0.85f, 0.95f, 1, a}, 124, Color{0.55f, 0.8f, 1, a}));
    p.StrokeRoundedRect({6, 6, 116, 116}, 16, 5, Paint::Solid(Color{1, 1, 1, 0.9f}));
    p.DrawLine({24, 40}, {50, 18}, 5, Paint::Solid(Color{1, 1, 1, 0.8f}));
    if (layers > 1) p.DrawLine({80, 110}, {108, 84}, 5, Paint::Solid(Color{1, 1, 1, 0.8f}));
    return image;
  });
}

Sprite CrateSprite(int layers) {
  layers = std::clamp(layers, 1, kMaxCrateLayers);
  return SpriteLibrary::Instance().GetOrCreate("pm.crate." + std::to_string(layers), [layers] {
    // Planks in a frame; a second layer adds iron corners, a third a darker wood and a brace.
    Image image(kSize, kSize);
    Painter p(image);
    // Only exactly three layers give the dark wood and the brace, while the iron corners come with
    // two or more.
    Color wood = layers == 3 ? Color::Rgb(0xa0612f) : Color::Rgb(0xd39a5b);
    Color frame = Darker(wood, 0.35f);
    p.FillRoundedRect({4, 6, 120, 120}, 14, Paint::Solid(Color{0, 0, 0, 0.22f}));
    p.FillRoundedRect({4, 2, 120, 120}, 14, Paint::Solid(frame));
    p.FillRoundedRect({16, 14, 96, 96}, 6, Paint::Vertical(14, Lighter(wood, 0.15f), 110, wood));
    // The seams at 46 and 78 cut the face, which runs from 14 to 110, into three planks of 32.
    for (int i = 1; i < 3; ++i) {
      float y = 14 + 32.0f * static_cast<float>(i);
      p.DrawLine({16, y}, {112, y}, 4, Paint::Solid(Darker(wood, 0.25f)));
    }
    // The brace goes before the corners, so the iron plates cover its two ends at (22, 104) and
    // (106, 20).
    if (layers == 3) {
      p.DrawLine({22, 104}, {106, 20}, 14, Paint::Solid(frame));
      p.DrawLine({22, 104}, {106, 20}, 8, Paint::Solid(Lighter(wood, 0.1f)));
    }
    if (layers >= 2) {
      Color iron = Color::Rgb(0x5d6472);
      for (Vec2 c : {Vec2{10, 8}, Vec2{94, 8}, Vec2{10, 92}, Vec2{94, 92}}) {
        p.FillRoundedRect({c.x, c.y, 24, 24}, 5, Paint::Solid(iron));
        p.FillCircle({c.x + 12, c.y + 12}, 4, Paint::Solid(Lighter(iron, 0.5f)));
      }
    }
    p.StrokeRoundedRect({6, 4, 116, 116}, 13, 3, Paint::Solid(Color{1, 1, 1, 0.25f}));
    return image;
  });
}

// A closed outline of an ellipse turned by `deg`.
std::vector<Vec2> TurnedEllipse(Vec2 c, Vec2 radii, float deg) {
  // Each of the 24 points is taken on the upright ellipse and then turned about the centre. The
  // first point is not repeated at the end, so whoever strokes the outline has to ask for it to be
  // closed.
  std::vector<Vec2> pts;
  float t = deg * kDeg2Rad;
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) * 15.0f * kDeg2Rad;
    float x = radii.x * std::cos(a), y = radii.y * std::sin(a);
    pts.push_back({c.x + x * std::cos(t) - y * std::sin(t), c.y + x * std::sin(t) + y * std::cos(t)});
  }
  return pts;
}

Sprite ChainSprite() {
  return SpriteLibrary::Instance().GetOrCreate("pm.chain", [] {
    // Two chains crossed over the piece, links seen face-on and edge-on in turn, and a padlock
    // where they meet.
    Image image(kSize, kSize);
    Painter p(image);
    Color steel = Color::Rgb(0xdfe4ec);
    Color dark = Color::Rgb(0x3d4352);
    for (int diagonal = 0; diagonal < 2; ++diagonal) {
      float deg = diagonal ? 45.0f : -45.0f;
      for (int i = 0; i < 7; ++i) {
        // The seven link centres run from 10 to 118 in steps of 18. Even ones are rings and odd
        // ones short bars, so each chain begins and ends with a ring.
        float t = 10 + 18.0f * static_cast<float>(i);
        Vec2 c = diagonal ? Vec2{t, t} : Vec2{t, kSize - t};
        if (i % 2 == 0) {
          std::vector<Vec2> link = TurnedEllipse(c, {14, 8}, deg);
          // Each stroke is drawn dark and wide, then light and narrow, which leaves an outline 2
          // wide on both sides.
          p.StrokePolyline(link, 9, Paint::Solid(dark), true);
          p.StrokePolyline(link, 5, Paint::Solid(steel), true);
        } else {
          Vec2 d = diagonal ? Vec2{7, 7} : Vec2{7, -7};
          p.DrawLine({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, 10, Paint::Solid(dark));
          p.DrawLine({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, 5, Paint::Solid(steel));
        }
      }
    }
    p.StrokeArc({64, 54}, 15, 0, 180, 10, Paint::Solid(dark));
    p.StrokeArc({64, 54}, 15, 0, 180, 5, Paint::Solid(steel));
    // The lock is painted after the chains, so it hides the crossing at the image's centre.
    p.FillRoundedRect({42, 54, 44, 36}, 8, Paint::Solid(dark));
    p.FillRoundedRect({46, 58, 36, 28}, 6, Paint::Vertical(58, Color::Rgb(0xffd86b), 86, Color::Rgb(0xe0a526)));
    p.FillCircle({64, 69}, 5, Paint::Solid(dark));
    p.DrawLine({64, 70}, {64, 79}, 4, Paint::Solid(dark));
    return image;
  });
}

Sprite CellSprite(bool dark, int side) {
  side = std::clamp(side, 8, kSize);
  // Shade and side both change the picture, so both are in the name. The colour's opacity of 0.72
  // lets the background show through the tile.
  const std::string name = std::string(dark ? "pm.cell.dark." : "pm.cell.light.") + std::to_string(side);
  return SpriteLibrary::Instance().GetOrCreate(name, [dark, side] {
    Image image(side, side);
    Painter p(image);
    Color c = dark ? Color::Rgb(0x2d3a6b, 0.72f) : Color::Rgb(0x3b4b85, 0.72f);
    const float unit = static_cast<float>(side) / kSize;  // the tile's proportions at any size
    p.FillRoundedRect({3 * unit, 3 * unit, 122 * unit, 122 * unit}, 16 * unit, Paint::Solid(c));
    return image;
  });
}

Sprite GlowSprite() {
  return SpriteLibrary::Instance().GetOrCreate("pm.glow", [] {
    Image image(kSize, kSize);
    Painter p(image);
    // The outer colour has no opacity, so the light fades to nothing at the rim and shows no hard
    // edge when the board view scales it up.
    p.FillCircle({64, 64}, 62, Paint::Radial({64, 64}, 62, Color{1, 1, 0.8f, 0.9f}, Color{1, 1, 0.6f, 0}));
    return image;
  });
}

Sprite LobbyIcon() {
  // Three by three gems on a board, the middle row a line of three reds lit as a match.
  return SpriteLibrary::Instance().GetOrCreate("pm.lobby_icon", [] {
    constexpr int kCell = 80;
    // Three cells of 80 and a margin of 8 on either side make 256. The layout is already in image
    // pixels, which is why Scaled gets a unit of 1.
    constexpr int kSide = 3 * kCell + 16;
    constexpr int kColorsAt[3][3] = {{4, 3, 5}, {0, 0, 0}, {2, 1, 4}};
    Image image(kSide, kSide);
    Painter painter(image);
    Scaled p(painter, 1);
    p.FillRoundedRect({0, 0, kSide, kSide}, 36, Paint::Vertical(0, Color::Rgb(0x3b4b85), kSide, Color::Rgb(0x2d3a6b)));
    // The light band covers the middle row, from 88 to 168, and is painted before the gems so that
    // it lies behind them.
    p.FillRoundedRect({10, 8 + kCell, kSide - 20.0f, kCell}, 30, Paint::Solid(Color{1, 1, 0.75f, 0.45f}));
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        DrawGem(p, kColorsAt[row][col], {8 + kCell * (col + 0.5f), 8 + kCell * (row + 0.5f)}, 0.62f);
    return image;
  });
}

Sprite SparkSprite() {
  // A ring of light with four short rays: nothing like a gem, so a burst never reads as a
  // piece left behind.
  return SpriteLibrary::Instance().GetOrCreate("pm.spark", [] {
    Image image(kSize, kSize);
    Painter p(image);
    // Painted in white so that the colour the board view sets on the picture tints it to match the
    // cleared piece.
    Color white{1, 1, 1, 0.95f};
    p.StrokeCircle({64, 64}, 40, 9, Paint::Solid(white));
    // The rays point along the diagonals from 48 to 62, clear of the ring, whose outer edge is at
    // 44.5.
    for (int i = 0; i < 4; ++i) {
      float a = (45.0f + 90.0f * static_cast<float>(i)) * kDeg2Rad;
      Vec2 d{std::cos(a), std::sin(a)};
      p.DrawLine({64 + d.x * 48, 64 + d.y * 48}, {64 + d.x * 62, 64 + d.y * 62}, 7, Paint::Solid(white));
    }
    return image;
  });
}

}  // namespace mg::puzzlematch::art
