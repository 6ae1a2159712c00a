// The score and its stored best, the score texts, the game-over popup, restart, the ways back
// to the lobby and the sound switch.
#include <gtest/gtest.h>

#include "fruit_merge/audio_manager.h"
#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

// Drives the built game scene through its score, buttons, popups and sound switch, then checks the
// texts, stored values, played clips and active scene that result. Values the game reads at its
// start, such as the stored best and the sound switch, go into the prefs before StartGame. Points
// come from merging pairs, ten per rank, or from SetScore where a large number is wanted. Texts
// and buttons are found by their path in the scene, so renaming or moving one of those objects
// breaks these tests.
constexpr const char* kBestKey = "PEVRA_BIG_WATERMENT.MaxScore";
constexpr const char* kScoreText = "UI/Canvas/UIGamePanel/ScoreImage/ScoreText";
constexpr const char* kPopup = "UI/GameOverCanvas/GameOverPopup";

class FruitScore : public FruitMergeTest {
 protected:
  // Invokes the button's handler directly, with no pointer input, so nothing here shows that the
  // button can be reached by a finger. A missing object ends only this helper: the failure is
  // recorded and the calling test runs on.
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
};

// With 15 stored, the first pair's 10 points must leave the best alone; the second pair brings 20,
// which passes it.
TEST_F(FruitScore, BestScoreIsWrittenDuringPlayAsSoonAsTheScorePassesIt) {
  engine.prefs().SetInt(kBestKey, 15);
  StartGame();
  MergePair(FruitSeriesType::Apple);
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(engine.prefs().GetInt(kBestKey), 15);
  MergePair(FruitSeriesType::Apple, -2);
  EXPECT_EQ(Score(), 20);
  EXPECT_EQ(engine.prefs().GetInt(kBestKey), 20);
  // On disk already, so it survives the app closing before the game ends.
  PrefStore reread(engine.prefs().file());
  EXPECT_EQ(reread.GetInt(kBestKey), 20);
  EXPECT_EQ(TextAt(kScoreText), "20");
  EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/BestImage/BestText"), "20");
}

TEST_F(FruitScore, ADamagedStoredBestReadsAsZeroAndTheFirstPointsReplaceIt) {
  engine.prefs().SetString(kBestKey, "lots");
  // The capture has to exist before StartGame, because the damaged value is read and logged while
  // the game starts.
  LogCapture log;
  StartGame();
  EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/BestImage/BestText"), "0");
  EXPECT_TRUE(log.ContainsError(kBestKey));
  MergePair(FruitSeriesType::Apple);
  EXPECT_EQ(engine.prefs().GetInt(kBestKey), 10);
  EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/BestImage/BestText"), "10");
}

TEST_F(FruitScore, GameOverPopupShowsTheScoreAndTheBestWhichIncludesThisGame) {
  engine.prefs().SetInt(kBestKey, 5);
  StartGame();
  EXPECT_EQ(GameObject::Find(kPopup), nullptr);
  // A Lemon pair scores 30, above the stored 5, so a popup that showed the best from before this
  // game would read 5.
  MergePair(FruitSeriesType::Lemon);
  EndGame();
  EXPECT_NE(GameObject::Find(kPopup), nullptr);
  EXPECT_EQ(TextAt("UI/GameOverCanvas/GameOverPopup/InfoBox/TextScore"), "30");
  EXPECT_EQ(TextAt("UI/GameOverCanvas/GameOverPopup/InfoBox/TextMaxScore"), "30");
}

TEST_F(FruitScore, RestartReloadsTheSceneWithScoreZeroAndKeepsTheBest) {
  StartGame();
  GameManager* before = gm;
  MergePair(FruitSeriesType::Peach);
  EndGame();
  Click("UI/GameOverCanvas/GameOverPopup/RepeatButton/Button");
  // The manager is the same object after the reload, so a new game depends on its state being
  // reset: game over, score and waiting fruit are all checked again.
  EXPECT_EQ(&GameManager::Instance(), before);
  EXPECT_FALSE(GameManager::Instance().GameOver());
  EXPECT_EQ(GameManager::Instance().scoreManager()->Score(), 0);
  EXPECT_EQ(TextAt(kScoreText), "0");
  EXPECT_EQ(GameObject::Find(kPopup), nullptr);
  EXPECT_EQ(engine.prefs().GetInt(kBestKey), 60);
  // A new game runs: its first fruit comes.
  Seconds(0.6f);
  EXPECT_NE(GameManager::Instance().fruitManager()->CurFruit(), nullptr);
}

