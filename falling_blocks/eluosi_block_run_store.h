#pragma once
// The game kept across a visit to the lobby: the settled cells with their colours, the falling
// shape where it stands, the next and the held shape, the hold's use, the four numbers and the
// speed steps, stored as one compact JSON string under "FallingBlocks.Run".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "falling_blocks/board_rules.h"
#include "lobby/kept_run.h"
#include "runtime/math.h"

namespace mg {

struct ELuoSiBlockRun {
  // The play rows, [column][row]: 0 empty, else the block's colour index + 1. Rows 20 and 21
  // are never kept: a block settled there has ended the game.
  using Cells = std::array<std::array<int, ELuoSiBlockRules::kNormalRows>, ELuoSiBlockRules::kMaxColumns>;
  struct Piece {
    std::string shape;  // name of its template in ELuoSiBlockShapeTemplates()
    Vec2i root{};       // the world cell of the shape's root
    int turns = 0;      // quarter turns clockwise, 0..3
    bool operator==(const Piece&) const = default;
  };
  Cells cells{};
  std::optional<Piece> falling;  // none between a landing and the next spawn
  std::string next;              // template name, empty for none
  std::string held;              // template name, empty for none
  bool holdUsed = false;
  int score = 0;
  int rows = 0;
  int level = 0;
  int speedSteps = 0;  // the game manager's speed steps taken
  bool operator==(const ELuoSiBlockRun&) const = default;
};

class ELuoSiBlockRunStore : public KeptRun<ELuoSiBlockRunStore, ELuoSiBlockRun> {
 public:
  static constexpr const char* kKey = "FallingBlocks.Run";
  // Far above what a run writes (about 300 characters): a longer value is damaged.
  static constexpr size_t kMaxLength = 2048;
  static constexpr const char* kKept = "falling blocks: the kept game";

  static void Write(const ELuoSiBlockRun& run, nlohmann::json& object);
  // Anything missing or out of range (a full row, a shape that does not fit where it is kept):
  // nothing, and the reason in *why.
  static std::optional<ELuoSiBlockRun> Read(const nlohmann::json& object, std::string* why);
  // The cells a shape covers, from its template turned and placed; empty for an unknown shape.
  static std::vector<Vec2i> CellsOf(const ELuoSiBlockRun::Piece& piece);
};

}  // namespace mg
