// The kit's question and pause card: what a game opens to ask before a step that cannot be
// taken back, and to pause.
#include <gtest/gtest.h>

#include <string>

#include "lobby/confirm_popup.h"
#include "lobby/lobby_scene.h"
#include "lobby/pause_card.h"
#include "lobby/sound_settings.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"
#include "tests/lobby/lobby_fixture.h"

namespace mg::test {
namespace {

// Each button of the card answers once, closes the card, and only then acts: restart and
// home leave the scene, so nothing may touch the card after them.
TEST_F(LobbyTest, EachPauseCardButtonClosesTheCardAndActsOnce) {
  for (const char* button : {"resumeBtn", "restartBtn", "homeBtn"}) {
    SCOPED_TRACE(button);
    std::string chosen;
    int openAtChoice = -1;
    Ref<PauseCard> opened;
    LobbyScene::Ins->OpenPopup<PauseCard>(PauseCard::kPath, [&](PauseCard* card) {
      opened = card;
      auto choose = [&chosen, &openAtChoice](const char* what) {
        return [&chosen, &openAtChoice, what] {
          chosen += what;
          openAtChoice = LobbyScene::Ins->popupCount();
        };
      };
      card->onResume = choose("resume");
      card->onRestart = choose("restart");
      card->onHome = choose("home");
    });
    ASSERT_EQ(Script("frames 30\nclick Canvas/PauseCard/Frame/" + std::string(button) + "\n"), 0) << scriptOutput;
    // A second press while the card closes (two taps in one frame) does nothing more.
    ASSERT_TRUE(opened);
    opened->Resume();
    opened->Home();
    Frames(60);
    const std::string expected = button == std::string("resumeBtn") ? "resume" : button == std::string("restartBtn") ? "restart" : "home";
    EXPECT_EQ(chosen, expected);
    EXPECT_EQ(openAtChoice, 0);
    EXPECT_FALSE(GameObject::Find("Canvas/PauseCard"));
  }
}

TEST_F(LobbyTest, ThePauseCardsSwitchesShowAndStoreTheSoundSettings) {
  SoundSettings::SetSoundOn(true);
  SoundSettings::SetMusicOn(false);
  bool heardMusic = false;
  LobbyScene::Ins->OpenPopup<PauseCard>(PauseCard::kPath, [&](PauseCard* card) {
    card->onMusicChanged = [&heardMusic](bool on) { heardMusic = on; };
  });
  EXPECT_EQ(Script("frames 30\nexpect active PauseCard\ndump PauseCard\nclick soundToggle\nclick musicToggle\nframes 2\n"
                   "expect pref sound_enabled 0\nexpect pref music_enabled 1\n"),
            0)
      << scriptOutput;
  auto lineOf = [this](const std::string& name) {
    size_t at = scriptOutput.find("PauseCard/Frame/" + name + " (");
    return at == std::string::npos ? std::string() : scriptOutput.substr(at, scriptOutput.find('\n', at) - at);
  };
  EXPECT_NE(lineOf("soundToggle").find("isOn=true"), std::string::npos) << scriptOutput;
  EXPECT_NE(lineOf("musicToggle").find("isOn=false"), std::string::npos) << scriptOutput;
  EXPECT_TRUE(heardMusic);
}

TEST_F(LobbyTest, TheQuestionAnswersOnceAndItsCloseButtonCancels) {
  struct Case {
    const char* button;
    int confirms, cancels;
  };
  for (const Case& c : {Case{"confirmBtn", 1, 0}, Case{"cancelBtn", 0, 1}, Case{"closeBtn", 0, 1}}) {
    SCOPED_TRACE(c.button);
    int confirms = 0, cancels = 0;
    Ref<ConfirmPopup> opened;
    LobbyScene::Ins->OpenPopup<ConfirmPopup>(ConfirmPopup::kPath, [&](ConfirmPopup* popup) {
      opened = popup;
      popup->Ask("离开吗？", "离开", "留下");
      popup->onConfirm = [&confirms] { ++confirms; };
      popup->onCancel = [&cancels] { ++cancels; };
    });
    ASSERT_EQ(Script("frames 30\nexpect text Canvas/ConfirmPopup/Frame/bodyText 离开吗？\n"
                     "expect text Canvas/ConfirmPopup/Frame/confirmBtn/Text 离开\n"
                     "expect text Canvas/ConfirmPopup/Frame/cancelBtn/Text 留下\nclick " + std::string(c.button) + "\n"),
              0)
        << scriptOutput;
    ASSERT_TRUE(opened);
    opened->Confirm();  // a second answer while it closes is not heard
    opened->Cancel();
    Frames(60);
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_EQ(LobbyScene::Ins->popupCount(), 0);
  }
}

}  // namespace
}  // namespace mg::test
