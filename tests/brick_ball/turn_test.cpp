// The turn cycle on the real play scene: the opening, rows, combos and bonuses, all-clears,
// game over and a resumed game.
#include <gtest/gtest.h>

#include <algorithm>

#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/ui/popup_continue.h"
#include "brick_ball/sound_manager.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/log.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// The row size is chosen within a range, so only its bounds are checked: two to four blocks, one
// of them the add-ball block.
TEST_F(BrickBallTest, AFreshGameStartsAtTurnOneWithOneBallAndAFirstRowOfHealthOne) {
  StartGame();
  EXPECT_EQ(game()->turnCount, 1);
  EXPECT_EQ(player()->ballMaxCount, 1);
  EXPECT_EQ(state()->score, 0);
  ASSERT_EQ(field()->blockGroups.size(), 1u);
  std::vector<BlockBase*> blocks = Blocks();
  EXPECT_GE(blocks.size(), 2u);
  EXPECT_LE(blocks.size(), 4u);
  EXPECT_EQ(Blocks(false, true).size(), 1u) << "one add-ball block per row";
  for (BlockBase* b : Blocks(true, false)) EXPECT_EQ(b->blockHealth, 1);
}

TEST_F(BrickBallTest, TheInputStaysLockedDuringTheOpening) {
  engine.LoadScene(Data::scene_play);
  // The scene is loaded directly, so the opening is seen from its first frame: the lock must still
  // hold at 0.3 s and be gone by 0.6 s.
  Seconds(0.3f);
  EXPECT_TRUE(game()->IsLock());
  Seconds(0.3f);
  EXPECT_FALSE(game()->IsLock());
}

TEST_F(BrickBallTest, TwelveKillsInOneTurnEarnTheComboSumAndTheLuckyBonus) {
  StartGame();
  game()->turnCount = 301;
  // At turn 301 a row holds six blocks, so even with one add-ball block in each, three rows give
  // at least 15 numbered ones. Killing twelve leaves some standing, which keeps an all-clear bonus
  // out of the sum.
  for (int i = 0; i < 3; ++i) field()->SpwanBlock(0, 1);
  std::vector<BlockBase*> numbered = Blocks(true, false);
  ASSERT_GE(numbered.size(), 12u);
  for (size_t i = 0; i < 12; ++i) Kill(numbered[i]);
  // The combo stops counting at ten, so kills eleven and twelve are worth 100 each, like the
  // tenth.
  EXPECT_EQ(game()->comboCount, 10);
  Step(2);
  // 10 + 20 + ... + 100, then 100 twice more, and 200 one frame after the tenth kill.
  EXPECT_EQ(game()->turnScore, 750 + 200);
  EXPECT_EQ(state()->countLuckyBonus, 1);
  EXPECT_EQ(state()->countBreakeBrick, 12);
}

TEST_F(BrickBallTest, FromTurn301EveryRowHoldsSixBlocks) {
  StartGame();
  game()->turnCount = 301;
  for (int i = 0; i < 5; ++i) {
    // The row's size follows turnCount, set above; the second argument is only the health its
    // blocks get.
    field()->SpwanBlock(0, 301);
    BlockGroup* row = field()->blockGroups.back().Get();
    EXPECT_EQ(row->blockBases.size(), 6u);
  }
}

TEST_F(BrickBallTest, TheFirstKillPlaysTwoSoundsAndTheTenthStartsTheLuckyBanner) {
  StartGame();
  game()->turnCount = 301;
  for (int i = 0; i < 2; ++i) field()->SpwanBlock(0, 1);
  std::vector<BlockBase*> numbered = Blocks(true, false);
  // The log already holds the sounds of the opening, so its length is noted and only what the
  // first kill adds is compared.
  size_t before = audio->playLog().size();
  Kill(numbered[0]);
  std::vector<std::string> first;
  for (size_t i = before; i < audio->playLog().size(); ++i) first.push_back(audio->playLog()[i].clip);
  ASSERT_EQ(first.size(), 2u);
  // rfind with position 0 is a starts-with check: a clip name may carry a suffix after the listed
  // name.
  EXPECT_EQ(first[0].rfind("sound_play_sfx_block1_destory", 0), 0u);
  EXPECT_EQ(first[1].rfind("sound_play_sfx_block5_destory", 0), 0u);
  // Nine more kills make ten in this turn, the number that raises the lucky banner.
  for (int i = 1; i < 10; ++i) Kill(numbered[static_cast<size_t>(i)]);
  EXPECT_TRUE(ui()->_ComboEffectText->isLucky);
}

