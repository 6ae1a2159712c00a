// Leaving in the middle of a game keeps it: the same box (fruits, the fruit to come, the next
// one, the score) comes back on the next visit and after the program is killed; the end of a
// game or a restart drops it, and a damaged kept game gives a new one with a logged error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fruit_merge/fruit_run_store.h"
#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui_controls/button.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

constexpr const char* kBestKey = "PEVRA_BIG_WATERMENT.MaxScore";
constexpr const char* kHome = "UI/Canvas/UIGamePanel/HomeButton";

class FruitKeep : public FruitMergeTest {
 protected:
  void SetUp() override {
    FruitMergeTest::SetUp();
    RegisterKitPopups(engine);
    engine.RegisterScene("Lobby", [] {});
  }
  // The program is killed after the frame that wrote the preferences, and starts again on
  // the same folder.
  void Kill() {
    ASSERT_FALSE(engine.prefs().dirty());
    StartAgain();
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  bool Kept() const { return engine.prefs().HasKey(FruitRunStore::kKey); }

  std::string Stored() const { return engine.prefs().GetString(FruitRunStore::kKey); }
  // Drops on both sides, up to the frame the box is kept after the last one: a small pile,
  // and a fruit waiting at the top.
  void PlayALittle() {
    Seconds(0.6f);
    for (float x : {-2.0f, 2.0f, -1.0f, 1.5f, 0.0f, -2.5f}) {
      Drop(x);
      Seconds(1.5f);
    }
    const std::string before = Stored();
    Drop(2.5f);
    for (int frame = 0; frame < 200 && Stored() == before; ++frame) Step();
    ASSERT_NE(Stored(), before);
    ASSERT_GT(Score(), 0);
  }

  struct Box {
    std::vector<FruitRun::Piece> fruits;
    FruitSeriesType waiting{};
    FruitSeriesType next{};
    int score = 0;
  };
  Box Look() {
    Box box;
    for (Fruit* f : FruitsInPlay())
      if (f != fm->CurFruit() || fm->isFalled()) box.fruits.push_back({f->FruitType(), f->transform()->position().xy(), 0});
    box.waiting = fm->CurFruit()->FruitType();
    box.next = fm->NextKind();
    box.score = Score();
    return box;
  }
  void ExpectSameBox(const Box& was) {
    Seconds(0.6f);  // the waiting fruit comes back as after any drop
    Box now = Look();
    ASSERT_EQ(now.fruits.size(), was.fruits.size());
    for (size_t i = 0; i < was.fruits.size(); ++i) {
      EXPECT_EQ(now.fruits[i].kind, was.fruits[i].kind) << i;
      EXPECT_NEAR(now.fruits[i].at.x, was.fruits[i].at.x, 0.05f) << i;
      EXPECT_NEAR(now.fruits[i].at.y, was.fruits[i].at.y, 0.05f) << i;
    }
    EXPECT_EQ(now.waiting, was.waiting);
    EXPECT_EQ(now.next, was.next);
    EXPECT_EQ(now.score, was.score);
    EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/ScoreImage/ScoreText"), std::to_string(was.score));
  }
};

TEST_F(FruitKeep, LeavingAsksSaysTheGameIsKeptAndTheSameBoxComesBack) {
  StartGame();
  PlayALittle();
  Seconds(0.5f);
  Box before = Look();
  Click(kHome);
  EXPECT_EQ(TextAt("PopupHostCanvas/ConfirmPopup/Frame/bodyText"), kRunKeptText);
  Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "Lobby");

  StartGame();
  ExpectSameBox(before);
  // Home asks again: the resumed game is a game under way.
  Click(kHome);
  EXPECT_NE(GameObject::Find("PopupHostCanvas/ConfirmPopup"), nullptr);
}

// No leaving at all: the game was kept when the box settled after the last drop.
TEST_F(FruitKeep, AKillAfterADropKeepsTheGame) {
  StartGame();
  PlayALittle();
  Box before = Look();
  Kill();
  StartGame();
  ExpectSameBox(before);
}

