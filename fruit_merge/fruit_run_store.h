#pragma once
// The run kept across a visit to the lobby: the fruits in the box (kind, place, turn), the fruit
// to come and the one after it, the score and what the run's end compares it with, stored as
// one compact JSON string under "FruitMerge.Run". Places are kept in thousandths of a world
// unit and turns in whole degrees: as exact as the eye needs, and short.
#include <optional>
#include <string>
#include <vector>

#include "fruit_merge/game_config.h"
#include "lobby/kept_run.h"
#include "runtime/math.h"

namespace mg::PEVRA_BigWatermelon {

struct FruitRun {
  struct Piece {
    FruitSeriesType kind = FruitSeriesType::Mangosteen;
    Vec2 at;          // world position of its centre
    float angle = 0;  // degrees
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> fruits;  // in the box, oldest first
  // The fruit that comes to the top next (or waits there already), and the one after it when
  // it has been drawn already.
  FruitSeriesType top = FruitSeriesType::Mangosteen;
  std::optional<FruitSeriesType> next;
  int score = 0;
  int bestBefore = 0;  // the best score when the run began: a record is told against it
  int drops = 0;
  FruitSeriesType largest = FruitSeriesType::Mangosteen;  // the largest kind the run has made
  bool operator==(const FruitRun&) const = default;
};

class FruitRunStore : public KeptRun<FruitRunStore, FruitRun> {
 public:
  static constexpr const char* kKey = "FruitMerge.Run";
  // A box holds some tens of fruits; far more is a damaged value.
  static constexpr size_t kMaxFruits = 400;
  static constexpr size_t kMaxLength = 16 * 1024;
  static constexpr const char* kKept = "fruit merge: the kept run";

  static void Write(const FruitRun& run, nlohmann::json& object);
  // Anything missing or out of range: nothing, and the reason in *why.
  static std::optional<FruitRun> Read(const nlohmann::json& object, std::string* why);
};

}  // namespace mg::PEVRA_BigWatermelon
