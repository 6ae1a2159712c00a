#pragma once
#include "lobby/popup.h"

namespace mg {

class Text;

// Refills the puzzle-match lives for coins.
class BuyLivesPopup : public Popup {
 public:
  static constexpr int kRefillPrice = 100;
  Text* livesText = nullptr;
  Text* messageText = nullptr;

  void Start() override;
  // Refills to the maximum when the balance allows; never takes coins it does not have.
  void OnBuyButtonPressed();

 private:
  void Refresh();
};

}  // namespace mg
