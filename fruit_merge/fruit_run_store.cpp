#include "fruit_merge/fruit_run_store.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "fruit_merge/fruit_merge_scene.h"
#include "runtime/engine.h"
#include "runtime/log.h"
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

bool IntIn(const nlohmann::json& v, int64_t min, int64_t max) {
  return v.is_number_integer() && v.get<int64_t>() >= min && v.get<int64_t>() <= max;
}

int Milli(float v) { return static_cast<int>(std::lround(v * kMilli)); }

struct Reader {
  const nlohmann::json& j;
  std::string why;
  // The integer under key, when it lies in [min, max]; else the reason is noted.
  std::optional<int> Int(const char* key, int64_t min, int64_t max) {
    auto it = j.find(key);
    if (it == j.end() || !IntIn(*it, min, max)) {
      if (why.empty()) why = key;
      return std::nullopt;
    }
    return it->get<int>();
  }
};

}  // namespace

std::string FruitRunStore::Encode(const FruitRun& run) {
  nlohmann::json fruits = nlohmann::json::array();
  // A spinning body's turn keeps counting past a whole turn, and a fruit may be flung a little
  // beyond what the reader takes: what is written always reads back.
  for (const FruitRun::Piece& p : run.fruits)
    fruits.push_back({static_cast<int>(p.kind), Milli(std::clamp(p.at.x, -kMaxX, kMaxX)), Milli(std::clamp(p.at.y, kMinY, kMaxY)),
                      static_cast<int>(std::lround(std::remainder(p.angle, 360.0f)))});
  nlohmann::json j{{"fruits", fruits},  {"top", static_cast<int>(run.top)}, {"score", run.score},
                   {"best", run.bestBefore}, {"drops", run.drops},          {"largest", static_cast<int>(run.largest)}};
  if (run.next) j["next"] = static_cast<int>(*run.next);
  return j.dump();
}

std::optional<FruitRun> FruitRunStore::Decode(const std::string& text, std::string* why) {
  auto fail = [why](const std::string& reason) -> std::optional<FruitRun> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.size() > kMaxLength) return fail("too long");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  FruitRun run;
  const auto fruits = j.find("fruits");
  if (fruits == j.end() || !fruits->is_array() || fruits->size() > kMaxFruits) return fail("fruits");
  for (const nlohmann::json& f : *fruits) {
    if (!f.is_array() || f.size() != 4 || !IntIn(f[0], 0, kFruitKindCount - 1) ||
        !IntIn(f[1], Milli(-kMaxX), Milli(kMaxX)) || !IntIn(f[2], Milli(kMinY), Milli(kMaxY)) || !IntIn(f[3], -360, 360))
      return fail("fruit out of range");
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
  if (!r.why.empty()) return fail(r.why);
  run.top = static_cast<FruitSeriesType>(*top);
  run.score = *score;
  run.bestBefore = *best;
  run.drops = *drops;
  run.largest = static_cast<FruitSeriesType>(*largest);
  if (j.contains("next")) {
    std::optional<int> next = r.Int("next", 0, kLastSpawned);
    if (!next) return fail("next");
    run.next = static_cast<FruitSeriesType>(*next);
  }
  return run;
}

std::optional<FruitRun> FruitRunStore::Load() {
  PrefStore& prefs = Engine::Current().prefs();
  if (!prefs.HasKey(kKey)) return std::nullopt;
  std::string why;
  std::optional<FruitRun> run = Decode(prefs.GetString(kKey), &why);
  if (!run) {
    LogError("fruit merge: the kept run is damaged (" + why + "); a new game starts");
    prefs.DeleteKey(kKey);
  }
  return run;
}

void FruitRunStore::Save(const FruitRun& run) { Engine::Current().prefs().SetString(kKey, Encode(run)); }

void FruitRunStore::Clear() {
  PrefStore& prefs = Engine::Current().prefs();
  if (prefs.HasKey(kKey)) prefs.DeleteKey(kKey);
}

}  // namespace mg::PEVRA_BigWatermelon
