/*
 * Checks how the ADSDK component turns requests from game code, and the host's answers to them,
 * into callbacks, alerts, log lines and saved preferences. A bridge is made without a host, with a
 * SimulatedHost, or with a ScriptedHost that stores the answer callbacks of a request until the
 * test calls them, so the request has to come before the answer. Counters and text lists in the
 * fixture collect what reaches the caller. OpenAlert and Ins are static and so shared by all
 * bridges in the process.
 */
#include "host_bridge/adsdk.h"

#include <gtest/gtest.h>

#include "host_bridge/simulated_host.h"
#include "runtime/log.h"
#include "tests/host_bridge/scripted_host.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

class Bridge : public EngineTest {
 protected:
  std::vector<std::string> alerts;
  int successes = 0, failures = 0;
  std::vector<std::string> failTexts;

  void SetUp() override {
    ADSDK::OpenAlert = [this](const std::string& text) { alerts.push_back(text); };
  }
  // The hook set in SetUp captures this fixture and is static, so it has to be dropped here; left
  // in place, a later alert would call into a destroyed object.
  void TearDown() override {
    ADSDK::OpenAlert = nullptr;
    EngineTest::TearDown();
  }
  // Without an argument the bridge has no host. With one, the raw pointer is taken before the
  // move, since the bridge then owns the service; the pointer is good only while the bridge keeps
  // it.
  ADSDK* MakeBridge(ScriptedHost** host = nullptr) {
    ADSDK* sdk = GameObject::Create("ADSDK")->AddComponent<ADSDK>();
    if (host) {
      auto h = std::make_unique<ScriptedHost>();
      *host = h.get();
      sdk->SetHostService(std::move(h));
    }
    return sdk;
  }
  // The counters add up over a whole test, so later expectations include the successes of earlier
  // requests.
  std::function<void()> Success() { return [this] { ++successes; }; }
  std::function<void()> Fail() { return [this] { ++failures; }; }
  std::function<void(const std::string&)> FailText() {
    return [this](const std::string& t) { failTexts.push_back(t); };
  }
};

TEST_F(Bridge, WithoutAHostVideosAndLinkSharesAnswerWithAnAlertOnly) {
  ADSDK* sdk = MakeBridge();
  EXPECT_EQ(ADSDK::Ins, sdk);
  sdk->ShowAudio(Success(), Fail());
  sdk->WeChatShare(Success(), FailText());
  sdk->ShareVideo(Success(), FailText());
  sdk->StartVideo();
  sdk->StopVideo();
  // Five calls leave two alerts, first the one for ads, then the one for sharing. Comparing whole
  // vectors fixes the number and the order, so an alert from the other calls would fail here.
  EXPECT_EQ(alerts, (std::vector<std::string>{"广告还未准备好，请稍后重试~", "此平台暂不支持分享~"}));
  EXPECT_EQ(successes + failures, 0);
  EXPECT_TRUE(failTexts.empty());
  EXPECT_EQ(sdk->ShowVideoStatus, DYVideoStatus::Standby);
}

TEST_F(Bridge, SharingIsAvailableOnlyWithAHostServiceThatCanShare) {
  EXPECT_FALSE(MakeBridge()->IsShareAvailable());
  ADSDK* simulated = MakeBridge();
  simulated->SetHostService(std::make_unique<SimulatedHost>());
  EXPECT_TRUE(simulated->IsShareAvailable());
  // A host may be present and still refuse a feature, so the answer has to come from the service
  // and not from its mere presence.
  struct NoShares : ScriptedHost {
    bool SupportsSharing() const override { return false; }
  };
  ADSDK* limited = MakeBridge();
  limited->SetHostService(std::make_unique<NoShares>());
  EXPECT_FALSE(limited->IsShareAvailable());
}

TEST_F(Bridge, VideosAndPaymentsAreAvailableOnlyWithAHostThatOffersThem) {
  ADSDK* none = MakeBridge();
  EXPECT_FALSE(none->IsRewardedVideoAvailable());
  EXPECT_FALSE(none->IsPurchaseAvailable());
  ADSDK* simulated = MakeBridge();
  simulated->SetHostService(std::make_unique<SimulatedHost>());
  EXPECT_TRUE(simulated->IsRewardedVideoAvailable());
  EXPECT_TRUE(simulated->IsPurchaseAvailable());
  // Only the video answer is turned off; payments keep ScriptedHost's true, which shows that the
  // two questions are answered separately.
  struct NoVideos : ScriptedHost {
    bool SupportsRewardedVideo() const override { return false; }
  };
  ADSDK* limited = MakeBridge();
  limited->SetHostService(std::make_unique<NoVideos>());
  EXPECT_FALSE(limited->IsRewardedVideoAvailable());
  EXPECT_TRUE(limited->IsPurchaseAvailable());
}

