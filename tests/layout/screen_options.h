#pragma once
// What the tests that open whole screens share: the program's options for one scene at one
// window shape on a fixed day, and the first-play tips, which they mark as seen so each screen
// shows as a returning player finds it.
#include "app/app_options.h"
#include "runtime/math.h"
#include "util/temp_dir.h"

namespace mg::test {

inline constexpr const char* kFirstPlayTips[] = {"tips.brick_ball",  "tips.puzzle_10x10", "tips.fruit_merge",
                                                 "tips.falling_blocks", "tips.box_pushing", "tips.tile_match",
                                                 "tips.puzzle_match"};

inline AppOptions ScreenOptions(const TempDir& dir, Vec2i window, const char* scene) {
  AppOptions options;
  options.size = window;
  options.dataDir = dir.path() / "data";
  options.scene = scene;
  options.date = LocalDateTime{2026, 3, 14, 10, 0, 0};
  return options;
}

}  // namespace mg::test
