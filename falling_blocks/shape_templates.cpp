#include "falling_blocks/shape_templates.h"

namespace mg {
namespace {

// The preview spot sits in the side column right of the board; shapes wider than three
// columns or offset to the right are shifted so that each looks centred there.
constexpr Vec3 kPreview{13.6f, 18.0f, 0};

std::vector<ELuoSiBlockShapeData> MakeTemplates() {
  auto at = [](float dx, float dy) { return Vec3{kPreview.x + dx, kPreview.y + dy, 0}; };
  return {
      {"I", 4, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}, {0.5f, -0.5f}, at(-0.5f, 0.5f)},
      {"O", 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0.5f, 0.5f}, at(-0.5f, 0)},
      {"T", 6, {{-1, 0}, {0, 0}, {1, 0}, {0, 1}}, {0, 0}, at(0, 0)},
      {"S", 3, {{-1, 0}, {0, 0}, {0, 1}, {1, 1}}, {0, 0}, at(0, 0)},
      {"Z", 0, {{-1, 1}, {0, 1}, {0, 0}, {1, 0}}, {0, 0}, at(0, 0)},
      {"J", 7, {{-1, 1}, {-1, 0}, {0, 0}, {1, 0}}, {0, 0}, at(0, 0)},
      {"L", 1, {{1, 1}, {-1, 0}, {0, 0}, {1, 0}}, {0, 0}, at(0, 0)},
  };
}

}  // namespace

const std::vector<ELuoSiBlockShapeData>& ELuoSiBlockShapeTemplates() {
  static const std::vector<ELuoSiBlockShapeData> templates = MakeTemplates();
  return templates;
}

const ELuoSiBlockShapeData* ELuoSiBlockShapeTemplate(const std::string& name) {
  for (const ELuoSiBlockShapeData& data : ELuoSiBlockShapeTemplates())
    if (data.name == name) return &data;
  return nullptr;
}

std::string ShapeTemplatePath(const ELuoSiBlockShapeData& shape) { return "FallingBlocks/Shapes/" + shape.name; }

}  // namespace mg
