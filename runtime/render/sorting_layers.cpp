/*
 * Keeps the layer names in one process-wide list, where a name's position is its index.
 */
#include "runtime/render/sorting_layers.h"

#include <algorithm>

#include "runtime/log.h"

namespace mg::SortingLayers {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

// An index taken before this call may stand for another layer after it.
void Define(const std::vector<std::string>& namesInDrawOrder) {
  std::vector<std::string>& names = List();
  names = namesInDrawOrder;
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
}

int IndexOf(std::string_view name) {
  std::vector<std::string>& names = List();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  // An empty name shares the default layer's index instead of being added; the lookup ends there
  // because Define keeps "Default" listed.
  if (name.empty()) return IndexOf("Default");
  LogError("render: sorting layer \"" + std::string(name) + "\" is not defined; drawing it above the others");
  names.emplace_back(name);
  return static_cast<int>(names.size()) - 1;
}

const std::vector<std::string>& Names() { return List(); }

}  // namespace mg::SortingLayers