TEST_F(FruitKeep, TheEndOfAGameOrARestartDropsIt) {
  StartGame();
  PlayALittle();
  Place(FruitSeriesType::Apple, {2.5f, layout().warningY}, true);
  Seconds(3.1f);
  ASSERT_TRUE(gm->GameOver());
  EXPECT_FALSE(Kept());
  Click("UI/GameOverCanvas/GameOverPopup/HomeButton/Button");
  EXPECT_FALSE(Kept());

  // The next game is dealt as the first was (the game over drew its coins from the same
  // source), so the same drops make a pile that scores.
  engine.rng().Seed(MakeConfig(dir).seed);
  StartGame();
  EXPECT_EQ(Score(), 0);
  PlayALittle();
  Click("UI/Canvas/UIGamePanel/PauseButton");
  Click("PopupHostCanvas/PauseCard/Frame/restartBtn");
  Step();
  EXPECT_FALSE(Kept());
  StartGame();
  Seconds(0.6f);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(fm->dropCount(), 0);
  EXPECT_EQ(FruitsInPlay().size(), 0u);
}

// Kept in mid-motion, fruits may lie pressed into one another (here six of them on one spot,
// one half into the floor): they come back apart, inside the box, and no fruit flies off.
TEST_F(FruitKeep, APressedPileComesBackApartAndAtRest) {
  FruitRun run;
  for (int kind = 0; kind < 6; ++kind)
    run.fruits.push_back({static_cast<FruitSeriesType>(kind), {0.2f, FruitMergeLayout::groundY + 0.1f}, 30});
  run.top = FruitSeriesType::Orange;
  run.next = FruitSeriesType::Apple;
  run.score = 300;
  run.bestBefore = 200;
  run.drops = 9;
  run.largest = FruitSeriesType::Tomato;
  PlayerPrefs::SetInt(kBestKey, 300);
  PlayerPrefs::SetString(FruitRunStore::kKey, FruitRunStore::Encode(run));
  StartGame();
  EXPECT_EQ(Score(), 300);
  EXPECT_EQ(fm->LargestKind(), FruitSeriesType::Tomato);
  // They may fall a little into place, but nothing is thrown up or sideways.
  float up = 0, sideways = 0;
  for (int frame = 0; frame < 128; ++frame) {
    Step();
    for (Fruit* f : FruitsInPlay()) {
      up = std::max(up, f->rigidbody2D()->velocity().y);
      sideways = std::max(sideways, std::abs(f->rigidbody2D()->velocity().x));
    }
  }
  EXPECT_LT(up, 1.0f);
  EXPECT_LT(sideways, 1.0f);
  ASSERT_EQ(FruitsInPlay().size(), 6u);
  ASSERT_NE(fm->CurFruit(), nullptr);
  EXPECT_EQ(fm->CurFruit()->FruitType(), FruitSeriesType::Orange);
  EXPECT_EQ(fm->NextKind(), FruitSeriesType::Apple);
  std::vector<Fruit*> fruits = FruitsInPlay();
  for (size_t i = 0; i < fruits.size(); ++i)
    for (size_t j = i + 1; j < fruits.size(); ++j) {
      Vec3 a = fruits[i]->transform()->position(), b = fruits[j]->transform()->position();
      EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), WorldRadius(fruits[i]->FruitType()) + WorldRadius(fruits[j]->FruitType()) - 0.05f);
    }
  for (Fruit* f : fruits) {
    Vec3 p = f->transform()->position();
    float r = WorldRadius(f->FruitType());
    EXPECT_GE(p.x - r, -FruitMergeLayout::kHalfWidth - 0.02f);
    EXPECT_LE(p.x + r, FruitMergeLayout::kHalfWidth + 0.02f);
    EXPECT_GE(p.y - r, FruitMergeLayout::groundY - 0.02f);
  }
  // The record is told against the best the game began with, not the one it has since set.
  Place(FruitSeriesType::Apple, {2.5f, layout().warningY}, true);
  Seconds(3.1f);
  ASSERT_TRUE(gm->GameOver());
  EXPECT_TRUE(gm->scoreManager()->IsNewRecord());
}

