// The level select: which levels are finished, open or locked, the mark of a best that meets
// the solver's fewest pushes, the shipped table of those, and choosing a level from the grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "box_pushing/level_par.h"
#include "box_pushing/level_select_popup.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/save_model.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {
namespace {

using State = LevelCell::State;

// One save and the grid it must give. The expected list names only the levels that aren't locked,
// so a new case must list each finished or open level.
struct CellsCase {
  const char* name;
  std::vector<std::pair<int, int>> finished;  // level, best pushes
  int playing;
  std::vector<std::pair<int, State>> expected;  // levels not listed are locked
  friend void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }
};

class LevelCellsFromTheSave : public testing::TestWithParam<CellsCase> {
 protected:
  // A fresh directory for each case, so no case sees the progress another one stored.
  mg::test::TempDir dir;
};

TEST_P(LevelCellsFromTheSave, FinishedOpenAndLocked) {
  const CellsCase& c = GetParam();
  SaveModel save((dir.path() / "save.txt").string());
  // Recording a push count is what makes a level finished; nothing else is set on the save.
  for (auto [level, pushes] : c.finished) save.UpdateLevelStepCount(level, pushes);
  const std::vector<LevelCell> cells = LevelCells(save, LevelPar::Parse("", "none"), c.playing);
  ASSERT_EQ(cells.size(), static_cast<size_t>(Define::LEVEL_AMOUNT));
  for (int level = 1; level <= Define::LEVEL_AMOUNT; ++level) {
    State want = State::Locked;
    for (auto [l, s] : c.expected)
      if (l == level) want = s;
    // Cells are stored from index 0 while levels count from 1, so level 1 is cells[0].
    EXPECT_EQ(cells[static_cast<size_t>(level - 1)].state, want) << "level " << level;
  }
}

// In each case the level being played is open. In the gap case levels 1, 2 and 4 are finished, so
// 3 is open as the hole left behind, 5 is open as the one in play, and 6 onwards stay locked.
INSTANTIATE_TEST_SUITE_P(
    Saves, LevelCellsFromTheSave,
    testing::Values(CellsCase{"NewSave", {}, 1, {{1, State::Open}}},
                    CellsCase{"ThreeFinished", {{1, 3}, {2, 4}, {3, 4}}, 4,
                              {{1, State::Finished}, {2, State::Finished}, {3, State::Finished}, {4, State::Open}}},
                    // A level skipped over (one that did not load) is the next to play.
                    CellsCase{"AGapBehind", {{1, 3}, {2, 4}, {4, 6}}, 5,
                              {{1, State::Finished}, {2, State::Finished}, {3, State::Open}, {4, State::Finished},
                               {5, State::Open}}}),
    [](const testing::TestParamInfo<CellsCase>& p) { return std::string(p.param.name); });

// Level 5 is passed as the one being played, yet it must still show as finished: being in play
// doesn't turn a finished level back to open.
TEST(LevelCells, EveryLevelFinishedLeavesNothingLocked) {
  mg::test::TempDir dir;
  SaveModel save((dir.path() / "save.txt").string());
  for (int level = 1; level <= Define::LEVEL_AMOUNT; ++level) save.UpdateLevelStepCount(level, 10);
  for (const LevelCell& cell : LevelCells(save, LevelPar::Parse("", "none"), 5)) EXPECT_EQ(cell.state, State::Finished);
}

// The table gives 3 for level 1 and 4 for level 2. A best of 3 equals the first and is marked,
// while 5 is above 4 and isn't. Level 3 has no entry, and an unknown fewest must not count as met.
TEST(LevelCells, ABestThatMeetsTheFewestPushesIsMarked) {
  mg::test::TempDir dir;
  SaveModel save((dir.path() / "save.txt").string());
  save.UpdateLevelStepCount(1, 3);   // the fewest
  save.UpdateLevelStepCount(2, 5);   // one more than the fewest
  save.UpdateLevelStepCount(3, 7);   // no fewest known
  const std::vector<LevelCell> cells = LevelCells(save, LevelPar::Parse("1 3\n2 4\n", "t"), 4);
  EXPECT_TRUE(cells[0].meetsPar);
  EXPECT_EQ(cells[0].bestPushes, 3);
  EXPECT_FALSE(cells[1].meetsPar);
  EXPECT_EQ(cells[1].bestPushes, 5);
  EXPECT_FALSE(cells[2].meetsPar);
}

TEST(LevelPar, ReadsItsLinesAndSkipsBadOnesWithAWord) {
  LogCapture log;
  const LevelPar par = LevelPar::Parse("# comment\n1 3\n2 x\n98 4\n3 5 6\n4 7\r\n\n5 -2\n6   12  \n", "t");
  EXPECT_EQ(par.Pushes(1), 3);
  EXPECT_EQ(par.Pushes(2), -1);
  EXPECT_EQ(par.Pushes(3), -1);
  EXPECT_EQ(par.Pushes(4), 7);
  EXPECT_EQ(par.Pushes(5), -1);
  EXPECT_EQ(par.Pushes(6), 12);
  EXPECT_EQ(par.Pushes(98), -1);
  for (const char* line : {"line 3 ", "line 4 ", "line 5 ", "line 8 "}) EXPECT_TRUE(log.ContainsError(line)) << line;
}

TEST(LevelPar, TheShippedTableGivesEveryLevel) {
  mg::test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path();
  // The engine is built before the table is loaded, since Load takes no path of its own. Only the
  // data directory is temporary.
  Engine engine(config);  // the source tree's assets
  const LevelPar par = LevelPar::Load();
  for (int level = 1; level <= Define::LEVEL_AMOUNT; ++level) EXPECT_GT(par.Pushes(level), 0) << "level " << level;
}

