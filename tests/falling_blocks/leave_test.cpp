// The way home from the falling-blocks screen: a game under way asks first and holds the fall
// while the question is up; a game not begun or already over leaves at once.
#include <gtest/gtest.h>

#include <string>

#include "falling_blocks/eluosi_block_play_panel.h"
#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

class FallingBlocksLeave : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    RegisterKitPopups(engine);
    engine.RegisterScene(kLobbyScene, [] {});
    LoadGameScene();
    controller = ELuoSiBlockController::Instance();
    gm = ELuoSiBlockGameManager::Instance();
    ASSERT_TRUE(controller && gm);
    model = controller->eLuoSiBlockModel.Get();
    view = controller->eLuoSiBlockView.Get();
    ASSERT_TRUE(model && view);
  }
  void ClickHome() {
    auto* play = static_cast<ELuoSiBlockPlayPanel*>(view->scoreInfopanel.Get());
    play->lobbyButton->onClick.Invoke();
    Step(2);
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_TRUE(obj) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  static GameObject* Question() { return GameObject::Find("PopupHostCanvas/ConfirmPopup"); }
  static std::string Scene() { return SceneManager::GetActiveSceneName(); }
  // A settled block in the given cell, as a landing leaves it.
  void Settle(int column, int row) {
    GameObject* block = GameObject::Create("b");
    block->tag = "Block";
    block->transform()->SetPosition({static_cast<float>(column), static_cast<float>(row), 0});
    model->mMap[column][row] = block;
  }
};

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
