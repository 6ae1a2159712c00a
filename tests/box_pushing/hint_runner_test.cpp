// The hint's search beside the frames: on a worker thread and sliced over frames it gives the
// same answer, and a cancelled search hands over nothing.
#include "box_pushing/hint_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace mg::pushbox {
namespace {

// Reads the level from the source tree's assets, not from a test directory. If the file can't be
// opened the model is built from empty text, so a caller that relies on the level should check
// ok() first.
LevelModel ShippedLevel(int id) {
  std::ifstream in(std::filesystem::path(MINIGAMES_SOURCE_ASSETS_DIR) / "Levels" / ("level" + std::to_string(id) + ".xml"));
  std::stringstream text;
  text << in.rdbuf();
  return LevelModel(id, text.str());
}

// Boxes go in before the role, in the level's own order, the same order the running game keeps its
// moving units in.
std::vector<UnitView> StartUnits(const LevelModel& level) {
  std::vector<UnitView> units;
  for (const AUnitVO& b : level.boxes) units.push_back({EUnitType::BOX, {b.x, b.y}, {b.x, b.y}, false});
  for (const AUnitVO& r : level.roles) units.push_back({EUnitType::ROLE, {r.x, r.y}, {r.x, r.y}, false});
  return units;
}

// Has no limit of its own: it returns only once Poll hands over a hint, so a search that never
// answers would hang the test. The count includes the poll that answers.
PushHint RunToTheEnd(HintRunner& runner, int& polls) {
  polls = 0;
  for (;;) {
    ++polls;
    if (std::optional<PushHint> hint = runner.Poll()) return *hint;
    if (runner.mode() == HintRunner::Mode::Thread) std::this_thread::yield();
  }
}

TEST(HintRunner, AWorkerAndFrameSlicesGiveTheWholeSearchsAnswer) {
  const LevelModel level = ShippedLevel(93);
  ASSERT_TRUE(level.ok()) << level.error();
  const PushHint whole = FindPushHint(level, StartUnits(level));
  ASSERT_EQ(whole.kind, PushHint::Kind::Push);
  for (HintRunner::Mode mode : {HintRunner::Mode::Frames, HintRunner::Mode::Thread}) {
    HintRunner runner;
    // The runner takes ownership of the search, so each mode gets a fresh one built from the same
    // start.
    runner.Start(std::make_unique<HintSearch>(level, StartUnits(level)), mode);
    EXPECT_TRUE(runner.Busy());
    int polls = 0;
    const PushHint hint = RunToTheEnd(runner, polls);
    EXPECT_FALSE(runner.Busy());
    EXPECT_EQ(hint.box, whole.box);
    EXPECT_EQ(hint.dir, whole.dir);
    EXPECT_EQ(hint.walk, whole.walk);
    EXPECT_EQ(hint.pushesLeft, 36);
    // Sliced, the search spreads over several frames rather than holding one up.
    if (mode == HintRunner::Mode::Frames) {
      // Each poll stands for one frame here, so an answer within three polls would mean the slices
      // had grown too large.
      EXPECT_GT(polls, 3);
    }
  }
}

TEST(HintRunner, ACancelledSearchHandsOverNothing) {
  const LevelModel level = ShippedLevel(93);
  for (HintRunner::Mode mode : {HintRunner::Mode::Frames, HintRunner::Mode::Thread}) {
    HintRunner runner;
    runner.Start(std::make_unique<HintSearch>(level, StartUnits(level)), mode);
    // One poll first, so that the cancel meets a search already under way.
    runner.Poll();
    runner.Cancel();
    EXPECT_FALSE(runner.Busy());
    EXPECT_FALSE(runner.Poll().has_value());
  }
}

}  // namespace
}  // namespace mg::pushbox
