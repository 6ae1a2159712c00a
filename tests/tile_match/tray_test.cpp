// The tray and the end of a stage: triples vanish and the rest close up, the sixth unmatched
// tile loses, an empty board wins and pays, progress, the stage after 100 wins, the share
// reward and the sound switch.
#include <gtest/gtest.h>

#include "host_bridge/adsdk.h"
#include "host_bridge/host_service.h"
#include "runtime/audio/audio_source.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "tests/tile_match/tile_match_fixture.h"

namespace mg::test {
namespace {

using enum MiruType;

class TileMatchTray : public TileMatchTest {
 protected:
  // One row of tiles, coloured by the test, taken left to right.
  void OpenRow(const std::vector<MiruType>& colours, int extraTiles = 0) {
    // Builds a single stage of one layer holding one row, with a '#' for each tile. The extra
    // tiles get no colour from the test. They keep the board from emptying, so taking the coloured
    // ones cannot end in a win: six colours and three extras make nine tiles.
    WriteStages({StageFromRows({LayerRows{std::string(colours.size() + static_cast<size_t>(extraTiles), '#')}})});
    Open();
    // Painting has to follow Open, because Item looks tiles up on the board that Open has built.
    // Colour i goes to column i, which is what lets TakeRow deal the colours in list order.
    for (size_t i = 0; i < colours.size(); ++i) Paint({{Item(1, static_cast<int>(i), 0), colours[i]}});
  }
  void TakeRow(int count) {
    for (int i = 0; i < count; ++i) Take(1, i, 0);
  }
  // Accepts a bare object name or a slash-separated path. A missing object or Text yields
  // "(none)", so the comparison fails with a readable value instead of dereferencing null.
  std::string TextAt(const std::string& name) {
    GameObject* obj = GameObject::Find(name);
    Text* t = obj ? obj->GetComponent<Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  bool PanelShown() { return ui->gameOverPanel->activeSelf(); }
};

// Five tiles fill the tray with red, red, blue, blue, green. The third red arrives as a sixth tile
// but completes a triple, so matching must come before the check for a full tray. Columns 2, 3 and
// 4 remain, in the order they were taken.
TEST_F(TileMatchTray, ATripleVanishesAndTheRestCloseUpInArrivalOrder) {
  OpenRow({red, red, blue, blue, green, red}, 3);
  // The match sound is compared as a difference, so anything played while the board opened does
  // not count.
  const int hitsBefore = Played("TileMatch/tileMatch");
  TakeRow(5);
  ASSERT_EQ(map->targetList.size(), 5u);
  Take(1, 5, 0);
  std::vector<GameObject*> expected{Tile(1, 2, 0), Tile(1, 3, 0), Tile(1, 4, 0)};
  EXPECT_EQ(Tray(), expected);
  EXPECT_EQ(Played("TileMatch/tileMatch") - hitsBefore, 1);
  for (int col : {0, 1, 5}) EXPECT_FALSE(Tile(1, col, 0)) << col;
  for (size_t k = 0; k < expected.size(); ++k) {
    Vec3 slot = map->SlotPosition(static_cast<int>(k));
    // Survivors must stand at slots 0 to 2, so the blues that arrived third and fourth have moved
    // to the front.
    EXPECT_NEAR(expected[k]->transform()->position().x, slot.x, 0.5f) << k;
  }
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(map->isCanClick);
}

// Four tiles leave the tray base still and the fifth starts its tween. The third red then cuts the
// tray to three tiles, which must stop the tween.
TEST_F(TileMatchTray, ATrayOneTileFromLosingGlowsUntilATripleMakesRoom) {
  OpenRow({red, red, blue, blue, green, red}, 3);
  UiImage* base = map->trayBase.Get();
  ASSERT_TRUE(base);
  TakeRow(4);
  EXPECT_FALSE(IsTweening(base));
  Take(1, 4, 0);
  EXPECT_TRUE(IsTweening(base));
  Take(1, 5, 0);  // the third red
  EXPECT_FALSE(IsTweening(base));
  // Stopping the tween part-way could leave a tint behind, so the colour must be back to exact
  // white.
  EXPECT_EQ(base->color, Color::White());
}

// Six different colours never form a triple, so the tray grows to six. The three spare tiles
// ensure that the stage ends through the full tray and not through an empty board.
TEST_F(TileMatchTray, TheSixthUnmatchedTileLoses) {
  OpenRow({red, yellow, green, blue, orange, purple}, 3);
  const int coins = CoinsSystem::Instance().coins();
  LogCapture log;
  TakeRow(5);
  EXPECT_FALSE(PanelShown());
  Take(1, 5, 0);
  EXPECT_TRUE(log.Contains("Game Over 输"));
  EXPECT_EQ(map->targetList.size(), 6u);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(TextAt("gameOverTitleText"), "闯关失败");
  EXPECT_TRUE(ui->reStartBtnObj->activeSelf());
  EXPECT_FALSE(ui->nextBtnObj->activeSelf());
  EXPECT_FALSE(ui->winEffectObj->activeSelf());
  // The payout is not one fixed number: 20 to 49 coins are accepted. The caption is therefore
  // checked against the measured difference.
  int reward = CoinsSystem::Instance().coins() - coins;
  EXPECT_GE(reward, 20);
  EXPECT_LT(reward, 50);
  EXPECT_EQ(TextAt("gameOverGoldText"), "+ " + std::to_string(reward));
  // The default of 0 covers a key that was never written; a loss must not count as progress.
  EXPECT_EQ(engine.prefs().GetInt("KORV_Max_Level", 0), 0);
  EXPECT_GE(Played("TileMatch/tileLose"), 1);

  // Restart builds the same stage afresh.
  ui->OnClickStart();
  Step(2);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(map->targetList.empty());
  // Six painted tiles plus three extras: the ones already taken are back on the board.
  EXPECT_EQ(map->itemList.size(), 9u);
}

// The third blue empties the board and completes the triple at once. The triple still has to be
// cleared, so the tray ends empty, and a win pays 200 to 499 coins.
TEST_F(TileMatchTray, TheLastTileCompletingATripleWins) {
  OpenRow({blue, blue, blue});
  const int coins = CoinsSystem::Instance().coins();
  LogCapture log;
  TakeRow(3);
  EXPECT_TRUE(log.Contains("Game Over 赢"));
  EXPECT_TRUE(map->targetList.empty());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(TextAt("gameOverTitleText"), "恭喜过关");
  EXPECT_TRUE(ui->nextBtnObj->activeSelf());
  EXPECT_TRUE(ui->winEffectObj->activeSelf());
  EXPECT_FALSE(ui->reStartBtnObj->activeSelf());
  int reward = CoinsSystem::Instance().coins() - coins;
  EXPECT_GE(reward, 200);
  EXPECT_LT(reward, 500);
  EXPECT_EQ(engine.prefs().GetInt("KORV_Max_Level", 0), 1);
  EXPECT_GE(Played("TileMatch/tileWin"), 1);
  // The captions change with the next start, not at the win.
  EXPECT_EQ(TextAt("levelText"), "第 1 关");
}

// Winning depends on the board alone: three different colours are still in the tray when the last
// tile is taken.
TEST_F(TileMatchTray, TheLastTileWinsWithUnmatchedTilesInTheTray) {
  OpenRow({red, green, blue});
  LogCapture log;
  TakeRow(3);
  EXPECT_TRUE(log.Contains("Game Over 赢"));
  EXPECT_EQ(map->targetList.size(), 3u);
  EXPECT_EQ(TextAt("gameOverTitleText"), "恭喜过关");
}

TEST_F(TileMatchTray, NextStageFollowsTheWonOne) {
  // The stages differ in size, so the count of 6 further down proves that the second one was
  // loaded. curLevel is zero-based, hence 1 goes with the caption for stage 2.
  WriteStages({StageFromRows({{"###"}}), StageFromRows({{"######"}})});
  Open();
  Paint({{Item(1, 0, 0), red}, {Item(1, 1, 0), red}, {Item(1, 2, 0), red}});
  for (int i = 0; i < 3; ++i) Take(1, i, 0);
  ASSERT_TRUE(PanelShown());
  ui->OnClickNextGame();
  Step(2);
  EXPECT_EQ(ui->curLevel, 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(map->itemList.size(), 6u);
  EXPECT_EQ(TextAt("levelText"), "第 2 关");
  EXPECT_EQ(ui->gameOverLevelText->text, "第 2 关");
}

// The parameter is the number of wins stored before the game opens.
class AfterAHundredWins : public TileMatchTest, public testing::WithParamInterface<int> {};

TEST_P(AfterAHundredWins, AStageBetweenElevenAndAHundredIsPlayed) {
  std::vector<MiruStage> stages;
  // Stage index s holds 3 * (s + 1) tiles, so the tile count identifies the stage: index 10 has 33
  // and index 99 has 300.
  for (int s = 0; s < 100; ++s) stages.push_back(StageFromRows({LayerRows{std::string(static_cast<size_t>(3 * (s + 1)), '#')}}, s + 1));
  WriteStages(stages);
  engine.prefs().SetInt("KORV_Max_Level", GetParam());
  Open();
  EXPECT_GE(ui->curLevel, 10);
  EXPECT_LT(ui->curLevel, 100);
  EXPECT_EQ(map->itemList.size(), static_cast<size_t>(3 * (ui->curLevel + 1)));
  Text* caption = ui->levelText.Get();
  // The caption follows the wins and not the stage picked: 250 wins read as stage 251, whichever
  // board is shown.
  EXPECT_EQ(caption->text, "第 " + std::to_string(GetParam() + 1) + " 关");
  // And the stage after the last one is a random one again.
  ui->curLevel = 99;
  // Index 99 is the last stage written, so stepping on would run past the list; the pick must land
  // in 10 to 99 again.
  ui->OnClickNextGame();
  EXPECT_GE(ui->curLevel, 10);
  EXPECT_LT(ui->curLevel, 100);
}

INSTANTIATE_TEST_SUITE_P(TileMatchTray, AfterAHundredWins, testing::Values(100, 101, 250));

// A host that answers every share with success, twice.
class EagerShareHost : public HostService {
 public:
  int shares = 0;
  void ShowRewardedVideo(RewardedVideoAnswers) override {}
  // Both answers arrive before ShareLink returns, so the caller has to cope with a success
  // reported during its own call and with a repeat of it.
  void ShareLink(const std::string&, const std::string&, LinkShareAnswers answers) override {
    ++shares;
    answers.shared();
    answers.shared();
  }
  void ShareVideo(VideoShareAnswers) override {}
  void CheckSideBarScene(SideBarCheckAnswers) override {}
  void NavigateToSideBar(SideBarEntryAnswers) override {}
};

TEST_F(TileMatchTray, TheShareRewardIsPaidOnce) {
  auto* host = new EagerShareHost;
  AddBridge(host);
  OpenRow({red, green, blue});
  TakeRow(3);
  ASSERT_TRUE(PanelShown());
  const int coins = CoinsSystem::Instance().coins();
  // Two clicks with two answers each make four successes. Both clicks reach the host, yet only 100
  // coins may be paid.
  ui->OnClickShare();
  ui->OnClickShare();
  Step();
  EXPECT_EQ(host->shares, 2);
  EXPECT_EQ(CoinsSystem::Instance().coins() - coins, 100);
  EXPECT_FALSE(ui->dyShardBtnObj->activeSelf());
  EXPECT_TRUE(ui->toast->gameObject()->activeSelf());
  EXPECT_EQ(TextAt("TileMatchCanvas/toast/Text"), "分享成功，奖励已发放。");
  // The way back closes up under the next-stage button, leaving no hole where the share was.
  Rect next = GetRectTransform(ui->nextBtnObj->transform())->WorldRect();
  GameObject* lobby = GameObject::Find("TileMatchCanvas/gameOverPanel/Card/buttons/backLobbyBtn");
  ASSERT_TRUE(lobby);
  Rect back = GetRectTransform(lobby->transform())->WorldRect();
  // World y grows upwards, so this is the lower edge of the upper button minus the top edge of the
  // lower one. A hidden share button that kept its place would widen the gap.
  EXPECT_LT(next.y - (back.y + back.height), next.height / 2);
  Seconds(3.2f);
  EXPECT_FALSE(ui->toast->gameObject()->activeSelf());
}

TEST_F(TileMatchTray, WithoutAHostTheShareButtonIsHiddenAndAShareAlertsAndPaysNothing) {
  // The bridge is set up without a host before the board opens, so the result panel already finds
  // no host when it appears.
  AddBridge(nullptr);
  OpenRow({red, green, blue});
  TakeRow(3);
  ASSERT_TRUE(PanelShown());
  EXPECT_FALSE(ui->dyShardBtnObj->activeSelf());
  const int coins = CoinsSystem::Instance().coins();
  LogCapture log;
  ui->OnClickShare();
  Step();
  EXPECT_TRUE(log.Contains("此平台暂不支持分享~"));
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins);
}

// The card ends a little below the last button it shows, whatever it shows: no empty band
// where a hidden share button would be.
TEST_F(TileMatchTray, TheResultCardEndsBelowItsLastButton) {
  auto* host = new EagerShareHost;
  ADSDK* bridge = AddBridge(host);
  OpenRow({red, green, blue});
  TakeRow(3);
  ASSERT_TRUE(PanelShown());
  // Measures the space under the given button as a fraction of that button's height. The canvas is
  // refreshed first, so that the rects reflect buttons just shown or hidden.
  auto cardBottomGap = [this](GameObject* last) {
    Canvas::RefreshAll();
    Rect card = GetRectTransform(ui->gameOverPanel->transform()->Find("Card"))->WorldRect();
    Rect button = GetRectTransform(last->transform())->WorldRect();
    EXPECT_GE(button.y, card.y) << "the button hangs out of the card";
    return (button.y - card.y) / button.height;
  };
  GameObject* lobby = GameObject::Find("TileMatchCanvas/gameOverPanel/Card/buttons/backLobbyBtn");
  ASSERT_TRUE(lobby);
  ASSERT_TRUE(ui->dyShardBtnObj->activeSelf());
  Seconds(0.5f);
  const float withShare = cardBottomGap(lobby);
  EXPECT_LT(withShare, 0.75f);
  ui->OnClickShare();
  Seconds(0.5f);
  ASSERT_FALSE(ui->dyShardBtnObj->activeSelf());
  // The successful share removed a button, so the card must have shrunk with it to keep the same
  // gap.
  EXPECT_NEAR(cardBottomGap(lobby), withShare, 0.01f);

  // A host that cannot share: the card shows two buttons and ends below them as well.
  bridge->SetHostService(nullptr);
  ui->OnClickStart();
  Step();
  // Ends the stage directly as a loss, without playing it. Restart then takes the place of the
  // next-stage button, and the lobby button is still the last one.
  ui->GameOver(false);
  Seconds(0.5f);
  ASSERT_FALSE(ui->dyShardBtnObj->activeSelf());
  EXPECT_NEAR(cardBottomGap(lobby), withShare, 0.01f);
}

// One colour short of a triple: the stray tile stays in the tray and the stage is still won.
TEST_F(TileMatchTray, AStageOfFourTilesIsWonAndNotCalledUnclearable) {
  // Capturing starts before the board opens, so messages logged while the stage is built are
  // included.
  LogCapture log;
  OpenRow({red, red, red, blue});
  TakeRow(4);
  EXPECT_TRUE(log.Contains("Game Over 赢"));
  EXPECT_FALSE(log.Contains("cannot be cleared"));
  EXPECT_TRUE(log.Contains("4 tiles"));
}

struct SoundSwitch {
  const char* name;
  int stored;  // -1: absent
  float volume;
};

class TileMatchSounds : public TileMatchTest, public testing::WithParamInterface<SoundSwitch> {};

TEST_P(TileMatchSounds, FollowTheSoundSwitch) {
  // A negative value leaves the preference unwritten, which tests the default rather than a stored
  // 0.
  if (GetParam().stored >= 0) engine.prefs().SetInt("sound_enabled", GetParam().stored);
  WriteStages({StageFromRows({{"###"}})});
  Open();
  for (const Ref<AudioSource>* s : {&ui->clickAudio, &ui->flyAudio, &ui->hitAudio, &ui->winAudio, &ui->loseAudio}) {
    ASSERT_TRUE(s->Get());
    EXPECT_EQ(s->Get()->volume, GetParam().volume);
    // The clip has to be present even at volume 0: switching sound off mutes a source but does not
    // leave it empty.
    EXPECT_TRUE(s->Get()->clip);
  }
}

// An absent setting counts as off. A stored 7 gives volume 1, so the number is not used as the
// volume itself. The last argument names each case after its entry.
INSTANTIATE_TEST_SUITE_P(TileMatchTray, TileMatchSounds,
                         testing::Values(SoundSwitch{"Absent", -1, 0}, SoundSwitch{"Off", 0, 0}, SoundSwitch{"On", 1, 1},
                                         SoundSwitch{"OddValueStaysAtFullVolume", 7, 1}),
                         [](const testing::TestParamInfo<SoundSwitch>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
