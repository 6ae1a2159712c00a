// The screen at the window shapes players have: bars, board and tray on screen and apart,
// the board fitted into its area, and a way back to the lobby from the screen and the panel.
#include <gtest/gtest.h>

#include "lobby/leave_question.h"
#include "lobby/lobby_extensions.h"
#include "lobby/lobby_templates.h"
#include "runtime/ui/text.h"
#include "tests/tile_match/tile_match_fixture.h"

namespace mg::test {
namespace {

struct ScreenSize {
  const char* name;
  int w, h;
};

class TileMatchScreen : public TileMatchTest, public testing::WithParamInterface<ScreenSize> {};

// Uses EXPECT rather than ASSERT because the function returns a value. A path that finds nothing
// fails the test by name, then yields an empty rectangle so the remaining checks still run.
Rect WorldRectOf(const std::string& path) {
  GameObject* obj = GameObject::Find(path);
  EXPECT_TRUE(obj) << path;
  auto* rt = obj ? GetRectTransform(obj->transform()) : nullptr;
  return rt ? rt->WorldRect() : Rect{};
}

// The slack lets an edge stick out a little, so rounding in the layout does not fail the test. An
// inner edge at -0.4 still counts as inside an outer edge at 0.
bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

TEST_P(TileMatchScreen, EverythingFitsAndNothingOverlaps) {
  // The size is set before the scene opens, so the first layout is already made for this window
  // shape.
  engine.SetScreenSize({GetParam().w, GetParam().h});
  // The widest and tallest stage shape the generator makes: 7 x 8 tiles, two layers.
  LayerRows bottom, top(15, ".............");
  // Tiles stand on every second cell, which gives 7 in each of the 8 even rows, 56 in all.
  for (int r = 0; r < 15; ++r) bottom.push_back(r % 2 == 0 ? "#.#.#.#.#.#.#" : ".............");
  // The single tile of the upper layer sits half a tile off the grid below, over the meeting point
  // of four tiles, and brings the count to 57.
  top[1] = ".#...........";
  WriteStages({StageFromRows({bottom, top})});
  Open();
  Step();
  Rect screen{0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)};
  Rect home = WorldRectOf("TileMatchCanvas/TopBar/lobbyBtn");
  Rect restart = WorldRectOf("TileMatchCanvas/TopBar/restartBtn");
  Rect coins = WorldRectOf("TileMatchCanvas/coinPill");
  Rect tray = WorldRectOf("TileMatchCanvas/trayBase");
  for (const Rect& r : {home, restart, coins, tray}) EXPECT_TRUE(Inside(r, screen));
  EXPECT_LT(home.x + home.width, restart.x);

  // Every tile lies inside the board's area, which lies between the bars and the tray.
  Rect area = WorldRectOf("TileMatchCanvas/boardArea");
  Rect tip = WorldRectOf("TileMatchCanvas/tipText");
  // World y grows upwards, so from top to bottom the order is coins, tip, board area, tray. Each
  // check allows one unit of overlap for rounding.
  EXPECT_GE(coins.y, tip.y + tip.height - 1);
  EXPECT_GE(tip.y, area.y + area.height - 1);
  EXPECT_LE(tray.y + tray.height, area.y + 1);
  // An exact count comes first, because a loop over a missing or partly built board would pass
  // without checking much.
  ASSERT_EQ(map->itemList.size(), 57u);
  for (const Ref<GameObject>& ref : map->itemList) {
    Rect tile = GetRectTransform(ref->transform())->WorldRect();
    EXPECT_TRUE(Inside(tile, area, 1)) << ref->name;
  }
}

// The name becomes part of the test's name, so it must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(TileMatchScreen, TileMatchScreen,
                         testing::Values(ScreenSize{"Phone540x960", 540, 960}, ScreenSize{"Phone720x1280", 720, 1280},
                                         ScreenSize{"Phone1080x1920", 1080, 1920}, ScreenSize{"Tall540x1170", 540, 1170},
                                         ScreenSize{"Tall1080x2400", 1080, 2400}, ScreenSize{"Tablet768x1024", 768, 1024}),
                         [](const testing::TestParamInfo<ScreenSize>& p) { return std::string(p.param.name); });

class TileMatchExits : public TileMatchTest {};

