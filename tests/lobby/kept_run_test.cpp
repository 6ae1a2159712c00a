// The kept-run store every game keeps its run in: a good value comes back as written, and a
// damaged one is logged with the game's name and removed while every other key stays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lobby/kept_run.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

struct Tally {
  int count = 0;
  bool operator==(const Tally&) const = default;
};

// The smallest game store: one number, which may be below zero.
class TallyStore : public KeptRun<TallyStore, Tally> {
 public:
  static constexpr const char* kKey = "Tally.Run";
  static constexpr size_t kMaxLength = 32;
  static constexpr const char* kKept = "tally: the kept count";
  static void Write(const Tally& run, nlohmann::json& object) { object["count"] = run.count; }
  static std::optional<Tally> Read(const nlohmann::json& object, std::string* why) {
    const auto count = object.find("count");
    if (count == object.end() || !IsIntIn(*count, -9, 99)) return Refuse(why, "count");
    return Tally{count->get<int>()};
  }
};

class KeptRunTest : public EngineTest {
 protected:
  PrefStore& prefs() { return engine.prefs(); }
};

TEST_F(KeptRunTest, AGoodRunIsStoredAsCompactJsonAndComesBackTheSame) {
  for (int count : {0, -9, 99}) {
    TallyStore::Save(Tally{count});
    EXPECT_EQ(prefs().GetString(TallyStore::kKey), R"({"count":)" + std::to_string(count) + "}");
    EXPECT_EQ(TallyStore::Load(), Tally{count});
    EXPECT_TRUE(prefs().HasKey(TallyStore::kKey)) << "reading does not use it up";
  }
  TallyStore::Clear();
  EXPECT_FALSE(prefs().HasKey(TallyStore::kKey));
  LogCapture log;
  EXPECT_EQ(TallyStore::Load(), std::nullopt);
  EXPECT_TRUE(log.entries().empty()) << "no kept run is no fault";
}

struct Damaged {
  const char* name;
  std::string stored;
  const char* why;
};

class KeptRunDamaged : public KeptRunTest, public testing::WithParamInterface<Damaged> {};

TEST_P(KeptRunDamaged, IsLoggedWithTheGamesNameAndRemovedAndNothingElseIsTouched) {
  prefs().SetInt("num_coins", 7);
  prefs().SetString("Other.Run", R"({"count":3})");
  prefs().SetString(TallyStore::kKey, GetParam().stored);
  LogCapture log;
  EXPECT_EQ(TallyStore::Load(), std::nullopt);
  EXPECT_TRUE(log.ContainsError(std::string("tally: the kept count is damaged (") + GetParam().why +
                                "); a new game starts"));
  EXPECT_FALSE(prefs().HasKey(TallyStore::kKey));
  EXPECT_EQ(prefs().GetInt("num_coins"), 7);
  EXPECT_EQ(prefs().GetString("Other.Run"), R"({"count":3})");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRunDamaged,
    testing::Values(Damaged{"Empty", "", "not a JSON object"}, Damaged{"CutShort", R"({"count":)", "not a JSON object"},
                    Damaged{"NotAnObject", "[3]", "not a JSON object"},
                    Damaged{"TooLong", R"({"count":3})" + std::string(30, ' '), "too long"},
                    Damaged{"OutOfRange", R"({"count":100})", "count"}, Damaged{"NotANumber", R"({"count":"3"})", "count"},
                    // Past the int64 range the number is held unsigned: it must not wrap to -1.
                    Damaged{"PastInt64", R"({"count":18446744073709551615})", "count"}),
    [](const testing::TestParamInfo<Damaged>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace mg::test
