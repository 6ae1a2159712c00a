#pragma once
// Named sorting layers of world renderers, drawn in the order they are defined. "Default" always
// exists; a name used before it is defined is added after the others (logged once).
#include <string>
#include <string_view>
#include <vector>

namespace mg::SortingLayers {

// Replaces the list; "Default" is kept (at the front unless the list places it).
void Define(const std::vector<std::string>& namesInDrawOrder);
int IndexOf(std::string_view name);
const std::vector<std::string>& Names();

}  // namespace mg::SortingLayers
