#pragma once
// The whole program on a headless engine, started in the lobby, with a host whose answers the
// test gives and level files of the test's own (the engine reads its assets from the test's
// folder), so a level can be won or lost on purpose.
#include <memory>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "lobby/game_data.h"
#include "puzzle_match/lessons.h"
#include "puzzle_match/match_board.h"
#include "puzzle_match/puzzle_match_game.h"
#include "tests/host_bridge/scripted_host.h"
#include "tests/lobby/lobby_fixture.h"
#include "util/temp_dir.h"

namespace mg::test {

// Won by the first match.
inline constexpr const char* kEasyLevel =
    R"({"description": "一步过关", "moves": 5, "colors": 5, "goals": {"score": 1}, "stars": [1, 2, 3]})";
// Many moves and a goal out of reach: the level stays under way after a move.
inline constexpr const char* kLongLevel =
    R"({"description": "慢慢来", "moves": 30, "colors": 5, "goals": {"score": 999999}, "stars": [999999, 1999999, 2999999]})";
// Lost after one move.
inline constexpr const char* kHopelessLevel =
    R"({"description": "过不了", "moves": 1, "colors": 5, "goals": {"score": 999999}, "stars": [999999, 1999999, 2999999]})";

class PuzzleMatchGameTest : public LobbyTest {
 protected:
  void SetUp() override {
    GameData::gameModel = GameModel::noneModel;
    GameData::isOpenNext = false;
    LobbyTest::SetUp();
    auto scripted = std::make_unique<ScriptedHost>();
    host = scripted.get();
    ADSDK::Ins->SetHostService(std::move(scripted));
    // A player who has had the lessons: the tests' swaps are taken as they come.
    for (const puzzlematch::Lesson& lesson : puzzlematch::Lessons()) puzzlematch::LessonStore::MarkTaught(lesson);
  }
  void TearDown() override {
    GameData::gameModel = GameModel::noneModel;
    GameData::isOpenNext = false;
    LobbyTest::TearDown();
  }
  void WriteLevel(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(engine.assetsDir() / "Levels");
    WriteRaw(engine.assetsDir() / "Levels" / (name + ".json"), json);
  }
  puzzlematch::PuzzleMatchGame* Game() { return puzzlematch::PuzzleMatchGame::Ins; }
  // From the lobby's level button through the start popup into the game.
  void EnterLevelMode() {
    ASSERT_EQ(Script("click levelModelBtn\nframes 5\nclick playBtn\nframes 10\n"), 0) << scriptOutput;
    ASSERT_NE(Game(), nullptr);
  }
  // One swap that matches, then frames until the board is still again.
  void PlayOneMove() {
    auto hint = puzzlematch::FindHint(Game()->board());
    ASSERT_TRUE(hint);
    ASSERT_TRUE(Game()->RequestSwap(hint->first, hint->second));
    for (int i = 0; i < 1200 && Game() && Game()->busy(); ++i) Frames(1);
    // A win plays its finale of the moves left before the popup.
    for (int i = 0; i < 6000 && Game() && Game()->inFinale(); ++i) Frames(1);
    Frames(10);
  }

  ScriptedHost* host = nullptr;
};

}  // namespace mg::test
