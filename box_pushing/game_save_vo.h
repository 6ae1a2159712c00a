#pragma once
// The whole box-pushing save file, and its JSON form.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "box_pushing/complete_level_info_vo.h"

namespace mg::pushbox {

struct GameSaveVO {
  int lastLevel = -1;    // a new save file starts at 1
  int unlockLevel = -1;  // kept in the file; nothing changes it
  std::vector<CompleteLevelInfoVO> completeList;  // in the order first finished

  bool operator==(const GameSaveVO&) const = default;
};

// Compact JSON with the fields in the order lastLevel, unlockLevel, completeList.
std::string GameSaveToJson(const GameSaveVO& save);
// nullopt (with the reason in error, when given) only when text is not a JSON object. Fields and
// completeList entries that cannot be used are left out one by one, each described in problems
// (when given); the rest of the record is kept.
std::optional<GameSaveVO> GameSaveFromJson(std::string_view text, std::string* error = nullptr,
                                           std::vector<std::string>* problems = nullptr);

}  // namespace mg::pushbox
