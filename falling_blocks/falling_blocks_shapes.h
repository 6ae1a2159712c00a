#pragma once
// The shape templates as scene objects: a root with the ELuoSiBlockShape component, one child
// tagged "Block" per cell and a child "Pivot" at the centre of rotation, placed at the
// preview spot.
#include <string>
#include <vector>

#include "falling_blocks/shape_templates.h"
#include "runtime/math.h"

namespace mg {

class ELuoSiBlockShape;
class Engine;
class GameObject;
class Transform;

GameObject* BuildShapeObject(const ELuoSiBlockShapeData& data, Transform* parent);
// Settled blocks of one colour brought back from a kept game, at the given board cells: one
// landed shape, so the row clearing treats them as the blocks of any landing.
ELuoSiBlockShape* BuildKeptBlocks(int colorIndex, const std::vector<Vec2i>& cells, Transform* parent);
// Registers "FallingBlocks/Shapes/<name>" for every shape and returns the paths.
std::vector<std::string> RegisterShapeTemplates(Engine& engine);

}  // namespace mg
