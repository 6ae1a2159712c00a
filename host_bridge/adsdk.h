#pragma once
// The one object between the games and the messaging host. Every game calls it through Ins;
// without a host service each operation has its fixed behaviour (mostly a log line; the
// rewarded video and the link share answer with an alert and never call back).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host_bridge/host_service.h"
#include "runtime/component.h"

namespace mg {

enum class DYVideoStatus : int32_t { Standby = 0, Videoing = 1, Share = 2 };

class ADSDK : public Component {
 public:
  static ADSDK* Ins;

  // Shows an alert with a body text. The lobby's popup service installs it; until then the
  // text is only logged.
  static std::function<void(const std::string&)> OpenAlert;

  std::string shareImageUrl;
  std::string shareTitle = "多种玩法，挑战高分,燃爆你的手指";
  DYVideoStatus ShowVideoStatus = DYVideoStatus::Standby;
  std::function<void()> pingJiaAction;
  bool isToWXComment = false;

  // Null: no host service.
  void SetHostService(std::unique_ptr<HostService> host) { host_ = std::move(host); }
  HostService* hostService() const { return host_.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void LoadBanner() {}
  void ShowCustomAd();
  void HideCustomAd();
  void LoadCustomAd() {}
  void ShowLobbyCustomAd() {}
  void ShowInterstitial();
  void IninWXAd() {}
  void WXShareRightTop() {}
  void WXOnHide() {}

  void ShowAudio(std::function<void()> Success, std::function<void()> Fial);
  void WeChatShare(std::function<void()> succAct, std::function<void(const std::string&)> failAct);

  void StartVideo();
  void StopVideo();
  void StartCallback();
  void FailedCallback(int errCode, const std::string& errMsg);
  void SuccessCallback(const std::string& videoPath);
  void ShareVideo(std::function<void()> success, std::function<void(const std::string&)> fail);
  // False without a host service (a share would do nothing visible) or when the host cannot
  // share; games hide their share buttons then.
  bool IsShareAvailable() const;
  // Whether ShowAudio can answer: a host that shows rewarded videos, or development mode, where
  // a video succeeds at once. Without one, offers paid by a video are not made.
  bool IsRewardedVideoAvailable() const;
  // Whether Purchase can succeed: a host that takes payments. Without one, paid packs are not
  // offered.
  bool IsPurchaseAvailable() const;

  // A paid item: exactly one of the two answers comes, fail with a text for the player. Without
  // a host nothing can be paid (development mode included: it must not hand out paid goods).
  void Purchase(const std::string& product, const std::string& description, std::function<void()> success,
                std::function<void(const std::string&)> fail);

  void CheckSideBarScene(std::function<void(bool)> success);
  void OnNavigateToScene(std::function<void()> success, std::function<void()> fali);
  void NavigateToMiniProgramOption(const std::string& appid);

  bool IsWxCommont() const;
  void SetIsWxCommont(bool value);
  void WXTOComment(std::function<void()> action);
  void WXCommentSuccessCallBack();

  std::string loginDateTime() const;
  void SetLoginDateTime(const std::string& value);
  bool isNewDay() const;

 private:
  void Alert(const std::string& text);
  std::unique_ptr<HostService> host_;
};

}  // namespace mg