// Uses its own engine instead of the fixture, as devMode has to be in the config before the Engine
// is built.
TEST(BridgeDevMode, RewardedVideoSucceedsAtOnceAndAnEmptyCallbackDoesNothing) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir / "data";
  config.devMode = true;
  Engine engine(config);
  int alerts = 0, ok = 0;
  ADSDK::OpenAlert = [&](const std::string&) { ++alerts; };
  ADSDK* sdk = GameObject::Create("ADSDK")->AddComponent<ADSDK>();
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
  EXPECT_FALSE(sdk->IsPurchaseAvailable());  // nothing paid is ever handed out without a host
  sdk->ShowAudio([&] { ++ok; }, nullptr);
  // Calling an empty std::function throws std::bad_function_call, so the bridge has to test the
  // callback first. No frame runs before the count is read: the first call alone makes ok 1.
  sdk->ShowAudio(nullptr, nullptr);
  ADSDK::OpenAlert = nullptr;
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(alerts, 0);
}

TEST_F(Bridge, HostAnswersAreHandledAsTheTableSays) {
  ScriptedHost* host;
  ADSDK* sdk = MakeBridge(&host);
  LogCapture log;

  sdk->ShowAudio(Success(), Fail());
  host->video->shown();
  host->video->closed(true);
  host->video->closed(false);
  host->video->error(7, "no fill");
  // Four answers to one request add up to one success and one failure, so two of them leave the
  // counters alone and can be seen in the log at most.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.Contains("ShowAudio_1 AdCallBack ... "));
  EXPECT_TRUE(log.Contains("Banned 加载失败 code: 7 ,mes: no fill"));

  sdk->ShareVideo(Success(), FailText());
  host->videoShare->shared();
  host->videoShare->cancelled();
  host->videoShare->failed("网络");
  EXPECT_EQ(successes, 2);
  // Cancelling and failing both end in the text callback, and the host's own message is set into
  // the bridge's sentence.
  EXPECT_EQ(failTexts, (std::vector<std::string>{"取消分享，本次未获得奖励。", "取消失败:网络，请稍后重试。"}));
  EXPECT_TRUE(log.Contains("视频分享成功回调 ..."));
  EXPECT_TRUE(log.Contains("取消分享回调 ..."));
  EXPECT_TRUE(log.Contains("分享视频失败回调执行 ...  ，错误消息是：网络"));

  std::vector<bool> sideBar;
  sdk->CheckSideBarScene([&](bool b) { sideBar.push_back(b); });
  host->sideBarCheck->answered(true);
  host->sideBarCheck->complete();
  host->sideBarCheck->error(3, "x");
  EXPECT_EQ(sideBar, (std::vector<bool>{true}));
  EXPECT_TRUE(log.Contains("是否宿主支持侧边栏进入：True"));
  EXPECT_TRUE(log.Contains("是否宿主支持侧边栏 CompleteCallBack"));
  EXPECT_TRUE(log.Contains("是否宿主支持侧边栏 错误id：3，错误信息：x"));

  sdk->OnNavigateToScene(Success(), Fail());
  host->sideBarEntry->success();
  host->sideBarEntry->complete();
  host->sideBarEntry->error(4, "y");
  EXPECT_EQ(successes, 3);
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(log.Contains("从侧边栏进入：navigateToScene:ok"));
  EXPECT_TRUE(log.Contains("从侧边栏进入 判断完成：CompleteCallBack"));
  EXPECT_TRUE(log.Contains("从侧边栏进入 错误id：4，错误信息：y"));

  sdk->WeChatShare(Success(), FailText());
  host->link->shared();
  EXPECT_EQ(successes, 4);
  EXPECT_TRUE(alerts.empty());
}

