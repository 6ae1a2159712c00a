/*
 * Paints the games' square sprites in code by layering fills, gradients and strokes. Each Make
 * function takes the same path: CheckSize turns a bad size into an empty Image, a Painter is
 * opened on a fresh picture, and a U scales fractions of the side to pixels, so one design serves
 * every accepted size. Later calls paint over earlier ones, so the order of calls inside a
 * function is part of the design. Nothing is kept between calls. FruitColor and TileColor own the
 * colour tables that MakeFruit and MakeMatchTile build on, while symbols and faces are borrowed
 * from DrawIcon and DrawFace.
 */
#include "runtime/art/game_sprites.h"

#include <array>

#include "runtime/art/icons.h"
#include "runtime/art/palette.h"
#include "runtime/art/shape_points.h"
#include "runtime/log.h"

namespace mg {

namespace {

// Accepts 1 to 4096 and logs anything else, naming the sprite through `what`. Callers test it
// before they build their Image, so a rejected size allocates no pixels.
bool CheckSize(int size, const char* what) {
  if (size > 0 && size <= 4096) return true;
  LogError(std::string("art: ") + what + " size out of range: " + std::to_string(size));
  return false;
}

// Unit-square design coordinates mapped to a size x size picture.
struct U {
  // The picture's side in pixels. With s = 64, P(0.5, 0.25) gives (32, 16) and L(0.25) gives 16.
  float s;
  Vec2 P(float u, float v) const { return {u * s, v * s}; }
  float L(float x) const { return x * s; }
  Rect R(float u, float v, float w, float h) const { return {u * s, v * s, w * s, h * s}; }
};

Paint Solid(Color c) { return Paint::Solid(c); }

// The part of the line through a and b that lies inside the circle, as a drawable segment.
bool ClipToCircle(Vec2 a, Vec2 b, Vec2 centre, float radius, Vec2& outA, Vec2& outB) {
  Vec2 d = b - a, f = a - centre;
  // Putting a + d * t into the circle's equation gives qa*t^2 + qb*t + qc = 0. For a = (0, 0), b =
  // (1, 0), centre (0.5, 0) and radius 0.25 this is t^2 - t + 0.1875 = 0, so t is 0.25 and 0.75.
  float qa = d.SqrLength(), qb = 2 * Vec2::Dot(f, d), qc = f.SqrLength() - radius * radius;
  float disc = qb * qb - 4 * qa * qc;
  // Equal end points give no direction and would divide by zero below. A line that misses or just
  // touches the circle has no inner part. In these cases outA and outB stay untouched, so use them
  // only after a true result.
  if (qa <= 1e-9f || disc <= 0) return false;
  float root = std::sqrt(disc);
  // t is not limited to 0..1: a and b only fix the line, and the result may reach beyond them.
  float t0 = (-qb - root) / (2 * qa), t1 = (-qb + root) / (2 * qa);
  outA = a + d * t0;
  outB = a + d * t1;
  return true;
}

// Builds the leaf as a polygon around the axis from `at` to its tip. The half width follows a
// sine, zero at both ends and 0.28 of the length in the middle, so a leaf 100 long is 56 across.
// Degrees are negated because picture y grows downwards.
void Leaf(Painter& p, const U& u, Vec2 at, float length, float degrees, Color color) {
  Vec2 tip = at + Rotate({length, 0}, -degrees);
  Vec2 mid = (at + tip) * 0.5f;
  Vec2 side = Rotate({0, length * 0.28f}, -degrees);
  std::vector<Vec2> pts;
  for (int i = 0; i <= 8; ++i) {
    float t = static_cast<float>(i) / 8.0f;
    Vec2 along = Vec2::Lerp(at, tip, t);
    pts.push_back(along + side * std::sin(t * kPi));
  }
  // Comes back along the other side, from 7 down to 1: both ends are already in the list, and the
  // reversed direction keeps the outline from crossing itself. The polygon has 9 + 7 = 16 points.
  for (int i = 7; i >= 1; --i) {
    float t = static_cast<float>(i) / 8.0f;
    pts.push_back(Vec2::Lerp(at, tip, t) - side * std::sin(t * kPi));
  }
  p.FillPolygon(pts, Solid(color));
  p.DrawLine(at, mid, u.L(0.015f), Solid(Darker(color, 0.25f)));
}

void Stem(Painter& p, const U& u, Vec2 from, Vec2 to) {
  p.DrawLine(from, to, u.L(0.045f), Solid(Color::Rgb(0x7a4e2d)));
}

}  // namespace

// The bevel is two stacked rectangles. The lit face is 0.08 shorter than the dark body, so at size
// 100 the body covers rows 3 to 97, the face 3 to 89, and an 8 pixel lip shows below.
Image MakeBlockCell(int size, Color color) {
  if (!CheckSize(size, "block cell")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  Rect body = u.R(0.03f, 0.03f, 0.94f, 0.94f);
  float radius = u.L(0.16f);
  p.FillRoundedRect(body, radius, Solid(Darker(color, 0.18f)));
  Rect face = u.R(0.03f, 0.03f, 0.94f, 0.86f);
  p.FillRoundedRect(face, radius, Solid(color));
  p.ShadeRoundedRect(face, radius, 0.28f, 0.1f);
  p.FillRoundedRect(u.R(0.15f, 0.12f, 0.24f, 0.1f), u.L(0.05f), Solid(Color::White().WithAlpha(0.5f)));
  return image;
}

Image MakeBall(int size, Color color) {
  if (!CheckSize(size, "ball")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  p.FillCircle(u.P(0.5f, 0.5f), u.L(0.5f),
               Paint::Radial(u.P(0.36f, 0.34f), u.L(0.7f), Lighter(color, 0.45f), Darker(color, 0.2f)));
  p.FillEllipse(u.P(0.36f, 0.3f), {u.L(0.13f), u.L(0.09f)}, Solid(Color::White().WithAlpha(0.7f)));
  return image;
}

// Painted from the ground up: shadow, boots, body, hands, head. The body covers the tops of the
// boots and the head covers the top of the body, so moving a call changes what overlaps what.
Image MakeRole(FaceDir dir, int size) {
  if (!CheckSize(size, "role")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  const Color skin = Color::Rgb(0xffd8b0), hair = Color::Rgb(0x7a4e2d);
  const Color shirt = palette::kSecondaryButton, boots = Darker(palette::kSecondaryButton, 0.45f);
  p.FillEllipse(u.P(0.5f, 0.93f), {u.L(0.3f), u.L(0.05f)}, Solid(Color::Black().WithAlpha(0.18f)));
  p.FillEllipse(u.P(0.38f, 0.89f), {u.L(0.09f), u.L(0.05f)}, Solid(boots));
  p.FillEllipse(u.P(0.62f, 0.89f), {u.L(0.09f), u.L(0.05f)}, Solid(boots));
  Rect body = u.R(0.26f, 0.54f, 0.48f, 0.36f);
  p.FillRoundedRect(body, u.L(0.15f), Solid(shirt));
  p.ShadeRoundedRect(body, u.L(0.15f), 0.2f, 0.12f);
  // Besides choosing the hand, this sign shifts the face by 0.05 towards the walking direction. It
  // is 0 for both Down and Up.
  float side = dir == FaceDir::Left ? -1.0f : dir == FaceDir::Right ? 1.0f : 0.0f;
  // Hands show on the side it walks to, or both when it faces the viewer or away.
  for (float hand : {-1.0f, 1.0f}) {
    if (side != 0 && hand != side) continue;
    p.FillCircle(u.P(0.5f + hand * 0.27f, 0.72f), u.L(0.07f), Solid(skin));
  }
  Vec2 head = u.P(0.5f, 0.36f);
  p.FillCircle(head, u.L(0.31f), Solid(hair));
  // Facing away, the hair disc alone is the back of the head. Otherwise the smaller skin disc sits
  // lower: hair spans 0.05 to 0.67 in height and skin 0.15 to 0.67, which leaves a fringe 0.1 deep
  // on top.
  if (dir != FaceDir::Up) {
    Vec2 faceCentre = u.P(0.5f + side * 0.05f, 0.41f);
    p.FillCircle(faceCentre, u.L(0.26f), Solid(skin));
    DrawFace(p, {faceCentre.x, faceCentre.y + u.L(0.02f)}, u.L(0.5f), dir, FaceMood::Smile);
  }
  p.FillEllipse(u.P(0.4f, 0.14f), {u.L(0.08f), u.L(0.04f)}, Solid(Color::White().WithAlpha(0.3f)));
  return image;
}

Image MakeCrate(int size, bool onTarget) {
  if (!CheckSize(size, "crate")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  Color wood = Color::Rgb(0xd49a5a);
  // Mix in the tint before `frame` is derived, so that the frame, border and brace turn
  // green-toned along with the boards.
  if (onTarget) wood = Color::Lerp(wood, palette::kSuccess, 0.6f);
  Color frame = Darker(wood, 0.28f);
  Rect outer = u.R(0.05f, 0.05f, 0.9f, 0.9f);
  p.FillRoundedRect(outer, u.L(0.12f), Solid(frame));
  Rect face = u.R(0.05f, 0.05f, 0.9f, 0.84f);
  p.FillRoundedRect(face, u.L(0.12f), Solid(wood));
  p.ShadeRoundedRect(face, u.L(0.12f), 0.2f, 0.0f);
  p.StrokeRoundedRect(u.R(0.13f, 0.13f, 0.74f, 0.68f), u.L(0.07f), u.L(0.07f), Solid(frame));
  p.DrawLine(u.P(0.2f, 0.74f), u.P(0.8f, 0.2f), u.L(0.07f), Solid(frame));
  if (onTarget) {
    p.FillPolygon(StarPoints(u.P(0.5f, 0.48f), u.L(0.17f), u.L(0.075f)), Solid(palette::kCoinGold));
  }
  return image;
}

// The body has no margin, unlike the crate's, so walls in neighbouring cells touch along their
// sides.
Image MakeWall(int size) {
  if (!CheckSize(size, "wall")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  const Color stone = Color::Rgb(0x8d9bb0);
  Rect body = u.R(0, 0, 1, 1);
  p.FillRoundedRect(body, u.L(0.1f), Solid(Darker(stone, 0.2f)));
  Rect face = u.R(0, 0, 1, 0.9f);
  p.FillRoundedRect(face, u.L(0.1f), Solid(stone));
  p.ShadeRoundedRect(face, u.L(0.1f), 0.22f, 0.0f);
  // One joint above the middle line and two below it, at 0.27 and 0.73, give staggered bricks. The
  // lower joints stop at 0.84 to stay on the face, which ends at 0.9.
  Paint mortar = Solid(Darker(stone, 0.3f).WithAlpha(0.6f));
  float w = u.L(0.035f);
  p.DrawLine(u.P(0.06f, 0.45f), u.P(0.94f, 0.45f), w, mortar);
  p.DrawLine(u.P(0.5f, 0.06f), u.P(0.5f, 0.45f), w, mortar);
  p.DrawLine(u.P(0.27f, 0.45f), u.P(0.27f, 0.84f), w, mortar);
  p.DrawLine(u.P(0.73f, 0.45f), u.P(0.73f, 0.84f), w, mortar);
  return image;
}

Image MakeTargetMark(int size) {
  if (!CheckSize(size, "target mark")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  // The disc is mostly transparent, so the floor under the mark still shows.
  p.FillCircle(u.P(0.5f, 0.5f), u.L(0.36f), Solid(palette::kAccent.WithAlpha(0.18f)));
  p.StrokeCircle(u.P(0.5f, 0.5f), u.L(0.28f), u.L(0.07f), Solid(palette::kAccent));
  p.FillCircle(u.P(0.5f, 0.5f), u.L(0.1f), Solid(palette::kAccent));
  return image;
}

// The fill colour covers the whole square, corners included, and serves as the joint. The lighter
// slab leaves 0.04 on each side, so two adjacent tiles of size 50 show a joint of 2 + 2 = 4
// pixels.
Image MakeFloorTile(int size) {
  if (!CheckSize(size, "floor tile")) return {};
  Image image(size, size, PackColor(Color::Rgb(0xe9dcc3)));
  Painter p(image);
  U u{static_cast<float>(size)};
  p.FillRoundedRect(u.R(0.04f, 0.04f, 0.92f, 0.92f), u.L(0.08f), Solid(Color::Rgb(0xf3e9d6)));
  return image;
}

Image MakeJoystickRing(int size) {
  if (!CheckSize(size, "joystick ring")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  // Both layers are translucent white, which keeps the playfield visible through the stick.
  p.FillCircle(u.P(0.5f, 0.5f), u.L(0.48f), Solid(Color::White().WithAlpha(0.16f)));
  p.StrokeCircle(u.P(0.5f, 0.5f), u.L(0.46f), u.L(0.04f), Solid(Color::White().WithAlpha(0.6f)));
  return image;
}

Image MakeJoystickKnob(int size) {
  if (!CheckSize(size, "joystick knob")) return {};
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  p.FillCircle(u.P(0.5f, 0.5f), u.L(0.5f),
               Paint::Radial(u.P(0.4f, 0.36f), u.L(0.65f), Color::White(), Color::Rgb(0xd7e3ef)));
  return image;
}

// Clamps silently, so -1 gives the colour of kind 0 and 11 that of kind 10. MakeFruit does its own
// logging.
Color FruitColor(int kind) {
  static constexpr std::array<uint32_t, kFruitKinds> kColors = {
      0x7b3468, 0xc8203c, 0xff9a1f, 0xffe03d, 0x9c6b3a, 0xff5a36,
      0xffa3a0, 0xf7c531, 0xa0703f, 0x58b85c, 0x3e9b44,
  };
  return Color::Rgb(kColors[static_cast<size_t>(std::clamp(kind, 0, kFruitKinds - 1))]);
}

Image MakeFruit(int kind, int size) {
  if (!CheckSize(size, "fruit")) return {};
  // Clamp here as well as in FruitColor: the switch, the face size and the mood below all read
  // `kind` directly.
  if (kind < 0 || kind >= kFruitKinds) {
    LogError("art: fruit kind out of range: " + std::to_string(kind));
    kind = std::clamp(kind, 0, kFruitKinds - 1);
  }
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  Color c = FruitColor(kind);
  Vec2 centre = u.P(0.5f, 0.52f);
  // With the centre at 0.52 the body spans 0.05 to 0.99 in height, leaving a little room for stems
  // and leaves.
  float r = u.L(0.47f);
  const Color leaf = Color::Rgb(0x5cb85c);
  p.FillCircle(centre, r, Paint::Radial(u.P(0.36f, 0.34f), u.L(0.75f), Lighter(c, 0.3f), Darker(c, 0.12f)));

  Vec2 faceAt = u.P(0.5f, 0.58f);
  switch (kind) {
    case 0:  // mangosteen: a green calyx on a dark purple body
      for (float a : {20.0f, 70.0f, 110.0f, 160.0f}) Leaf(p, u, u.P(0.5f, 0.13f), u.L(0.15f), a, Color::Rgb(0x6bb35b));
      break;
    case 1:  // apple
      Stem(p, u, u.P(0.5f, 0.17f), u.P(0.53f, 0.04f));
      Leaf(p, u, u.P(0.52f, 0.09f), u.L(0.2f), 20, leaf);
      break;
    case 2:  // orange: a few pores
      for (Vec2 q : {Vec2{0.3f, 0.42f}, Vec2{0.7f, 0.4f}, Vec2{0.62f, 0.8f}, Vec2{0.36f, 0.78f}}) {
        p.FillCircle(u.P(q.x, q.y), u.L(0.018f), Solid(Darker(c, 0.15f)));
      }
      Leaf(p, u, u.P(0.5f, 0.07f), u.L(0.16f), 30, leaf);
      break;
    case 3:  // lemon: pointed ends
      // Each nub reaches 0.01 from the picture's edge while the body stops at 0.03, so only a
      // small tip sticks out.
      p.FillCircle(u.P(0.06f, 0.52f), u.L(0.05f), Solid(Darker(c, 0.05f)));
      p.FillCircle(u.P(0.94f, 0.52f), u.L(0.05f), Solid(Darker(c, 0.05f)));
      break;
    case 4:  // kiwi: green flesh with a ring of seeds
      p.FillCircle(centre, r * 0.82f, Solid(Color::Rgb(0x9bd75a)));
      p.FillCircle(centre, r * 0.25f, Solid(Color::Rgb(0xf0f5c8)));
      // Ten seeds, 36 degrees apart, at half the body radius: between the pale core at 0.25 and
      // the edge of the flesh at 0.82.
      for (int i = 0; i < 10; ++i) {
        float a = 36.0f * static_cast<float>(i) * kDeg2Rad;
        p.FillEllipse({centre.x + std::cos(a) * r * 0.5f, centre.y + std::sin(a) * r * 0.5f},
                      {u.L(0.018f), u.L(0.03f)}, Solid(Color::Rgb(0x2b2b1e)));
      }
      faceAt = u.P(0.5f, 0.56f);
      break;
    case 5:  // tomato: a star-shaped green top
      p.FillPolygon(StarPoints(u.P(0.5f, 0.12f), u.L(0.14f), u.L(0.05f)), Solid(Color::Rgb(0x4caf50)));
      break;
    case 6:  // peach: a soft crease
      p.StrokeArc(u.P(0.28f, 0.46f), u.L(0.3f), -40, 60, u.L(0.025f), Solid(Darker(c, 0.12f)));
      Leaf(p, u, u.P(0.5f, 0.08f), u.L(0.2f), 160, leaf);
      break;
    case 7: {  // pineapple: crosshatch and a crown
      Paint hatch = Solid(Darker(c, 0.22f));
      for (int i = -3; i <= 3; ++i) {
        float o = 0.16f * static_cast<float>(i);
        Vec2 a, b;
        // Seven offsets in two directions make 14 lines. The farthest passes about 0.35 from the
        // centre, inside the clip radius of 0.93 * 0.47 = 0.437, so all of them are drawn. The
        // factor 0.93 keeps the line ends off the rim. a and b are reused, so draw each chord
        // before the next clip.
        if (ClipToCircle(u.P(o, 0), u.P(1 + o, 1), centre, r * 0.93f, a, b)) p.DrawLine(a, b, u.L(0.02f), hatch);
        if (ClipToCircle(u.P(1 + o, 0), u.P(o, 1), centre, r * 0.93f, a, b)) p.DrawLine(a, b, u.L(0.02f), hatch);
      }
      for (float a : {60.0f, 90.0f, 120.0f}) Leaf(p, u, u.P(0.5f, 0.1f), u.L(0.17f), a, Color::Rgb(0x4caf50));
      break;
    }
    case 8:  // coconut: three eyes at the top
      for (Vec2 q : {Vec2{0.42f, 0.22f}, Vec2{0.58f, 0.22f}, Vec2{0.5f, 0.32f}}) {
        p.FillCircle(u.P(q.x, q.y), u.L(0.04f), Solid(Darker(c, 0.45f)));
      }
      break;
    case 9:
    case 10: {  // watermelons: curved stripes
      Paint stripe = Solid(Darker(c, kind == 10 ? 0.4f : 0.3f));
      // Both ellipses have the same height and differ in width, so the stripes run together near
      // the top and bottom as on a round melon. Kind 10 gets darker stripes and a rim to tell it
      // from kind 9.
      for (float k : {0.3f, 0.68f}) p.StrokeEllipse(centre, {r * k, r * 0.97f}, u.L(0.05f), stripe);
      if (kind == 10) p.StrokeCircle(centre, r * 0.97f, u.L(0.035f), stripe);
      break;
    }
    default:
      break;
  }
  p.FillEllipse(u.P(0.33f, 0.3f), {u.L(0.09f), u.L(0.06f)}, Solid(Color::White().WithAlpha(0.45f)));
  FaceStyle style;
  style.features = Color::Rgb(0x2a1a14);
  // The face goes on last, above seeds, hatching and stripes. Kinds 1, 4, 7 and 10 grin, and the
  // kiwi's face is slightly smaller.
  DrawFace(p, faceAt, u.L(kind == 4 ? 0.5f : 0.56f), FaceDir::Down, kind % 3 == 1 ? FaceMood::Grin : FaceMood::Smile,
           style);
  return image;
}

Color TileColor(int kind) {
  static constexpr std::array<uint32_t, kTileKinds> kColors = {0xf0524f, 0xffc72c, 0x43c463,
                                                               0x4da3ff, 0xff9a1f, 0xa66cff};
  return Color::Rgb(kColors[static_cast<size_t>(std::clamp(kind, 0, kTileKinds - 1))]);
}

Image MakeMatchTile(int kind, int size) {
  if (!CheckSize(size, "match tile")) return {};
  // The symbol is chosen from `kind` itself, so it must be clamped before the switch and not just
  // in TileColor.
  if (kind < 0 || kind >= kTileKinds) {
    LogError("art: tile kind out of range: " + std::to_string(kind));
    kind = std::clamp(kind, 0, kTileKinds - 1);
  }
  Image image(size, size);
  Painter p(image);
  U u{static_cast<float>(size)};
  const Color cream = Color::Rgb(0xfff6e6);
  p.FillRoundedRect(u.R(0.02f, 0.02f, 0.96f, 0.96f), u.L(0.16f), Solid(Color::Rgb(0xd9c4a0)));
  Rect face = u.R(0.02f, 0.02f, 0.96f, 0.88f);
  p.FillRoundedRect(face, u.L(0.16f), Solid(cream));
  p.ShadeRoundedRect(face, u.L(0.16f), 0.0f, 0.06f);
  Color c = TileColor(kind);
  // The box is centred on the raised face, not on the tile: the face spans 0.02 to 0.90 in height
  // and the box 0.16 to 0.76, both with their middle at 0.46.
  Rect box = u.R(0.2f, 0.16f, 0.6f, 0.6f);
  switch (kind) {
    case 0: DrawIcon(p, Icon::Heart, box, c); break;
    case 1: DrawIcon(p, Icon::Star, box, c); break;
    case 2:  // clover
      for (Vec2 q : {Vec2{0.5f, 0.32f}, Vec2{0.36f, 0.5f}, Vec2{0.64f, 0.5f}}) {
        p.FillCircle(u.P(q.x, q.y), u.L(0.14f), Solid(c));
      }
      p.DrawLine(u.P(0.5f, 0.5f), u.P(0.56f, 0.74f), u.L(0.06f), Solid(Darker(c, 0.2f)));
      break;
    case 3: {  // drop
      std::vector<Vec2> drop;
      Vec2 centre = u.P(0.5f, 0.56f);
      float r = u.L(0.2f);
      // Runs clockwise in 21 points from 30 degrees through -90, the lowest point, to -210. The
      // sine is subtracted because y grows downwards.
      for (int i = 0; i <= 20; ++i) {
        float a = (30.0f - 12.0f * static_cast<float>(i)) * kDeg2Rad;  // the round lower part
        drop.push_back({centre.x + std::cos(a) * r, centre.y - std::sin(a) * r});
      }
      // The tip lies 0.4 above the centre, twice the radius. Tangents from there touch the circle
      // at exactly 30 degrees above the horizontal, where the arc starts and ends, so the straight
      // sides join it without a kink. Changing r or the tip alone would break this.
      drop.push_back(u.P(0.5f, 0.16f));
      p.FillPolygon(drop, Solid(c));
      p.FillEllipse(u.P(0.43f, 0.55f), {u.L(0.04f), u.L(0.07f)}, Solid(Color::White().WithAlpha(0.5f)));
      break;
    }
    case 4:  // orange slice
      p.FillCircle(u.P(0.5f, 0.46f), u.L(0.27f), Solid(c));
      p.FillCircle(u.P(0.5f, 0.46f), u.L(0.21f), Solid(Lighter(c, 0.45f)));
      for (int i = 0; i < 6; ++i) {
        float a = (30.0f + 60.0f * static_cast<float>(i)) * kDeg2Rad;
        // Spokes are 0.2 long, just short of the flesh's radius of 0.21, and end at the rind.
        p.DrawLine(u.P(0.5f, 0.46f), {u.L(0.5f) + std::cos(a) * u.L(0.2f), u.L(0.46f) + std::sin(a) * u.L(0.2f)},
                   u.L(0.025f), Solid(c));
      }
      break;
    // After the clamp only kind 5 gets here.
    default: DrawIcon(p, Icon::Gem, box, c); break;
  }
  return image;
}

}  // namespace mg
