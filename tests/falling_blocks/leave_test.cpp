// The way home from the falling-blocks screen: a game under way asks first and holds the fall
// while the question is up; a game not begun or already over leaves at once.
#include <gtest/gtest.h>

#include <string>

#include "lobby/leave_question.h"
#include "runtime/ui/text.h"
#include "tests/falling_blocks/game_scene_fixture.h"

namespace mg::test {
namespace {

class FallingBlocksLeave : public FallingBlocksSceneTest {};

TEST_F(FallingBlocksLeave, AGameNotBegunLeavesAtOnce) {
  ASSERT_TRUE(gm->CurrentShape());  // the first shape falls, but nothing is lost yet
  ClickHome();
  EXPECT_FALSE(Question());
  EXPECT_EQ(Scene(), kLobbyScene);
}

TEST_F(FallingBlocksLeave, AGameOverLeavesAtOnce) {
  model->Score = 300;
  Settle(4, ELuoSiBlockModel::kNormalRows);  // a block above the top row ends the game
  ClickHome();
  EXPECT_FALSE(Question());
  EXPECT_EQ(Scene(), kLobbyScene);
}

TEST_F(FallingBlocksLeave, MidRunTheQuestionHoldsTheFallAndStayingPlaysOn) {
  Settle(0, 0);
  model->Score = 100;
  ELuoSiBlockShape* shape = gm->CurrentShape();
  ASSERT_TRUE(shape);
  ClickHome();
  ASSERT_TRUE(Question());
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup/Frame/bodyText")->GetComponent<Text>()->text, kRunKeptText);
  EXPECT_EQ(Scene(), kFallingBlocksScene);
  const float y = shape->transform()->position().y;
  Seconds(3);
  EXPECT_EQ(shape->transform()->position().y, y);
  EXPECT_EQ(gm->RunningShape(), nullptr);

  Click("PopupHostCanvas/ConfirmPopup/Frame/cancelBtn");
  Seconds(3);
  EXPECT_FALSE(Question());
  EXPECT_EQ(Scene(), kFallingBlocksScene);
  EXPECT_LT(shape->transform()->position().y, y);
  EXPECT_EQ(model->Score, 100);
}

TEST_F(FallingBlocksLeave, StayingKeepsAPauseThePlayerHadMade) {
  model->Score = 100;
  bus = ELuoSiBlockEventManager::Instance();
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  ClickHome();
  Click("PopupHostCanvas/ConfirmPopup/Frame/cancelBtn");
  EXPECT_TRUE(gm->mIsPause);
  EXPECT_TRUE(gm->mIsPlayerPause);
}

TEST_F(FallingBlocksLeave, ConfirmingLeavesForTheLobby) {
  model->Score = 100;
  ClickHome();
  Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  EXPECT_EQ(Scene(), kLobbyScene);
}

}  // namespace
}  // namespace mg::test
