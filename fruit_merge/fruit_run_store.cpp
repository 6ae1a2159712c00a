#include "fruit_merge/fruit_run_store.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "fruit_merge/fruit_merge_scene.h"
#include "runtime/prefs.h"

namespace mg::PEVRA_BigWatermelon {
namespace {

constexpr float kMilli = 1000;
// Where a fruit of the box can be: inside the walls, on or above the floor, below the top of
// the tallest screen (with a little room for the solver's give).
constexpr float kMaxX = FruitMergeLayout::kHalfWidth + 0.5f;
constexpr float kMinY = FruitMergeLayout::groundY - 0.5f;
constexpr float kMaxY = FruitMergeLayout::kReferenceHalfHeight + 1;
constexpr int kLastSpawned = 2;  // only the three smallest kinds come to the top

int Milli(float v) { return static_cast<int>(std::lround(v * kMilli)); }

struct Reader {
  const nlohmann::json& j;
  std::string why;
  // The integer under key, when it lies in [min, max]; else the reason is noted.
  std::optional<int> Int(const char* key, int64_t min, int64_t max) {
    auto it = j.find(key);
    if (it == j.end() || !IsIntIn(*it, min, max)) {
      if (why.empty()) why = key;
      return std::nullopt;
    }
    return it->get<int>();
  }
};

}  // namespace

void FruitRunStore::Write(const FruitRun& run, nlohmann::json& j) {
  nlohmann::json fruits = nlohmann::json::array();
  // A spinning body's turn keeps counting past a whole turn, and a fruit may be flung a little
  // beyond what the reader takes: what is written always reads back.
  for (const FruitRun::Piece& p : run.fruits)
    fruits.push_back({static_cast<int>(p.kind), Milli(std::clamp(p.at.x, -kMaxX, kMaxX)), Milli(std::clamp(p.at.y, kMinY, kMaxY)),
                      static_cast<int>(std::lround(std::remainder(p.angle, 360.0f)))});
  j = {{"fruits", fruits},      {"top", static_cast<int>(run.top)}, {"score", run.score},
       {"best", run.bestBefore}, {"drops", run.drops},          {"largest", static_cast<int>(run.largest)}};
  if (run.next) j["next"] = static_cast<int>(*run.next);
}

std::optional<FruitRun> FruitRunStore::Read(const nlohmann::json& j, std::string* why) {
  FruitRun run;
  const auto fruits = j.find("fruits");
  if (fruits == j.end() || !fruits->is_array() || fruits->size() > kMaxFruits) return Refuse(why, "fruits");
  for (const nlohmann::json& f : *fruits) {
    if (!f.is_array() || f.size() != 4 || !IsIntIn(f[0], 0, kFruitKindCount - 1) ||
        !IsIntIn(f[1], Milli(-kMaxX), Milli(kMaxX)) || !IsIntIn(f[2], Milli(kMinY), Milli(kMaxY)) || !IsIntIn(f[3], -360, 360))
      return Refuse(why, "fruit out of range");
    run.fruits.push_back({static_cast<FruitSeriesType>(f[0].get<int>()),
                          {static_cast<float>(f[1].get<int>()) / kMilli, static_cast<float>(f[2].get<int>()) / kMilli},
                          static_cast<float>(f[3].get<int>())});
  }
  Reader r{j, {}};
  std::optional<int> top = r.Int("top", 0, kLastSpawned);
  std::optional<int> score = r.Int("score", kCountRange.min, kCountRange.max);
  std::optional<int> best = r.Int("best", kCountRange.min, kCountRange.max);
  std::optional<int> drops = r.Int("drops", 1, kCountRange.max);
  std::optional<int> largest = r.Int("largest", 0, kFruitKindCount - 1);
  if (!r.why.empty()) return Refuse(why, r.why);
  run.top = static_cast<FruitSeriesType>(*top);
  run.score = *score;
  run.bestBefore = *best;
  run.drops = *drops;
  run.largest = static_cast<FruitSeriesType>(*largest);
  if (j.contains("next")) {
    std::optional<int> next = r.Int("next", 0, kLastSpawned);
    if (!next) return Refuse(why, "next");
    run.next = static_cast<FruitSeriesType>(*next);
  }
  return run;
}

}  // namespace mg::PEVRA_BigWatermelon
