#include "brick_ball/ad_manager.h"

#include "host_bridge/adsdk.h"
#include "runtime/engine.h"

namespace mg::brickball {

void ADManager::ShowRewardedVideo(std::function<void()> success, std::function<void(const std::string&)> fail) {
  auto onFail = [fail] {
    if (fail) fail("视频展示失败");
  };
  if (!ADSDK::Ins) {
    onFail();
    return;
  }
  // Without a host the bridge only shows its alert and never answers; the screen that asked
  // must not wait for an answer that never comes.
  bool answers = CanShowVideo();
  ADSDK::Ins->ShowAudio([success] { if (success) success(); }, onFail);
  if (!answers) onFail();
}

bool ADManager::CanShowVideo() { return ADSDK::Ins && ADSDK::Ins->IsRewardedVideoAvailable(); }

void ADManager::ShowInterstitialAd() {
  if (ADSDK::Ins) ADSDK::Ins->ShowInterstitial();
}

}  // namespace mg::brickball
