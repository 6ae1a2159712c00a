// The tools under the tray and the revive: what each does to the board and the tray, how each
// is paid (a count owned, coins, a video), once per stage, and stored counts that are bad.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "host_bridge/host_service.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "tests/tile_match/tile_match_fixture.h"
#include "tile_match/miru_tool_bar.h"
#include "tile_match/miru_tools.h"

namespace mg::test {
namespace {

using enum MiruType;

// A host whose rewarded videos are watched to the end, or closed early.
class VideoHost : public HostService {
 public:
  bool finish = true;
  int videos = 0;
  void ShowRewardedVideo(RewardedVideoAnswers answers) override {
    ++videos;
    answers.closed(finish);
  }
  void ShareLink(const std::string&, const std::string&, LinkShareAnswers) override {}
  void ShareVideo(VideoShareAnswers) override {}
  void CheckSideBarScene(SideBarCheckAnswers) override {}
  void NavigateToSideBar(SideBarEntryAnswers) override {}
};

class TileMatchTools : public TileMatchTest {
 protected:
  // A bridge, with a host that shows videos when asked, or none.
  VideoHost* AddVideoBridge(bool withHost) {
    auto* host = withHost ? new VideoHost : nullptr;
    AddBridge(host);
    return host;
  }
  // One row of free tiles coloured by the test; the first `take` of them taken left to right.
  void OpenRow(const std::vector<MiruType>& colours, int take = 0) {
    WriteStages({StageFromRows({LayerRows{std::string(colours.size(), '#')}})});
    Open();
    bar = MiruToolBar::Ins;
    ASSERT_TRUE(bar);
    for (size_t i = 0; i < colours.size(); ++i) Paint({{Item(1, static_cast<int>(i), 0), colours[i]}});
    for (int i = 0; i < take; ++i) Take(1, i, 0);
  }
  void Press(MiruTool tool) {
    bar->toolBtns[static_cast<size_t>(tool)]->onClick.Invoke();
    Seconds(0.5f);
  }
  void Own(MiruTool tool, int count) { engine.prefs().SetInt(ToolInfo(tool).key, count); }
  std::vector<MiruType> Colours(const std::vector<Ref<GameObject>>& tiles) {
    std::vector<MiruType> out;
    for (const Ref<GameObject>& ref : tiles) out.push_back(ref->GetComponent<MIRUItem>()->itemType);
    return out;
  }
  std::string ToastText() {
    Text* t = ui->toast->gameObject()->GetComponentInChildren<Text>();
    return ui->toast->gameObject()->activeSelf() && t ? t->text : "";
  }
  bool ShopShown() { return bar->toolShopPanel->activeSelf(); }

