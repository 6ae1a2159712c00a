/*
 * Draws the icon set from the painter's shapes. Both MakeIcon forms end in DrawUnit, which picks
 * one Draw function for the icon and hands it a G that scales unit-square coordinates to the
 * picture's pixels. Each Draw function layers its shapes back to front, so the order of calls
 * inside it matters. Some switch the painter to Erase to cut holes and must switch it back to Over
 * before anything else is painted. DrawIcon builds on MakeIcon and places the finished picture in
 * a larger one. The name functions share one table indexed by the enum's value.
 */
#include "runtime/art/icons.h"

#include <array>
#include <cmath>

#include "runtime/art/palette.h"
#include "runtime/art/shape_points.h"
#include "runtime/log.h"

namespace mg {

namespace {

// Indexed by the Icon value, so the order must match the enum exactly. The array has kIconCount
// entries: a missing name would leave an empty string at the end, and an extra one would not
// compile.
constexpr std::array<std::string_view, kIconCount> kNames = {
    "coin", "star", "heart", "gear", "sound_on", "sound_off", "music_on", "music_off", "play", "pause", "undo",
    "arrow_left", "arrow_right", "arrow_up", "arrow_down", "close", "check", "lock", "gift", "calendar", "share",
    "home", "trophy", "gem", "restart", "rotate",
};

// Icons are designed on a unit square; G maps it to the picture's pixels.
struct G {
  // Side of the square picture in pixels. With 64, P(0.5, 0.25) gives (32, 16) and L(0.25) gives
  // 16, which is how one design serves all sizes.
  float s;
  Vec2 P(float u, float v) const { return {u * s, v * s}; }
  float L(float x) const { return x * s; }
  Rect R(float u, float v, float w, float h) const { return {u * s, v * s, w * s, h * s}; }
  std::vector<Vec2> Pts(std::initializer_list<Vec2> unit) const {
    std::vector<Vec2> out;
    for (Vec2 q : unit) out.push_back(P(q.x, q.y));
    return out;
  }
};

Paint Solid(Color c) { return Paint::Solid(c); }

// A translucent white spot, so it lightens whatever was painted before it and has to come last.
void Shine(Painter& p, const G& g, float u, float v, float ru, float rv) {
  p.FillEllipse(g.P(u, v), {g.L(ru), g.L(rv)}, Solid(Color::White().WithAlpha(0.45f)));
}

void DrawCoin(Painter& p, const G& g, Color c) {
  // The dark disc reaches from 0.03 to 0.97 down the picture and the face above it from 0.03 to
  // 0.91. They meet at the top and leave a rim of 0.06 at the bottom, which reads as the coin's
  // thickness.
  p.FillCircle(g.P(0.5f, 0.5f), g.L(0.47f), Solid(Darker(c, 0.22f)));
  p.FillCircle(g.P(0.5f, 0.47f), g.L(0.44f), Solid(c));
  p.FillCircle(g.P(0.5f, 0.47f), g.L(0.33f),
               Paint::Vertical(g.L(0.14f), Lighter(c, 0.25f), g.L(0.8f), Darker(c, 0.08f)));
  p.StrokeCircle(g.P(0.5f, 0.47f), g.L(0.33f), g.L(0.04f), Solid(Darker(c, 0.18f)));
  p.FillRoundedRect(g.R(0.44f, 0.29f, 0.12f, 0.36f), g.L(0.06f), Solid(Darker(c, 0.2f)));
  Shine(p, g, 0.33f, 0.27f, 0.09f, 0.05f);
}

void DrawStar(Painter& p, const G& g, Color c) {
  auto star = StarPoints(g.P(0.5f, 0.54f), g.L(0.44f), g.L(0.2f));
  p.FillPolygon(star, Solid(c));
  // A closed stroke in the fill's own colour rounds the sharp points and grows the shape by half
  // its width, here 0.035. Several icons below do the same, so their outlines must leave that much
  // room to the picture's edge.
  p.StrokePolyline(star, g.L(0.07f), Solid(c), true);
  p.FillPolygon(StarPoints(g.P(0.5f, 0.5f), g.L(0.2f), g.L(0.09f)), Solid(Lighter(c, 0.35f).WithAlpha(0.7f)));
}

void DrawHeart(Painter& p, const G& g, Color c) {
  p.FillPolygon(HeartPoints(g.P(0.06f, 0.12f), g.L(0.88f), g.L(0.8f)), Solid(c));
  Shine(p, g, 0.3f, 0.3f, 0.1f, 0.07f);
}

void DrawGear(Painter& p, const G& g, Color c) {
  p.FillPolygon(GearPoints(g.P(0.5f, 0.5f), g.L(0.47f), g.L(0.34f), 8), Solid(c));
  p.FillCircle(g.P(0.5f, 0.5f), g.L(0.36f), Solid(c));
  // Erase lowers the alpha already there, and the white paint counts only through its full alpha.
  // The painter keeps its blend mode between calls, hence the return to Over.
  p.SetBlend(Painter::Blend::Erase);
  p.FillCircle(g.P(0.5f, 0.5f), g.L(0.15f), Solid(Color::White()));
  p.SetBlend(Painter::Blend::Over);
}

void DrawSpeaker(Painter& p, const G& g, Color c) {
  // The outline shared by the sound-on and sound-off icons. It ends at 0.5, and its stroke adds
  // 0.025, which leaves the right half free for the waves or the cross.
  auto body = g.Pts({{0.1f, 0.37f}, {0.28f, 0.37f}, {0.5f, 0.17f}, {0.5f, 0.83f}, {0.28f, 0.63f}, {0.1f, 0.63f}});
  p.FillPolygon(body, Solid(c));
  p.StrokePolyline(body, g.L(0.05f), Solid(c), true);
}

void DrawSoundOn(Painter& p, const G& g, Color c) {
  DrawSpeaker(p, g, c);
  // Angles run counter-clockwise from the right, so -45 to 45 opens a wave to the right. The outer
  // wave reaches 0.5 + 0.32 + 0.035 = 0.855.
  p.StrokeArc(g.P(0.5f, 0.5f), g.L(0.17f), -45, 45, g.L(0.07f), Solid(c));
  p.StrokeArc(g.P(0.5f, 0.5f), g.L(0.32f), -50, 50, g.L(0.07f), Solid(c));
}

void DrawSoundOff(Painter& p, const G& g, Color c) {
  DrawSpeaker(p, g, c);
  p.DrawLine(g.P(0.64f, 0.37f), g.P(0.9f, 0.63f), g.L(0.08f), Solid(c));
  p.DrawLine(g.P(0.9f, 0.37f), g.P(0.64f, 0.63f), g.L(0.08f), Solid(c));
}

void DrawNote(Painter& p, const G& g, Color c) {
  p.FillEllipse(g.P(0.3f, 0.76f), {g.L(0.14f), g.L(0.11f)}, Solid(c));
  p.FillEllipse(g.P(0.72f, 0.66f), {g.L(0.14f), g.L(0.11f)}, Solid(c));
  // The stem's right edge, 0.41 + 0.035 = 0.445, nearly meets the head's at 0.3 + 0.14 = 0.44, so
  // the two join without a step. The second note is built the same way, moved by (0.42, -0.1).
  p.DrawLine(g.P(0.41f, 0.76f), g.P(0.41f, 0.24f), g.L(0.07f), Solid(c));
  p.DrawLine(g.P(0.83f, 0.66f), g.P(0.83f, 0.14f), g.L(0.07f), Solid(c));
  p.FillPolygon(g.Pts({{0.38f, 0.21f}, {0.86f, 0.1f}, {0.86f, 0.26f}, {0.38f, 0.37f}}), Solid(c));
}

void DrawMusicOff(Painter& p, const G& g, Color c) {
  DrawNote(p, g, c);
  // A gap around the slash keeps it readable over the note.
  p.SetBlend(Painter::Blend::Erase);
  // The cut is 0.2 wide and the slash drawn into it 0.08, which leaves 0.06 clear on each side.
  p.DrawLine(g.P(0.1f, 0.1f), g.P(0.9f, 0.9f), g.L(0.2f), Solid(Color::White()));
  // Without going back to Over, the slash would erase as well instead of being painted.
  p.SetBlend(Painter::Blend::Over);
  p.DrawLine(g.P(0.12f, 0.12f), g.P(0.88f, 0.88f), g.L(0.08f), Solid(c));
}

void DrawPlay(Painter& p, const G& g, Color c) {
  // The triangle sits right of the middle, from 0.3 to 0.82, and its stroke widens that to 0.25 to
  // 0.87.
  auto tri = g.Pts({{0.3f, 0.2f}, {0.3f, 0.8f}, {0.82f, 0.5f}});
  p.FillPolygon(tri, Solid(c));
  p.StrokePolyline(tri, g.L(0.1f), Solid(c), true);
}

void DrawPause(Painter& p, const G& g, Color c) {
  // The bars cover 0.24 to 0.42 and 0.58 to 0.76, mirrored about the middle.
  p.FillRoundedRect(g.R(0.24f, 0.18f, 0.18f, 0.64f), g.L(0.06f), Solid(c));
  p.FillRoundedRect(g.R(0.58f, 0.18f, 0.18f, 0.64f), g.L(0.06f), Solid(c));
}

// A hook: the head points left at the top, the tail runs right, turns down and comes back.
void DrawUndo(Painter& p, const G& g, Color c) {
  const float w = 0.11f;
  p.DrawLine(g.P(0.3f, 0.34f), g.P(0.6f, 0.34f), g.L(w), Solid(c));
  // The arc's centre and radius follow from the two lines: 0.555 - 0.215 = 0.34 is the upper
  // line's height and 0.555 + 0.215 = 0.77 the lower one's. Moving one line means recomputing both
  // values.
  p.StrokeArc(g.P(0.6f, 0.555f), g.L(0.215f), -90, 90, g.L(w), Solid(c));
  p.DrawLine(g.P(0.6f, 0.77f), g.P(0.3f, 0.77f), g.L(w), Solid(c));
  auto head = g.Pts({{0.08f, 0.34f}, {0.34f, 0.14f}, {0.34f, 0.54f}});
  p.FillPolygon(head, Solid(c));
  p.StrokePolyline(head, g.L(0.04f), Solid(c), true);
}

// An arc going clockwise from `fromDeg` (counter-clockwise degrees, 0 = right) round to
// `toDeg`, with its head at `fromDeg`'s end, pointing the way it turns.
void DrawTurningArrow(Painter& p, const G& g, Color c, Vec2 centre, float radius, float fromDeg, float toDeg,
                      float width, float headSize) {
  // `fromDeg` must be the smaller angle, because StrokeArc swaps a reversed pair while the head
  // below stays at `fromDeg`. The span must also stay under 360, or a closed circle is drawn.
  p.StrokeArc(g.P(centre.x, centre.y), g.L(radius), fromDeg, toDeg, g.L(width), Solid(c));
  float a = fromDeg * kDeg2Rad;
  // The sine is negated because picture y grows downwards. At 90 degrees `out` is (0, -1), up, and
  // `along` is (1, 0), right, which is the clockwise direction at the top of a circle.
  Vec2 out{std::cos(a), -std::sin(a)};  // away from the centre, in picture coordinates
  Vec2 along{std::sin(a), std::cos(a)};  // clockwise on the picture
  Vec2 end{centre.x + radius * out.x, centre.y + radius * out.y};
  // The triangle's base lies across the stroke, `headSize` to either side of it, and its tip is
  // 1.2 times `headSize` ahead of the arc's end. The gap in the turn must have room for that tip.
  auto head = g.Pts({{end.x + out.x * headSize, end.y + out.y * headSize},
                     {end.x + along.x * headSize * 1.2f, end.y + along.y * headSize * 1.2f},
                     {end.x - out.x * headSize, end.y - out.y * headSize}});
  p.FillPolygon(head, Solid(c));
  p.StrokePolyline(head, g.L(0.03f), Solid(c), true);
}

// Start again: a whole turn, clockwise, with only a small gap at the top right.
void DrawRestart(Painter& p, const G& g, Color c) {
  // From 100 to 400 degrees is a span of 300, leaving a gap from 40 to 100. The head reaches 0.17
  // * 1.2 = 0.204 into it, about 33 degrees at this radius.
  DrawTurningArrow(p, g, c, {0.5f, 0.53f}, 0.31f, 100, 400, 0.11f, 0.17f);
}

// Turn a piece: a small block inside three quarters of a clockwise turn.
void DrawRotate(Painter& p, const G& g, Color c) {
  // The span is 270 degrees, with the gap from 70 to 160 at the top left. The block drawn next is
  // centred on the same point, (0.5, 0.53).
  DrawTurningArrow(p, g, c, {0.5f, 0.53f}, 0.33f, 160, 430, 0.08f, 0.15f);
  p.FillRoundedRect(g.R(0.375f, 0.405f, 0.25f, 0.25f), g.L(0.04f), Solid(c));
}

void DrawArrow(Painter& p, const G& g, Color c, float degrees) {
  // Designed pointing right and then turned about the picture's centre: 180 serves left, 90 up and
  // -90 down. The shape spans 0.12 to 0.88 along and 0.17 to 0.83 across, so a quarter turn keeps
  // it inside.
  auto right = g.Pts({{0.12f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.17f}, {0.88f, 0.5f}, {0.5f, 0.83f}, {0.5f, 0.6f},
                      {0.12f, 0.6f}});
  auto pts = RotatedPoints(right, g.P(0.5f, 0.5f), degrees);
  p.FillPolygon(pts, Solid(c));
  p.StrokePolyline(pts, g.L(0.05f), Solid(c), true);
}

void DrawClose(Painter& p, const G& g, Color c) {
  p.DrawLine(g.P(0.24f, 0.24f), g.P(0.76f, 0.76f), g.L(0.16f), Solid(c));
  p.DrawLine(g.P(0.76f, 0.24f), g.P(0.24f, 0.76f), g.L(0.16f), Solid(c));
}

void DrawCheck(Painter& p, const G& g, Color c) {
  // One open polyline rather than two lines: the corner is covered once, so a translucent colour
  // does not darken there.
  p.StrokePolyline(g.Pts({{0.18f, 0.52f}, {0.41f, 0.75f}, {0.83f, 0.29f}}), g.L(0.15f), Solid(c));
}

void DrawLock(Painter& p, const G& g, Color c) {
  Color shackle = Darker(c, 0.15f);
  // The half circle ends at 0.5 - 0.19 = 0.31 and 0.5 + 0.19 = 0.69, where the two legs begin. The
  // legs run down to 0.5, past the body's top at 0.44, so the body painted afterwards hides their
  // ends.
  p.StrokeArc(g.P(0.5f, 0.38f), g.L(0.19f), 0, 180, g.L(0.09f), Solid(shackle));
  p.DrawLine(g.P(0.31f, 0.38f), g.P(0.31f, 0.5f), g.L(0.09f), Solid(shackle));
  p.DrawLine(g.P(0.69f, 0.38f), g.P(0.69f, 0.5f), g.L(0.09f), Solid(shackle));
  p.FillRoundedRect(g.R(0.18f, 0.44f, 0.64f, 0.48f), g.L(0.1f), Solid(c));
  // The keyhole is a circle with a slot starting at the circle's centre, so both cuts merge into
  // one hole.
  p.SetBlend(Painter::Blend::Erase);
  p.FillCircle(g.P(0.5f, 0.63f), g.L(0.07f), Solid(Color::White()));
  p.FillRoundedRect(g.R(0.465f, 0.63f, 0.07f, 0.16f), g.L(0.03f), Solid(Color::White()));
  p.SetBlend(Painter::Blend::Over);
}

void DrawGift(Painter& p, const G& g, Color c) {
  Color ribbon = palette::kCoinGold;
  // A gold box would swallow a gold ribbon, so that one colour gets the accent ribbon instead.
  if (c == palette::kCoinGold) ribbon = palette::kAccent;
  // The bows come first because the lid, from 0.28 down, must cover their lower edge, which
  // reaches 0.31.
  p.StrokeEllipse(g.P(0.37f, 0.2f), {g.L(0.12f), g.L(0.08f)}, g.L(0.06f), Solid(ribbon));
  p.StrokeEllipse(g.P(0.63f, 0.2f), {g.L(0.12f), g.L(0.08f)}, g.L(0.06f), Solid(ribbon));
  p.FillRoundedRect(g.R(0.14f, 0.42f, 0.72f, 0.5f), g.L(0.07f), Solid(Darker(c, 0.08f)));
  p.FillRoundedRect(g.R(0.08f, 0.28f, 0.84f, 0.18f), g.L(0.06f), Solid(c));
  p.FillRect(g.R(0.44f, 0.28f, 0.12f, 0.64f), Solid(ribbon));
}

void DrawCalendar(Painter& p, const G& g, Color c) {
  Color page = Lighter(c, 0.88f);
  p.FillRoundedRect(g.R(0.1f, 0.16f, 0.8f, 0.76f), g.L(0.1f), Solid(page));
  p.FillRoundedRect(g.R(0.1f, 0.16f, 0.8f, 0.24f), g.L(0.1f), Solid(c));
  // The header's rounded rectangle also rounds its lower corners. This square strip over its last
  // 0.1, as tall as the corner radius, gives it a straight lower edge.
  p.FillRect(g.R(0.1f, 0.3f, 0.8f, 0.1f), Solid(c));
  Color dark = Darker(c, 0.3f);
  p.FillRoundedRect(g.R(0.28f, 0.07f, 0.09f, 0.19f), g.L(0.045f), Solid(dark));
  p.FillRoundedRect(g.R(0.63f, 0.07f, 0.09f, 0.19f), g.L(0.045f), Solid(dark));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The columns start at 0.22, 0.42 and 0.62 and the rows at 0.5 and 0.7, so the last cell
      // ends at (0.76, 0.82), inside the page.
      float u = 0.22f + 0.2f * static_cast<float>(col), v = 0.5f + 0.2f * static_cast<float>(row);
      p.FillRoundedRect(g.R(u, v, 0.14f, 0.12f), g.L(0.03f), Solid(c.WithAlpha(0.75f)));
    }
  }
}

