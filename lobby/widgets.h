#pragma once
// Builders for the collection's UI pieces in its one flat style, so scene and popup builders
// read like the screens they make:
//
//   auto* ok = ui::MakeButton(panel, "sureBtn", {.rect = ui::At({0, -300}, {420, 150}),
//                                               .label = "确定", .onClick = [this] { Close(); }});
//
// Sizes and positions are canvas units of the 1080 x 1920 reference screen. Every button plays
// the click sound through PlaySound.
#include <functional>
#include <optional>
#include <string>

#include "lobby/popup_style.h"
#include "runtime/art/icons.h"
#include "runtime/art/palette.h"
#include "runtime/math.h"
#include "runtime/render/sprite.h"
#include "runtime/render/text_layout.h"
#include "runtime/ui/ui_image.h"

namespace mg {

class Button;
class InputField;
class RectTransform;
class Text;
class Toggle;
class Transform;

namespace ui {

struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 pos{};          // anchored position
  Vec2 size{100, 100}; // size delta
};
// Centred on the parent's centre, offset by pos.
RectDef At(Vec2 pos, Vec2 size);
// Anchored to a point of the parent (0..1 on each axis), pivot there too, offset by pos.
RectDef Anchored(Vec2 anchor, Vec2 pos, Vec2 size);
// Fills the parent, inset by the margin on every side.
RectDef Fill(float margin = 0);

RectTransform* MakeRect(Transform* parent, const std::string& name, const RectDef& rect);
// Places an object made elsewhere (a control's own child) by a RectDef.
void Place(Component* c, const RectDef& rect);

struct ImageDef {
  RectDef rect;
  Sprite sprite;  // null: a plain rectangle
  Color color = Color::White();
  UiImage::Type type = UiImage::Type::Simple;
  bool raycastTarget = false;
};
UiImage* MakeImage(Transform* parent, const std::string& name, const ImageDef& def);

struct TextDef {
  RectDef rect;
  std::string text;
  int fontSize = 48;
  Color color = palette::kTextDark;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle style = FontStyle::Normal;
  Color outline = Color::Clear();  // rings the glyphs when not clear; see OutlineOn
};
Text* MakeText(Transform* parent, const std::string& name, const TextDef& def);

// The outline a light text takes on a plate of this colour, so it reads on any of them: the
// plate's own colour, much darker.
Color OutlineOn(Color plate);
// Rings the text with that outline, a fourteenth of its size broad.
void Outline(Text* text, Color plate);

struct ButtonDef {
  RectDef rect;
  std::string label;
  int fontSize = 52;
  ButtonRole role = ButtonRole::Main;
  std::optional<Color> color;  // instead of the role's colour, for a button outside a card's roles
  Color labelColor = kButtonLabelColor;  // a light one is outlined (OutlineOn the button)
  std::optional<Icon> icon;  // drawn left of the label, or alone when there is no label
  std::function<void()> onClick;
  bool clickSound = true;
};
// The label is a child "Text" of the button.
Button* MakeButton(Transform* parent, const std::string& name, const ButtonDef& def);

struct InputFieldDef {
  RectDef rect;
  std::string placeholder;
  int fontSize = 48;
  int characterLimit = 0;
};
InputField* MakeInputField(Transform* parent, const std::string& name, const InputFieldDef& def);

struct SwitchDef {
  RectDef rect;
  bool isOn = true;
  std::function<void(bool)> onChanged;
};
// An on/off switch: a green pill with the knob right when on, grey with the knob left when off.
Toggle* MakeSwitch(Transform* parent, const std::string& name, const SwitchDef& def);
// A row of a popup card's settings: the label at the left ("NAMELabel") and the switch NAME at
// the right, centred at height y of the card.
Toggle* MakeSwitchRow(Transform* card, const std::string& name, const std::string& label, float y,
                      std::function<void(bool)> onChanged);

// A popup's frame: a cream card "Frame" with the title band, and the close button "closeBtn"
// when onClose is given (popup_style.h). Returns the card; children go under it.
struct PopupFrameDef {
  Vec2 size{900, 1000};
  std::string title;
  std::function<void()> onClose;
};
RectTransform* MakePopupFrame(Transform* popupRoot, const PopupFrameDef& def);

// Sprites of the UI kit, made once and shared through the sprite library.
Sprite ButtonSprite(Color color);
Sprite PanelSprite();
// An on/off switch of 220 x 110 pixels, knob included.
Sprite SwitchSprite(bool on);
Sprite RoundedSprite(Color color);
Sprite CircleSprite(Color color);
Sprite IconSprite(Icon icon, Color color);
Sprite IconSprite(Icon icon);
Sprite CoinSprite();

}  // namespace ui
}  // namespace mg
