#pragma once
// The run kept across a visit to the lobby: the board's cells with their colours, the three
// figures on offer and the score, stored as one compact JSON string under "Puzzle1010.Run".
#include <array>
#include <optional>
#include <string>

#include "lobby/kept_run.h"
#include "puzzle_10x10/game_controller_1010.h"

namespace mg {

struct Run1010 {
  struct Offer {
    int figure = 0;  // entry of the figure table
    int color = 0;   // brick colour index
    bool operator==(const Offer&) const = default;
  };
  Board1010 board{};  // 0 empty, else the brick's colour index + 1
  std::array<Offer, 3> tray{};
  int score = 0;
  bool operator==(const Run1010&) const = default;
};

class RunStore1010 : public KeptRun<RunStore1010, Run1010> {
 public:
  static constexpr const char* kKey = "Puzzle1010.Run";
  // Far above what a run writes (about 200 characters): a longer value is damaged.
  static constexpr size_t kMaxLength = 1024;
  static constexpr const char* kKept = "10x10: the kept run";

  static void Write(const Run1010& run, nlohmann::json& object);
  // Anything missing or out of range: nothing, and the reason in *why.
  static std::optional<Run1010> Read(const nlohmann::json& object, std::string* why);
};

}  // namespace mg
