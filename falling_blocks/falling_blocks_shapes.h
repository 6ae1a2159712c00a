#pragma once
// The shape templates as scene objects: a root with the ELuoSiBlockShape component, one child
// tagged "Block" per cell and a child "Pivot" at the centre of rotation, placed at the
// preview spot.
#include <string>
#include <vector>

#include "falling_blocks/shape_templates.h"

namespace mg {

class Engine;
class GameObject;
class Transform;

GameObject* BuildShapeObject(const ELuoSiBlockShapeData& data, Transform* parent);
// Registers "FallingBlocks/Shapes/<name>" for every shape and returns the paths.
std::vector<std::string> RegisterShapeTemplates(Engine& engine);

}  // namespace mg
