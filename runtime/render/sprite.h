#pragma once
// A sprite is a small value handle to a region of a shared atlas page (see SpriteLibrary).
// Copying is free; the default handle is the null sprite. Sizes are in source pixels, the
// pivot is a fraction of the sprite with the origin bottom-left.
#include <string>

#include "runtime/art/nine_slice.h"
#include "runtime/math.h"

namespace mg {

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(int id) : id_(id) {}

  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  int id() const { return id_; }
  bool operator==(const Sprite&) const = default;

  const std::string& name() const;  // empty for the null sprite
  Vec2 pixelSize() const;           // source pixels
  float pixelsPerUnit() const;
  Vec2 pivot() const;
  NineSlice border() const;
  // Size in world units: pixelSize / pixelsPerUnit.
  Vec2 worldSize() const;

  // The registered sprite of that name, or the null sprite.
  static Sprite Find(const std::string& name);

 private:
  int id_ = -1;
};

}  // namespace mg
