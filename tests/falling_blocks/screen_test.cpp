// The whole falling-blocks scene: panels and their tab bar, the game-over reward, hints, the
// camera shake, the speed-up tooltip and the sound switch.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <map>
#include <set>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_game_over_panel.h"
#include "falling_blocks/eluosi_block_play_panel.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "runtime/audio/audio_source.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"
#include "tests/host_bridge/scripted_host.h"

namespace mg::test {
namespace {

// These tests load the complete falling-blocks scene and drive it as a player would: through
// button clicks, tab numbers and events fired on the bus. They then step frames where time matters
// and read the result back from scene objects, panel flags, coins and audio clips. The view turns
// each event into panels and texts, while the model holds the scores that the panels show. Tests
// that depend on the screen's size rebuild the engine with another size before the scene loads,
// and compare rectangles in screen pixels.
class FallingBlocksScreen : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    LoadGameScene();
    bus = ELuoSiBlockEventManager::Instance();
    controller = ELuoSiBlockController::Instance();
    gm = ELuoSiBlockGameManager::Instance();
    audio = ELuoSiBlockAudioManager::Instance();
    model = controller->eLuoSiBlockModel.Get();
    view = controller->eLuoSiBlockView.Get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these raw
    // pointers without checking them again.
    ASSERT_TRUE(bus && controller && gm && audio && model && view);
  }
  // Find sees active objects only, so a null result means hidden as well as missing; the hint and
  // tooltip tests rely on that.
  GameObject* Obj(const std::string& path) { return GameObject::Find("FallingBlocksCanvas/" + path); }
  // A missing or hidden text comes back as "(none)", so a comparison fails with a readable message
  // instead of a null access. Where the result goes to std::stoi, "(none)" makes it throw, which
  // gtest reports as a failure.
  std::string TextOf(const std::string& path) {
    GameObject* obj = Obj(path);
    Text* text = obj ? obj->GetComponent<Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  // Goes through the view's own reference and not through Find, so it can also answer for a hidden
  // panel. Index 0 is the pause panel and 1 the game-over panel.
  bool Shown(int panel) { return view->panels[static_cast<size_t>(panel)]->gameObject()->activeSelf(); }
  ELuoSiBlockAudioManager* audio = nullptr;
};

TEST_F(FallingBlocksScreen, TouchControlsDriveTheCurrentShape) {
  auto* play = static_cast<ELuoSiBlockPlayPanel*>(view->scoreInfopanel.Get());
  ELuoSiBlockShape* shape = gm->CurrentShape();
  ASSERT_TRUE(shape);
  float x = shape->transform()->position().x;
  // No frame is stepped between the clicks, so each handler must act at once and the fall timer
  // cannot move the shape in between.
  play->leftButton->onClick.Invoke();
  EXPECT_EQ(shape->transform()->position().x, x - 1);
  play->rightButton->onClick.Invoke();
  EXPECT_EQ(shape->transform()->position().x, x);
  play->upButton->onClick.Invoke();
  EXPECT_NE(shape->transform()->rotation(), 0.0f);
  play->downButton->onClick.Invoke();
  EXPECT_TRUE(shape->mIsSpeedUp);
  play->rocketButton->onClick.Invoke();
  EXPECT_TRUE(shape->mIsRocket);
  play->pauseButton->onClick.Invoke();
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(gm->mIsPause);
}

// The held shape waits on the card under the preview, and the button says when it may be used.
TEST_F(FallingBlocksScreen, TheHoldButtonHoldsOncePerLandingAndTheCardShowsTheShape) {
  // The path is hold, refused second hold, landing, hold allowed again. The button's interactable
  // flag has to follow the game manager's rule of one hold per landing.
  auto* play = static_cast<ELuoSiBlockPlayPanel*>(view->scoreInfopanel.Get());
  Step();
  ELuoSiBlockShape* shape = gm->CurrentShape();
  ASSERT_TRUE(shape && play->holdButton);
  EXPECT_TRUE(play->holdButton->interactable);
  audio->SetSoundMute(false);
  // Switching the sound on plays the cursor sound on this same source. Emptying the clip
  // afterwards means that a clip found later was set by the hold.
  audio->mAudioSources[1]->clip = nullptr;
  play->holdButton->onClick.Invoke();
  Step();
  EXPECT_EQ(gm->HeldShape(), shape);
  EXPECT_FALSE(play->holdButton->interactable);
  ASSERT_TRUE(audio->mAudioSources[1]->clip);
  EXPECT_EQ(audio->mAudioSources[1]->clip->name(), "hold");
  GameObject* card = GameObject::Find("HoldFrame");
  ASSERT_TRUE(card);
  // Every block inside the card's 5 x 4 cells.
  const Vec3 centre = card->transform()->position();
  for (Transform* block : ELuoSiBlockModel::BlocksOf(shape->transform())) {
    // The limits are for block centres. Half of 5 cells is 2.5, less half a block gives 2.0; half
    // of 4 cells is 2, less half a block gives 1.5.
    EXPECT_LE(std::abs(block->position().x - centre.x), 2.0f);
    EXPECT_LE(std::abs(block->position().y - centre.y), 1.5f);
  }
  // The shape that came in for the held one is dropped, since only a landing frees the button
  // again. The limit of 40 frames ends the loop if that never happens, and the check after it then
  // fails.
  gm->CurrentShape()->Rocket();
  for (int i = 0; i < 40 && !play->holdButton->interactable; ++i) Step();
  EXPECT_TRUE(play->holdButton->interactable);
}

// A shape left out of the draw, or drawn without a picture, went unnoticed by every test.
TEST_F(FallingBlocksScreen, EveryShapeIsDrawnAndShowsEachOfItsBlocks) {
  std::set<std::string> expected;
  for (const ELuoSiBlockShapeData& data : ELuoSiBlockShapeTemplates()) expected.insert("Shape" + data.name);
  // The set drops equal names, so two templates sharing a name would fail here, and not only a
  // missing one.
  ASSERT_EQ(expected.size(), 7u);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 200; ++i) {
    ELuoSiBlockShape* shape = gm->CurrentShape();
    ASSERT_TRUE(shape);
    GameObject* obj = shape->gameObject();
    ++drawn[obj->name];
    int shown = 0;
    for (Transform* block : ELuoSiBlockModel::BlocksOf(obj->transform())) {
      // A block counts as shown only with a valid sprite, a width above zero and some opacity. A
      // renderer that merely exists would draw nothing and still look right to a weaker check.
      auto* renderer = block->gameObject()->GetComponent<SpriteRenderer>();
      if (renderer && renderer->sprite.IsValid() && renderer->sprite.pixelSize().x > 0 && renderer->color.a > 0) ++shown;
    }
    EXPECT_EQ(shown, 4) << obj->name;
    Destroy(obj);
    // The reference is cleared by hand before the next spawn, so CurrentShape cannot answer with
    // the shape just counted.
    gm->currentELuoSiBlockShape.Reset();
    gm->SpawnShape();
  }
  std::set<std::string> names;
  for (auto& [name, n] : drawn) names.insert(name);
  EXPECT_EQ(names, expected);
  // An even draw gives each of the seven about 200 / 7 = 28 turns, so a floor of 10 leaves wide
  // room for chance and still catches a shape that is hardly ever drawn.
  for (auto& [name, n] : drawn) EXPECT_GE(n, 10) << name << " is drawn far less than one time in seven";
}