  MiruToolBar* bar = nullptr;
};

TEST_F(TileMatchTools, MoveOutLiftsTheThreeOldestTrayTilesAndATapBringsOneBack) {
  Own(MiruTool::MoveOut, 1);
  OpenRow({red, blue, green, yellow, purple, orange, red}, 4);
  Press(MiruTool::MoveOut);
  EXPECT_EQ(Colours(map->holdList), (std::vector<MiruType>{red, blue, green}));
  EXPECT_EQ(Colours(map->targetList), (std::vector<MiruType>{yellow}));
  EXPECT_EQ(MiruTools::Owned(MiruTool::MoveOut), 0);
  // Resting on its holding slot, and its own button answers again.
  Rect slot = GetRectTransform(map->holdTrans->GetChild(1))->WorldRect();
  Rect tile = GetRectTransform(map->holdList[1]->transform())->WorldRect();
  EXPECT_NEAR(tile.x + tile.width / 2, slot.x + slot.width / 2, 1);
  EXPECT_NEAR(tile.y + tile.height / 2, slot.y + slot.height / 2, 1);

  Tap(map->holdList[1].Get());
  Seconds(0.5f);
  EXPECT_EQ(Colours(map->targetList), (std::vector<MiruType>{yellow, blue}));
  EXPECT_EQ(Colours(map->holdList), (std::vector<MiruType>{red, green}));

  // Once per stage: a second press says so and takes nothing.
  Own(MiruTool::MoveOut, 2);
  Press(MiruTool::MoveOut);
  EXPECT_EQ(ToastText(), "每关每种道具只能用一次");
  EXPECT_EQ(MiruTools::Owned(MiruTool::MoveOut), 2);
  EXPECT_EQ(map->holdList.size(), 2u);
  // A new stage may use it again.
  ui->OnClickStart();
  Step();
  EXPECT_TRUE(bar->toolBtns[0]->IsInteractable());
}

TEST_F(TileMatchTools, TheBoardIsWonOnlyOnceTheHoldingRowIsEmptyToo) {
  Own(MiruTool::MoveOut, 1);
  OpenRow({red, blue, green, blue, blue, green, green, red, red}, 3);
  Press(MiruTool::MoveOut);
  ASSERT_EQ(Colours(map->holdList), (std::vector<MiruType>{red, blue, green}));
  auto tapHeld = [this](size_t k) {
    Tap(map->holdList[k].Get());
    Seconds(0.6f);
  };
  Take(1, 3, 0);
  Take(1, 4, 0);
  tapHeld(1);  // the third blue
  Take(1, 5, 0);
  Take(1, 6, 0);
  tapHeld(1);  // the third green
  Take(1, 7, 0);
  Take(1, 8, 0);
  EXPECT_TRUE(map->itemList.empty());
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
  tapHeld(0);  // the third red
  EXPECT_TRUE(map->targetList.empty());
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_EQ(ui->gameOverTitleText->text, "恭喜过关");
}

TEST_F(TileMatchTools, UndoPutsTheLastTileBackOnItsCellAndCoversWhatItCovered) {
  Own(MiruTool::Undo, 1);
  WriteStages({StageFromRows({{"#.#", "...", "#.#"}, {"...", ".#.", "..."}})});
  Open();
  bar = MiruToolBar::Ins;
  Take(2, 1, 1);
  ASSERT_TRUE(Clickable(1, 0, 0));
  Press(MiruTool::Undo);
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_EQ(map->itemList.size(), 5u);
  EXPECT_EQ(map->mapArray[1].At(1, 1), 1);
  EXPECT_FALSE(Clickable(1, 0, 0));
  EXPECT_TRUE(Clickable(2, 1, 1));
  GameObject* back = Tile(2, 1, 1);
  EXPECT_EQ(back->transform()->parent(), map->mapLayerParent[1].Get());
  EXPECT_EQ(GetRectTransform(back->transform())->anchoredPosition(), (Vec2{60 + 25 - 75, 60 - 75 - 25}));
  // It can be taken again like any free tile.
  Take(2, 1, 1);
  EXPECT_EQ(map->targetList.size(), 1u);
}

TEST_F(TileMatchTools, AToolThatWouldDoNothingSaysWhyAndCostsNothing) {
  AddVideoBridge(true);
  OpenRow({red, red, red, blue});
  const int coins = CoinsSystem::Instance().coins();
  Press(MiruTool::Undo);
  EXPECT_EQ(ToastText(), "没有可以撤回的方块");
  Press(MiruTool::MoveOut);
  EXPECT_EQ(ToastText(), "槽位里还没有方块");
  // The last tile taken made a triple and is gone: nothing to put back.
  for (int i = 0; i < 3; ++i) Take(1, i, 0);
  Press(MiruTool::Undo);
  EXPECT_EQ(ToastText(), "没有可以撤回的方块");
  Press(MiruTool::Shuffle);
  EXPECT_EQ(ToastText(), "棋盘上的方块太少了");
  EXPECT_FALSE(ShopShown());
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins);
  EXPECT_EQ(Played("TileMatch/tileTool"), 0);
}

TEST_F(TileMatchTools, ShuffleSwapsTheBoardsColoursAndKeepsEveryCount) {
  Own(MiruTool::Shuffle, 1);
  OpenRow({red, red, red, blue, blue, blue, green, green, green, yellow, yellow, yellow}, 1);
  auto sorted = [](std::vector<MiruType> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<MiruType> before = Colours(map->itemList);
  Press(MiruTool::Shuffle);
  std::vector<MiruType> after = Colours(map->itemList);
  EXPECT_EQ(sorted(after), sorted(before));
  EXPECT_NE(after, before);
  EXPECT_EQ(Colours(map->targetList), (std::vector<MiruType>{red}));
  EXPECT_EQ(Played("TileMatch/tileTool"), 1);
}

// How a tool with none owned is got: the card offers coins, and a video where one can be
// shown; what fails pays nothing and takes nothing.
struct Purchase {
  const char* name;
  int coins;        // the balance before
  int host;         // 0: none, 1: videos watched to the end, 2: videos closed early
  bool useVideo;    // the video button, else the coins
  bool applied;
  int coinsAfter;
};

class TileMatchToolPurchase : public TileMatchTools, public testing::WithParamInterface<Purchase> {};

TEST_P(TileMatchToolPurchase, PaysExactlyForWhatItGives) {
  const Purchase& p = GetParam();
  VideoHost* host = p.host ? AddVideoBridge(true) : AddVideoBridge(false);
  if (host) host->finish = p.host == 1;
  engine.prefs().SetInt("num_coins", p.coins);
  OpenRow({red, blue, green, yellow}, 2);
  Press(MiruTool::MoveOut);
  ASSERT_TRUE(ShopShown());
  EXPECT_EQ(bar->toolShopVideoBtn->activeSelf(), p.host != 0);
  EXPECT_EQ(bar->toolShopCoinText->text, "200 金币");
  if (p.useVideo) bar->OnClickShopVideo();
  else bar->OnClickShopCoins();
  Seconds(0.5f);
  EXPECT_EQ(map->holdList.size(), p.applied ? 2u : 0u);
  EXPECT_EQ(CoinsSystem::Instance().coins(), p.coinsAfter);
  EXPECT_EQ(MiruTools::Owned(MiruTool::MoveOut), 0);
  EXPECT_EQ(ShopShown(), !p.applied);
  EXPECT_EQ(bar->usedThisStage(MiruTool::MoveOut), p.applied);
}

INSTANTIATE_TEST_SUITE_P(
    TileMatchTools, TileMatchToolPurchase,
    testing::Values(Purchase{"CoinsEnough", 500, 0, false, true, 300}, Purchase{"CoinsShort", 150, 0, false, false, 150},
                    Purchase{"VideoWatched", 50, 1, true, true, 50}, Purchase{"VideoClosedEarly", 50, 2, true, false, 50}),
    [](const testing::TestParamInfo<Purchase>& p) { return std::string(p.param.name); });

struct BadCount {
  const char* name;
  const char* text;  // stored as a string when set
  int number;
};

class TileMatchBadToolCount : public TileMatchTools, public testing::WithParamInterface<BadCount> {};

TEST_P(TileMatchBadToolCount, ReadsAsNoneAndIsReportedOnce) {
  if (GetParam().text) engine.prefs().SetString("KORV_Tool_Undo", GetParam().text);
  else engine.prefs().SetInt("KORV_Tool_Undo", GetParam().number);
  LogCapture log;
  OpenRow({red, blue});
  EXPECT_EQ(MiruTools::Owned(MiruTool::Undo), 0);
  EXPECT_EQ(bar->toolCountTexts[1]->text, "+");
  int reports = 0;
  for (const LogEntry& e : log.entries()) reports += e.text.find("KORV_Tool_Undo") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

INSTANTIATE_TEST_SUITE_P(TileMatchTools, TileMatchBadToolCount,
                         testing::Values(BadCount{"Negative", nullptr, -3}, BadCount{"NotANumber", "lots", 0},
                                         BadCount{"TooMany", nullptr, 2000000}),
                         [](const testing::TestParamInfo<BadCount>& p) { return std::string(p.param.name); });

TEST_F(TileMatchTools, ALostStageIsPlayedOnOnceForAVideo) {
  VideoHost* host = AddVideoBridge(true);
  const std::vector<MiruType> six = {red, blue, green, yellow, purple, orange};
  std::vector<MiruType> row;
  for (int k = 0; k < 3; ++k) row.insert(row.end(), six.begin(), six.end());
  OpenRow(row, 6);
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  ASSERT_TRUE(bar->reviveBtnObj->activeSelf());
  bar->reviveBtnObj->GetComponent<Button>()->onClick.Invoke();
  Seconds(0.5f);
  EXPECT_EQ(host->videos, 1);
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_EQ(Colours(map->holdList), six);
  // Play goes on: two reds from the board and the held one make a triple.
  Take(1, 6, 0);
  Take(1, 12, 0);
  Tap(map->holdList.front().Get());
  Seconds(0.6f);
  EXPECT_TRUE(map->targetList.empty());
  // A second loss offers no second revive.
  for (int i = 7; i <= 11; ++i) Take(1, i, 0);
  Take(1, 13, 0);
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_EQ(ui->gameOverTitleText->text, "闯关失败");
  EXPECT_FALSE(bar->reviveBtnObj->activeSelf());
}

TEST_F(TileMatchTools, WithoutAHostALossOffersNoRevive) {
  AddVideoBridge(false);
  OpenRow({red, blue, green, yellow, purple, orange}, 6);
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_FALSE(bar->reviveBtnObj->activeSelf());
}

}  // namespace
}  // namespace mg::test
