// Leaving a stage under way keeps it: the same board, tray, holding row, undo and used tools
// come back on the next visit and after the program is killed; the end of the stage or a
// restart drops it, and a kept stage that is damaged or no longer fits the stage file gives a
// new game with a logged error.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui/text.h"
#include "tests/tile_match/tile_match_fixture.h"
#include "tile_match/miru_run_store.h"
#include "tile_match/miru_tool_bar.h"
#include "tile_match/miru_tools.h"

namespace mg::test {
namespace {

using enum MiruType;

// Two tiles on the bottom layer, both under the middle tile of the top row, and four more on
// top.
MiruStage KeepStage() { return StageFromRows({{"...", "#.#"}, {"###", "#.#"}}); }

class TileMatchKeep : public TileMatchTest {
 protected:
  void SetUp() override {
    TileMatchTest::SetUp();
    RegisterKitPopups(engine);
    engine.RegisterScene("Lobby", [] {});
  }
  // The program is killed after the frame that wrote the preferences, and starts again.
  void Kill() {
    ASSERT_FALSE(engine.prefs().dirty());
    StartAgain();
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_TRUE(obj) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  bool Kept() const { return engine.prefs().HasKey(MiruRunStore::kKey); }

  // Colours set, three tiles taken (one uncovers the bottom pair), one moved out to the
  // holding row.
  void PlayALittle() {
    WriteStages({KeepStage()});
    Open();
    Paint({{Item(1, 0, 0), green}, {Item(1, 2, 0), blue}, {Item(2, 0, 1), green}, {Item(2, 1, 1), yellow},
           {Item(2, 2, 1), green}, {Item(2, 0, 0), red}, {Item(2, 2, 0), purple}});
    ASSERT_FALSE(Clickable(1, 0, 0));
    Take(2, 1, 1);
    Take(2, 0, 1);
    engine.prefs().SetInt(ToolInfo(MiruTool::MoveOut).key, 1);
    MiruToolBar::Ins->toolBtns[0]->onClick.Invoke();
    Seconds(0.5f);
    Take(2, 2, 0);
    ASSERT_EQ(map->holdList.size(), 2u);
    ASSERT_TRUE(Kept());
  }

  struct Look {
    std::vector<std::string> board;  // name, colour and whether it can be taken
    std::vector<MiruType> tray, hold;
    bool undo = false;
    bool moveOutUsed = false;
    std::string caption;
    bool operator==(const Look&) const = default;
  };
  Look Now() {
    Look look;
    for (const Ref<GameObject>& ref : map->itemList) {
      MIRUItem* item = ref->GetComponent<MIRUItem>();
      look.board.push_back(ref->name + ":" + std::string(MiruTypeName(item->itemType)) +
                           (Clickable(item->layer + 1, item->x, item->y) ? ":free" : ":covered"));
    }
    std::sort(look.board.begin(), look.board.end());
    for (const Ref<GameObject>& ref : map->targetList) look.tray.push_back(ref->GetComponent<MIRUItem>()->itemType);
    for (const Ref<GameObject>& ref : map->holdList) look.hold.push_back(ref->GetComponent<MIRUItem>()->itemType);
    look.undo = map->WhyNoUndo().empty();
    look.moveOutUsed = MiruToolBar::Ins->usedThisStage(MiruTool::MoveOut);
    look.caption = ui->levelText->text;
    return look;
  }
};

TEST_F(TileMatchKeep, LeavingAsksSaysTheStageIsKeptAndTheSameStageComesBack) {
  PlayALittle();
  const Look before = Now();
  Click("TileMatchCanvas/TopBar/lobbyBtn");
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup/Frame/bodyText")->GetComponent<Text>()->text, kRunKeptText);
  Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "Lobby");

