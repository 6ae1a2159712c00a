/*
 * Looks the id up in the library on every call, so a handle carries no sprite data, and an id the
 * library doesn't hold gets fallback values instead of an error.
 */
#include "runtime/render/sprite.h"

#include "runtime/render/sprite_library.h"

namespace mg {

namespace {
const SpriteInfo* InfoOf(const Sprite& s) { return SpriteLibrary::Instance().Info(s); }
// name() returns a reference, so its fallback has to outlive the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Sprite::IsValid() const { return InfoOf(*this) != nullptr; }
const std::string& Sprite::name() const {
  const SpriteInfo* i = InfoOf(*this);
  return i ? i->name : EmptyName();
}
Vec2 Sprite::pixelSize() const {
  const SpriteInfo* i = InfoOf(*this);
  return i ? Vec2{i->region.width, i->region.height} : Vec2{};
}
float Sprite::pixelsPerUnit() const {
  const SpriteInfo* i = InfoOf(*this);
  return i ? i->pixelsPerUnit : 100;
}
Vec2 Sprite::pivot() const {
  const SpriteInfo* i = InfoOf(*this);
  return i ? i->pivot : Vec2{0.5f, 0.5f};
}
NineSlice Sprite::border() const {
  const SpriteInfo* i = InfoOf(*this);
  return i ? i->border : NineSlice{};
}
// The divisor is above zero: Add stores 100 for a scale that isn't positive, and the null sprite
// reports 100 too, giving size 0. A 200-pixel side at 100 per unit is 2 units.
Vec2 Sprite::worldSize() const { return pixelSize() / pixelsPerUnit(); }
Sprite Sprite::Find(const std::string& name) { return SpriteLibrary::Instance().Find(name); }

}  // namespace mg
