// The board in its scene: tiles built from the stage file, covered tiles darker and deaf,
// freeing in the same refresh, the click during a flight, the tray never taking a click, and
// stage files that cannot be played.
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "tests/tile_match/tile_match_fixture.h"
#include "tile_match/tile_match_sounds.h"

namespace mg::test {
namespace {

class TileMatchBoard : public TileMatchTest {};

TEST_F(TileMatchBoard, BuildsEveryTileNamedByLayerAndCell) {
  WriteStages({StageFromRows({{"#.#", "...", "#.#"}, {"...", ".#.", "..."}})});
  LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains("stages length: 1"));
  EXPECT_EQ(map->itemList.size(), 5u);
  for (auto [col, row] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) EXPECT_TRUE(Tile(1, col, row)) << col << "," << row;
  ASSERT_TRUE(Tile(2, 1, 1));
  auto* rt = GetRectTransform(Tile(2, 1, 1)->transform());
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{60 + 25 - 75, 60 - 75 - 25}));
  EXPECT_EQ(Tile(2, 1, 1)->transform()->parent(), map->mapLayerParent[1].Get());
}

TEST_F(TileMatchBoard, CoveredTilesAreDarkerAndDoNotAnswer) {
  WriteStages({StageFromRows({{"#.#", "...", "#.#"}, {"...", ".#.", "..."}})});
  Open();
  Seconds(0.3f);
  EXPECT_FALSE(Clickable(1, 0, 0));
  EXPECT_TRUE(Clickable(2, 1, 1));
  auto* covered = Tile(1, 0, 0)->GetComponent<UiImage>();
  auto* free = Tile(2, 1, 1)->GetComponent<UiImage>();
  EXPECT_LT(covered->DrawColor(1).r, 0.7f);
  EXPECT_GT(free->DrawColor(1).r, 0.95f);
  EXPECT_EQ(covered->DrawColor(1).a, 1.0f);  // darker, not see-through

  // A tap on the visible part of a covered tile takes nothing.
  map->isCanClick = true;
  MIRUItem* item = Item(1, 0, 0);
  item->OnClickItem();
  Step();
  EXPECT_EQ(map->itemList.size(), 5u);
  EXPECT_FALSE(item->taken());
}

TEST_F(TileMatchBoard, TakingTheLastCoverFreesTheTileBelowInTheSameRefresh) {
  WriteStages({StageFromRows({{"#.#", "...", "#.#"}, {"...", ".#.", "..."}, {"#..", "...", "..."}})});
  Open();
  EXPECT_FALSE(Clickable(2, 1, 1));
  ASSERT_TRUE(Clickable(3, 0, 2));
  Item(3, 0, 2)->OnClickItem();
  // No frame has run: the click itself refreshed the board.
  EXPECT_TRUE(Item(2, 1, 1)->IsElementCovered());
  EXPECT_TRUE(Tile(2, 1, 1)->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Item(1, 0, 0)->IsElementCovered());
}

TEST_F(TileMatchBoard, AClickDuringAFlightOnlyPlaysTheClickSound) {
  WriteStages({StageFromRows({{"###"}})});
  Open();
  const int clicksBefore = Played("TileMatch/tileClick");
  Item(1, 0, 0)->OnClickItem();
  EXPECT_FALSE(map->isCanClick);
  Step(3);
  Item(1, 1, 0)->OnClickItem();
  Step();
  EXPECT_EQ(Played("TileMatch/tileClick") - clicksBefore, 2);
  EXPECT_FALSE(Item(1, 1, 0)->taken());
  EXPECT_EQ(map->itemList.size(), 3u);
  Seconds(0.4f);
  EXPECT_TRUE(map->isCanClick);
  EXPECT_EQ(Tray(), (std::vector<GameObject*>{Tile(1, 0, 0)}));
  EXPECT_EQ(map->itemList.size(), 2u);
  EXPECT_GE(Played("TileMatch/tileFly"), 1);
}

TEST_F(TileMatchBoard, ATappedCoveredTileStaysAndAnswersWithAThudAndAShake) {
  // The middle tile below is covered at two corners by the layer above; its centre shows.
  WriteStages({StageFromRows({{"...", ".#.", "..."}, {"#..", "...", "..#"}})});
  Open();
  GameObject* covered = Tile(1, 1, 1);
  ASSERT_TRUE(covered);
  ASSERT_FALSE(Clickable(1, 1, 1));
  Vec3 at = covered->transform()->localPosition();
  Tap(covered);
  EXPECT_EQ(Played(tilematch::sounds::kBlocked), 1);
  EXPECT_EQ(Played(tilematch::sounds::kClick), 0);
  EXPECT_TRUE(IsTweening(covered->transform()));
  Tap(covered);  // a second tap mid-shake must not pile a shake on a shake
  Seconds(0.4f);
  EXPECT_EQ(covered->transform()->localPosition(), at);
  EXPECT_FALSE(Item(1, 1, 1)->taken());
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_TRUE(map->isCanClick);
  // A free tile answers as before, without the thud.
  Take(2, 0, 2);
  EXPECT_EQ(Played(tilematch::sounds::kBlocked), 2);
  EXPECT_EQ(Tray(), (std::vector<GameObject*>{Tile(2, 0, 2)}));
}

