/*
 * Turns directions and unit types into text, with a switch case for each named value.
 */
#include "box_pushing/define.h"

namespace mg::pushbox {

const char* EDirName(EDir dir) {
  switch (dir) {
    case EDir::UP: return "UP";
    case EDir::DOWN: return "DOWN";
    case EDir::LEFT: return "LEFT";
    case EDir::RIGHT: return "RIGHT";
    case EDir::NONE: return "NONE";
  }
  // Reached only by a number cast to EDir that matches no enumerator.
  return "?";
}

const char* EUnitTypeName(EUnitType type) {
  switch (type) {
    case EUnitType::ROLE: return "ROLE";
    case EUnitType::BLOCK: return "BLOCK";
    case EUnitType::BOX: return "BOX";
    case EUnitType::TARGET: return "TARGET";
  }
  return "?";
}

}  // namespace mg::pushbox