// Points of n kills in one turn, without bonuses.
int ComboSum(int n) {
  int sum = 0;
  // Kill c is worth 10 * c points, capped at 100: three kills give 10 + 20 + 30 = 60, ten give 550
  // and twelve give 750.
  for (int c = 1; c <= n; ++c) sum += 10 * std::min(c, 10);
  return sum;
}

TEST_F(BrickBallTest, TwoAllClearsInARowEarnOneHundredThenTwoHundred) {
  StartGame();
  // With the add-ball blocks gone, killing the numbered ones empties the field. A first row has at
  // most three of those, too few for the lucky bonus to mix into the score.
  DropAddBallBlocks();
  std::vector<BlockBase*> blocks = Blocks();
  for (BlockBase* b : blocks) Kill(b);
  Step(2);
  int first = ComboSum(static_cast<int>(blocks.size())) + 100;
  EXPECT_EQ(game()->turnScore, first);
  int before = state()->score;
  // NextTurn moves the turn's points into the total. The all-clear flag has to survive the change,
  // since it is what makes the next clear count as the second in a row.
  game()->NextTurn();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(state()->score, before + first);
  EXPECT_TRUE(game()->isAllClear);

  DropAddBallBlocks();
  blocks = Blocks();
  for (BlockBase* b : blocks) Kill(b);
  Step(2);
  // The turn score began again at zero, so it holds this turn's kills and the doubled bonus alone.
  EXPECT_EQ(game()->turnScore, ComboSum(static_cast<int>(blocks.size())) + 200);
  EXPECT_EQ(state()->countAllClear, 2);
}

TEST_F(BrickBallTest, AnAllClearBonusLandingBetweenTheBankAndTheTurnResetIsStillBanked) {
  StartGame();
  game()->turnCount = 301;
  for (int i = 0; i < 2; ++i) field()->SpwanBlock(0, 1);
  DropAddBallBlocks();
  std::vector<BlockBase*> numbered = Blocks();
  ASSERT_GE(numbered.size(), 10u);
  // The tenth kill raises the lucky banner, which holds the all-clear bonus back 1.5 s.
  for (BlockBase* b : numbered) Kill(b);
  Seconds(1.2f);
  int earned = ComboSum(static_cast<int>(numbered.size())) + 200;
  // This proves the all-clear bonus is still pending; had it landed already, the case below would
  // not be exercised. With eleven blocks the sum is 650 + 200 = 850.
  ASSERT_EQ(game()->turnScore, earned);
  int before = state()->score;
  // The bank happens now; the bonus lands 0.3 s later, inside the 0.4 s turn change.
  game()->NextTurn();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(state()->score, before + earned + 100);
  // The late 100 went into the total and must not stay in the turn score as well, or the next bank
  // would add it twice.
  EXPECT_EQ(game()->turnScore, 0);
}

TEST_F(BrickBallTest, RowsMoveDownOneAnchorPerTurnAndANewRowEnters) {
  StartGame();
  game()->NextTurn();
  ASSERT_TRUE(RunUntilReady());
  ASSERT_EQ(field()->blockGroups.size(), 2u);
  // Rows are kept oldest first, and a row's id is the index of its anchor in transfomY: the old
  // row has moved to 1 and the new one stands at 0.
  EXPECT_EQ(field()->blockGroups[0]->id, 1);
  EXPECT_EQ(field()->blockGroups[1]->id, 0);
  EXPECT_NEAR(field()->blockGroups[0]->transform()->position().y, field()->transfomY[1]->position().y, 1e-4);
  for (BlockBase* b : Blocks(true, false)) {
    // Only the new row is checked, because health is set from the turn in which a row enters; the
    // older row still has 1.
    if (b->blockGroup.Get() == field()->blockGroups[1].Get()) {
      EXPECT_EQ(b->blockHealth, 2);
    }
  }
}