TEST_F(TileMatchBoard, TrayTileClickNeverAddsItAgain) {
  WriteStages({StageFromRows({{"######"}})});
  Open();
  Paint({{Item(1, 0, 0), MiruType::red}, {Item(1, 1, 0), MiruType::blue}});
  Take(1, 0, 0);
  GameObject* inTray = Tile(1, 0, 0);
  ASSERT_EQ(Tray(), (std::vector<GameObject*>{inTray}));
  Vec3 slot0 = map->SlotPosition(0);
  EXPECT_NEAR(inTray->transform()->position().x, slot0.x, 0.5f);
  EXPECT_NEAR(inTray->transform()->position().y, slot0.y, 0.5f);

  // A finger on the tray tile, and the tile's own click run directly: neither adds it again.
  Tap(inTray);
  Seconds(0.5f);
  inTray->GetComponent<MIRUItem>()->OnClickItem();
  Seconds(0.5f);
  EXPECT_EQ(Tray(), (std::vector<GameObject*>{inTray}));
  EXPECT_EQ(map->itemList.size(), 5u);
  EXPECT_TRUE(map->isCanClick);
  // It keeps its colour in the tray: it is not shown as covered.
  EXPECT_GT(inTray->GetComponent<UiImage>()->DrawColor(1).r, 0.95f);

  // The next board tile still lands in the second slot.
  Take(1, 1, 0);
  EXPECT_EQ(Tray(), (std::vector<GameObject*>{inTray, Tile(1, 1, 0)}));
}

TEST_F(TileMatchBoard, ARestartDuringAFlightLeavesAnEmptyTray) {
  WriteStages({StageFromRows({{"###"}})});
  Open();
  Item(1, 0, 0)->OnClickItem();
  Step(2);
  ui->OnClickStart();
  Seconds(0.5f);
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_EQ(map->itemList.size(), 3u);
  EXPECT_TRUE(map->isCanClick);
  EXPECT_EQ(map->flyLayer->childCount(), 0);
}

TEST_F(TileMatchBoard, AMissingStageFileIsReportedAndNothingIsBuilt) {
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError("KORVMaps"));
  ASSERT_EQ(badStage.size(), 1u);
  EXPECT_NE(badStage[0].find("missing"), std::string::npos);
  EXPECT_TRUE(map->itemList.empty());
}

TEST_F(TileMatchBoard, AMalformedStageFileIsReportedOnce) {
  WriteStageText("[{\"stage\": 1, \"layers\": [{\"id\": 1, \"width\": 2");
  LogCapture log;
  Open();
  ui->OnClickStart();
  Step();
  EXPECT_TRUE(log.ContainsError("malformed"));
  EXPECT_EQ(badStage.size(), 1u);
  EXPECT_TRUE(map->itemList.empty());
}

TEST_F(TileMatchBoard, ALayerWithCellsOutsideItsSizeIsRefused) {
  WriteStageText(R"([{"stage": 1, "layers": [{"id": 1, "width": 2, "height": 2, "data": [1, 1, 1, 1, 1, 1]}]}])");
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError("stage 0 refused: layer 1 has 6 cells, more than its 2 x 2"));
  EXPECT_EQ(badStage.size(), 1u);
  EXPECT_TRUE(map->itemList.empty());
  EXPECT_TRUE(map->mapArray.empty());
}

TEST_F(TileMatchBoard, ALevelBeyondTheFileIsPlayedFromTheStart) {
  WriteStages({StageFromRows({{"###"}}), StageFromRows({{"######"}})});
  engine.prefs().SetInt("KORV_Max_Level", 3);
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError("no stage 3 among 2"));
  EXPECT_EQ(map->itemList.size(), 6u);
}

TEST_F(TileMatchBoard, AStoredProgressAtTheIntLimitCountsAsNone) {
  // It used to show "第 -2147483648 关" and a win stored a negative level.
  WriteStages({StageFromRows({{"###"}}), StageFromRows({{"######"}})});
  engine.prefs().SetInt("KORV_Max_Level", 2147483647);
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError("KORV_Max_Level"));
  EXPECT_EQ(ui->curLevel, 0);
  ASSERT_TRUE(ui->levelText);
  EXPECT_EQ(ui->levelText.Get()->text, "第 1 关");
}

TEST_F(TileMatchBoard, ANegativeStoredProgressCountsAsNone) {
  WriteStages({StageFromRows({{"###"}}), StageFromRows({{"######"}})});
  engine.prefs().SetInt("KORV_Max_Level", -4);
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsError("KORV_Max_Level"));
  EXPECT_EQ(ui->curLevel, 0);
  EXPECT_EQ(map->itemList.size(), 3u);
}

}  // namespace
}  // namespace mg::test
