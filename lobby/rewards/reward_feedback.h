#pragma once
// What the reward popups tell the player: the alert popup of the lobby scene with a text, and
// the coin sound when coins are paid.
#include <string>

namespace mg::RewardFeedback {

inline constexpr const char* kCoinSound = "coin";

// Opens "Popups/AlertPopup" with the text through the popup service the player can see: the
// lobby's while it shows, else the program-wide host above every scene.
void ShowAlert(const std::string& text);
void PlayCoinSound();

}  // namespace mg::RewardFeedback
