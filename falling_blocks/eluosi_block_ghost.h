#pragma once
// The landing preview: an outline of the cells where the current shape would come to rest if it
// fell straight down now, in the shape's colour, faint, drawn under the falling blocks. It asks
// the shape how far it can fall (the test its own fall makes), so it follows every step, turn
// and cleared row in the frame it happens. Nothing shows while there is no shape, when the
// shape rests on something already, or once it has landed (the game's end included).
#include <vector>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {

class SpriteRenderer;

class ELuoSiBlockGhost : public Component {
 public:
  // Under the falling and settled blocks (2), over the board (-1).
  static constexpr int kSortingOrder = 1;
  // The outline's strength against the board; the sprite keeps its fill fainter still.
  static constexpr float kAlpha = 0.9f;
  static constexpr float kLighten = 0.3f;

  // One cell per block of the shape, made as needed: children "cells[i]".
  std::vector<Ref<SpriteRenderer>> cells;

  void LateUpdate() override;

 private:
  SpriteRenderer* Cell(size_t index);
  void HideFrom(size_t index);
};

}  // namespace mg
