/*
 * Marks where the current shape would land by drawing a translucent copy of its blocks, moved down
 * by the landing distance. LateUpdate recomputes it from the shape each time, so no position is
 * carried over. The cell sprites are pooled: Cell creates them on demand and HideFrom switches off
 * the surplus.
 */
#include "falling_blocks/eluosi_block_ghost.h"

#include <string>

#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/falling_blocks_art.h"
#include "runtime/art/palette.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/transform.h"

namespace mg {

SpriteRenderer* ELuoSiBlockGhost::Cell(size_t index) {
  // Fills the pool up to the index: asking for 3 with two cells made creates cells 2 and 3.
  while (cells.size() <= index) {
    GameObject* obj = GameObject::Create("cells[" + std::to_string(cells.size()) + "]", transform());
    auto* renderer = obj->AddComponent<SpriteRenderer>();
    renderer->sprite = fallingblocks::art::GhostCell();
    renderer->sortingOrder = kSortingOrder;
    cells.emplace_back(renderer);
  }
  return cells[index].Get();
}

void ELuoSiBlockGhost::HideFrom(size_t index) {
  for (size_t i = index; i < cells.size(); ++i)
    if (SpriteRenderer* cell = cells[i].Get(); cell && cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
}

void ELuoSiBlockGhost::LateUpdate() {
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  ELuoSiBlockShape* shape = gm ? gm->CurrentShape() : nullptr;
  // No shape, a landed shape and a distance of 0 all hide the ghost; at 0 it would lie exactly on
  // the blocks.
  int rows = shape && !shape->hasLanded() ? shape->LandingDistance() : 0;
  if (rows <= 0) {
    HideFrom(0);
    return;
  }
  std::vector<Transform*> blocks = ELuoSiBlockModel::BlocksOf(shape->transform());
  for (size_t i = 0; i < blocks.size(); ++i) {
    SpriteRenderer* cell = Cell(i);
    if (!cell) continue;
    Vec3 at = blocks[i]->position();
    // One row is one world unit: a block at y 12 with 9 rows to fall gets its cell at y 3.
    cell->transform()->SetPosition({at.x, at.y - static_cast<float>(rows), at.z});
    // A touch lighter than the blocks, so that even the darker colours show on the board.
    cell->color = Lighter(shape->mColor, kLighten).WithAlpha(kAlpha);
    if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
  }
  // Hides cells left over from an earlier shape with more blocks.
  HideFrom(blocks.size());
}

}  // namespace mg
