#pragma once
// Simple cartoon faces: two eyes with a glint, a mouth and pink cheeks. Used on the
// box-pushing figure (which turns to face where it walks) and on the fruits.
#include "runtime/art/painter.h"

namespace mg {

enum class FaceDir { Down, Up, Left, Right };  // Down faces the viewer; Up shows the back
enum class FaceMood { Smile, Grin, Surprised };

struct FaceStyle {
  Color features = Color::Rgb(0x4a3b32);
  Color cheeks = Color::Rgb(0xff8fa3, 0.55f);
  bool cheeksShown = true;
};

// `size` is the width of the face area; features are placed relative to `centre`.
void DrawFace(Painter& painter, Vec2 centre, float size, FaceDir dir = FaceDir::Down,
              FaceMood mood = FaceMood::Smile, const FaceStyle& style = {});

}  // namespace mg
