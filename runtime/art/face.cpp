/*
 * Draws eyes, optional cheeks and a mouth, with every offset and radius a fraction of size, so the
 * face scales as a whole. Later shapes cover earlier ones, which is why glints follow the eyes.
 * Facing up, or with no positive size, nothing is drawn.
 */
#include "runtime/art/face.h"

namespace mg {

void DrawFace(Painter& painter, Vec2 centre, float size, FaceDir dir, FaceMood mood, const FaceStyle& style) {
  if (size <= 0 || dir == FaceDir::Up) return;
  float shift = dir == FaceDir::Left ? -0.17f : dir == FaceDir::Right ? 0.17f : 0.0f;
  // Turned sideways the features crowd towards the side it looks to.
  float spread = dir == FaceDir::Down ? 0.2f : 0.15f;
  // At size 100 facing left, the centre moves 17 to the left and the eyes sit 15 either side of
  // it, at -32 and -2.
  Vec2 c{centre.x + shift * size, centre.y};
  Paint ink = Paint::Solid(style.features);
  Paint glint = Paint::Solid(Color::White());

  Vec2 eyeRadii{0.06f * size, 0.08f * size};
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye{c.x + side * spread * size, c.y - 0.06f * size};
    if (mood == FaceMood::Surprised) {
      painter.FillCircle(eye, 0.075f * size, ink);
    } else {
      painter.FillEllipse(eye, eyeRadii, ink);
    }
    painter.FillCircle({eye.x + 0.022f * size, eye.y - 0.03f * size}, 0.024f * size, glint);
  }

  if (style.cheeksShown) {
    Paint cheek = Paint::Solid(style.cheeks);
    for (float side : {-1.0f, 1.0f}) {
      // A sideways face shows only the cheek on the side it looks to.
      bool farSide = (dir == FaceDir::Left && side > 0) || (dir == FaceDir::Right && side < 0);
      if (farSide) continue;
      painter.FillEllipse({c.x + side * (spread + 0.1f) * size, c.y + 0.07f * size}, {0.07f * size, 0.045f * size},
                          cheek);
    }
  }

  Vec2 mouth{c.x, c.y + 0.08f * size};
  switch (mood) {
    case FaceMood::Smile:
      painter.StrokeArc({mouth.x, mouth.y - 0.04f * size}, 0.1f * size, 205, 335, 0.035f * size, ink);
      break;
    case FaceMood::Grin: {
      // Y grows downwards, so angles from 0 to pi trace the lower half of an ellipse in 13 points,
      // and closing the polygon gives the flat upper lip.
      std::vector<Vec2> half;
      for (int i = 0; i <= 12; ++i) {
        float a = kPi * static_cast<float>(i) / 12.0f;
        half.push_back({mouth.x + std::cos(a) * 0.11f * size, mouth.y + std::sin(a) * 0.1f * size});
      }
      painter.FillPolygon(half, ink);
      painter.FillEllipse({mouth.x, mouth.y + 0.065f * size}, {0.05f * size, 0.025f * size},
                          Paint::Solid(Color::Rgb(0xff6f7d)));
      break;
    }
    case FaceMood::Surprised:
      painter.StrokeEllipse({mouth.x, mouth.y + 0.02f * size}, {0.04f * size, 0.05f * size}, 0.03f * size, ink);
      break;
  }
}

}  // namespace mg