TEST_F(FruitScore, BothLobbyButtonsLeaveTheGame) {
  bool lobbyBuilt = false;
  engine.RegisterScene("Lobby", [&lobbyBuilt] { lobbyBuilt = true; });
  StartGame();
  Click("UI/Canvas/UIGamePanel/HomeButton");
  EXPECT_TRUE(lobbyBuilt);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
  // Cleared so that the second check cannot pass on the first visit to the lobby.
  lobbyBuilt = false;
  StartGame();
  EndGame();
  Click("UI/GameOverCanvas/GameOverPopup/HomeButton/Button");
  EXPECT_TRUE(lobbyBuilt);
}

// Once a fruit is dropped, the bar's home button asks first and says the game is kept;
// the game-over card's button, and a game with nothing dropped yet, leave at once.
TEST_F(FruitScore, LeavingAGameUnderWayAsksFirst) {
  RegisterKitPopups(engine);
  bool lobbyBuilt = false;
  engine.RegisterScene("Lobby", [&lobbyBuilt] { lobbyBuilt = true; });
  StartGame();
  // The first fruit appears after half a second; before that there is nothing to drop and the
  // count would stay 0.
  Seconds(0.6f);
  Drop(0);
  ASSERT_EQ(fm->dropCount(), 1);
  Click("UI/Canvas/UIGamePanel/HomeButton");
  EXPECT_FALSE(lobbyBuilt);
  GameObject* text = GameObject::Find("PopupHostCanvas/ConfirmPopup/Frame/bodyText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<Text>()->text, kRunKeptText);
  EXPECT_EQ(Time::timeScale(), 0);  // the game holds still while the player thinks
  Click("PopupHostCanvas/ConfirmPopup/Frame/cancelBtn");
  EXPECT_EQ(Time::timeScale(), 1);
  Seconds(1);
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup"), nullptr);
  EXPECT_FALSE(lobbyBuilt);

  // Cancelling leaves the drop count as it was, so the same button must ask again.
  Click("UI/Canvas/UIGamePanel/HomeButton");
  Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  EXPECT_TRUE(lobbyBuilt);
  // The question stopped time; leaving through it must start time again, or the lobby would open
  // with time standing still.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
}

// The counters printed plain digits ("1234567"), and a damaged negative best showed as it was.
TEST_F(FruitScore, CountersSeparateThousandsAndNeverShowANegativeValue) {
  engine.prefs().SetInt(kBestKey, -10);
  StartGame();
  EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/BestImage/BestText"), "0");
  // Setting the score directly also carries the best along, so both counters show the new value.
  gm->scoreManager()->SetScore(1234560);
  EXPECT_EQ(TextAt(kScoreText), "1,234,560");
  EXPECT_EQ(TextAt("UI/Canvas/UIGamePanel/BestImage/BestText"), "1,234,560");
  EndGame();
  EXPECT_EQ(TextAt("UI/GameOverCanvas/GameOverPopup/InfoBox/TextScore"), "1,234,560");
  EXPECT_EQ(TextAt("UI/GameOverCanvas/GameOverPopup/InfoBox/TextMaxScore"), "1,234,560");
}

// A record needs a score strictly above the best stored before the game. A Kiwi pair scores 40:
// that beats 30, but not 40 or 500. A Mangosteen pair scores 0, which does not beat a best of 0.
struct ResultCase {
  const char* name;
  int storedBest;
  FruitSeriesType merged;  // one pair of these merges before the game ends; Mangosteen scores 0
  bool record;
};

class FruitResult : public FruitScore, public testing::WithParamInterface<ResultCase> {
 protected:
  // Counts the plays of exactly this clip, so a sound played twice fails as surely as one not
  // played.
  int Played(const std::string& path) {
    int n = 0;
    for (const auto& play : engine.GetSystem<AudioSystem>()->playLog()) n += play.clipPath == path ? 1 : 0;
    return n;
  }
};

// The game had no drop or game-over sound and no new-record mark: its end said nothing of how
// it went.
TEST_P(FruitResult, TheEndSaysWhetherTheGameSetANewBest) {
  const ResultCase& c = GetParam();
  // Switched on explicitly, since an absent switch leaves the source at volume 0.
  engine.prefs().SetInt("sound_enabled", 1);
  engine.prefs().SetInt(kBestKey, c.storedBest);
  StartGame();
  Seconds(0.6f);
  Drop(0);
  EXPECT_EQ(Played("Audios/drop"), 1);
  // The best is written during play, so in the 30 case the prefs already hold 40 when the game
  // ends. Comparing the final score with the stored best at that point would find them equal and
  // miss the record.
  MergePair(c.merged, -2);
  EndGame();
  Step();
  EXPECT_EQ(Played("Audios/record"), c.record ? 1 : 0);
  // Exactly one of the two ending sounds plays, never both.
  EXPECT_EQ(Played("Audios/gameover"), c.record ? 0 : 1);
  GameObject* mark = GameObject::Find("UI/GameOverCanvas/GameOverPopup/NewRecord");
  EXPECT_EQ(mark != nullptr, c.record);
  if (mark) {
    EXPECT_EQ(TextAt("UI/GameOverCanvas/GameOverPopup/NewRecord/Text"), "新纪录！");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FruitResult,
                         testing::Values(ResultCase{"BeatingTheBestIsARecord", 30, FruitSeriesType::Kiwi, true},
                                         ResultCase{"EqualToTheBestIsNot", 40, FruitSeriesType::Kiwi, false},
                                         ResultCase{"BelowTheBestIsNot", 500, FruitSeriesType::Kiwi, false},
                                         ResultCase{"NoPointsIsNeverARecord", 0, FruitSeriesType::Mangosteen, false}),
                         [](const testing::TestParamInfo<ResultCase>& p) { return std::string(p.param.name); });

TEST_F(FruitScore, SoundsAreSilentWithTheSwitchAbsentOrOff) {
  struct Case {
    int stored;  // -1: absent
    float volume;
  };
  // The 7 shows that a stored number other than 0 and 1 also counts as on. Each case starts the
  // game anew, after its value is stored.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{7, 1}}) {
    if (c.stored < 0) engine.prefs().DeleteKey("sound_enabled");
    else engine.prefs().SetInt("sound_enabled", c.stored);
    StartGame();
    AudioSource* source = gm->audioManager()->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->volume, c.volume) << "stored " << c.stored;
  }
}

