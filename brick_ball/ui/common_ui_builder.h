#pragma once
// The overlay's template, the resource "CommonUI".
namespace mg {
class Engine;
}

namespace mg::brickball {

inline constexpr const char* kCommonUITemplate = "CommonUI";
void RegisterCommonUI(Engine& engine);

}  // namespace mg::brickball