TEST_F(TileMatchExits, TheScreenAndThePanelLeadBackToTheLobby) {
  bool reached = false;
  // The real lobby is not needed: this scene only records that it was loaded.
  engine.RegisterScene("Lobby", [&reached] { reached = true; });
  WriteStages({StageFromRows({{"###"}})});
  Open();
  ui->GameOver(false);
  GameObject* back = GameObject::Find("TileMatchCanvas/gameOverPanel/Card/buttons/backLobbyBtn");
  ASSERT_TRUE(back);
  back->GetComponent<Button>()->onClick.Invoke();
  Step();
  EXPECT_TRUE(reached);

  // Cleared so that the second check proves the top bar's button and not the panel's. No tile has
  // been taken in the fresh scene, so home leaves without a question.
  reached = false;
  engine.LoadScene(kTileMatchScene);
  Step();
  GameObject* home = GameObject::Find("TileMatchCanvas/TopBar/lobbyBtn");
  ASSERT_TRUE(home);
  home->GetComponent<Button>()->onClick.Invoke();
  Step();
  EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The pair holds the stored progress and whether the tip should then be visible.
class TileMatchTip : public TileMatchTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TileMatchTip, HowToPlayShowsOnTheFirstStagesOnly) {
  engine.prefs().SetInt("KORV_Max_Level", GetParam().first);
  // Three stages are written so that a stored progress of 2, which means the third stage, still
  // has a stage to open.
  WriteStages({StageFromRows({{"###"}}), StageFromRows({{"###"}}), StageFromRows({{"###"}})});
  Open();
  EXPECT_EQ(ui->tipObj->activeSelf(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(TileMatchScreen, TileMatchTip,
                         testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, false}),
                         [](const testing::TestParamInfo<std::pair<int, bool>>& p) {
                           // Turns the stored progress into a readable name, such as AfterWins2.
                           return "AfterWins" + std::to_string(p.param.first);
                         });

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

class TileMatchResize : public TileMatchTest {};

TEST_F(TileMatchResize, TilesInTheTrayFollowANewWindowSize) {
  WriteStages({StageFromRows({{"######"}})});
  Open();
  // Two tiles are taken so that a slot other than the first is checked too.
  Take(1, 0, 0);
  Take(1, 1, 0);
  engine.SetScreenSize({1080, 2400});
  // The canvases take up the new size here, and the frames after it give the tray tiles time to
  // follow their slots.
  Canvas::RefreshAll();
  Step(2);
  for (int k = 0; k < 2; ++k) {
    // The k-th tile of targetList belongs on the k-th child of targetTrans. Comparing centres and
    // width catches a tile that moved to its slot but kept its old size.
    Rect tile = GetRectTransform(map->targetList[static_cast<size_t>(k)]->transform())->WorldRect();
    Rect slot = GetRectTransform(map->targetTrans->GetChild(k))->WorldRect();
    EXPECT_NEAR(tile.x + tile.width / 2, slot.x + slot.width / 2, 1) << k;
    EXPECT_NEAR(tile.y + tile.height / 2, slot.y + slot.height / 2, 1) << k;
    EXPECT_NEAR(tile.width, slot.width, 1) << k;
  }
}

TEST_F(TileMatchTest, ASmallStageIsShownBigEnoughToTap) {
  engine.SetScreenSize({540, 960});
  WriteStages({StageFromRows({{"###"}})});
  Open();
  Step();
  // About a seventh of the screen's width, as tiles of games like this one are on a phone.
  EXPECT_GE(GetRectTransform(Tile(1, 0, 0)->transform())->WorldRect().width, 75);
}

TEST_F(TileMatchTest, TheResultPanelGrowsIntoPlaceAndSettlesAtFullSize) {
  WriteStages({StageFromRows({{"###"}})});
  Open();
  ui->GameOver(true);
  Transform* card = ui->gameOverPanel->transform()->Find("Card");
  ASSERT_TRUE(card);
  // No frame has run since GameOver, so the call itself must have shrunk the card; otherwise it
  // would flash at full size before growing.
  EXPECT_LT(card->localScale().x, 1);
  Seconds(0.3f);
  // The comparison is exact on purpose: the animation has to end on 1 itself, not close to it.
  EXPECT_EQ(card->localScale().x, 1);
}

// Once a tile is taken, home asks first and says the stage is kept; staying plays on, going leaves.
TEST_F(TileMatchExits, LeavingAStageInPlayAsksFirst) {
  // The confirm popup opened by the home button comes from this registration.
  RegisterKitPopups(engine);
  bool reached = false;
  engine.RegisterScene("Lobby", [&reached] { reached = true; });
  WriteStages({StageFromRows({{"###"}})});
  Open();
  // A failed ASSERT leaves only this lambda, not the test, so the checks that follow a click still
  // run.
  auto click = [this](const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_TRUE(obj) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  };
  Tap(Tile(1, 0, 0));
  // Long enough for the tile's flight to the tray to end before home is pressed.
  Seconds(0.6f);
  ASSERT_TRUE(map->tookAny());

  click("TileMatchCanvas/TopBar/lobbyBtn");
  ASSERT_TRUE(GameObject::Find("PopupHostCanvas/ConfirmPopup"));
  EXPECT_FALSE(reached);
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup/Frame/bodyText")->GetComponent<Text>()->text,
            kRunKeptText);
  click("PopupHostCanvas/ConfirmPopup/Frame/cancelBtn");
  // Gives the popup time to close, so the check below sees the settled state.
  Seconds(1);
  EXPECT_FALSE(GameObject::Find("PopupHostCanvas/ConfirmPopup"));
  EXPECT_FALSE(reached);

  // Asking again after a cancel shows that staying did not use up the question or leave the button
  // dead.
  click("TileMatchCanvas/TopBar/lobbyBtn");
  click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  EXPECT_TRUE(reached);
}

// A finished stage has nothing to lose: home leaves at once.
TEST_F(TileMatchExits, AFinishedStageLeavesWithoutAsking) {
  // Registered here as well, so that the missing popup below means no question was asked, not that
  // none could be shown.
  RegisterKitPopups(engine);
  bool reached = false;
  engine.RegisterScene("Lobby", [&reached] { reached = true; });
  WriteStages({StageFromRows({{"###"}})});
  Open();
  for (int col : {0, 1, 2}) {
    ASSERT_TRUE(Tile(1, col, 0)) << col;
    Tap(Tile(1, col, 0));
    // A click during a flight takes nothing, so each tile must land before the next is tapped.
    Seconds(0.6f);
  }
  // The third tile completes the match and empties the board. Without this check, leaving at once
  // could not be put down to the finished stage.
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  GameObject* home = GameObject::Find("TileMatchCanvas/TopBar/lobbyBtn");
  ASSERT_TRUE(home);
  home->GetComponent<Button>()->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(GameObject::Find("PopupHostCanvas/ConfirmPopup"));
  EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace mg::test
