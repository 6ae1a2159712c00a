/*
 * Keeps one table of layer names for the whole program, created on first use, and turns names into
 * layer numbers and bit masks.
 */
#include "runtime/layers.h"

#include <array>

#include "runtime/log.h"

namespace mg {
namespace {

std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

namespace LayerMask {

int NameToLayer(std::string_view name) {
  // Unnamed slots are empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

void SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    LogError("layers: no layer " + std::to_string(layer));
    return;
  }
  Names()[layer] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33 with the initial names.
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace LayerMask
}  // namespace mg
