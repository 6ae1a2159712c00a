#pragma once
// The bar of tools under the tray and the revive of a lost stage. A tool is used once per
// stage: from the count owned, or bought on the spot (coins, or a rewarded video where a host
// can show one) and used at once. A tool that would do nothing now says why and costs nothing.
// A lost stage can be played on once, for a video: the tray's tiles move out.
#include <array>
#include <string>

#include "runtime/component.h"
#include "runtime/object.h"
#include "tile_match/miru_tools.h"

namespace mg {

class AudioSource;
class Button;
class RectTransform;
class GameObject;
class Text;

class MiruToolBar : public Component {
 public:
  static MiruToolBar* Ins;

  std::array<Ref<Button>, kMiruToolCount> toolBtns;
  std::array<Ref<Text>, kMiruToolCount> toolCountTexts;  // the count owned, "+" when none
  // The card that sells a tool the player has none of.
  Ref<GameObject> toolShopPanel;
  Ref<Text> toolShopTitleText;
  Ref<Text> toolShopWhatText;
  Ref<Text> toolShopCoinText;
  Ref<GameObject> toolShopVideoBtn;
  Ref<RectTransform> toolShopCard;
  // The card ends below its last button: the video's, or the coins' when no video can be shown.
  static constexpr float kShopHeightWithVideo = 710;
  static constexpr float kShopHeightCoinsOnly = 530;
  // On the result card of a lost stage.
  Ref<GameObject> reviveBtnObj;
  Ref<AudioSource> toolAudio;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // A new stage: every tool and the revive can be used again.
  void NewStage();
  // A kept stage goes on: the tools and the revive it has used stay used.
  void ResumeStage(const std::array<bool, kMiruToolCount>& used, bool revived);
  bool revived() const { return revived_; }
  const std::array<bool, kMiruToolCount>& used() const { return used_; }
  bool usedAny() const;
  void OnClickTool(int index);
  void OnClickShopCoins();
  void OnClickShopVideo();
  void CloseShop();
  bool CanRevive() const;
  void OnClickRevive();
  // Counts and which tools this stage may still use.
  void Refresh();
  bool usedThisStage(MiruTool tool) const { return used_[static_cast<size_t>(tool)]; }

 private:
  std::string WhyNot(MiruTool tool) const;
  void Apply(MiruTool tool);
  void OpenShop(MiruTool tool);
  void Toast(const std::string& message) const;

  std::array<bool, kMiruToolCount> used_{};
  bool revived_ = false;
  int shopTool_ = -1;
  bool waitingForVideo_ = false;
};

}  // namespace mg
