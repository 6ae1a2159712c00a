#include "fruit_merge/game_start.h"

#include "fruit_merge/game_manager.h"
#include "host_bridge/adsdk.h"

namespace mg::PEVRA_BigWatermelon {

void GameStart::Awake() { GameManager::Instance().Awake(this); }

void GameStart::Start() {
  HindAD();
  GameManager::Instance().Start();
}

void GameStart::Update() {
  if (GameManager::Instance().IsDrivenBy(this)) GameManager::Instance().Update();
}

// Only the driver of the running game ends it: a stray copy going away leaves it alone.
void GameStart::OnDestroy() {
  if (GameManager::Instance().IsDrivenBy(this)) GameManager::Instance().Destroy();
}

void GameStart::HindAD() {
  if (!ADSDK::Ins) return;
  ADSDK::Ins->HideCustomAd();
  ADSDK::Ins->HideBanner();
}

}  // namespace mg::PEVRA_BigWatermelon
