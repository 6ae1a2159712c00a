/*
 * Copies the camera size from DataConfig into the sprite once, so that size must be set before
 * Start runs.
 */
#include "box_pushing/ground.h"

#include "box_pushing/data_config.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace mg::pushbox {

void Ground::Start() {
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  sr->drawMode = SpriteRenderer::DrawMode::Sliced;
  sr->size = DataConfig::ins().cameraSize;
}

}  // namespace mg::pushbox
