#pragma once
// The seven shapes as data: their blocks at whole-unit offsets from the shape's root, the
// rotation pivot, the colour and the preview spot. Offsets keep every block of a new shape in
// rows 20 and 21 at the spawn point, and in rows 21 or below after any number of turns.
#include <string>
#include <vector>

#include "runtime/math.h"

namespace mg {

struct ELuoSiBlockShapeData {
  std::string name;          // "I", "O", "T", "S", "Z", "J", "L"
  int colorIndex = 0;        // into palette::kBlocks
  std::vector<Vec2i> blocks;
  Vec2 pivot;                // centre of rotation, offset from the root
  Vec3 previewPosition;      // world position of the template root: where the next shape waits
};

const std::vector<ELuoSiBlockShapeData>& ELuoSiBlockShapeTemplates();
// The template of that name, or null.
const ELuoSiBlockShapeData* ELuoSiBlockShapeTemplate(const std::string& name);

// Template path of a shape: "FallingBlocks/Shapes/" + name.
std::string ShapeTemplatePath(const ELuoSiBlockShapeData& shape);

}  // namespace mg