class LevelSelectTest : public test::PushBoxTest {
 protected:
  // Three one-push levels with a fewest of 1 each, so a single tap to the right both wins a level
  // and meets its mark. They are written before any test starts the host.
  void SetUp() override {
    for (int id = 1; id <= 3; ++id) WriteLevel(id, {"#####", "#@$.#", "#####"});
    mg::test::WriteRaw(dir.path() / "assets" / "Levels" / "best_pushes.txt", "1 1\n2 1\n3 1\n");
  }
  // Gives the popup thirty frames to appear. The result is null if it didn't open, so callers
  // check it before use.
  LevelSelectPopup* Open() {
    Game()->OnClickLevelSelect();
    Frames(30);
    return Popup();
  }
  // A popup that is closing counts as gone even while its object can still be found, which lets a
  // test check for the close straight after the click.
  static LevelSelectPopup* Popup() {
    GameObject* obj = GameObject::Find("PushBoxLevelSelect");
    auto* popup = obj ? obj->GetComponent<LevelSelectPopup>() : nullptr;
    return popup && !popup->isClosing() ? popup : nullptr;
  }
  std::string SavedText() const { return mg::test::ReadRaw(SaveFile()); }
};

TEST_F(LevelSelectTest, ChoosingAnOpenLevelPlaysItAndStoresItOnceLoaded) {
  StartHost(true);
  Seconds(2.5f);
  ASSERT_TRUE(Game());
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Seconds(0.6f);
  ASSERT_TRUE(Game()->isPassed());  // level 1 won in one push
  host->EnterLevel(1);               // and entered again, to choose from its grid
  Seconds(2.5f);
  LevelSelectPopup* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->cells()[0].state, State::Finished);
  EXPECT_TRUE(popup->cells()[0].meetsPar);
  EXPECT_EQ(popup->cells()[1].state, State::Open);
  EXPECT_EQ(popup->cells()[2].state, State::Locked);
  // A locked level is guarded twice: its button is disabled, and Choose refuses the number even
  // when called directly, as the next step does.
  EXPECT_FALSE(popup->levelBtns[2]->interactable);

  popup->Choose(3);  // locked: nothing
  EXPECT_EQ(Popup(), popup);
  popup->levelBtns[1]->onClick.Invoke();
  EXPECT_EQ(Popup(), nullptr);
  Seconds(0.5f);  // the cover darkens; the old stage still stands
  // The comma in the search text keeps level 1 from matching 10 to 19. The save must still name
  // the old level here, because the new one is stored only after it has loaded.
  EXPECT_NE(SavedText().find("\"lastLevel\":1,"), std::string::npos) << SavedText();
  Seconds(2);
  ASSERT_TRUE(Game());
  EXPECT_EQ(DataConfig::ins().selectedLevel, 2);
  EXPECT_EQ(Game()->titleText->text, "第2关");
  EXPECT_NE(SavedText().find("\"lastLevel\":2,"), std::string::npos) << SavedText();
}

// Box at (2,3), target at (5,3): three pushes at best, five when the box goes down and up first.
const std::vector<std::string> kRoomyCorridor = {
    "#######", "#     #", "#     #", "#@$  .#", "#     #", "#     #", "#######",
};
// From (1,3) the role pushes the box along row 3 from (2,3) to (5,3).
const std::vector<EDir> kThreePushes = {EDir::RIGHT, EDir::RIGHT, EDir::RIGHT};
// The third move pushes the box down to (2,2), and the eighth, made from (2,1), pushes it back up
// to (2,3). The role then returns to (1,3) and the last three moves are the direct solution,
// giving 2 + 3 = 5 pushes in 13 moves.
const std::vector<EDir> kFivePushes = {EDir::UP,   EDir::RIGHT, EDir::DOWN, EDir::LEFT,  EDir::DOWN,  EDir::DOWN, EDir::RIGHT,
                                       EDir::UP,   EDir::LEFT,  EDir::UP,   EDir::RIGHT, EDir::RIGHT, EDir::RIGHT};

// Covers both places that record a win: the win itself, checked after each play, and the step on
// to the next level at the end.
TEST_F(LevelSelectTest, AReplayInMorePushesKeepsTheBest) {
  WriteLevel(1, kRoomyCorridor);
  StartHost();
  struct Play {
    const std::vector<EDir>* moves;
    int stored;
  };
  // The order matters: the first win stores 5, a better one lowers it to 3, and a worse one
  // afterwards must leave 3 in place.
  const Play plays[] = {{&kFivePushes, 5}, {&kThreePushes, 3}, {&kFivePushes, 3}};
  for (const Play& play : plays) {
    host->loading.Reset();
    // Each play enters the level anew, since a passed board takes no more moves.
    host->EnterLevel(1);
    Frames(2);
    ASSERT_TRUE(Game());
    for (EDir d : *play.moves) {
      Game()->OnClickArrow(static_cast<int>(d));
      // Long enough for the glide to end and for the lock-out between arrow taps to pass; a tap
      // made too soon would be dropped and the rest of the route would go wrong.
      Seconds(0.3f);
    }
    ASSERT_TRUE(Game()->isPassed());
    EXPECT_EQ(DataConfig::ins().save->GetLevelStepCount(1), play.stored);
  }
  Game()->OnClickNextLevel();  // stores the pushes of this win too, by the same rule
  // The win just played took 5 pushes, so a plain overwrite on leaving the level would show up
  // here as 5.
  EXPECT_EQ(DataConfig::ins().save->GetLevelStepCount(1), 3);
}

}  // namespace
}  // namespace mg::pushbox
