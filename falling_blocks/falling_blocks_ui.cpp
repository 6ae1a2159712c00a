/*
 * Builds the screen's widgets from a Place and a style. Images and texts start from the same
 * anchored rect, and a button is an image with an optional icon and label as children. Switches,
 * title bands, outlines and the button role colours are forwarded to the lobby's widget kit, so
 * their look is decided there.
 */
#include "falling_blocks/falling_blocks_ui.h"

#include <algorithm>

#include "falling_blocks/falling_blocks_art.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::fallingblocks::ui {

RectTransform* MakeRect(Transform* parent, const std::string& name, const Place& place) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  // Both anchors sit on one point, so the size delta is the rect's full size and doesn't stretch
  // with the parent.
  rt->SetAnchors(place.anchor, place.anchor);
  rt->SetPivot(place.pivot);
  rt->SetSizeDelta(place.size);
  rt->SetAnchoredPosition(place.pos);
  return rt;
}

RectTransform* MakeFullRect(Transform* parent, const std::string& name) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->Stretch();
  return rt;
}

UiImage* MakeImage(Transform* parent, const std::string& name, const Place& place, Sprite sprite, Color color,
                   bool raycastTarget) {
  auto* image = MakeRect(parent, name, place)->gameObject()->AddComponent<UiImage>();
  image->sprite = sprite;
  image->type = UiImage::Type::Sliced;
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

Text* MakeText(Transform* parent, const std::string& name, const Place& place, const std::string& text,
               const TextStyle& style) {
  auto* t = MakeRect(parent, name, place)->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->alignment = style.alignment;
  t->fontStyle = style.style;
  // Text takes no touches, so a label never covers the button beneath it.
  t->raycastTarget = false;
  return t;
}

void Outline(Text* text, Color plate) { mg::ui::Outline(text, plate); }

Button* MakeButton(Transform* parent, const std::string& name, const Place& place, const ButtonStyle& style,
                   std::function<void()> onClick) {
  // The body is the raycast target; the icon and label are not, so touches on them still belong to
  // the button.
  UiImage* body = MakeImage(parent, name, place, art::Button(style.color), Color::White(), true);
  Transform* t = body->transform();
  if (style.icon) {
    // The icon is a square of 0.56 times the shorter side. Beside a label its left edge is 26
    // units in from the button's: at 400 x 120 the side is 67.2 and the centre x is -200 + 33.6 +
    // 26 = -140.4. Without a label it is centred across.
    float side = std::min(place.size.x, place.size.y) * 0.56f;
    Vec2 at = style.label.empty() ? Vec2{0, 4} : Vec2{-place.size.x / 2 + side / 2 + 26, 4};
    UiImage* icon = MakeImage(t, "Icon", At(at, {side, side}), art::IconImage(*style.icon, palette::kTextLight));
    icon->type = UiImage::Type::Simple;
  }
  if (!style.label.empty()) {
    // Width taken by the icon and its margin. At 400 x 120 it is 93.2, so the label is 290.8 wide
    // and centred at 46.6, which leaves 8 units to the icon and 8 to the right edge.
    float left = style.icon ? std::min(place.size.x, place.size.y) * 0.56f + 26 : 0;
    Text* label = MakeText(t, "Text", At({left / 2, 4}, {place.size.x - left - 16, place.size.y - 16}), style.label,
                           {.fontSize = style.fontSize, .color = palette::kTextLight, .style = FontStyle::Bold});
    Outline(label, style.color);
  }
  auto* button = body->gameObject()->AddComponent<Button>();
  button->targetGraphic = body;
  // Without a callback the button gets no listener here; the caller can add one to the returned
  // button.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Toggle* MakeSwitch(Transform* parent, const std::string& name, const Place& place, bool isOn,
                   std::function<void(bool)> onChanged) {
  return mg::ui::MakeSwitch(parent, name, {.rect = {place.anchor, place.anchor, place.pivot, place.pos, place.size},
                                           .isOn = isOn, .onChanged = std::move(onChanged)});
}

Color MainButtonColor() { return mg::ui::ButtonColor(mg::ui::ButtonRole::Main); }
Color SecondaryButtonColor() { return mg::ui::ButtonColor(mg::ui::ButtonRole::Secondary); }
Color HomeButtonColor() { return mg::ui::ButtonColor(mg::ui::ButtonRole::Home); }

void MakeTitleBand(Transform* card, const std::string& title) { mg::ui::MakeTitleBand(card, title); }

Text* MakeTitleOverBand(Transform* card, const std::string& name) { return mg::ui::MakeTitleOverBand(card, name); }

}  // namespace mg::fallingblocks::ui
