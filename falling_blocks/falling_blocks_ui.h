#pragma once
// Small builders for the falling-blocks screens, so the panel builders read like the layout
// they make. Positions and sizes are canvas units of the 1080 x 1920 reference screen.
#include <functional>
#include <optional>
#include <string>

#include "runtime/art/icons.h"
#include "runtime/art/palette.h"
#include "runtime/math.h"
#include "runtime/render/sprite.h"
#include "runtime/render/text_layout.h"

namespace mg {

class Button;
class RectTransform;
class Text;
class Toggle;
class Transform;
class UiImage;

namespace fallingblocks::ui {

struct Place {
  Vec2 anchor{0.5f, 0.5f};  // point of the parent (0..1 each way)
  Vec2 pos{};               // offset of the pivot from that point
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};   // point of the rect itself (0..1 each way)
};
// Centred in the parent, offset by pos.
inline Place At(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, pos, size, {0.5f, 0.5f}}; }
// Anchored to a point of the parent with the pivot at the same point of the rect: corners and
// edges line up with the parent's.
inline Place Anchored(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, pos, size, anchor}; }
// The rect's centre placed relative to a point of the parent.
inline Place CentredAt(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, pos, size, {0.5f, 0.5f}}; }

RectTransform* MakeRect(Transform* parent, const std::string& name, const Place& place);
// Fills the parent.
RectTransform* MakeFullRect(Transform* parent, const std::string& name);

// A sliced picture (or a plain rectangle without a sprite).
UiImage* MakeImage(Transform* parent, const std::string& name, const Place& place, Sprite sprite,
                   Color color = Color::White(), bool raycastTarget = false);

struct TextStyle {
  int fontSize = 48;
  Color color = palette::kTextDark;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle style = FontStyle::Normal;
};
Text* MakeText(Transform* parent, const std::string& name, const Place& place, const std::string& text,
               const TextStyle& style = {});

// The kit's outline for a light text on a plate of that colour (lobby/widgets.h).
void Outline(Text* text, Color plate);

struct ButtonStyle {
  Color color = palette::kPrimaryButton;
  std::string label;
  int fontSize = 52;
  std::optional<Icon> icon;  // alone when there is no label
};
Button* MakeButton(Transform* parent, const std::string& name, const Place& place, const ButtonStyle& style,
                   std::function<void()> onClick = nullptr);

// The collection's card look (the lobby's popup kit): the colours of the main choice, another
// choice and the way back to the lobby, and the title band across a card's top, either with
// its own text or under a title text NAME the card keeps at its own path.
Color MainButtonColor();
Color SecondaryButtonColor();
Color HomeButtonColor();
void MakeTitleBand(Transform* card, const std::string& title);
Text* MakeTitleOverBand(Transform* card, const std::string& name);

// The collection's on/off switch (the kit's look and click), placed the way this game places.
Toggle* MakeSwitch(Transform* parent, const std::string& name, const Place& place, bool isOn,
                   std::function<void(bool)> onChanged);

}  // namespace fallingblocks::ui
}  // namespace mg
