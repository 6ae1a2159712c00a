#pragma once
// The overlay's template, the resource "CommonUI".
namespace mg {
class Engine;
}

namespace mg::brickball {

inline constexpr const char* kCommonUITemplate = "CommonUI";
// The wallet bar across the top: its centre's and its bottom edge's distance from the top.
inline constexpr float kCoinBarTop = 250;
inline constexpr float kCoinBarHeight = 110;
inline constexpr float kCoinBarBottom = kCoinBarTop + kCoinBarHeight / 2;
void RegisterCommonUI(Engine& engine);

}  // namespace mg::brickball
