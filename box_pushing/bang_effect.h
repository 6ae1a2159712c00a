#pragma once
// The burst over a box that reaches a target: a glow that swells and fades, and a ring of
// stars flying outwards. Its pieces are child sprites made by the effect's template.
#include <vector>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {
class SpriteRenderer;
}

namespace mg::pushbox {

class BangEffect : public Component {
 public:
  Ref<SpriteRenderer> glow;
  std::vector<Ref<SpriteRenderer>> stars;
  float duration = 0.6f;
  float starDistance = 0.45f;  // world units

  void Play();
};

}  // namespace mg::pushbox
