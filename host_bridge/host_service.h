#pragma once
// The messaging host's mini-game service, as the bridge sees it. The bridge runs without one
// (fixed answers); `--host simulated` plugs in a stand-in, and tests plug in a scripted one.
// Each request carries the answers the host may give; the host calls at most one of them, at
// any later time, on the main thread.
#include <functional>
#include <string>

namespace mg {

struct RewardedVideoAnswers {
  std::function<void(bool finished)> closed;
  std::function<void(int code, const std::string& message)> error;
  std::function<void()> shown;
};

struct LinkShareAnswers {
  std::function<void()> shared;
  std::function<void(const std::string& message)> failed;
};

struct VideoShareAnswers {
  std::function<void()> shared;
  std::function<void()> cancelled;
  std::function<void(const std::string& message)> failed;
};

struct PurchaseAnswers {
  std::function<void()> paid;
  std::function<void(const std::string& message)> failed;  // declined, cancelled or not possible
};

struct SideBarCheckAnswers {
  std::function<void(bool supported)> answered;
  std::function<void()> complete;
  std::function<void(int code, const std::string& message)> error;
};

struct SideBarEntryAnswers {
  std::function<void()> success;
  std::function<void()> complete;
  std::function<void(int code, const std::string& message)> error;
};

class HostService {
 public:
  virtual ~HostService() = default;

  // What the host can do at all; the offers that need it hide when it cannot.
  // Share buttons (link, recording).
  virtual bool SupportsSharing() const { return true; }
  // Rewarded videos: "watch a video" revives, free offers, video-paid items.
  virtual bool SupportsRewardedVideo() const { return true; }
  // In-game purchases (Purchase below refuses unless a host overrides both).
  virtual bool SupportsPayments() const { return false; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowCustomAd() {}
  virtual void HideCustomAd() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo(RewardedVideoAnswers answers) = 0;
  virtual void ShareLink(const std::string& title, const std::string& imageUrl, LinkShareAnswers answers) = 0;
  // Recording answers come back through ADSDK::StartCallback / FailedCallback / SuccessCallback.
  virtual void StartRecording() {}
  virtual void StopRecording() {}
  virtual void ShareVideo(VideoShareAnswers answers) = 0;
  virtual void CheckSideBarScene(SideBarCheckAnswers answers) = 0;
  virtual void NavigateToSideBar(SideBarEntryAnswers answers) = 0;
  virtual void NavigateToMiniProgram(const std::string& /*appId*/) {}
  // The host answers a finished review through ADSDK::WXCommentSuccessCallBack.
  virtual void OpenReview() {}
  // An in-game purchase of `product`, shown to the player as `description`; a host without
  // payments refuses.
  virtual void Purchase(const std::string& /*product*/, const std::string& /*description*/, PurchaseAnswers answers) {
    if (answers.failed) answers.failed("此平台暂不支持支付");
  }
};

}  // namespace mg
