/*
 * Places a unit on its cell and links its depth sorting to the sprite of its first child. Awake
 * looks that renderer up once, so before it runs, or without such a child, SetSortValue does
 * nothing.
 */
#include "box_pushing/unit_base.h"

#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/transform.h"

namespace mg::pushbox {

void UnitBase::Awake() {
  if (transform()->childCount() > 0) _sr = transform()->GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  // Targets lie on the ground, under every other unit.
  if (_unitType == EUnitType::TARGET && _sr) _sr->sortingLayerName = "Ground";
}

void UnitBase::SetTile(uint16_t x, uint16_t y) {
  _tile = Vec3(static_cast<float>(x), static_cast<float>(y), 0);
  transform()->SetLocalPosition(TileToLocal(_tile));
}

SpriteRenderer* UnitBase::renderer() const { return _sr.Get(); }

// Reads the actual position, not the tile, so the key follows a unit between cells.
float UnitBase::GetSortValue() const { return transform()->localPosition().y; }

void UnitBase::SetSortValue(int v) {
  if (SpriteRenderer* sr = _sr.Get()) sr->sortingOrder = v;
}

Vec3 GlideTowards(Vec3 p, Vec3 target, float step) {
  if (p == target) return p;
  const Vec3 d = target - p;
  const float dist = d.Length();
  if (dist <= step) return target;
  // Moves the fraction step / dist: at distance 10 with step 4, 0.4 of the way.
  return p + d * (step / dist);
}

}  // namespace mg::pushbox
