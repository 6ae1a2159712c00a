/*
 * Forwards the games' requests for ads, sharing, recording, payment, the side bar and reviews to
 * the host service, and brings the host's answers back as the callers' callbacks. A request with
 * answers packs the callbacks into an answer struct, wraps each in Guarded and moves the struct
 * into the host call, so the caller regains control before the outcome is known. Recording and
 * reviews work differently: the host calls public methods on Ins, which update ShowVideoStatus or
 * run the stored pingJiaAction. Review and login state is kept in PlayerPrefs and outlives the
 * session.
 */
#include "host_bridge/adsdk.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {

ADSDK* ADSDK::Ins = nullptr;
std::function<void(const std::string&)> ADSDK::OpenAlert;

namespace {

// Both strings are keys of saved preferences; changing one makes the values players have already
// stored unreachable.
constexpr const char* kLoginDateKey = "MOLTALoginDateTime";
constexpr const char* kCommentKey = "MOLTA.WxCommont";

std::string Today() { return Engine::Current().clock().Now().Format("yy-MM-dd"); }

// Host answers may arrive after the bridge object is gone; they must then do nothing.
template <class F>
auto Guarded(ADSDK* self, F f) {
  Ref<ADSDK> ref = self;
  // The reference is tested when the answer arrives, not when the wrapper is made. The lambda is
  // not mutable, so f has to be callable as const.
  return [ref, f = std::move(f)](auto&&... args) {
    if (ref) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

void ADSDK::Awake() {
  Ins = this;
  DontDestroyOnLoad(gameObject());
}

void ADSDK::Start() {
  if (isNewDay()) SetLoginDateTime(Today());
  Log("屏幕常亮");
  Engine::Current().SetScreenSleepTimeout(Engine::kNeverSleep);
}

void ADSDK::OnDestroy() {
  // An object that woke later has already put itself in Ins, and destroying the older one must not
  // clear that pointer.
  if (Ins == this) Ins = nullptr;
}

void ADSDK::Alert(const std::string& text) {
  if (OpenAlert) OpenAlert(text);
  else Log("host: alert with no popup service: " + text);
}

void ADSDK::ShowBanner() {
  Log("显示ShowBanner");
  if (host_) host_->ShowBanner();
}

void ADSDK::HideBanner() {
  Log("隐藏ShowBanner");
  if (host_) host_->HideBanner();
}

void ADSDK::ShowCustomAd() {
  if (host_) host_->ShowCustomAd();
}

void ADSDK::HideCustomAd() {
  if (host_) host_->HideCustomAd();
}

void ADSDK::ShowInterstitial() {
  if (host_) host_->ShowInterstitial();
}

// Development mode is tested before the host, so Success runs inside this call even when a host is
// present. Otherwise the result comes with closed: closed(true) runs Success and closed(false)
// runs Fial. Either callback may be empty.
void ADSDK::ShowAudio(std::function<void()> Success, std::function<void()> Fial) {
  if (Engine::Current().config().devMode) {
    if (Success) Success();
    return;
  }
  if (!host_) {
    Alert("广告还未准备好，请稍后重试~");
    return;
  }
  RewardedVideoAnswers answers;
  answers.closed = Guarded(this, [Success, Fial](bool finished) {
    if (finished) {
      if (Success) Success();
    } else if (Fial) {
      Fial();
    }
  });
  answers.error = Guarded(this, [](int code, const std::string& message) {
    Log("Banned 加载失败 code: " + std::to_string(code) + " ,mes: " + message);
  });
  answers.shown = Guarded(this, [] { Log("ShowAudio_1 AdCallBack ... "); });
  host_->ShowRewardedVideo(std::move(answers));
}

void ADSDK::WeChatShare(std::function<void()> succAct, std::function<void(const std::string&)> failAct) {
  if (!host_) {
    Alert("此平台暂不支持分享~");
    return;
  }
  LinkShareAnswers answers;
  answers.shared = Guarded(this, [succAct] {
    if (succAct) succAct();
  });
  answers.failed = Guarded(this, [failAct](const std::string& message) {
    if (failAct) failAct(message);
  });
  // Title and image are read from the public fields at this moment, so a game that wants its own
  // card sets them before calling.
  host_->ShareLink(shareTitle, shareImageUrl, std::move(answers));
}

// Asking does not change ShowVideoStatus; it becomes Videoing once the host reports through
// StartCallback.
void ADSDK::StartVideo() {
  Log("抖音 开启录制视频 ...");
  if (host_) host_->StartRecording();
}

void ADSDK::StopVideo() {
  if (host_) host_->StopRecording();
}

void ADSDK::StartCallback() {
  Log("视频开始录制回调执行 ...");
  ShowVideoStatus = DYVideoStatus::Videoing;
}

void ADSDK::FailedCallback(int errCode, const std::string& errMsg) {
  ShowVideoStatus = DYVideoStatus::Standby;
  Log("录制视频失败回调执行 ... 错误码是：" + std::to_string(errCode) + " ，错误消息是：" + errMsg);
}

// The path is only logged. What later code can see of the finished recording is the Share status.
void ADSDK::SuccessCallback(const std::string& videoPath) {
  ShowVideoStatus = DYVideoStatus::Share;
  Log("视频录制完成实际路径：" + videoPath);
}

bool ADSDK::IsShareAvailable() const { return host_ && host_->SupportsSharing(); }

// The development mode test mirrors the first branch of ShowAudio; the two have to change
// together, or offers would appear that cannot be answered.
bool ADSDK::IsRewardedVideoAvailable() const {
  return Engine::Current().config().devMode || (host_ && host_->SupportsRewardedVideo());
}

bool ADSDK::IsPurchaseAvailable() const { return host_ && host_->SupportsPayments(); }

// Three host answers are reduced to two callbacks: cancelled and failed both reach fail. Without a
// host neither callback runs, so callers cannot wait for one.
void ADSDK::ShareVideo(std::function<void()> success, std::function<void(const std::string&)> fail) {
  Log("ShareVideo ShareVideo ...");
  if (!host_) return;
  VideoShareAnswers answers;
  answers.shared = Guarded(this, [success] {
    Log("视频分享成功回调 ...");
    if (success) success();
  });
  // A cancellation carries no message from the host, so the player's text is supplied here.
  answers.cancelled = Guarded(this, [fail] {
    Log("取消分享回调 ...");
    if (fail) fail("取消分享，本次未获得奖励。");
  });
  answers.failed = Guarded(this, [fail](const std::string& message) {
    Log("分享视频失败回调执行 ...  ，错误消息是：" + message);
    if (fail) fail("取消失败:" + message + "，请稍后重试。");
  });
  host_->ShareVideo(std::move(answers));
}

// Without a host, fail runs before this method returns; with one, the answer may come much later.
// Callers have to cope with both timings.
void ADSDK::Purchase(const std::string& product, const std::string& description, std::function<void()> success,
                     std::function<void(const std::string&)> fail) {
  Log("支付请求: " + product);
  if (!host_) {
    if (fail) fail("此平台暂不支持支付");
    return;
  }
  PurchaseAnswers answers;
  // product is captured by value because the reference parameter may no longer be valid when the
  // answer arrives.
  answers.paid = Guarded(this, [success, product] {
    Log("支付成功: " + product);
    if (success) success();
  });
  answers.failed = Guarded(this, [fail, product](const std::string& message) {
    Log("支付失败: " + product + " " + message);
    if (fail) fail(message);
  });
  host_->Purchase(product, description, std::move(answers));
}

// With no host the callback never runs, whereas a page host that lacks the method does answer,
// with false. Callers should therefore start from the unsupported state.
void ADSDK::CheckSideBarScene(std::function<void(bool)> success) {
  if (!host_) return;
  SideBarCheckAnswers answers;
  answers.answered = Guarded(this, [success](bool supported) {
    if (success) success(supported);
    Log(std::string("是否宿主支持侧边栏进入：") + (supported ? "True" : "False"));
  });
  answers.complete = Guarded(this, [] { Log("是否宿主支持侧边栏 CompleteCallBack"); });
  answers.error = Guarded(this, [](int code, const std::string& message) {
    Log("是否宿主支持侧边栏 错误id：" + std::to_string(code) + "，错误信息：" + message);
  });
  host_->CheckSideBarScene(std::move(answers));
}

void ADSDK::OnNavigateToScene(std::function<void()> success, std::function<void()> fali) {
  if (!host_) return;
  SideBarEntryAnswers answers;
  answers.success = Guarded(this, [success] {
    if (success) success();
    Log("从侧边栏进入：navigateToScene:ok");
  });
  answers.complete = Guarded(this, [] { Log("从侧边栏进入 判断完成：CompleteCallBack"); });
  answers.error = Guarded(this, [fali](int code, const std::string& message) {
    if (fali) fali();
    Log("从侧边栏进入 错误id：" + std::to_string(code) + "，错误信息：" + message);
  });
  host_->NavigateToSideBar(std::move(answers));
}

void ADSDK::NavigateToMiniProgramOption(const std::string& appid) {
  if (host_) host_->NavigateToMiniProgram(appid);
}

// The stored number is inverted: a missing key reads as 0 and gives true, so the offer is open;
// after SetIsWxCommont the key holds 1 and this gives false.
bool ADSDK::IsWxCommont() const { return PlayerPrefs::GetInt(kCommentKey, 0) == 0; }

// Every caller writes false; whatever the value, the offer ends.
void ADSDK::SetIsWxCommont(bool) { PlayerPrefs::SetInt(kCommentKey, 1); }

void ADSDK::WXTOComment(std::function<void()> action) {
  Log("微信评价");
  // Action and flag are set before the host is asked, because WXCommentSuccessCallBack ignores an
  // answer while the flag is false. A second request replaces an action still pending.
  pingJiaAction = std::move(action);
  isToWXComment = true;
  if (host_) host_->OpenReview();
}

void ADSDK::WXCommentSuccessCallBack() {
  if (!isToWXComment) return;
  // Clearing the flag first makes a repeated answer return at the check above, so one request runs
  // its action at most once.
  isToWXComment = false;
  Log("微信评价 成功回调");
  SetIsWxCommont(false);
  // The action is moved to a local and the field emptied before it runs. An action that calls
  // WXTOComment again stores a new one in the field, and clearing afterwards would wipe that out.
  std::function<void()> action = std::move(pingJiaAction);
  pingJiaAction = nullptr;
  if (action) action();
}

std::string ADSDK::loginDateTime() const {
  if (!PlayerPrefs::HasKey(kLoginDateKey)) return Today();
  return PlayerPrefs::GetString(kLoginDateKey, Today());
}

void ADSDK::SetLoginDateTime(const std::string&) { PlayerPrefs::SetString(kLoginDateKey, Today()); }

bool ADSDK::isNewDay() const { return loginDateTime() == Today(); }

}  // namespace mg
