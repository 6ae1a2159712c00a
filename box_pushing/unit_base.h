#pragma once
// Base of every board unit (wall, target, box, role): places the unit on its cell and gives
// the depth sort its key and its renderer.
#include <cstdint>

#include "box_pushing/define.h"
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class SpriteRenderer;
}

namespace mg::pushbox {

class UnitBase : public Component {
 public:
  EUnitType _unitType = EUnitType::BLOCK;  // set by the template

  EUnitType UnitType() const { return _unitType; }
  Vec3 Tile() const { return _tile; }
  Vec2i TileCell() const { return {static_cast<int>(_tile.x), static_cast<int>(_tile.y)}; }

  // Jumps to the cell; a move in progress is not touched.
  virtual void SetTile(uint16_t x, uint16_t y);
  float GetSortValue() const;
  void SetSortValue(int v);
  SpriteRenderer* renderer() const;

  void Awake() override;

 protected:
  Ref<SpriteRenderer> _sr;  // the renderer of the first child
  Vec3 _tile{};
};

// Local position of a cell.
inline Vec3 TileToLocal(Vec3 tile) { return {tile.x * Define::TILE_SIZE, tile.y * Define::TILE_SIZE, 0}; }

// One step of a glide from p towards target: lands exactly on target when it is within step.
Vec3 GlideTowards(Vec3 p, Vec3 target, float step);
inline bool HasArrived(Vec3 p, Vec3 target) {
  const Vec3 d = p - target;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace mg::pushbox