// The high score is already raised when the panel opens, so a record shows as a score equal to the
// high score and above zero. 500 against 500 is a record, 300 against 500 is not, and 0 against 0
// is excluded by the zero.
TEST_F(FallingBlocksScreen, GameOverTitleAndRewardFollowTheRecord) {
  struct Case {
    // low and top are inclusive bounds for the coins, because the reward has a varying part of 30
    // to 99: 100 + 30 = 130 up to 100 + 99 = 199, or 330 to 399 with a record's 300.
    int high, score;
    const char* title;
    int low, top;
  };
  // A record pays more than a game that set none (it once paid 200 coins less).
  const Case cases[] = {
      {500, 500, "!新纪录!", 330, 399},
      {500, 300, "游戏结束", 130, 199},
      // No points beat nothing: the first game of a player who never scored is no record.
      {0, 0, "游戏结束", 130, 199},
      {20, 20, "!新纪录!", 330, 399},
  };
  for (const Case& c : cases) {
    model->HighScore = c.high;
    model->Score = c.score;
    int before = CoinsSystem::Instance().coins();
    view->GameOver();
    ASSERT_TRUE(Shown(1));
    EXPECT_EQ(TextOf("panels[1]/Card/titleText"), c.title);
    EXPECT_EQ(TextOf("panels[1]/Card/currentScoreText"), std::to_string(c.score));
    int gold = std::stoi(TextOf("panels[1]/Card/goldText"));
    EXPECT_GE(gold, c.low);
    EXPECT_LE(gold, c.top);
    EXPECT_EQ(CoinsSystem::Instance().coins(), before + gold);
    // The panel must close before the next case, since coins are paid once per showing. Continuing
    // after a game over also resets the score, which is why each case sets both numbers anew.
    view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
    EXPECT_FALSE(Shown(1));
  }
}

