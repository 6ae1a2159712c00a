// The popups that pay or lead elsewhere through the host bridge: review, recommendations and
// the daily side-bar welfare.
#include <gtest/gtest.h>

#include "lobby/popup_host.h"
#include "lobby/rewards/daily_welfare.h"
#include "lobby/rewards/ui_dy_xian_shi_fu_li_popup.h"
#include "lobby/rewards/ui_wx_ping_jia.h"
#include "runtime/ui_controls/button.h"
#include "tests/lobby_rewards/lobby_fixture.h"

namespace mg::test {
namespace {

using HostPopups = LobbyRewardsTest;

// With the simulated host the review takes two presses: sureBtn asks for it and confirmReviewBtn
// reports it done. That report pays 1000 coins, closes the popup, hides the lobby's review button
// and stores the done flag.
TEST_F(HostPopups, TheReviewPaysWhenTheSimulatedHostReportsItDone) {
  StartLobby(Host::Simulated);
  LobbyScene::Ins->wxPiangJiaBtn->SetActive(true);  // as if the offer were still open
  const int start = Coins();
  // The waits add up to 1.5 + 0.6 = 2.1 s, just past the time the close button stays hidden.
  // sureBtn is given by its full path because the alert has a button of the same name.
  ASSERT_EQ(Run("open Popups/UIWxPingJia\n"
                "wait 1.5\n"
                "expect inactive closeBtn\n"  // not pressable during its first 2 s
                "wait 0.6\n"
                "expect active closeBtn\n"
                "click Canvas/UIWxPingJia/Frame/sureBtn\n"
                "wait 0.2\n"
                "click confirmReviewBtn\n"
                "wait 0.6\n"
                "expect sound coin\n"
                "expect text bodyText 1000 金币，奖励已发放~\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start + 1000);
  EXPECT_EQ(GameObject::Find("UIWxPingJia"), nullptr);  // closed itself
  EXPECT_FALSE(LobbyScene::Ins->wxPiangJiaBtn->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("MOLTA.WxCommont"), 1);
}

TEST_F(HostPopups, AReviewReportedAfterThePopupClosedIsStillPaidOnce) {
  StartLobby();
  ASSERT_EQ(Run("open Popups/UIWxPingJia\nwait 0.5\nclick Canvas/UIWxPingJia/Frame/sureBtn\nwait 2\nclick closeBtn\nwait 0.6\n"), 0)
      << Output();
  // Shows that the press reached the host before the popup was closed, so an answer is still due.
  EXPECT_EQ(host->reviewsOpened, 1);
  const int start = Coins();
  // The popup is gone by now, so the payment cannot depend on it. The second report finds the
  // review already paid: the balance ends at start + 1000, not start + 2000.
  ADSDK::Ins->WXCommentSuccessCallBack();
  ADSDK::Ins->WXCommentSuccessCallBack();
  Frames(3);
  EXPECT_EQ(Coins(), start + 1000);
  EXPECT_EQ(LastAlert(), "1000 金币，奖励已发放~");
}

// The newest open alert that the player can see, or "" when none is.
std::string VisibleAlert() {
  std::string text;
  std::vector<GameObject*> roots = Engine::Current().activeScene()->rootObjects();
  // The popup host is searched as one more root, and last, so an alert found there replaces one
  // found in the scene.
  if (PopupHost::Ins) roots.push_back(PopupHost::Ins->gameObject());
  // Each match overwrites the text, so the last one in search order wins. Unlike LastAlert, this
  // skips alerts under an inactive parent, such as a hidden lobby canvas.
  for (GameObject* root : roots)
    for (AlertPopup* alert : root->GetComponentsInChildren<AlertPopup>())
      if (alert->gameObject()->activeInHierarchy() && !alert->isClosing() && alert->bodyText) text = alert->bodyText->text;
  return text;
}

// A late host answer used to open its alert on the hidden lobby canvas while box pushing showed.
TEST_F(HostPopups, RegressionAnswersThatArriveWhileTheLobbyIsHiddenAlertWhereThePlayerLooks) {
  StartLobby();
  // Both requests are made while the lobby still shows, so both answers are outstanding when it is
  // hidden.
  ASSERT_EQ(Run("open Popups/UIWxPingJia\nwait 0.5\nclick Canvas/UIWxPingJia/Frame/sureBtn\n"
                "open Popups/UIDYXianDingFuLi\nwait 0.5\nclick lingQuBtn\n"),
            0)
      << Output();
  // A fatal check, because the stored callback is called through this further down.
  ASSERT_TRUE(host->sideBarEntry);
  LobbyScene::Ins->SetLobbyActive(false);  // as the box-pushing button does
  ADSDK::Ins->WXCommentSuccessCallBack();
  Frames(3);
  EXPECT_EQ(VisibleAlert(), "1000 金币，奖励已发放~");
  host->sideBarEntry->success();
  Frames(3);
  // The first alert was never dismissed, so finding this text shows that the second answer put up
  // a newer alert of its own.
  EXPECT_EQ(VisibleAlert(), "奖励已发放。");
}

TEST_F(HostPopups, RecommendationTilesOpenTheirMiniPrograms) {
  StartLobby();
  // The popup opened here appears in the scene under another name, UIWxGameTuiJian, and it stays
  // open after its tiles are pressed.
  ASSERT_EQ(Run("open Popups/UIMiniGameTuiJian\nwait 0.5\nclick tuiJianBtns[0]\nclick tuiJianBtns[3]\n"
                "expect active UIWxGameTuiJian\n"),
            0)
      << Output();
  ASSERT_EQ(host->miniPrograms.size(), 2u);
  // Two different tiles must lead to two different programs, so a handler that always used the
  // same index would fail here.
  EXPECT_NE(host->miniPrograms[0], host->miniPrograms[1]);
  EXPECT_EQ(Run("click closeBtn\nwait 0.6\nexpect inactive UIWxGameTuiJian\n"), 0) << Output();
}

TEST_F(HostPopups, RegressionRecommendationTilesWereSilentWhenTappedWithoutAHost) {
  StartLobby(Host::None);
  ASSERT_EQ(Run("open Popups/UIMiniGameTuiJian\nwait 0.5\n"), 0) << Output();
  // No host object exists in this set-up, so the click sound is the one effect that can be
  // checked.
  EXPECT_EQ(Run("click tuiJianBtns[2]\nexpect sound button_click\n"), 0) << Output();
}

TEST_F(HostPopups, TheWelfareClaimWithTheSimulatedHostAndItsNextDayReset) {
  StartLobby(Host::Simulated);
  const int start = Coins();
  // The popup is closed and opened again on the same day. It must still read 今日已领取, so the state
  // has to outlive the popup that made the claim.
  ASSERT_EQ(Run("open Popups/UIDYXianDingFuLi\n"
                "wait 0.5\n"
                "expect text lingQuBtn 今日可领取\n"
                "click lingQuBtn\n"
                "wait 0.5\n"
                "expect text lingQuBtn 今日已领取\n"
                "expect text bodyText 奖励已发放。\n"
                "expect sound coin\n"
                "click Canvas/AlertPopup/Frame/sureBtn\n"
                "wait 0.3\n"
                "click closeBtn\n"
                "wait 0.6\n"
                "open Popups/UIDYXianDingFuLi\n"
                "wait 0.5\n"
                "expect text lingQuBtn 今日已领取\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start + 100);
  // The label alone would not stop a second claim, so the button must be disabled too.
  EXPECT_FALSE(Find<Button>("lingQuBtn")->interactable);
  // A press that still reaches the button pays nothing more today.
  Find<UIDyXianShiFuLiPopup>("UIDyXianShiFuLiPopup")->OnClickGetAward();
  Frames(3);
  EXPECT_EQ(Coins(), start + 100);

  SetToday("2026-03-08");
  // The popup is reopened after the date moves, so this covers the state read on opening, not a
  // day that changes while the popup is open.
  ASSERT_EQ(Run("click closeBtn\nwait 0.6\nopen Popups/UIDYXianDingFuLi\nwait 0.5\nexpect text lingQuBtn 今日可领取\n"), 0)
      << Output();
  EXPECT_TRUE(Find<Button>("lingQuBtn")->interactable);
}

TEST_F(HostPopups, TheWelfareWaitsForTheHostAndAHostErrorChangesNothing) {
  StartLobby();
  // The scripted host keeps the request and does not answer by itself, so the button can be
  // pressed a second time and nothing is paid yet.
  ASSERT_EQ(Run("open Popups/UIDYXianDingFuLi\nwait 0.5\nclick lingQuBtn\nclick lingQuBtn\n"), 0) << Output();
  ASSERT_TRUE(host->sideBarEntry);
  const int start = Coins();
  // A copy keeps the callbacks usable even if the host's own record changes while they run.
  SideBarEntryAnswers first = *host->sideBarEntry;
  first.error(3, "cancelled");
  Frames(3);
  EXPECT_EQ(Coins(), start);
  // An error must leave the day unclaimed, or the successes below would have nothing to pay.
  EXPECT_TRUE(DailyWelfare::IsCanFreeAward());
  EXPECT_TRUE(Find<Button>("lingQuBtn")->interactable);
  // Two presses answered "success" twice pay the day once.
  first.success();
  first.success();
  Frames(3);
  // The first success pays and stores the date; the second finds the day claimed, so the gain is
  // 100 and not 200.
  EXPECT_EQ(Coins(), start + 100);
  EXPECT_FALSE(Find<Button>("lingQuBtn")->interactable);
  EXPECT_EQ(PlayerPrefs::GetString(DailyWelfare::kClaimDateKey), "26-03-07");
}

TEST_F(HostPopups, WithoutAHostServiceNothingIsPaid) {
  StartLobby(Host::None);
  const int start = Coins();
  // With no host there is no answer to act on: the welfare label still offers the claim, and the
  // review popup is still open 3 s after its button was pressed.
  ASSERT_EQ(Run("open Popups/UIDYXianDingFuLi\nwait 0.5\nclick lingQuBtn\nwait 0.5\nexpect text lingQuBtn 今日可领取\n"
                "click closeBtn\nwait 0.6\nopen Popups/UIWxPingJia\nwait 0.5\nclick Canvas/UIWxPingJia/Frame/sureBtn\nwait 3\n"
                "expect active UIWxPingJia\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start);
}

}  // namespace
}  // namespace mg::test
