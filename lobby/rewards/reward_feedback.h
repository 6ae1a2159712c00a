#pragma once
// What the reward popups tell the player: the alert popup of the lobby scene with a text, and
// the coin sound when coins are paid.
#include <string>

namespace mg::RewardFeedback {

inline constexpr const char* kCoinSound = "coin";

// Opens "Popups/AlertPopup" through the lobby scene's popup service with the text; without a
// lobby scene the text is logged as an error instead.
void ShowAlert(const std::string& text);
void PlayCoinSound();

}  // namespace mg::RewardFeedback