// No host is needed: the recording callbacks are called directly, and a failure leads back to
// Standby even from Share.
TEST_F(Bridge, RecordingStatusFollowsTheHostsAnswers) {
  ADSDK* sdk = MakeBridge();
  LogCapture log;
  sdk->StartCallback();
  EXPECT_EQ(sdk->ShowVideoStatus, DYVideoStatus::Videoing);
  sdk->SuccessCallback("/tmp/v.mp4");
  EXPECT_EQ(sdk->ShowVideoStatus, DYVideoStatus::Share);
  EXPECT_TRUE(log.Contains("视频录制完成实际路径：/tmp/v.mp4"));
  sdk->FailedCallback(2, "busy");
  EXPECT_EQ(sdk->ShowVideoStatus, DYVideoStatus::Standby);
  EXPECT_TRUE(log.Contains("录制视频失败回调执行 ... 错误码是：2 ，错误消息是：busy"));
}

TEST_F(Bridge, ReviewRunsItsActionOnceAndOnlyAfterARequest) {
  ADSDK* sdk = MakeBridge();
  LogCapture log;
  sdk->WXCommentSuccessCallBack();
  EXPECT_FALSE(log.Contains("微信评价 成功回调"));
  EXPECT_FALSE(PlayerPrefs::HasKey("MOLTA.WxCommont"));
  EXPECT_TRUE(sdk->IsWxCommont());

  // The request arms the callback and the first success uses it up, so the second one below leaves
  // successes at 1. The stored 1 then goes with IsWxCommont reading false.
  sdk->WXTOComment([this] { ++successes; });
  sdk->WXCommentSuccessCallBack();
  sdk->WXCommentSuccessCallBack();
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(sdk->IsWxCommont());
  EXPECT_EQ(PlayerPrefs::GetInt("MOLTA.WxCommont"), 1);
}

TEST_F(Bridge, WritingIsWxCommontTrueStillEndsTheOffer) {
  ADSDK* sdk = MakeBridge();
  sdk->SetIsWxCommont(true);
  EXPECT_FALSE(sdk->IsWxCommont());
}

TEST_F(Bridge, LoginDayKeepsTheFirstLaunch) {
  engine.clock().SetFixed(*LocalDateTime::ParseDate("2026-03-07"));
  MakeBridge();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("MOLTALoginDateTime"), "26-03-07");
  EXPECT_EQ(engine.screenSleepTimeout(), Engine::kNeverSleep);
  // Stands for a second launch two days later: the component goes, while the stored preference
  // stays for the next bridge to find.
  Destroy(ADSDK::Ins->gameObject());
  engine.clock().SetFixed(*LocalDateTime::ParseDate("2026-03-09"));
  ADSDK* later = MakeBridge();
  Frames(1);
  EXPECT_FALSE(later->isNewDay());
  EXPECT_EQ(PlayerPrefs::GetString("MOLTALoginDateTime"), "26-03-07");
}

// Unlike a video or a link share without a host, the refusal comes back through the caller's own
// callback.
TEST_F(Bridge, APurchaseWithoutAHostFailsWithATextAndNeverSucceeds) {
  ADSDK* sdk = MakeBridge();
  sdk->Purchase("gem_pack_0", "30 钻石", Success(), FailText());
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failTexts, (std::vector<std::string>{"此平台暂不支持支付"}));
}

TEST_F(Bridge, APurchaseIsPaidOrFailedAsTheHostAnswersAndNotAfterTheBridgeIsGone) {
  ScriptedHost* host = nullptr;
  ADSDK* sdk = MakeBridge(&host);
  sdk->Purchase("gem_pack_1", "80 钻石", Success(), FailText());
  ASSERT_TRUE(host->purchase.has_value());
  EXPECT_EQ(host->purchasedProduct, "gem_pack_1");
  host->purchase->paid();
  EXPECT_EQ(successes, 1);
  sdk->Purchase("gem_pack_2", "170 钻石", Success(), FailText());
  host->purchase->failed("已取消支付");
  EXPECT_EQ(failTexts, (std::vector<std::string>{"已取消支付"}));
  sdk->Purchase("gem_pack_3", "360 钻石", Success(), FailText());
  // Copied because the host belongs to the bridge and goes with it, which leaves the host pointer
  // dangling. The callback has to notice by itself that the bridge is gone, so successes stays at
  // 1.
  PurchaseAnswers late = *host->purchase;
  Destroy(sdk->gameObject());
  Frames(1);
  late.paid();
  EXPECT_EQ(successes, 1);
}

TEST_F(Bridge, SurvivesSceneLoads) {
  engine.RegisterScene("Other", [] {});
  MakeBridge();
  engine.LoadScene("Other");
  ASSERT_NE(ADSDK::Ins, nullptr);
  EXPECT_EQ(ADSDK::Ins->gameObject()->scene(), engine.persistentScene());
}

}  // namespace
}  // namespace mg::test