// service is what the test sets up and offered is what it expects of the share button, kept apart
// so that a case reads as input and result.
struct ShareHost {
  const char* name;
  bool service;  // a host service behind the bridge
  bool offered;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const ShareHost& c, std::ostream* os) { *os << c.name; }
};

class GameOverShare : public FallingBlocksScreen, public testing::WithParamInterface<ShareHost> {};

// Without a host the share button did nothing visible.
TEST_P(GameOverShare, TheShareButtonIsOfferedOnlyWhenTheHostCanShare) {
  // The ADSDK object exists in both cases; only the service behind it differs. It has to be in
  // place before GameOver opens the panel whose button is checked.
  auto* sdk = GameObject::Create("ADSDK")->AddComponent<ADSDK>();
  ScriptedHost* scripted = nullptr;
  if (GetParam().service) {
    auto service = std::make_unique<ScriptedHost>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and the
    // ADSDK owns the service.
    scripted = service.get();
    sdk->SetHostService(std::move(service));
  }
  view->GameOver();
  auto* panel = static_cast<ELuoSiBlockGameOverPanel*>(view->panels[1].Get());
  EXPECT_EQ(panel->shareButton->activeSelf(), GetParam().offered);
  if (!scripted) return;
  // Read after GameOver has paid its own reward, so the difference below is the 100 coins for
  // sharing alone.
  const int coins = CoinsSystem::Instance().coins();
  panel->OnClickShare();
  ASSERT_TRUE(scripted->videoShare);
  // The test plays the host's part: the click only leaves a request with the scripted host, and
  // calling shared() reports it as done.
  scripted->videoShare->shared();
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins + 100);
  EXPECT_FALSE(panel->shareButton->activeSelf());
  EXPECT_EQ(TextOf("eLuoSiBlockHintObj/eLuoSiBlockHintText"), "分享成功，奖励已发放。");
}

// gtest requires parameter names to be unique and made of letters, digits or underscores, which
// limits what a new case may be called.
INSTANTIATE_TEST_SUITE_P(Hosts, GameOverShare,
                         testing::Values(ShareHost{"NoHostService", false, false}, ShareHost{"HostService", true, true}),
                         [](const testing::TestParamInfo<ShareHost>& p) { return std::string(p.param.name); });