  Open();
  Seconds(0.2f);
  EXPECT_EQ(Now(), before);
  // The tiles rest on their slots, and the game plays on: the held green makes three.
  Rect slot = GetRectTransform(map->targetTrans->GetChild(0))->WorldRect();
  Rect tile = GetRectTransform(map->targetList[0]->transform())->WorldRect();
  EXPECT_NEAR(tile.x + tile.width / 2, slot.x + slot.width / 2, 1);
  for (auto [layer, x, y] : {std::tuple{2, 2, 1}, {2, 0, 0}, {1, 0, 0}}) Take(layer, x, y);
  Tap(map->holdList[1].Get());
  Seconds(0.5f);
  ASSERT_EQ(map->targetList.size(), 2u);
  EXPECT_EQ(map->targetList[0]->GetComponent<MIRUItem>()->itemType, purple);
  EXPECT_EQ(map->targetList[1]->GetComponent<MIRUItem>()->itemType, red);
}

// No leaving at all: the stage was kept after the last move, undo and used tool included.
TEST_F(TileMatchKeep, AKillAfterAMoveKeepsTheStageAndItsUndo) {
  PlayALittle();
  const Look before = Now();
  ASSERT_TRUE(before.undo);
  Kill();
  Open();
  Seconds(0.2f);
  EXPECT_EQ(Now(), before);
  engine.prefs().SetInt(ToolInfo(MiruTool::Undo).key, 1);
  MiruToolBar::Ins->toolBtns[1]->onClick.Invoke();
  Seconds(0.5f);
  EXPECT_TRUE(Clickable(2, 2, 0));
  EXPECT_TRUE(map->targetList.empty());
}

TEST_F(TileMatchKeep, TheEndOfTheStageOrARestartDropsIt) {
  PlayALittle();
  ui->OnClickStart();
  EXPECT_FALSE(Kept());
  Take(2, 0, 0);
  ASSERT_TRUE(Kept());
  ui->GameOver(false);
  EXPECT_FALSE(Kept());
  Click("TileMatchCanvas/TopBar/lobbyBtn");  // nothing left to lose: leaves at once
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
  Open();
  EXPECT_EQ(map->itemList.size(), 7u);
  EXPECT_TRUE(map->targetList.empty());
}

struct BadCase {
  const char* name;
  std::string stored;
  const char* logged;
};

class TileMatchBadKept : public TileMatchKeep, public testing::WithParamInterface<BadCase> {};

TEST_P(TileMatchBadKept, StartsANewStageWithALoggedErrorAndLeavesTheOtherSaves) {
  WriteStages({KeepStage()});
  engine.prefs().SetInt(MIRUUIManager::kMaxLevelKey, 0);
  engine.prefs().SetInt(ToolInfo(MiruTool::Shuffle).key, 4);
  engine.prefs().SetString(MiruRunStore::kKey, GetParam().stored);
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError(GetParam().logged));
  EXPECT_EQ(map->itemList.size(), 7u);
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_FALSE(Kept());
  EXPECT_EQ(MiruTools::Owned(MiruTool::Shuffle), 4);
}

std::string Run(const std::string& board, const std::string& tray = "[]", const std::string& rest = "",
                uint32_t sign = MiruStageSign(KeepStage())) {
  return R"({"level":0,"sign":)" + std::to_string(sign) + R"(,"board":)" + board + R"(,"tray":)" + tray +
         R"(,"hold":[],"undo":-1,"used":[false,false,false],"revived":false)" + rest + "}";
}
std::string Cut(std::string text, const std::string& what) { return text.erase(text.find(what), what.size()); }

constexpr const char* kDamaged = "tile match: the kept stage is damaged";
constexpr const char* kMisfit = "does not fit the stage file";

INSTANTIATE_TEST_SUITE_P(
    Cases, TileMatchBadKept,
    testing::Values(
        BadCase{"Empty", "", kDamaged}, BadCase{"NotJson", R"({"level":)", kDamaged},
        BadCase{"NotAnObject", "[0]", kDamaged},
        BadCase{"TooLong", Run("[]") + std::string(70000, ' '), kDamaged},
        BadCase{"NoSign", Cut(Run("[[0,0,0,1]]"), R"("sign":)" + std::to_string(MiruStageSign(KeepStage())) + ","), kDamaged},
        BadCase{"UnknownColour", Run("[[0,0,0,6]]"), kDamaged},
        BadCase{"NegativeCell", Run("[[0,-1,0,1]]"), kDamaged},
        BadCase{"SixInTheTray", Run("[[0,0,0,1]]", "[[1,0,0,0],[1,1,1,1],[1,2,1,2],[1,0,1,3],[1,2,0,4],[0,2,0,5]]"), kDamaged},
        BadCase{"UndoPastTheTray", Cut(Run("[[0,0,0,1]]"), R"("undo":-1,)") + R"(,"undo":0})", kDamaged},
        BadCase{"UsedNotFlags", Cut(Run("[[0,0,0,1]]"), R"("used":[false,false,false],)") + R"(,"used":[0,0,0]})", kDamaged},
        BadCase{"NoStageOfThatLevel", R"({"level":7)" + Run("[[0,0,0,1]]").substr(10), kMisfit},
        BadCase{"TheStageHasChanged", Run("[[0,0,0,1]]", "[]", "", 12345), kMisfit},
        BadCase{"TileOnNoCell", Run("[[0,1,0,1]]"), kMisfit},
        BadCase{"TwoTilesOnOneCell", Run("[[0,0,0,1]]", "[[0,0,0,1]]"), kMisfit},
        BadCase{"NothingLeftToTake", Run("[]", "[[0,0,0,1]]"), kMisfit}),
    [](const testing::TestParamInfo<BadCase>& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace mg::test
