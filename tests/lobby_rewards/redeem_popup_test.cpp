/*
 * Enters codes in the redeem popup of the real lobby and checks the alert, the balance and the
 * field afterwards. Two tests work the controls by script; the other two open the popup by script
 * and then call its handlers directly. Confirming redeems the field's text and shows the answer in
 * an alert; a payment also empties the field, while a refusal leaves it as it was.
 */
#include "lobby/rewards/ui_wx_dui_huan_ma.h"

#include <gtest/gtest.h>

#include "lobby/rewards/redeem_codes.h"
#include "lobby/rewards/wx_inputs.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/input_field.h"
#include "tests/lobby_rewards/lobby_fixture.h"

namespace mg::test {
namespace {

class RedeemPopup : public LobbyRewardsTest {
 protected:
  void SetUp() override { StartLobby(); }
};

TEST_F(RedeemPopup, ATypedCodeRedeemsOnceAndTheCloseButtonComesAfterASecond) {
  const int start = Coins();
  // 0.5 + 0.6 = 1.1 s, just past the second for which the close button is hidden. The first
  // payment empties the field, so the second entry is KOT214 alone and not added to the old text.
  ASSERT_EQ(Run("open Popups/UIWxDuiHuanMa\n"
                "wait 0.5\n"
                "expect inactive closeBtn\n"
                "wait 0.6\n"
                "expect active closeBtn\n"
                "click DuiHuanMaInputField\n"
                "text  kot 214 \n"
                "click Canvas/UIWxDuiHuanMa/Frame/sureBtn\n"
                "wait 0.5\n"
                "expect text bodyText 666 金币，奖励已发放~\n"
                "expect sound coin\n"
                "click Canvas/AlertPopup/Frame/sureBtn\n"
                "wait 0.6\n"
                "click DuiHuanMaInputField\n"
                "text KOT214\n"
                "click Canvas/UIWxDuiHuanMa/Frame/sureBtn\n"
                "wait 0.5\n"
                "expect text bodyText 此兑换码已经用过了哦~\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start + 666);
  EXPECT_EQ(RedeemCodes::LoadUsed(), std::vector<std::string>{"KOT214"});
}

TEST_F(RedeemPopup, ACodeTypedAmongManySpacesIsNotCutShortByTheField) {
  // The field receives 40 + 11 + 40 = 91 characters, of which 6 belong to the code. A short length
  // limit that counted spaces would cut the code off.
  const std::string spaces(40, ' ');
  ASSERT_EQ(Run("open Popups/UIWxDuiHuanMa\nwait 0.5\nclick DuiHuanMaInputField\n"
                "text " + spaces + "k o t 5 3 7" + spaces + "\n"
                "click Canvas/UIWxDuiHuanMa/Frame/sureBtn\nwait 0.5\n"
                "expect text bodyText 888 金币，奖励已发放~\n"),
            0)
      << Output();
}

TEST_F(RedeemPopup, EveryWrongInputGetsItsAlertAndLeavesTheFieldAlone) {
  ASSERT_EQ(Run("open Popups/UIWxDuiHuanMa\nwait 0.5\n"), 0);
  auto* popup = Find<UIWxDuiHuanMa>("UIWxDuiHuanMa");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->duiHuanMaList.size(), 8u);
  InputField* field = popup->DuiHuanMaInputField.Get();
  struct Case {
    std::string typed;
    const char* alert;
  };
  // The last row depends on the one before it, which uses up HEPQX261.
  const Case cases[] = {
      {"", "请输入兑换码~"},
      {"   ", "请输入有效的兑换~"},
      {"🎁兑换\x01码", "请输入有效的兑换~"},
      {"hepqx 261", "10000 金币，奖励已发放~"},
      {"HEPQX261", "此兑换码已经用过了哦~"},
  };
  const int start = Coins();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetText(c.typed);
    // Read back from the field, so the later comparison holds even if the field stores the typed
    // text in a changed form.
    const std::string kept = field->text();
    popup->OnCheckDuiHuanClicked();
    Frames(3);
    EXPECT_EQ(LastAlert(), c.alert);
    // 金币 occurs in the payment message and in none of the refusals, so it marks the row after
    // which the field must be empty.
    const bool paid = std::string(c.alert).find("金币") != std::string::npos;
    EXPECT_EQ(field->text(), paid ? "" : kept);
  }
  // Five inputs, one payment: the used code adds nothing to the 10000.
  EXPECT_EQ(Coins(), start + 10000);
}

TEST_F(RedeemPopup, TheFieldTracksTheKeyboardFlag) {
  ASSERT_EQ(Run("open Popups/UIWxDuiHuanMa\nwait 0.5\n"), 0);
  auto* inputs = Find<WxInputs>("DuiHuanMaInputField");
  ASSERT_TRUE(inputs);
  EXPECT_FALSE(inputs->isShowKeyboard);
  PointerEventData pointer;
  LogCapture log;
  inputs->OnPointerClick(pointer);
  inputs->OnPointerClick(pointer);  // two clicks without an exit: opened once
  EXPECT_TRUE(inputs->isShowKeyboard);
  // Leaving the field clears the flag only when it is not being edited, so editing is switched on
  // for the first exit and off for the second.
  inputs->input->ActivateInputField();
  inputs->OnPointerExit(pointer);  // still editing: stays open
  EXPECT_TRUE(inputs->isShowKeyboard);
  inputs->input->DeactivateInputField();
  inputs->OnPointerExit(pointer);
  EXPECT_FALSE(inputs->isShowKeyboard);
  EXPECT_TRUE(log.Contains("OnPointerClick"));
  EXPECT_TRUE(log.Contains("OnPointerExit"));
}

}  // namespace
}  // namespace mg::test
