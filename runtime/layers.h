#pragma once
// The 32 object layers by name. Physics uses them for its collision matrix and ray-cast masks;
// anything else may use them to group objects.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mg {

constexpr int kLayerCount = 32;

namespace LayerMask {
// -1 for an unknown name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// Names layer (0..31); the defaults are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI".
void SetLayerName(int layer, std::string name);
// Mask of the named layers; unknown names are skipped.
uint32_t GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

}  // namespace mg
