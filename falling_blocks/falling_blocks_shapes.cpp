/*
 * Turns shape data into scene objects and registers a builder for each shape with the engine.
 * Registration builds no objects itself; each registered function calls BuildShapeObject with the
 * parent it is given.
 */
#include "falling_blocks/falling_blocks_shapes.h"

#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/falling_blocks_art.h"
#include "runtime/art/palette.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace mg {

GameObject* BuildShapeObject(const ELuoSiBlockShapeData& data, Transform* parent) {
  GameObject* root = GameObject::Create("Shape" + data.name, parent);
  // Blocks and pivot are placed locally, so they follow the root: a block at (-1, 1) under a root
  // at (13.6, 18) shows at (12.6, 19).
  root->transform()->SetPosition(data.previewPosition);
  Sprite sprite = fallingblocks::art::Block(data.colorIndex);
  for (size_t i = 0; i < data.blocks.size(); ++i) {
    GameObject* block = GameObject::Create("Block" + std::to_string(i), root->transform());
    block->tag = "Block";
    block->transform()->SetLocalPosition({static_cast<float>(data.blocks[i].x), static_cast<float>(data.blocks[i].y), 0});
    auto* renderer = block->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = 2;
  }
  // Carries no sprite and may lie between cells, as at (0.5, -0.5) for "I".
  GameObject* pivot = GameObject::Create("Pivot", root->transform());
  pivot->transform()->SetLocalPosition({data.pivot.x, data.pivot.y, 0});
  root->AddComponent<ELuoSiBlockShape>()->mColor = palette::Block(data.colorIndex);
  return root;
}

std::vector<std::string> RegisterShapeTemplates(Engine& engine) {
  std::vector<std::string> paths;
  for (const ELuoSiBlockShapeData& data : ELuoSiBlockShapeTemplates()) {
    std::string path = ShapeTemplatePath(data);
    // The lambda holds its own copy of the data, so it does not depend on the loop's reference.
    engine.RegisterTemplate(path, [data](Transform* parent) { return BuildShapeObject(data, parent); });
    paths.push_back(path);
  }
  return paths;
}

}  // namespace mg
