#pragma once
// A stand-in for the messaging host, for demos and tests (`--host simulated`): a rewarded video
// is a full-screen card with a countdown that answers "finished" when it runs out and "not
// finished" when closed early; shares and the side bar answer success on the next frame; a
// review completes when the player confirms it on its card; a purchase is paid or cancelled on
// its card.
#include "host_bridge/host_service.h"

namespace mg {

class SimulatedHost : public HostService {
 public:
  static constexpr float kVideoSeconds = 3;
  static constexpr int kCardSortingOrder = 2000;

  void ShowRewardedVideo(RewardedVideoAnswers answers) override;
  void ShareLink(const std::string& title, const std::string& imageUrl, LinkShareAnswers answers) override;
  void StartRecording() override;
  void StopRecording() override;
  void ShareVideo(VideoShareAnswers answers) override;
  void CheckSideBarScene(SideBarCheckAnswers answers) override;
  void NavigateToSideBar(SideBarEntryAnswers answers) override;
  void NavigateToMiniProgram(const std::string& appId) override;
  void OpenReview() override;
  // A payment card: paying answers paid, cancelling answers failed("已取消支付").
  bool SupportsPayments() const override { return true; }
  void Purchase(const std::string& product, const std::string& description, PurchaseAnswers answers) override;
};

}  // namespace mg
