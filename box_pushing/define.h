#pragma once
// Constants and enumerations shared by the whole box-pushing game.
#include <cstdint>

#include "runtime/math.h"

namespace mg::pushbox {

struct Define {
  // Edge of one board cell in world units: a unit on cell (x, y) stands at (x, y) * TILE_SIZE.
  static constexpr float TILE_SIZE = 0.48f;
  // Levels are numbered 1 to LEVEL_AMOUNT.
  static constexpr int LEVEL_AMOUNT = 97;
};

enum class EUnitType : int32_t { ROLE = 0, BLOCK = 1, BOX = 2, TARGET = 3 };

// Cell x grows to the right and cell y upwards on screen.
enum class EDir : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NONE = 4 };

// The cell step of a direction; NONE and unknown values step nowhere.
constexpr Vec2i DirStep(EDir dir) {
  switch (dir) {
    case EDir::UP: return {0, 1};
    case EDir::DOWN: return {0, -1};
    case EDir::LEFT: return {-1, 0};
    case EDir::RIGHT: return {1, 0};
    case EDir::NONE: break;
  }
  return {0, 0};
}

const char* EDirName(EDir dir);
const char* EUnitTypeName(EUnitType type);

}  // namespace mg::pushbox
