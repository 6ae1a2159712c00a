// Kills the real program at seeded random points of a write-heavy session, again and again on
// one data folder, and checks after every kill that each preference file is a complete old or
// new copy and that no stored value was lost. MINIGAMES_CRASH_ROUNDS runs a longer attack
// (tools/README shows it); the default keeps CI short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/json_util.h"
#include "runtime/prefs.h"
#include "tests/runtime/program_session.h"
#include "util/temp_dir.h"

namespace mg::test {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 24;
constexpr int kKeysPerRound = 6;
// About 7 steps per write, one write per setpref and a few of the game's own.
constexpr int kStepsPerRound = 7 * (kKeysPerRound + 4);

int Rounds() {
  const char* env = std::getenv("MINIGAMES_CRASH_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : kDefaultRounds;
}

std::string Key(int round, int j) { return "crash_" + std::to_string(round) + "_" + std::to_string(j); }

// Round r stores its keys one write at a time and then "round" = r.
std::string Session(int round) {
  std::string script;
  for (int j = 0; j < kKeysPerRound; ++j) script += "setpref " + Key(round, j) + " " + std::to_string(round * 100 + j) + "\n";
  script += "setpref round " + std::to_string(round) + "\nwait 0.2\n";
  return script;
}

// What the game itself would read: the file, or its backup when the file is torn or missing.
nlohmann::json StoredPrefs(const fs::path& file) {
  std::optional<std::string> text = ReadFileWithFallback(file, [](const std::string& t) {
    auto v = ParseJson(t);
    return v && v->is_object();
  });
  return text ? *ParseJson(*text) : nlohmann::json::object();
}

TEST(CrashSafety, AKillAtAnyPointOfAWriteLosesNothingStoredBefore) {
  TempDir dir;
  const fs::path data = dir / "data";
  const fs::path prefs = data / "prefs.json";
  std::mt19937 random(20260313);
  std::vector<int> completed;  // rounds whose last value reached the disk
  int kills = 0;
  for (int round = 1; round <= Rounds(); ++round) {
    const int killAt = std::uniform_int_distribution<int>(1, kStepsPerRound)(random);
    {
      ProgramSession child({"--headless", "--data-dir", data.string(), "--script", "-"},
                           {"MINIGAMES_KILL_AT_WRITE_STEP=" + std::to_string(killAt)});
      ASSERT_TRUE(child.started());
      child.Send(Session(round));
      if (child.Finish() == -SIGKILL) ++kills;
    }
    // No temporary is ever read, and every file left is a complete copy.
    for (const char* name : {"prefs.json", "prefs.json.bak"}) {
      if (!fs::exists(data / name)) continue;
      auto parsed = ParseJson(ReadRaw(data / name));
      EXPECT_TRUE(parsed && parsed->is_object()) << name << " torn after a kill at step " << killAt << " of round "
                                                 << round << ": " << ReadRaw(data / name);
    }
    const nlohmann::json stored = StoredPrefs(prefs);
    // A round whose last value landed had every key of it land before; what a round stored
    // stays stored; a key of a cut round is there with its value or not at all.
    if (stored.value("round", 0) == round) completed.push_back(round);
    for (int r = 1; r <= round; ++r) {
      const bool done = std::find(completed.begin(), completed.end(), r) != completed.end();
      for (int j = 0; j < kKeysPerRound; ++j) {
        const int value = stored.value(Key(r, j), -1);
        if (!done && value == -1) continue;
        ASSERT_EQ(value, r * 100 + j) << Key(r, j) << " lost or wrong after a kill at step " << killAt << " of round "
                                      << round << ": " << stored.dump();
      }
    }
    // Nothing on disk yet (the very first write was cut) is a first start again; otherwise the
    // first-start coins are there, written once.
    if (!stored.empty()) {
      EXPECT_EQ(stored.value("num_coins", -1), 200) << "the first-start coins went away";
    }
    EXPECT_FALSE(fs::exists(data / "prefs.json.corrupt")) << "a torn copy was found at start";
  }
  // The kill points are drawn inside the session's writes: most rounds end in one.
  EXPECT_GE(kills, Rounds() / 2);
}

}  // namespace
}  // namespace mg::test