void DrawShare(Painter& p, const G& g, Color c) {
  // The lines end inside the discs painted over them, so no line end shows.
  p.DrawLine(g.P(0.7f, 0.24f), g.P(0.3f, 0.5f), g.L(0.08f), Solid(c));
  p.DrawLine(g.P(0.3f, 0.5f), g.P(0.7f, 0.76f), g.L(0.08f), Solid(c));
  p.FillCircle(g.P(0.72f, 0.22f), g.L(0.13f), Solid(c));
  p.FillCircle(g.P(0.28f, 0.5f), g.L(0.13f), Solid(c));
  p.FillCircle(g.P(0.72f, 0.78f), g.L(0.13f), Solid(c));
}

void DrawHome(Painter& p, const G& g, Color c) {
  auto roof = g.Pts({{0.5f, 0.12f}, {0.9f, 0.48f}, {0.1f, 0.48f}});
  p.FillPolygon(roof, Solid(c));
  p.StrokePolyline(roof, g.L(0.07f), Solid(c), true);
  p.FillRoundedRect(g.R(0.2f, 0.4f, 0.6f, 0.48f), g.L(0.05f), Solid(c));
  p.SetBlend(Painter::Blend::Erase);
  // The door runs to 0.92 while the walls stop at 0.88, so the cut opens through the bottom edge
  // instead of leaving a sill.
  p.FillRoundedRect(g.R(0.41f, 0.6f, 0.18f, 0.32f), g.L(0.05f), Solid(Color::White()));
  p.SetBlend(Painter::Blend::Over);
}

