#pragma once
#include "lobby/popup.h"

namespace mg {

class Button;
class Text;

// Refills the puzzle-match lives for coins. With the lives full the button says so and takes
// no press, rather than offering a refill that would only answer that nothing is missing.
class BuyLivesPopup : public Popup {
 public:
  static constexpr int kRefillPrice = 100;
  Text* livesText = nullptr;
  Text* messageText = nullptr;
  Button* buyBtn = nullptr;

  void Start() override;
  // Refills to the maximum when the balance allows; never takes coins it does not have.
  void OnBuyButtonPressed();

 private:
  void Refresh();
};

}  // namespace mg