TEST_F(BrickBallTest, ARowWithOnlyItsAddBallBlockReachingTheBottomEndsTheGame) {
  MakeBridge();  // a host that shows videos, so the revive is offered
  StartGame();
  for (BlockBase* b : Blocks(true, false)) Kill(b);
  BlockGroup* row = field()->blockGroups.front().Get();
  // The row is put on the last anchor but one, so a single turn change takes it to the bottom.
  row->id = static_cast<int>(field()->transfomY.size()) - 2;
  LogCapture log;
  game()->NextTurn();
  Seconds(1);
  EXPECT_TRUE(game()->isGameOver);
  EXPECT_TRUE(log.Contains("GameOver"));
  // The first game over offers the revive.
  EXPECT_TRUE(ui()->_PopupContinue->gameObject()->activeSelf());
  EXPECT_FALSE(game()->gameOverUIObj->activeSelf());
}

TEST_F(BrickBallTest, AnEmptyRowReachingTheBottomLeavesWithoutConsequence) {
  StartGame();
  DropAddBallBlocks();
  for (BlockBase* b : Blocks()) Kill(b);
  BlockGroup* row = field()->blockGroups.front().Get();
  // The row object outlives its blocks, so an empty row still travels down and has to be removed
  // there. The one row left at the end is the new one.
  row->id = static_cast<int>(field()->transfomY.size()) - 2;
  game()->NextTurn();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_FALSE(game()->isGameOver);
  EXPECT_EQ(field()->blockGroups.size(), 1u);
}

TEST_F(BrickBallTest, TheReviveClearsTheFourLowestRowsAndPlaysOnAtTheSameTurn) {
  StartGame();
  // Five rows on top of the opening one make six, so clearing four leaves two.
  for (int i = 0; i < 5; ++i) field()->SpwanBlock(0, 1);
  // The loss is set by hand, which avoids playing a whole game to reach the revive.
  game()->isGameOver = true;
  game()->Continue();
  Seconds(1);
  EXPECT_FALSE(game()->isGameOver);
  EXPECT_TRUE(game()->isContinue);
  EXPECT_EQ(field()->blockGroups.size(), 2u);
  EXPECT_EQ(game()->turnCount, 1);
  game()->Continue();  // one revive per game
  Step(10);
  EXPECT_EQ(field()->blockGroups.size(), 2u);
}

TEST_F(BrickBallTest, AResumedGameStartsAtTheSavedTurnWithThatManyBalls) {
  brickball::GameData::SetSave_Turn(60);
  brickball::GameData::SetSave_Score(12345);
  // The flag must be set before the scene starts, as it selects the saved turn and score over a
  // fresh game. The start uses it up, which is checked below.
  state()->isSaveGameStart = true;
  StartGame();
  EXPECT_EQ(game()->turnCount, 60);
  EXPECT_EQ(player()->ballMaxCount, 60);
  EXPECT_EQ(state()->score, 12345);
  EXPECT_FALSE(state()->isSaveGameStart);
  for (BlockBase* b : Blocks(true, false)) EXPECT_EQ(b->blockHealth, 60);
  // The score is right at once, but its label is given a second before it is read.
  Seconds(1);
  EXPECT_EQ(ui()->textScore->text, "12,345");
}

TEST_F(BrickBallTest, ABlockOfHealth1234ShowsItsThousandsGrouped) {
  StartGame();
  field()->SpwanBlock(0, 1234);
  // This relies on Blocks listing the newest row last; the opening row's blocks have health 1.
  BlockBase* b = Blocks(true, false).back();
  EXPECT_EQ(b->textHealht->text, "1,234");
}

// From turn 1000 on a block's health has four digits: its label used to run over both edges.
TEST_F(BrickBallTest, BlockHealthOfFourDigitsOverflowedItsBlock) {
  StartGame();
  // One to five digits, with 999 and 1234 on either side of the point where the grouping comma
  // adds width.
  for (int health : {9, 99, 999, 1234, 9999, 99999}) {
    field()->SpwanBlock(0, health);
    BlockBase* b = Blocks(true, false).back();
    // The text's own size times its world scale gives its width in the units of kBlockSize.
    const float width = b->textHealht->size().x * b->textHealht->transform()->lossyScale().x;
    EXPECT_LE(width, layout::kBlockSize - 0.1f) << b->textHealht->text;
    // The lower bound keeps a label from passing by being empty or shrunk until it can't be read.
    EXPECT_GT(width, 0.15f) << b->textHealht->text;
  }
}

