#pragma once
// One unit of a level file: the section it came from and its cell.
#include <cstdint>

#include "box_pushing/define.h"

namespace mg::pushbox {

struct AUnitVO {
  EUnitType type = EUnitType::BLOCK;
  uint16_t x = 0;  // column
  uint16_t y = 0;  // row
  bool operator==(const AUnitVO&) const = default;
};

}  // namespace mg::pushbox
