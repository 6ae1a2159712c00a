#pragma once
// Builders for scene code: each makes a control with its usual parts under a UI parent, in
// canvas units (reference pixels of 1080 x 1920), so a builder reads like the scene it makes:
//
//   CreateButton({.name = "sureBtn", .position = {0, -300}, .label = "确定",
//                 .onClick = [this] { OnClickSure(); }}, panel);
#include <functional>
#include <string>

#include "runtime/math.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/input_field.h"

namespace mg {

class Button;
class Toggle;
class Transform;

struct ButtonDef {
  std::string name = "Button";
  Vec2 position{};                 // anchored position
  Vec2 size{400, 130};
  Vec2 anchor{0.5f, 0.5f};         // anchor and pivot
  Sprite sprite;                   // none: a plain rectangle
  UiImage::Type imageType = UiImage::Type::Simple;
  Color color = Color::White();
  std::string label;               // a stretched child Text "Text" when not empty
  int fontSize = 48;
  Color labelColor = Color::Rgb(0x323232);
  std::function<void()> onClick;
};
// The object has a RectTransform, a UiImage (the tint target) and the Button.
Button* CreateButton(const ButtonDef& def, Transform* parent);

struct InputFieldDef {
  std::string name = "InputField";
  Vec2 position{};
  Vec2 size{700, 120};
  Vec2 anchor{0.5f, 0.5f};
  Sprite sprite;
  UiImage::Type imageType = UiImage::Type::Simple;
  Color color = Color::White();
  std::string placeholder;         // hint shown while empty
  std::string text;
  int fontSize = 44;
  Color textColor = Color::Rgb(0x323232);
  Color placeholderColor = Color::Rgb(0x323232, 0.5f);
  float padding = 24;              // between the box and its texts
  TextAnchor alignment = TextAnchor::MiddleLeft;
  int characterLimit = 0;
  InputField::ContentType contentType = InputField::ContentType::Standard;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;
};
// Children "Placeholder" and "Text" (both Text, stretched inside the padding).
InputField* CreateInputField(const InputFieldDef& def, Transform* parent);

struct ToggleDef {
  std::string name = "Toggle";
  Vec2 position{};
  Vec2 size{160, 80};
  Vec2 anchor{0.5f, 0.5f};
  Sprite background;
  Color backgroundColor = Color::Rgb(0xD0D0D0);
  Sprite checkmark;
  Color checkmarkColor = Color::Rgb(0x4CAF50);
  bool isOn = false;
  std::function<void(bool)> onValueChanged;
};
// A background UiImage on the object and a stretched child "Checkmark" shown while on.
Toggle* CreateToggle(const ToggleDef& def, Transform* parent);

}  // namespace mg