void DrawTrophy(Painter& p, const G& g, Color c) {
  Color dark = Darker(c, 0.2f);
  // The handles are half rings, the left one from 90 to 270 degrees and the right one from -90 to
  // 90. The cup is painted over their inner ends.
  p.StrokeArc(g.P(0.27f, 0.32f), g.L(0.13f), 90, 270, g.L(0.07f), Solid(dark));
  p.StrokeArc(g.P(0.73f, 0.32f), g.L(0.13f), -90, 90, g.L(0.07f), Solid(dark));
  p.FillRect(g.R(0.25f, 0.12f, 0.5f, 0.2f), Solid(c));
  // The ellipse is as wide as the rectangle above it and centred on its lower edge, so the sides
  // run on smoothly. It ends at 0.58, below the stem's top at 0.55, which closes the joint.
  p.FillEllipse(g.P(0.5f, 0.32f), {g.L(0.25f), g.L(0.26f)}, Solid(c));
  p.FillRect(g.R(0.44f, 0.55f, 0.12f, 0.16f), Solid(dark));
  p.FillRoundedRect(g.R(0.3f, 0.68f, 0.4f, 0.08f), g.L(0.03f), Solid(c));
  p.FillRoundedRect(g.R(0.22f, 0.78f, 0.56f, 0.12f), g.L(0.04f), Solid(dark));
  p.FillPolygon(StarPoints(g.P(0.5f, 0.32f), g.L(0.11f), g.L(0.05f)), Solid(Lighter(c, 0.5f)));
  Shine(p, g, 0.35f, 0.2f, 0.04f, 0.06f);
}

