#pragma once
// The game's ads, through the host bridge.
#include <functional>
#include <string>

#include "brick_ball/singleton.h"

namespace mg::brickball {

class ADManager : public Singleton<ADManager> {
 public:
  // Exactly one of the two is called; fail receives "视频展示失败". Without a host bridge, or
  // with one that has no host service (it shows its alert), the video counts as failed.
  void ShowRewardedVideo(std::function<void()> success, std::function<void(const std::string&)> fail);
  void ShowInterstitialAd();
  // Whether a rewarded video can be shown at all: a host service, or development mode's
  // stand-in, answers the request.
  static bool CanShowVideo();
};

}  // namespace mg::brickball
