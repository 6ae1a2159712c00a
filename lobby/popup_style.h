#pragma once
// The one look of every popup card in the collection, so a player reads each game's cards the
// same way: the title band across the top, the close button at the top right corner, and a
// button's colour saying what the button does. The way back to the lobby (or to a game's own
// home or map) is the same colour in every game.
//
// The role colours are dark enough that the white labels read at 4.5:1 or better, the band's
// title is the dark text colour on the light band for the same reason.
#include <functional>
#include <string>

#include "runtime/art/palette.h"
#include "runtime/math.h"

namespace mg {

class Button;
class Text;
class Transform;

namespace ui {

enum class ButtonRole {
  Main = 0,       // the card's main answer: play, next, confirm, buy
  Secondary = 1,  // another choice: restart, share, cancel, not now
  Home = 2,       // leaving for the lobby, a game's home screen or its map
};

constexpr Color ButtonColor(ButtonRole role) {
  switch (role) {
    case ButtonRole::Secondary: return Color::Rgb(0x2563c9);  // deep blue
    case ButtonRole::Home: return Color::Rgb(0xc4441c);       // deep coral
    case ButtonRole::Main: break;
  }
  return Color::Rgb(0x1b7a39);  // deep green
}
inline constexpr Color kButtonLabelColor = palette::kTextLight;
inline constexpr Color kTitleBandColor = palette::kTitleBand;
inline constexpr Color kTitleColor = palette::kTextDark;
inline constexpr float kTitleBandHeight = 130;
inline constexpr float kTitleBandInset = 24;  // from the card's top and sides
inline constexpr float kCloseButtonSize = 110;

// The band "TitleBand" with its text "Title" across the top of card, inset by the band inset;
// returns the text.
Text* MakeTitleBand(Transform* card, const std::string& title);
// The band, and over it a title text NAME beside it on the card, for a card whose title the
// game finds at that path; returns the text.
Text* MakeTitleOverBand(Transform* card, const std::string& name);
// The round close button at card's top right corner, standing out over the card's edge.
Button* MakeCloseButton(Transform* card, const std::string& name, std::function<void()> onClose);
// Gives a button built by other means the picture and label colour of role.
void SetButtonRole(Button* button, ButtonRole role);

}  // namespace ui
}  // namespace mg
