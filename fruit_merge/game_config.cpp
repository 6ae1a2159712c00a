/*
 * Turns a fruit kind into its name and float colour channels into bytes, keeping no state; the
 * names also end the fruit template paths, so renaming one changes a resource path.
 */
#include "fruit_merge/game_config.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mg::PEVRA_BigWatermelon {

const char* FruitSeriesName(FruitSeriesType type) {
  static constexpr std::array<const char*, kFruitKindCount> kNames = {
      "Mangosteen", "Apple", "Orange", "Lemon", "Kiwi", "Tomato",
      "Peach", "Pineapple", "Coco", "Watermelon", "BigWatermelon",
  };
  int i = static_cast<int>(type);
  // SUM_COUNT itself and negative values fall outside the table and give the fallback.
  return i >= 0 && i < kFruitKindCount ? kNames[static_cast<size_t>(i)] : "SUM_COUNT";
}

// For example 0.5 becomes 127.5 and rounds to the even 128, while 1.2 is clamped first and gives
// 255.
Color32 ToColor32(float r, float g, float b, float a) {
  // nearbyint rounds in the default mode, to nearest with ties to even.
  auto channel = [](float v) { return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace mg::PEVRA_BigWatermelon
