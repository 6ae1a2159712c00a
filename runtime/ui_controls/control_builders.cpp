/*
 * Assembles buttons, input fields and toggles from definition structs. Each builder keeps an
 * Engine::BuildScope open until it returns, places a root object with its background image, then
 * adds the child parts and the control component and wires them together. Starting values go in
 * through the WithoutNotify setters before the caller's listeners are added, so building a control
 * does not report a change.
 */
#include "runtime/ui_controls/control_builders.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/toggle.h"

namespace mg {
namespace {

// With both anchors on one point the size delta is the object's actual size, and with the pivot on
// that point too, the position is measured between matching points: anchor {0, 1} puts the top
// left corner at the offset from the parent's top left.
GameObject* Place(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(obj->transform());
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return obj;
}

// Fills the parent less an equal margin on each side. The maximum offset is negative because it is
// measured from the parent's top right corner: an inset of 24 leaves a 700 x 120 parent a 652 x 72
// child.
GameObject* Stretched(const std::string& name, Transform* parent, float inset) {
  GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(obj->transform());
  rt->Stretch();
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
  return obj;
}

UiImage* Background(GameObject* obj, const Sprite& sprite, UiImage::Type type, Color color) {
  auto* image = obj->AddComponent<UiImage>();
  image->sprite = sprite;
  image->type = type;
  image->color = color;
  return image;
}

Text* Label(GameObject* obj, const std::string& s, int fontSize, Color color, TextAnchor alignment) {
  auto* text = obj->AddComponent<Text>();
  text->text = s;
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = alignment;
  // The label lies over the control's background, so it must not take the pointer hits meant for
  // the control.
  text->raycastTarget = false;
  return text;
}

}  // namespace

Button* CreateButton(const ButtonDef& def, Transform* parent) {
  Engine::BuildScope scope;
  GameObject* obj = Place(def.name, parent, def.anchor, def.position, def.size);
  UiImage* image = Background(obj, def.sprite, def.imageType, def.color);
  auto* button = obj->AddComponent<Button>();
  button->targetGraphic = image;
  if (!def.label.empty())
    Label(Stretched("Text", obj->transform(), 0), def.label, def.fontSize, def.labelColor, TextAnchor::MiddleCenter);
  // Calling an empty std::function throws, so a listener is added only when the definition has
  // one.
  if (def.onClick) button->onClick.AddListener(def.onClick);
  return button;
}

InputField* CreateInputField(const InputFieldDef& def, Transform* parent) {
  Engine::BuildScope scope;
  GameObject* obj = Place(def.name, parent, def.anchor, def.position, def.size);
  UiImage* image = Background(obj, def.sprite, def.imageType, def.color);
  Text* hint = Label(Stretched("Placeholder", obj->transform(), def.padding), def.placeholder, def.fontSize,
                     def.placeholderColor, def.alignment);
  Text* text = Label(Stretched("Text", obj->transform(), def.padding), "", def.fontSize, def.textColor, def.alignment);
  // The field cuts the string to the part that fits by itself, so the text must stay on one line
  // and not wrap.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  auto* field = obj->AddComponent<InputField>();
  field->targetGraphic = image;
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = def.characterLimit;
  field->contentType = def.contentType;
  // Has to follow the limit and the content type, because the starting text is cleaned and cut by
  // them.
  field->SetTextWithoutNotify(def.text);
  if (def.onValueChanged) field->onValueChanged.AddListener(def.onValueChanged);
  if (def.onEndEdit) field->onEndEdit.AddListener(def.onEndEdit);
  return field;
}

Toggle* CreateToggle(const ToggleDef& def, Transform* parent) {
  Engine::BuildScope scope;
  GameObject* obj = Place(def.name, parent, def.anchor, def.position, def.size);
  UiImage* back = Background(obj, def.background, UiImage::Type::Simple, def.backgroundColor);
  UiImage* check = Background(Stretched("Checkmark", obj->transform(), 8), def.checkmark, UiImage::Type::Simple,
                              def.checkmarkColor);
  // The pointer passes through the checkmark to the background.
  check->raycastTarget = false;
  auto* toggle = obj->AddComponent<Toggle>();
  toggle->targetGraphic = back;
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(def.isOn);
  if (def.onValueChanged) toggle->onValueChanged.AddListener(def.onValueChanged);
  return toggle;
}

}  // namespace mg