void DrawGem(Painter& p, const G& g, Color c) {
  auto outline = g.Pts({{0.28f, 0.16f}, {0.72f, 0.16f}, {0.92f, 0.38f}, {0.5f, 0.88f}, {0.08f, 0.38f}});
  // The whole outline is filled first so that the soft edges where facets meet show the main
  // colour and not the background.
  p.FillPolygon(outline, Solid(c));
  p.FillPolygon(g.Pts({{0.28f, 0.16f}, {0.72f, 0.16f}, {0.92f, 0.38f}, {0.08f, 0.38f}}), Solid(Lighter(c, 0.3f)));
  p.FillPolygon(g.Pts({{0.36f, 0.38f}, {0.64f, 0.38f}, {0.5f, 0.88f}}), Solid(Darker(c, 0.12f)));
  p.FillPolygon(g.Pts({{0.36f, 0.38f}, {0.5f, 0.16f}, {0.64f, 0.38f}}), Solid(Lighter(c, 0.55f)));
}

// There is no default case: a value outside the enum draws nothing and leaves the picture
// transparent. A new icon needs a case here as well as a name in kNames.
void DrawUnit(Painter& p, Icon icon, const G& g, Color c) {
  switch (icon) {
    case Icon::Coin: return DrawCoin(p, g, c);
    case Icon::Star: return DrawStar(p, g, c);
    case Icon::Heart: return DrawHeart(p, g, c);
    case Icon::Gear: return DrawGear(p, g, c);
    case Icon::SoundOn: return DrawSoundOn(p, g, c);
    case Icon::SoundOff: return DrawSoundOff(p, g, c);
    case Icon::MusicOn: return DrawNote(p, g, c);
    case Icon::MusicOff: return DrawMusicOff(p, g, c);
    case Icon::Play: return DrawPlay(p, g, c);
    case Icon::Pause: return DrawPause(p, g, c);
    case Icon::Undo: return DrawUndo(p, g, c);
    case Icon::ArrowLeft: return DrawArrow(p, g, c, 180);
    case Icon::ArrowRight: return DrawArrow(p, g, c, 0);
    case Icon::ArrowUp: return DrawArrow(p, g, c, 90);
    case Icon::ArrowDown: return DrawArrow(p, g, c, -90);
    case Icon::Close: return DrawClose(p, g, c);
    case Icon::Check: return DrawCheck(p, g, c);
    case Icon::Lock: return DrawLock(p, g, c);
    case Icon::Gift: return DrawGift(p, g, c);
    case Icon::Calendar: return DrawCalendar(p, g, c);
    case Icon::Share: return DrawShare(p, g, c);
    case Icon::Home: return DrawHome(p, g, c);
    case Icon::Trophy: return DrawTrophy(p, g, c);
    case Icon::Gem: return DrawGem(p, g, c);
    case Icon::Restart: return DrawRestart(p, g, c);
    case Icon::Rotate: return DrawRotate(p, g, c);
  }
}

}  // namespace

