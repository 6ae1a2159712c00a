// The HUD and the shared overlay: labels, the score count-up, the camera fit, banners, toasts,
// flying rewards and the vibration switch.
#include <gtest/gtest.h>

#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/widgets.h"
#include "lobby/coins_system.h"
#include "lobby/confirm_popup.h"
#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "lobby/popup_host.h"
#include "lobby/sound_settings.h"
#include "runtime/ui_controls/toggle.h"
#include "runtime/ui_controls/button.h"
#include "runtime/render/camera.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// Loads the play scene, sets off a part of the HUD or the shared overlay by a call or a button
// event, and runs frames until its animation has ended before reading labels, positions and stored
// flags. Stored values and the screen size are set before StartGame where the scene has to pick
// them up while loading. The pause tests also watch the time scale: it is 0 while a popup holds
// the game and must be 1 again once the game goes on or is left.
TEST_F(BrickBallTest, TheScoreCountsUpWithThousandsGrouped) {
  StartGame();
  ui()->AddScore(1500);
  EXPECT_TRUE(ui()->isScoreAnim);
  Seconds(0.7f);
  EXPECT_FALSE(ui()->isScoreAnim);
  EXPECT_EQ(ui()->textScore->text, "1,500");
  EXPECT_EQ(state()->score, 1500);
}

TEST_F(BrickBallTest, TheScoreNeverWrapsNegative) {
  StartGame();
  ui()->AddScore(2147483000);
  // Added before a frame has run, with the first count-up still under way. The sum would be
  // 2147488000, which is 4353 above the largest int, so the score stops at 2147483647.
  ui()->AddScore(5000);
  Seconds(0.7f);
  EXPECT_EQ(state()->score, 2147483647);
  EXPECT_EQ(ui()->textScore->text, "2,147,483,647");
}

// A screen in pixels and the orthographic size expected for it, which is half the height of the
// view in world units.
struct ScreenCase {
  const char* name;
  Vec2i size;
  float cameraSize;
};

class BrickBallScreenTest : public BrickBallTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(BrickBallScreenTest, TheCameraFitsTheScreenAndShowsTheWholeField) {
  // Must come before the scene loads, so that the camera is fitted to this screen from the start.
  engine.SetScreenSize(GetParam().size);
  StartGame();
  Camera* camera = Camera::main();
  EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().cameraSize);
  Rect view = camera->visibleWorldRect();
  // The view must reach 3.2 units to either side. Half its width is the camera size times width
  // over height: 6.4 * 540 / 960 = 3.6 for the first phone.
  EXPECT_LE(view.x, -3.2f);
  EXPECT_GE(view.x + view.width, 3.2f);
}

// The 1080x2400 phone is slimmer than the 540x1170 one yet has the same size of 7.8, so it sees
// 3.51 units to each side instead of 3.6, still more than the field needs.
INSTANTIATE_TEST_SUITE_P(Shapes, BrickBallScreenTest,
                         testing::Values(ScreenCase{"Phone540x960", {540, 960}, 6.4f},
                                         ScreenCase{"Phone1080x2400", {1080, 2400}, 7.8f},
                                         ScreenCase{"Phone540x1170", {540, 1170}, 7.8f},
                                         ScreenCase{"Tablet768x1024", {768, 1024}, 6.4f},
                                         ScreenCase{"NineByNineteen", {1080, 2280}, 7.6f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BrickBallTest, TheReturnButtonShowsDuringAVolleyOnly) {
  StartGame();
  // The button is hidden by a scale of 0 and not by being switched off, so the scale is what tells
  // whether it shows.
  EXPECT_EQ(ui()->btnReturnBall->transform()->localScale().x, 0);
  Fire(10);
  Seconds(0.3f);
  EXPECT_EQ(ui()->btnReturnBall->transform()->localScale().x, 1);
  ASSERT_TRUE(RunUntilReady());
  // Read in the very frame the turn hands back, so the button must already be gone when input
  // opens.
  EXPECT_EQ(ui()->btnReturnBall->transform()->localScale().x, 0);
}

TEST_F(BrickBallTest, ThePausePopupShowsTheBestScore) {
  brickball::GameData::SetBestScore(98765);
  StartGame();
  ui()->Click_Pause();
  EXPECT_TRUE(ui()->_PopupPause->gameObject()->activeSelf());
  EXPECT_EQ(ui()->_PopupPause->textBest->text, "98,765");
  ui()->_PopupPause->Close();
  // No frame runs after Close: this popup is inactive at once, unlike a panel that first plays a
  // closing animation.
  EXPECT_FALSE(ui()->_PopupPause->gameObject()->activeSelf());
}

TEST_F(BrickBallTest, PauseHomeLeadsToTheHomeScene) {
  // An empty scene takes the home's name, so the test covers the change of scene without building
  // the home.
  engine.RegisterScene(Data::scene_home, [] {});
  StartGame();
  ui()->Click_Pause();
  ui()->_PopupPause->Click_Home();
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), Data::scene_home);
  // The time scale outlasts a scene, so leaving from the pause must restore it or the next scene
  // would stand still.
  EXPECT_EQ(Time::timeScale(), 1);
}

