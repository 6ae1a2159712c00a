#pragma once
// The sparkle over the tray when three tiles vanish: small stars thrown out from the middle,
// fading as they go. Made of UI images, so it draws with the tray on the game's canvas.
#include "runtime/component.h"
#include "runtime/render/sprite.h"

namespace mg {

class MiruHitBurst : public Component {
 public:
  Sprite star;
  int count = 10;
  float distance = 260;  // canvas units
  float seconds = 0.5f;

  void Play();
};

}  // namespace mg
