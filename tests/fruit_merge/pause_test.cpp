// The bar's pause button and the pause card it opens: the game holds still behind the card,
// and each of the card's buttons does what it says.
#include <gtest/gtest.h>

#include "lobby/lobby_templates.h"
#include "runtime/engine.h"
#include "runtime/ui_controls/button.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

constexpr const char* kPauseButton = "UI/Canvas/UIGamePanel/PauseButton";
constexpr const char* kCard = "PopupHostCanvas/PauseCard";

class FruitPause : public FruitMergeTest {
 protected:
  void SetUp() override {
    FruitMergeTest::SetUp();
    RegisterKitPopups(engine);
    engine.RegisterScene("Lobby", [this] { lobbyBuilt = true; });
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step();
  }
  void ClickCard(const std::string& button) { Click(std::string(kCard) + "/Frame/" + button); }
  bool lobbyBuilt = false;
};

// A falling fruit stays where it is and a fruit over the line does not end the game while the
// card is open; after 继续 both go on.
TEST_F(FruitPause, TheGameHoldsStillBehindTheCardAndGoesOnAfterResume) {
  StartGame();
  Fruit* falling = Place(FruitSeriesType::Mangosteen, {-2, 0});
  Place(FruitSeriesType::Apple, {2.5f, layout().warningY}, true);
  Step();
  Click(kPauseButton);
  ASSERT_NE(GameObject::Find(kCard), nullptr);
  Vec3 before = falling->transform()->position();
  Seconds(5);
  EXPECT_EQ(falling->transform()->position().y, before.y);
  EXPECT_FALSE(gm->GameOver());

  ClickCard("resumeBtn");
  Seconds(1);
  EXPECT_EQ(GameObject::Find(kCard), nullptr);
  EXPECT_LT(falling->transform()->position().y, before.y);
  Seconds(2.5f);
  EXPECT_TRUE(gm->GameOver());
}

struct CardChoice {
  const char* name;
  const char* button;
  const char* sceneAfter;
};

class FruitPauseChoice : public FruitPause, public ::testing::WithParamInterface<CardChoice> {};

// 重新开始 begins a new game as the game's own restart does; 返回大厅 leaves at once, with no
// question, since the player paused first. Either way time runs again.
TEST_P(FruitPauseChoice, LeavesTheRunAsTheButtonSays) {
  StartGame();
  Seconds(0.6f);
  Drop(0);
  gm->scoreManager()->SetScore(120);
  Click(kPauseButton);
  ClickCard(GetParam().button);
  Step();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), GetParam().sceneAfter);
  EXPECT_EQ(lobbyBuilt, std::string(GetParam().sceneAfter) == "Lobby");
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup"), nullptr);
  EXPECT_EQ(Time::timeScale(), 1);
  if (!lobbyBuilt) {
    GameManager& fresh = GameManager::Instance();
    EXPECT_EQ(fresh.scoreManager()->Score(), 0);
    EXPECT_EQ(fresh.fruitManager()->dropCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FruitPauseChoice,
                         ::testing::Values(CardChoice{"Restart", "restartBtn", kFruitMergeScene},
                                           CardChoice{"Home", "homeBtn", "Lobby"}),
                         [](const testing::TestParamInfo<CardChoice>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
