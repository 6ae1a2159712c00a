#include "brick_ball/ad_manager.h"

#include "host_bridge/adsdk.h"

namespace mg::brickball {

void ADManager::ShowRewardedVideo(std::function<void()> success, std::function<void(const std::string&)> fail) {
  auto onFail = [fail] {
    if (fail) fail("视频展示失败");
  };
  if (!ADSDK::Ins) {
    onFail();
    return;
  }
  ADSDK::Ins->ShowAudio([success] { if (success) success(); }, onFail);
}

void ADManager::ShowInterstitialAd() {
  if (ADSDK::Ins) ADSDK::Ins->ShowInterstitial();
}

}  // namespace mg::brickball