// The pause popup's switches are the collection's sound settings, and the game hears them at once.
TEST_F(BrickBallTest, ThePauseSwitchesStoreTheSoundSettingsAndTheGameHearsThem) {
  PlayerPrefs::SetInt(SoundSettings::kMusicKey, 0);
  StartGame();
  ui()->Click_Pause();
  Transform* card = ui()->_PopupPause->transform()->Find("Frame");
  ASSERT_NE(card, nullptr);
  Toggle* sound = card->Find("soundToggle")->gameObject()->GetComponent<Toggle>();
  Toggle* music = card->Find("musicToggle")->gameObject()->GetComponent<Toggle>();
  EXPECT_TRUE(sound->isOn());
  EXPECT_FALSE(music->isOn());
  // Both switches move to the opposite of where they began, sound on to off and music off to on,
  // so switches wired to each other's setting would fail the checks below.
  sound->SetIsOn(false);
  music->SetIsOn(true);
  EXPECT_FALSE(SoundSettings::SoundOn());
  EXPECT_TRUE(SoundSettings::MusicOn());
  // Muted although the music is now on: this flag follows the sound switch alone, and without
  // waiting for a frame.
  EXPECT_TRUE(SoundManager::Instance()->muted());
  sound->SetIsOn(true);
  EXPECT_FALSE(SoundManager::Instance()->muted());
}

// The run in play is not kept, so the home button asks first; the game stands still meanwhile.
TEST_F(BrickBallTest, HomeAsksFirstAndNoPlaysOn) {
  // Makes the confirmation popup known to the engine; the home button's question depends on it.
  RegisterKitPopups(engine);
  engine.RegisterScene(Data::scene_home, [] {});
  StartGame();
  Button* home = ui()->btnHome->GetComponent<Button>();
  ASSERT_NE(home, nullptr);
  // Presses home twice and returns the question, or null if none appeared, so callers must check
  // before using it. The count of 1 proves that the two presses opened one popup.
  auto ask = [&] {
    home->onClick.Invoke();
    home->onClick.Invoke();  // a second tap before the question shows asks nothing more
    Step(2);
    GameObject* popup = GameObject::Find("ConfirmPopup");
    EXPECT_EQ(CurrentPopupService()->popupCount(), 1);
    return popup ? popup->GetComponent<ConfirmPopup>() : nullptr;
  };
  ConfirmPopup* question = ask();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->bodyText->text, kRunLostText);
  EXPECT_EQ(Time::timeScale(), 0);
  question->Cancel();
  // Frames pass even while the time scale is 0, which lets the popup close and the game start
  // again.
  Step(40);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), Data::scene_play);
  EXPECT_EQ(Time::timeScale(), 1);

  // Asking again after a refusal must work: the guard against a second tap has to be lifted once
  // the question is closed.
  question = ask();
  ASSERT_NE(question, nullptr);
  question->Confirm();
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), Data::scene_home);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BrickBallTest, ASecondToastReplacesTheFirstAndRestartsItsTime) {
  StartGame();
  CommonUI* overlay = state()->commonUI.Get();
  ASSERT_NE(overlay, nullptr);
  overlay->SetToast("一", 1.5f);
  Seconds(1.0f);
  overlay->SetToast("二", 1.5f);
  // Now at 2 s. The first toast would have ended at 1.5 s, while the second, set at 1 s, lasts
  // until 2.5 s.
  Seconds(1.0f);
  EXPECT_EQ(overlay->textToast->text, "二");
  EXPECT_NEAR(overlay->toast->anchoredPosition().y, CommonUI::kToastShownY, 1e-3) << "still shown 1 s after the second toast";
  Seconds(1.0f);
  EXPECT_NEAR(overlay->toast->anchoredPosition().y, CommonUI::kToastHiddenY, 1e-3);
}

TEST_F(BrickBallTest, FlyingCoinsPayTheSharedBalanceAndTheCountEndsGroupedLikeEveryCounter) {
  StartGame();
  CommonUI* overlay = state()->commonUI.Get();
  overlay->_CoinGem->Show();
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  overlay->_GetItem->GetCoin(1500, {0, 0});
  // Paid and stored within the call, before a frame has run, so leaving the scene during the
  // flight loses no coins.
  EXPECT_EQ(CoinsSystem::Instance().coins(), 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 1500);
  Seconds(0.05f);
  // The count stays at 20 for 1500 coins; it does not grow to one for each coin paid.
  EXPECT_EQ(overlay->_GetItem->_itemCoin->count, 20);
  Seconds(2);
  EXPECT_EQ(overlay->_CoinGem->textCoin->text, "1,500");
}