// A score refresh reaches the panel while it is open and again after it is hidden, and neither may
// pay. Only a new showing pays again, and since the amount varies the last check asks just for
// more coins than before.
TEST_F(FallingBlocksScreen, TheRewardIsPaidOncePerShowing) {
  view->GameOver();
  int afterFirst = CoinsSystem::Instance().coins();
  bus->Fire(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
  EXPECT_EQ(CoinsSystem::Instance().coins(), afterFirst);
  ELuoSiBlockView::HidePanel(view->panels[1].Get());
  auto* panel = static_cast<ELuoSiBlockGameOverPanel*>(view->panels[1].Get());
  EXPECT_EQ(panel->goldText->text, "");  // hidden: Find cannot see it
  bus->Fire(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
  EXPECT_EQ(CoinsSystem::Instance().coins(), afterFirst);
  view->GameOver();
  EXPECT_GT(CoinsSystem::Instance().coins(), afterFirst);
}

// The continue tab means two things, resume after a pause and start anew after a game over, so the
// view has to know which one it is closing. The score tells them apart: kept in the first case, 0
// in the second.
TEST_F(FallingBlocksScreen, TabBarResumesAfterAPauseAndStartsAfreshAfterAGameOver) {
  model->Score = 100;
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(gm->mIsPause);
  view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(gm->mIsPause);
  EXPECT_EQ(model->Score, 100);  // the same game

  view->GameOver();
  view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
  EXPECT_EQ(model->Score, 0);  // a new game
  // A second pause after the new game checks that the game-over state was forgotten. If it
  // lingered, this continue would wipe the 50 points.
  model->Score = 50;
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
  EXPECT_EQ(model->Score, 50);  // and then the same one again

  // mCurrentSpeed is the seconds per row, so a faster game has a smaller value. One upgrade takes
  // it from 0.8 to about 0.5333, and finding 0.8 after the restart shows that the level was
  // undone.
  gm->maxSpeedLevel = 3;
  gm->UpgradeLevel();
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  view->TabbarOnTab(ELuoSiBlockView::kTabRestart);
  EXPECT_EQ(model->Score, 0);
  EXPECT_FLOAT_EQ(gm->mCurrentSpeed, 0.8f);
  EXPECT_FALSE(Shown(0));

  PlayerPrefs::SetInt("sound_enabled", 1);
  audio->SetSoundMute(false);
  model->Score = 70;
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  // Emptied so that the cursor clip checked below can only come from this tab press and not from
  // switching the sound on.
  audio->mAudioSources[1]->clip = nullptr;
  view->TabbarOnTab(7);  // closes the panel, nothing else but the cursor sound
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(model->Score, 70);
  EXPECT_TRUE(gm->mIsPause);
  ASSERT_TRUE(audio->mAudioSources[1]->clip);
  EXPECT_EQ(audio->mAudioSources[1]->clip->name(), "cursor");
}

// The panels act as a stack: opening the game-over panel hides the pause panel, and closing it
// brings the pause panel back.
TEST_F(FallingBlocksScreen, TheSettingPanelStaysUnderTheGameOverPanel) {
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  view->GameOver();
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  ELuoSiBlockView::HidePanel(view->panels[1].Get());
  EXPECT_TRUE(Shown(0));
}

TEST_F(FallingBlocksScreen, PausingDuringARowClearingHoldsPlayUntilContinue) {
  // Columns 0 to 8 of the bottom row are filled here, so the single block placed at column 9
  // completes the row and starts the clearing.
  for (int c = 0; c < 9; ++c) Put({{c, 0}});
  // Play is already paused when the player's own pause arrives in the middle of the clearing. The
  // two have to be told apart, or the end of the clearing would set the shapes falling behind an
  // open panel.
  gm->PauseGame();
  model->PlaceShape(Blocks(Cells{{9, 0}}));
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  Seconds(1);
  // Proves that the clearing has ended; without it the pause check that follows would say nothing
  // about what its end does.
  EXPECT_FALSE(model->IsClearing());
  EXPECT_TRUE(gm->mIsPause);  // the clearing's end did not resume under the panel
  view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
  EXPECT_FALSE(gm->mIsPause);
}

TEST_F(FallingBlocksScreen, AHintStaysUpUntilOneAndAFifthSecondsAfterTheLastOne) {
  bus->Fire(ELuoSiBlockUIEvent::SHOW_HINT, std::any(std::string("one")));
  Seconds(1.0f);
  bus->Fire(ELuoSiBlockUIEvent::SHOW_HINT, std::any(std::string("two")));
  Seconds(1.1f);
  ASSERT_NE(Obj("eLuoSiBlockHintObj"), nullptr);
  EXPECT_EQ(TextOf("eLuoSiBlockHintObj/eLuoSiBlockHintText"), "two");
  Seconds(0.2f);
  EXPECT_EQ(Obj("eLuoSiBlockHintObj"), nullptr);  // inactive
}

TEST_F(FallingBlocksScreen, TheCameraComesBackExactlyAfterAShake) {
  Transform* camera = Camera::main()->transform();
  Vec3 home = camera->position();
  bus->Fire(ELuoSiBlockUIEvent::CAMERA_SHAKE);
  Step();
  Seconds(0.2f);
  // The comparison is exact on purpose: a small offset left after each shake would add up over a
  // game.
  EXPECT_EQ(camera->position(), home);
  EXPECT_EQ(home, controller->mCameraVector3);
}

// The tooltip is still up after 0.75 s and gone by 0.85 s, so a change to its duration has to stay
// between these or move both numbers.
TEST_F(FallingBlocksScreen, TheSpeedUpTooltipHidesItself) {
  view->ShowUpdateRoolTip();
  EXPECT_NE(Obj("updateRoolTip"), nullptr);
  Seconds(0.75f);
  EXPECT_NE(Obj("updateRoolTip"), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(Obj("updateRoolTip"), nullptr);
}

// The tooltip once sat in the middle of the screen, over the high score beside the board.
TEST_F(FallingBlocksScreen, TheSpeedUpTooltipDoesNotCoverTheScores) {
  view->ShowUpdateRoolTip();
  Step();
  auto rectOf = [this](const std::string& path) {
    GameObject* obj = Obj(path);
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  };
  Rect tip = rectOf("updateRoolTip");
  Rect scores = rectOf("scoreInfopanel/InfoBox");
  // rectOf gives an empty Rect for an object that is missing or hidden. The widths are checked
  // first, because an empty one could meet the comparison below without testing anything.
  ASSERT_GT(tip.width, 0);
  ASSERT_GT(scores.width, 0);
  EXPECT_LT(tip.x + tip.width, scores.x);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 count as apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Shared edges are allowed here, so a rectangle covers one of exactly its own size and place.
bool Covers(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The share hint once sat over the game-over panel's "最高分" row.
TEST_F(FallingBlocksScreen, RegressionTheShareHintLeavesTheGameOverScoresReadable) {
  view->GameOver();
  bus->Fire(ELuoSiBlockUIEvent::SHOW_HINT, std::any(std::string("分享成功，奖励已发放。")));
  Step();
  auto rectOf = [this](const std::string& path) {
    GameObject* obj = Obj(path);
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  };
  const Rect hint = rectOf("eLuoSiBlockHintObj");
  ASSERT_GT(hint.width, 0);
  for (const char* row : {"currentScoreLabel", "currentScoreText", "highestScoreLabel", "highestScoreText", "goldText",
                          "Buttons"}) {
    const Rect r = rectOf(std::string("panels[1]/Card/") + row);
    ASSERT_GT(r.width, 0) << row;
    EXPECT_FALSE(Overlap(hint, r)) << row;
  }
}

// The side column's box once showed empty beside the pause and game-over cards, its numbers
// hidden under them: a card either leaves the box alone or covers all of it.
TEST_F(FallingBlocksScreen, RegressionPanelsNeverLeaveAnEmptyScoreBoxShowing) {
  auto rectOf = [this](const std::string& path) {
    GameObject* obj = Obj(path);
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  };
  // Measured once, before any panel opens, and used for both cards.
  const Rect box = rectOf("scoreInfopanel/InfoBox");
  ASSERT_GT(box.width, 0);
  bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
  Step();
  const Rect pause = rectOf("panels[0]/Card");
  ASSERT_GT(pause.width, 0);
  EXPECT_FALSE(Overlap(pause, box));
  // Closes the pause card, so that the game-over card is measured on its own.
  view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
  view->GameOver();
  Step();
  const Rect over = rectOf("panels[1]/Card");
  ASSERT_GT(over.width, 0);
  EXPECT_TRUE(Covers(over, box));
}

// On a screen taller than 16:9 the canvas once scaled partly by the height: the touch pad ran
// off the right edge and the score column slid up over the preview frame.
TEST_F(FallingBlocksTest, ATallScreenKeepsTheScoresBesideThePreviewAndThePadOnScreen) {
  // The fixture's SetUp has already run on an engine of the default size. The screen size is fixed
  // through the config, so the engine is torn down, built again and set up a second time before
  // the scene loads.
  engineStore.reset();
  EngineConfig config = MakeConfig(dir);
  // 1170 / 540 is about 2.17, against 1.78 for 16:9.
  config.screenSize = {540, 1170};
  engineStore.emplace(config);
  FallingBlocksTest::SetUp();
  LoadGameScene();
  auto rectOf = [](const std::string& path) {
    GameObject* obj = GameObject::Find("FallingBlocksCanvas/scoreInfopanel/" + path);
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  };
  GameObject* frame = GameObject::Find("NextFrame");
  ASSERT_TRUE(frame && Camera::main());
  // The preview card is four cells tall around its centre.
  float frameBottom = Camera::main()->WorldToScreenPoint(frame->transform()->position() - Vec3{0, 2, 0}).y;
  Rect scores = rectOf("InfoBox");
  Rect rocket = rectOf("rocketButton");
  ASSERT_GT(scores.height, 0);
  ASSERT_GT(rocket.width, 0);
  // Screen y grows upwards, so y + height is the top edge of the score box, and it must not rise
  // past the bottom of the preview frame.
  EXPECT_LE(scores.y + scores.height, frameBottom);
  EXPECT_LE(rocket.x + rocket.width, 540.0f);
}

// A missing setting counts as muted, and a sound asked for while muted must not even load its
// clip. Switching on is itself heard as the cursor sound on source 1, while the row clearing uses
// source 2.
TEST_F(FallingBlocksScreen, SoundIsOffUntilSwitchedOnWhenTheSwitchIsMissing) {
  ASSERT_FALSE(PlayerPrefs::HasKey("sound_enabled"));
  EXPECT_TRUE(audio->mIsSoundMute);
  audio->PlayLineClear();
  EXPECT_FALSE(audio->mAudioSources[2]->clip);
  audio->SetSoundMute(false);
  ASSERT_TRUE(audio->mAudioSources[1]->clip);
  EXPECT_EQ(audio->mAudioSources[1]->clip->name(), "cursor");
  audio->PlayLineClear();
  EXPECT_EQ(audio->mAudioSources[2]->clip->name(), "lineClear");
}

// The high score and the rows change at once, but the current score climbs over several frames.
// After 4 frames of 1/64 s, about 0.06 s, it must lie strictly between 0 and 1000, which rules out
// both a jump and a count that never starts. Half a second later it must stand at exactly 1000.
TEST_F(FallingBlocksScreen, ThePlayPanelCountsTheScoreUp) {
  model->Score = 1000;
  model->HighScore = 1500;
  model->Row = 1;
  bus->Fire(ELuoSiBlockUIEvent::REFRESH_SCORE, std::any(0));
  EXPECT_EQ(TextOf("scoreInfopanel/highestScoreText"), "1500");
  EXPECT_EQ(TextOf("scoreInfopanel/rowText"), "1");
  Step(4);
  int midway = std::stoi(TextOf("scoreInfopanel/currentScoreText"));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1000);
  Seconds(0.5f);
  EXPECT_EQ(TextOf("scoreInfopanel/currentScoreText"), "1000");
}

TEST_F(FallingBlocksScreen, MisuseIsLoggedNotFatal) {
  // Made before the second bus, so that the error logged while that is created is captured too.
  LogCapture log;
  auto* second = GameObject::Create("SecondBus")->AddComponent<ELuoSiBlockEventManager>();
  EXPECT_TRUE(log.ContainsError("错误，永远不应该有一个以上的实例 ELuoSiBlockEventManager"));
  EXPECT_EQ(ELuoSiBlockEventManager::Instance(), bus);
  // The listeners are registered with the first bus, so this one knows no such event. Firing it
  // must log the event's name and return.
  second->Fire(ELuoSiBlockUIEvent::GAME_OVER);
  EXPECT_TRUE(log.ContainsError("GAME_OVER事件不存在!!"));
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The board once ran under the title bar and the touch pad on a 3:4 screen, the next-shape
// card was cut off and the falling shape was drawn over the title; the spawn rows were not
// framed at all. Now the whole board (spawn rows included), the card and the current shape lie
// between the bars at every window shape.
class FallingBlocksFraming : public FallingBlocksTest, public testing::WithParamInterface<Vec2i> {
 protected:
  // The engine is replaced before the base SetUp runs, so that one set-up is enough and the scene
  // is laid out for the parameter's window from the start.
  void SetUp() override {
    engineStore.reset();
    EngineConfig config = MakeConfig(dir);
    config.screenSize = GetParam();
    engineStore.emplace(config);
    FallingBlocksTest::SetUp();
    LoadGameScene();
  }
  // Screen rect of a world renderer's bounds.
  static Rect OnScreen(const Rect& world) {
    Camera* cam = Camera::main();
    Vec3 lo = cam->WorldToScreenPoint({world.x, world.y, 0});
    Vec3 hi = cam->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  static Rect Ui(const std::string& path) {
    GameObject* obj = GameObject::Find("FallingBlocksCanvas/scoreInfopanel/" + path);
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  }
  static Rect SpriteRect(const std::string& name) {
    GameObject* obj = GameObject::Find(name);
    return obj ? OnScreen(obj->GetComponent<SpriteRenderer>()->bounds()) : Rect{};
  }
};

TEST_P(FallingBlocksFraming, RegressionTheBoardRanUnderTheBarsAndItsSpawnRowsWereNotFramed) {
  const Vec2i screen = engine.screenSize();
  const Rect board = SpriteRect("Board");
  const Rect card = SpriteRect("NextFrame");
  ASSERT_GT(board.height, 0);
  // The frame takes in rows 0..21: its top is above the middle of row 21.
  EXPECT_GT(board.y + board.height, OnScreen({0, 21, 0, 0}).y) << "the spawn rows are framed";
  // The lowest edge among the parts of the top bar and, below, the highest edge among the pad's
  // buttons bound the band in which the board and the card must lie.
  float barBottom = std::min({Ui("Title").y, Ui("lobbyButton").y, Ui("pauseButton").y});
  float padTop = 0;
  for (const char* pad : {"leftButton", "rightButton", "upButton", "downButton", "rocketButton"})
    padTop = std::max(padTop, Ui(pad).y + Ui(pad).height);
  for (const Rect& r : {board, card}) {
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, static_cast<float>(screen.x));
    EXPECT_LE(r.y + r.height, barBottom) << "under the top bar";
    EXPECT_GE(r.y, padTop) << "under the touch pad";
  }
  const Rect info = Ui("InfoBox");
  const Rect label = Ui("NextLabel");
  EXPECT_LE(info.y + info.height, card.y) << "the scores reach up over the card";
  // One pixel of slack lets the caption touch the card's top edge after rounding.
  EXPECT_GE(label.y, card.y + card.height - 1) << "the caption sits on the card";
  EXPECT_GE(info.x, board.x + board.width) << "the scores reach over the board";
  ELuoSiBlockShape* shape = ELuoSiBlockGameManager::Instance()->CurrentShape();
  ASSERT_TRUE(shape);
  // A newly spawned shape sits in the top rows, where its cells would be the first to leave the
  // frame. Each cell must be enabled and lie between the board's lower and upper edges.
  for (SpriteRenderer* r : shape->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
    const Rect cell = OnScreen(r->bounds());
    EXPECT_TRUE(r->isActiveAndEnabled());
    EXPECT_GE(cell.y, board.y);
    EXPECT_LE(cell.y + cell.height, board.y + board.height) << "a spawning cell is drawn over the frame";
  }
}

// The sizes cover portrait 9:16 at three scales, two taller phones, a 3:4 screen, a landscape
// window and a square one, so both a narrow width and a short height get to limit the layout.
INSTANTIATE_TEST_SUITE_P(Windows, FallingBlocksFraming,
                         testing::Values(Vec2i{540, 960}, Vec2i{720, 1280}, Vec2i{1080, 1920}, Vec2i{540, 1170},
                                         Vec2i{1080, 2400}, Vec2i{768, 1024}, Vec2i{960, 540}, Vec2i{800, 800}),
                         [](const testing::TestParamInfo<Vec2i>& p) {
                           return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace
}  // namespace mg::test
