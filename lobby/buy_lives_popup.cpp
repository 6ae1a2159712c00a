#include "lobby/buy_lives_popup.h"

#include "lobby/coins_system.h"
#include "lobby/global_manager.h"
#include "lobby/play_sound.h"
#include "runtime/engine.h"
#include "runtime/ui/text.h"

namespace mg {

void BuyLivesPopup::Start() {
  Popup::Start();
  Refresh();
}

void BuyLivesPopup::Refresh() {
  if (livesText) livesText->text = "体力 " + std::to_string(GlobalManager::StoredLives()) + "/" +
                                   std::to_string(GlobalManager::kMaxLives);
}

void BuyLivesPopup::OnBuyButtonPressed() {
  int lives = GlobalManager::StoredLives();
  std::string message;
  if (lives >= GlobalManager::kMaxLives) {
    message = "体力已满";
  } else if (CoinsSystem::Instance().coins() < kRefillPrice) {
    message = "金币不足";
  } else {
    // Lives first: the coin listener (the lobby's counters) reads both.
    PlayerPrefs::SetInt("num_lives", GlobalManager::kMaxLives);
    CoinsSystem::Instance().SpendCoins(kRefillPrice);
    PlaySound::Play("coin");
    message = "体力已补满";
  }
  if (messageText) messageText->text = message;
  Refresh();
}

}  // namespace mg