TEST_F(BrickBallTest, ContactSoundsOverlapAtMostThreeAndNotAtVolumeZero) {
  StartGame();
  size_t before = audio->playLog().size();
  for (int i = 0; i < 6; ++i) game()->ShotSound();
  EXPECT_EQ(audio->playLog().size() - before, 3u);
  // The count has to fall back to zero first; otherwise the silence checked next could come from
  // the limit of three and not from the switch.
  Seconds(1);
  EXPECT_EQ(game()->shotSoundCount, 0);
  PlayerPrefs::SetInt("sound_enabled", 0);
  before = audio->playLog().size();
  game()->ShotSound();
  EXPECT_EQ(audio->playLog().size(), before);
}

TEST_F(BrickBallTest, OneShotsAreSilentWithTheSoundSwitchOffWhileTheLoopPlays) {
  StartGame();
  PlayerPrefs::SetInt("sound_enabled", 0);
  size_t before = audio->playLog().size();
  SoundManager::Instance()->PlayEffect(SoundList::sound_play_sfx_lucky);
  EXPECT_EQ(audio->playLog().size(), before);
  // The loop ignores the switch that silences PlayEffect, so it is still logged with the setting
  // at 0.
  SoundManager::Instance()->PlayEffectLoop(SoundList::sound_result_sfx_score);
  EXPECT_TRUE(Played("sound_result_sfx_score"));
}

TEST_F(BrickBallTest, ASecondSceneLoadWhileOneRunsIsIgnored) {
  engine.RegisterScene("Elsewhere", [] {});
  StartGame();
  state()->LoadScene("Elsewhere");
  // This request arrives while the first load is pending and is dropped, not queued: five frames
  // later the first scene is active and the flag is clear for another load.
  state()->LoadScene(Data::scene_play);
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Elsewhere");
  EXPECT_FALSE(state()->isLoadScene);
}

TEST_F(BrickBallTest, EverySoundNameIsSynthesised) {
  for (const std::string& name : SoundList::AllClipNames())
    EXPECT_NE(AudioClips::Load(std::string(Data::path_sound) + name), nullptr) << name;
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// One unusable saved turn; the name becomes the suffix of the generated test's name, so it must be
// unique and alphanumeric.
struct DamagedSave {
  const char* name;
  int turn;
};

class BrickBallDamagedSaveTest : public BrickBallTest, public testing::WithParamInterface<DamagedSave> {};

TEST_P(BrickBallDamagedSaveTest, ADamagedSavedTurnStartsAtTurnOneWithALoggedError) {
  brickball::GameData::SetSave_Turn(GetParam().turn);
  // The score is damaged too, and must come out as 0 and not -5.
  brickball::GameData::SetSave_Score(-5);
  state()->isSaveGameStart = true;
  LogCapture log;
  StartGame();
  EXPECT_EQ(game()->turnCount, 1);
  EXPECT_EQ(player()->ballMaxCount, 1);
  EXPECT_EQ(state()->score, 0);
  EXPECT_TRUE(log.ContainsError("存档回合"));
}

// The huge turn matters because a resumed game gets as many balls as its turn number, which here
// would be over two billion.
INSTANTIATE_TEST_SUITE_P(Saves, BrickBallDamagedSaveTest,
                         testing::Values(DamagedSave{"Zero", 0}, DamagedSave{"Negative", -3},
                                         DamagedSave{"Huge", 2147483647}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BrickBallTest, StatisticsAddUpWithoutWrapping) {
  // Only 47 below the largest int: adding 1000 would pass it by 953, so the stored sum has to stop
  // at the maximum.
  PlayerPrefs::SetInt("CountBreakBricks", 2147483600);
  state()->countBreakeBrick = 1000;
  state()->countPlay = 1;
  brickball::GameData::SaveData();
  EXPECT_EQ(PlayerPrefs::GetInt("CountBreakBricks"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetInt("CountPlay"), 1);
}

}  // namespace
}  // namespace mg::test