// A count-up of more than the balance (the coins were spent while they flew) starts below zero:
// the counter shows 0 there, never a negative number.
TEST_F(BrickBallTest, ACountUpFromBelowZeroNeverShowsANegativeCounter) {
  StartGame();
  CoinGem* bar = state()->commonUI->_CoinGem.Get();
  bar->Show();
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  CoinsSystem::Instance().BuyCoins(300);
  // Counts up by 1300 to a balance of 300, so the count starts at 300 - 1300 = -1000.
  bar->SetCoin(1300);
  std::vector<std::string> shown;
  // The label is kept for each of the 40 frames, as a negative number might show for a single
  // frame and be gone by the end.
  for (int i = 0; i < 40; ++i) {
    Step();
    shown.push_back(bar->textCoin->text);
  }
  EXPECT_EQ(shown.front(), "0");
  for (const std::string& text : shown) EXPECT_EQ(text.find('-'), std::string::npos) << text;
  EXPECT_EQ(shown.back(), "300");
}

TEST_F(BrickBallTest, TheVibrationSwitchFlipsTheStoredFlag) {
  StartGame();
  GameObject* obj = GameObject::Create("switch");
  // Put on a bare object with no knob or picture, so Click has to flip the flag without them.
  auto* sw = obj->AddComponent<brickball::Switch>();
  EXPECT_FALSE(brickball::GameData::HapticOff());
  sw->Click();
  // The stored flag says that vibration is off: 1 means no vibration, and a missing value leaves
  // it on.
  EXPECT_EQ(PlayerPrefs::GetInt("WUB_HapticOff"), 1);
  sw->Click();
  EXPECT_EQ(PlayerPrefs::GetInt("WUB_HapticOff"), 0);
}

// The pause card's vibration switch works while the game stands still: the flag flips and
// the knob slides to the side that says it, as on the sound and music switches.
TEST_F(BrickBallTest, ThePauseVibrationSwitchFlipsTheFlagAndSlidesItsKnobWhilePaused) {
  StartGame();
  ui()->Click_Pause();
  Transform* row = ui()->_PopupPause->transform()->Find("Frame/hapticRow");
  ASSERT_NE(row, nullptr);
  Button* track = row->Find("imageBg")->gameObject()->GetComponent<Button>();
  Transform* knob = row->Find("imageBg/stwitchButton");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(knob, nullptr);
  Seconds(0.3f);
  // Vibration starts switched on, which is the positive side; off is the same distance to the
  // negative side.
  EXPECT_FLOAT_EQ(knob->localPosition().x, brickball::kSwitchKnobTravel);
  track->onClick.Invoke();
  Seconds(0.3f);
  EXPECT_TRUE(brickball::GameData::HapticOff());
  EXPECT_FLOAT_EQ(knob->localPosition().x, -brickball::kSwitchKnobTravel);
  // Still paused after the knob has moved, so its slide does not run on the game's scaled time.
  EXPECT_EQ(Time::timeScale(), 0);
  track->onClick.Invoke();
  Seconds(0.3f);
  EXPECT_FALSE(brickball::GameData::HapticOff());
  EXPECT_FLOAT_EQ(knob->localPosition().x, brickball::kSwitchKnobTravel);
}

TEST_F(BrickBallTest, TheLobbyListsTheGame) {
  const auto& entries = LobbyExtensions::Instance().entries();
  // SetUp empties the list before it installs the game, so the single entry is the one this game
  // added.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].objectName, "brickBallBtn");
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// A suite of its own, so that its test runs on the screens listed below it. It shares ScreenCase
// but does not read the camera size.
class BallCountScreenTest : public BrickBallTest, public testing::WithParamInterface<ScreenCase> {};

// While a volley leaves, the count under the launcher falls ball by ball; the return button,
// shown at once, used to cover it whenever the launcher stood right of the centre.
TEST_P(BallCountScreenTest, ReturnButtonCoveredTheBallCountDuringAVolley) {
  engine.SetScreenSize(GetParam().size);
  StartGame();
  Fire(10);
  Seconds(0.3f);
  auto* button = GetRectTransform(ui()->btnReturnBall->transform());
  ASSERT_TRUE(button && ui()->textBallCount && Camera::main());
  // The button's corners are compared with a screen point, so they are in screen space with y
  // growing upwards. Taking the highest corner gives the top edge whatever order they come in.
  float top = button->GetWorldCorners()[0].y;
  for (const Vec3& c : button->GetWorldCorners()) top = std::max(top, c.y);
  Vec3 label = ui()->textBallCount->transform()->position();
  // The label's lower edge: its glyphs stand about 0.18 units under its centre.
  Vec3 lowerEdge = Camera::main()->WorldToScreenPoint({label.x, label.y - 0.18f, 0});
  // The button's top may touch the label's lower edge but not rise above it.
  EXPECT_LE(top, lowerEdge.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, BallCountScreenTest,
                         testing::Values(ScreenCase{"Phone540x960", {540, 960}, 6.4f},
                                         ScreenCase{"Phone540x1170", {540, 1170}, 7.8f},
                                         ScreenCase{"Tablet768x1024", {768, 1024}, 6.4f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
