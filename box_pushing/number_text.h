#pragma once
// Numbers in log lines, written the shortest way that reads back exactly (0.48, -3.36, 7.2).
#include <string>

namespace mg::pushbox {

std::string NumberText(float value);

}  // namespace mg::pushbox