// The scene without the game's templates and clips, and without its audio holder.
class FruitWithoutResources : public FruitMergeTest {
 protected:
  // Replaces the base set-up instead of extending it. The rename sits inside the scene function,
  // so the audio holder is missing by name each time the scene is built.
  void SetUp() override {
    InstallSystems();
    engine.RegisterScene(kFruitMergeScene, [] {
      BuildFruitMergeScene();
      GameObject::Find("World/AudioSource")->name = "Elsewhere";
    });
  }
};

TEST_F(FruitWithoutResources, EachMissingResourceIsLoggedWithItsPathAndTheGameGoesOn) {
  LogCapture log;
  StartGame();
  // The smallest and the largest kind are both checked, so loading must go on past the first
  // missing template. The texts must match to the letter, double space included.
  EXPECT_TRUE(log.ContainsError("FruitManager/LoadFruitsPrefab()/fruit is null, path =  Prefabs/Fruits/Mangosteen"));
  EXPECT_TRUE(log.ContainsError("FruitManager/LoadFruitsPrefab()/fruit is null, path =  Prefabs/Fruits/BigWatermelon"));
  EXPECT_TRUE(log.ContainsError("EffectManager/Init()/m_EffectPrefab Loaded is null, path = Prefabs/Effect"));
  EXPECT_TRUE(log.ContainsError("AudioManager/AudioSource()/ audiosSourceGO is null , path = AudioSource"));
  EXPECT_EQ(fm->prefabCount(), 0u);
  Seconds(0.6f);
  EXPECT_EQ(fm->CurFruit(), nullptr);
  // Pressing and releasing with no waiting fruit must do no harm.
  Press(0);
  Release(0);
  Seconds(1);
  EXPECT_FALSE(gm->GameOver());
}

}  // namespace
}  // namespace mg::test
