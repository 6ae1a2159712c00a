#pragma once
// A host service whose answers the test gives: each request is kept until the test answers it.
#include <optional>
#include <vector>

#include "host_bridge/host_service.h"

namespace mg::test {

class ScriptedHost : public HostService {
 public:
  std::optional<RewardedVideoAnswers> video;
  std::optional<LinkShareAnswers> link;
  std::optional<VideoShareAnswers> videoShare;
  std::optional<SideBarCheckAnswers> sideBarCheck;
  std::optional<SideBarEntryAnswers> sideBarEntry;
  std::optional<PurchaseAnswers> purchase;
  std::string purchasedProduct;
  int interstitials = 0, recordingsStarted = 0, reviewsOpened = 0;
  // What the host says it can do; a test turns one off to see the offers that need it go.
  bool videos = true, payments = true;

  bool SupportsRewardedVideo() const override { return videos; }
  bool SupportsPayments() const override { return payments; }

  void ShowInterstitial() override { ++interstitials; }
  void ShowRewardedVideo(RewardedVideoAnswers a) override { video = std::move(a); }
  void ShareLink(const std::string&, const std::string&, LinkShareAnswers a) override { link = std::move(a); }
  void StartRecording() override { ++recordingsStarted; }
  void ShareVideo(VideoShareAnswers a) override { videoShare = std::move(a); }
  void CheckSideBarScene(SideBarCheckAnswers a) override { sideBarCheck = std::move(a); }
  void NavigateToSideBar(SideBarEntryAnswers a) override { sideBarEntry = std::move(a); }
  void OpenReview() override { ++reviewsOpened; }
  // Keeps the product id for checking and ignores the second string.
  void Purchase(const std::string& product, const std::string&, PurchaseAnswers a) override {
    purchasedProduct = product;
    purchase = std::move(a);
  }
};

}  // namespace mg::test
