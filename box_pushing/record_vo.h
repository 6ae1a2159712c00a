#pragma once
// One undo record: where the role and the pushed box stood before a push.
#include "box_pushing/define.h"
#include "runtime/math.h"

namespace mg::pushbox {

struct RecordVO {
  RecordVO(Vec2 roleTile_, Vec2 boxTile_, EDir dir_, int boxIdx_)
      : dir(dir_), roleTile(roleTile_), boxTile(boxTile_), boxIdx(boxIdx_) {}

  EDir dir;
  Vec2 roleTile;
  Vec2 boxTile;
  int boxIdx;  // index of the box in the board's list of moving units
};

}  // namespace mg::pushbox
