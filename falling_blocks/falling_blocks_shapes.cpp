/*
 * Turns shape data into scene objects: a root with one child per block, a pivot child and the
 * shape component. New shapes and the settled blocks of a kept game share the same helpers, and
 * registration wraps the new-shape builder in a factory per template path.
 */
#include "falling_blocks/falling_blocks_shapes.h"

#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/falling_blocks_art.h"
#include "runtime/art/palette.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace mg {
namespace {

GameObject* MakeRoot(const std::string& name, Transform* parent, Vec3 position) {
  GameObject* root = GameObject::Create(name, parent);
  root->transform()->SetPosition(position);
  return root;
}

void AddBlocks(GameObject* root, int colorIndex, const std::vector<Vec2i>& offsets) {
  Sprite sprite = fallingblocks::art::Block(colorIndex);
  for (size_t i = 0; i < offsets.size(); ++i) {
    GameObject* block = GameObject::Create("Block" + std::to_string(i), root->transform());
    block->tag = "Block";
    // Local offsets make the blocks follow the root when it moves.
    block->transform()->SetLocalPosition({static_cast<float>(offsets[i].x), static_cast<float>(offsets[i].y), 0});
    auto* renderer = block->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    // Above the board art at -1 and below the row masks at 5.
    renderer->sortingOrder = 2;
  }
}

ELuoSiBlockShape* AddShape(GameObject* root, int colorIndex, Vec2 pivot) {
  GameObject* pivotObj = GameObject::Create("Pivot", root->transform());
  pivotObj->transform()->SetLocalPosition({pivot.x, pivot.y, 0});
  auto* shape = root->AddComponent<ELuoSiBlockShape>();
  shape->mColor = palette::Block(colorIndex);
  shape->mColorIndex = colorIndex;
  return shape;
}

}  // namespace

GameObject* BuildShapeObject(const ELuoSiBlockShapeData& data, Transform* parent) {
  // "I" has its root at (13.1, 18.5) and pivot offset (0.5, -0.5), so its pivot lands on the
  // preview spot (13.6, 18).
  GameObject* root = MakeRoot("Shape" + data.name, parent, data.previewPosition);
  AddBlocks(root, data.colorIndex, data.blocks);
  AddShape(root, data.colorIndex, data.pivot)->mShapeName = data.name;
  return root;
}

ELuoSiBlockShape* BuildKeptBlocks(int colorIndex, const std::vector<Vec2i>& cells, Transform* parent) {
  Engine::BuildScope scope;
  // With the root at the origin, offsets equal board cells: cell (3, 5) sits at x 3, y 5.
  GameObject* root = MakeRoot("KeptBlocks" + std::to_string(colorIndex), parent, {0, 0, 0});
  AddBlocks(root, colorIndex, cells);
  ELuoSiBlockShape* shape = AddShape(root, colorIndex, {0, 0});
  shape->StayLanded();
  return shape;
}

std::vector<std::string> RegisterShapeTemplates(Engine& engine) {
  std::vector<std::string> paths;
  for (const ELuoSiBlockShapeData& data : ELuoSiBlockShapeTemplates()) {
    std::string path = ShapeTemplatePath(data);
    // The factory captures its own copy of the data, so it doesn't depend on the loop variable.
    engine.RegisterTemplate(path, [data](Transform* parent) { return BuildShapeObject(data, parent); });
    paths.push_back(path);
  }
  return paths;
}

}  // namespace mg
