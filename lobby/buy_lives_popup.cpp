/*
 * Sells a full refill of lives for coins and shows the result in the popup. Refresh draws the
 * stored lives and the button's state; a press checks lives, then coins, makes the exchange, and
 * calls Refresh again.
 */
#include "lobby/buy_lives_popup.h"

#include "lobby/coins_system.h"
#include "lobby/global_manager.h"
#include "lobby/play_sound.h"
#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg {

void BuyLivesPopup::Start() {
  Popup::Start();
  Refresh();
}

// Each widget is optional: a missing text, button or child is skipped and the rest still updates.
// The 100 in the label is a literal, so a change of kRefillPrice needs a change here too.
void BuyLivesPopup::Refresh() {
  const int lives = GlobalManager::StoredLives();
  if (livesText) livesText->text = "体力 " + std::to_string(lives) + "/" + std::to_string(GlobalManager::kMaxLives);
  if (!buyBtn) return;
  const bool full = lives >= GlobalManager::kMaxLives;
  buyBtn->interactable = !full;
  Transform* t = buyBtn->transform();
  if (Transform* label = t->Find("Text"))
    if (auto* text = label->gameObject()->GetComponent<Text>()) text->text = full ? "体力已满" : "补满体力  100";
  // The heart instead of the coin: nothing is on sale.
  if (Transform* icon = t->Find("Icon"))
    if (auto* image = icon->gameObject()->GetComponent<UiImage>())
      image->sprite = ui::IconSprite(full ? Icon::Heart : Icon::Coin);
}

void BuyLivesPopup::OnBuyButtonPressed() {
  // Lives are read again, so the decision does not rest on what the button last showed.
  int lives = GlobalManager::StoredLives();
  std::string message;
  if (lives >= GlobalManager::kMaxLives) {
    // Full lives are tested before coins, so a player with neither need nor money is told the
    // lives are full. Holding exactly kRefillPrice coins is enough, and the price is the same
    // however many lives are missing.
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
