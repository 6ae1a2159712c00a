#pragma once
// The save file's record of one finished level.
namespace mg::pushbox {

struct CompleteLevelInfoVO {
  CompleteLevelInfoVO(int level_, int stepCount_) : level(level_), stepCount(stepCount_) {}
  int level;
  int stepCount;
  bool operator==(const CompleteLevelInfoVO&) const = default;
};

}  // namespace mg::pushbox