std::string_view IconName(Icon icon) {
  int i = static_cast<int>(icon);
  return i >= 0 && i < kIconCount ? kNames[static_cast<size_t>(i)] : std::string_view("unknown");
}

// Compares exactly, including case, and is the inverse of IconName for valid icons. The fallback
// "unknown" is not in the table, so it gives nullopt.
std::optional<Icon> IconFromName(std::string_view name) {
  for (int i = 0; i < kIconCount; ++i) {
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Icon>(i);
  }
  return std::nullopt;
}

Color DefaultIconColor(Icon icon) {
  switch (icon) {
    case Icon::Coin:
    case Icon::Star:
    case Icon::Trophy:
      return palette::kCoinGold;
    case Icon::Heart:
    case Icon::Calendar:
      return palette::kDanger;
    case Icon::Gift:
      return palette::kAccent;
    case Icon::Gem:
      return palette::Block(5);
    case Icon::Lock:
      return palette::kCoinGoldDark;
    // An icon without its own case, including a newly added one, ends up with the light text
    // colour.
    default:
      return palette::kTextLight;
  }
}

Image MakeIcon(Icon icon, int size) { return MakeIcon(icon, size, DefaultIconColor(icon)); }

// A size of zero or less is logged and answered with an empty picture, so callers can test
// IsEmpty. Otherwise the picture starts fully transparent, and only the icon's own pixels have
// coverage.
Image MakeIcon(Icon icon, int size, Color color) {
  if (size <= 0) {
    LogError("art: icon size must be positive, got " + std::to_string(size));
    return {};
  }
  Image image(size, size);
  Painter painter(image);
  DrawUnit(painter, icon, G{static_cast<float>(size)}, color);
  return image;
}

void DrawIcon(Painter& painter, Icon icon, Rect box, Color color) {
  // Drawn on its own layer first: icons punch holes (gear, lock, home door) that must not cut
  // through whatever lies below them.
  int size = static_cast<int>(std::floor(std::min(box.width, box.height)));
  // Returns before MakeIcon would log an error, so a box less than one pixel wide or high is
  // skipped silently.
  if (size <= 0) return;
  Image layer = MakeIcon(icon, size, color);
  // Half of the spare room goes on each side: a 100 x 60 box gets an icon of 60, moved 20 to the
  // right. DrawImage then rounds the position to whole pixels.
  painter.DrawImage(layer, {box.x + (box.width - size) * 0.5f, box.y + (box.height - size) * 0.5f});
}

}  // namespace mg