// A fruit spun past a whole turn or flung above the box is written so that it reads back.
TEST_F(FruitKeep, WhatIsKeptAlwaysReadsBack) {
  FruitRun run;
  run.fruits = {{FruitSeriesType::Kiwi, {1.25f, 40}, 725}, {FruitSeriesType::Apple, {-9, -2}, -1000}};
  run.drops = 3;
  std::optional<FruitRun> back = FruitRunStore::Decode(FruitRunStore::Encode(run));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fruits[0].angle, 5);
  EXPECT_EQ(back->fruits[1].angle, 80);
  EXPECT_LT(back->fruits[0].at.y, 40);
  EXPECT_GT(back->fruits[1].at.x, -9);
}

struct DamagedCase {
  const char* name;
  std::string stored;
};

class FruitDamagedRun : public FruitKeep, public testing::WithParamInterface<DamagedCase> {};

TEST_P(FruitDamagedRun, StartsANewGameWithALoggedErrorAndLeavesTheOtherSaves) {
  PlayerPrefs::SetInt(kBestKey, 450);
  PlayerPrefs::SetString(FruitRunStore::kKey, GetParam().stored);
  LogCapture log;
  StartGame();
  EXPECT_TRUE(log.ContainsError("fruit merge: the kept run is damaged"));
  Seconds(0.6f);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(fm->dropCount(), 0);
  EXPECT_NE(fm->CurFruit(), nullptr);
  EXPECT_EQ(FruitsInPlay().size(), 0u);
  EXPECT_FALSE(Kept());
  EXPECT_EQ(PlayerPrefs::GetInt(kBestKey), 450);
}

std::string RunWith(const std::string& fruits, const std::string& rest = R"("top":1,"score":10,"best":0,"drops":2,"largest":3)") {
  return R"({"fruits":)" + fruits + "," + rest + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FruitDamagedRun,
    testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", R"({"fruits":[)"},
                    DamagedCase{"NotAnObject", "[1,2]"}, DamagedCase{"TooLong", RunWith("[]") + std::string(20000, ' ')},
                    DamagedCase{"NoFruitList", RunWith("7")},
                    DamagedCase{"UnknownKind", RunWith("[[11,0,0,0]]")},
                    DamagedCase{"FruitOutsideTheBox", RunWith("[[0,9000,0,0]]")},
                    DamagedCase{"FruitBelowTheFloor", RunWith("[[0,0,-99000,0]]")},
                    DamagedCase{"FractionalPlace", RunWith("[[0,0.5,0,0]]")},
                    DamagedCase{"ShortFruit", RunWith("[[0,0,0]]")},
                    DamagedCase{"TopNeverSpawned", RunWith("[]", R"("top":5,"score":10,"best":0,"drops":2,"largest":3)")},
                    DamagedCase{"NegativeScore", RunWith("[]", R"("top":1,"score":-1,"best":0,"drops":2,"largest":3)")},
                    DamagedCase{"HugeScore", RunWith("[]", R"("top":1,"score":99999999999,"best":0,"drops":2,"largest":3)")},
                    DamagedCase{"NoDrops", RunWith("[]", R"("top":1,"score":10,"best":0,"drops":0,"largest":3)")},
                    DamagedCase{"BadNext", RunWith("[]", R"("top":1,"next":"x","score":10,"best":0,"drops":2,"largest":3)")},
                    DamagedCase{"MissingBest", RunWith("[]", R"("top":1,"score":10,"drops":2,"largest":3)")}),
    [](const testing::TestParamInfo<DamagedCase>& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace mg::test
