/*
 * Builds the title band and close button that popup cards share, and recolours existing buttons by
 * role.
 */
#include "lobby/popup_style.h"

#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::ui {

namespace {

// Anchored to both top corners, so the width follows the card: a card 900 wide gets a band of 900
// - 48 = 852.
const RectDef kBandRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, -kTitleBandInset}, {-2 * kTitleBandInset, kTitleBandHeight}};
constexpr int kTitleFontSize = 60;

UiImage* Band(Transform* card) {
  return MakeImage(card, "TitleBand", {.rect = kBandRect, .sprite = RoundedSprite(kTitleBandColor), .type = UiImage::Type::Sliced});
}

}  // namespace

Text* MakeTitleBand(Transform* card, const std::string& title) {
  return MakeText(Band(card)->transform(), "Title", {.rect = Fill(), .text = title, .fontSize = kTitleFontSize,
                                                     .color = kTitleColor, .style = FontStyle::Bold});
}

Text* MakeTitleOverBand(Transform* card, const std::string& name) {
  Band(card);
  // A sibling of the band with the same rect, made after it so that the text is drawn on top.
  return MakeText(card, name, {.rect = kBandRect, .fontSize = kTitleFontSize, .color = kTitleColor, .style = FontStyle::Bold});
}

Button* MakeCloseButton(Transform* card, const std::string& name, std::function<void()> onClose) {
  return MakeButton(card, name, {.rect = Anchored({1, 1}, {30, 30}, {kCloseButtonSize, kCloseButtonSize}),
                                 .color = palette::kDanger, .icon = Icon::Close, .onClick = std::move(onClose)});
}

void SetButtonRole(Button* button, ButtonRole role) {
  if (!button) return;
  // A button whose target graphic is not a UiImage keeps its picture; its label is still restyled.
  if (auto* image = dynamic_cast<UiImage*>(button->targetGraphic.Get())) {
    image->sprite = ButtonSprite(ButtonColor(role));
    image->type = UiImage::Type::Sliced;
    // A white tint lets the sprite's own role colour show unchanged.
    image->color = Color::White();
  }
  // The label is looked up by the child name "Text"; without one, just the picture changes.
  Transform* label = button->transform()->Find("Text");
  if (auto* text = label ? label->gameObject()->GetComponent<Text>() : nullptr) {
    text->color = kButtonLabelColor;
    Outline(text, ButtonColor(role));
  }
}

}  // namespace mg::ui
