/*
 * Builds the UI objects that popups and scenes are made of: a builder creates an object under a
 * parent, places it by a RectDef and sets its look from a definition struct. MakeRect underlies
 * images and texts, while buttons and input fields come from the runtime's control builders and
 * are then positioned by Place. The sprite functions look pictures up in SpriteLibrary by name, so
 * a picture is drawn only when its name is not there yet.
 */
#include "lobby/widgets.h"

#include <cstdio>

#include "lobby/play_sound.h"
#include "runtime/art/painter.h"
#include "runtime/art/ui_kit.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_library.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/engine.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/control_builders.h"
#include "runtime/ui_controls/input_field.h"
#include "runtime/ui_controls/text_contrast.h"
#include "runtime/ui_controls/toggle.h"

namespace mg::ui {
namespace {

// Eight hex digits of the packed colour, which give each packed colour its own sprite name.
std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", PackColor(c));
  return buf;
}

// The name must carry every value that make draws from; otherwise two different pictures would
// share one entry and the first one made would serve for both.
Sprite Cached(const std::string& name, const std::function<Image()>& make) {
  return SpriteLibrary::Instance().GetOrCreate(name, make);
}

}  // namespace

RectDef At(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

RectDef Anchored(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, anchor, pos, size}; }

// With the anchors on the parent's corners, the size delta is added to the parent's size: a margin
// of 8 gives -16, so a parent 400 wide leaves 384.
RectDef Fill(float margin) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}}; }

RectTransform* MakeRect(Transform* parent, const std::string& name, const RectDef& rect) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
  rt->SetAnchors(rect.anchorMin, rect.anchorMax);
  rt->SetPivot(rect.pivot);
  rt->SetSizeDelta(rect.size);
  rt->SetAnchoredPosition(rect.pos);
  return rt;
}

UiImage* MakeImage(Transform* parent, const std::string& name, const ImageDef& def) {
  auto* image = MakeRect(parent, name, def.rect)->gameObject()->AddComponent<UiImage>();
  image->sprite = def.sprite;
  image->color = def.color;
  image->type = def.type;
  image->raycastTarget = def.raycastTarget;
  return image;
}

Text* MakeText(Transform* parent, const std::string& name, const TextDef& def) {
  auto* text = MakeRect(parent, name, def.rect)->gameObject()->AddComponent<Text>();
  text->text = def.text;
  text->fontSize = def.fontSize;
  text->color = def.color;
  text->alignment = def.alignment;
  text->fontStyle = def.style;
  // Texts take no pointer hits, so one laid over a control does not block its clicks.
  text->raycastTarget = false;
  // A clear outline has zero alpha and leaves the text's own outline settings alone. At font size
  // 56 the ring is 4 wide.
  if (def.outline.a > 0) {
    text->outlineColor = def.outline;
    text->outlineWidth = static_cast<float>(def.fontSize) / 14;
  }
  return text;
}

Color OutlineOn(Color plate) { return Darker(plate, 0.6f).WithAlpha(1); }

void Outline(Text* text, Color plate) {
  text->outlineColor = OutlineOn(plate);
  text->outlineWidth = static_cast<float>(text->fontSize) / 14;
}

// The runtime's control builders place by one anchor; ours may stretch between two.
void Place(Component* c, const RectDef& rect) {
  auto* rt = static_cast<RectTransform*>(c->transform());
  rt->SetAnchors(rect.anchorMin, rect.anchorMax);
  rt->SetPivot(rect.pivot);
  rt->SetSizeDelta(rect.size);
  rt->SetAnchoredPosition(rect.pos);
}

Button* MakeButton(Transform* parent, const std::string& name, const ButtonDef& def) {
  Engine::BuildScope scope;
  const Color face = def.color.value_or(ButtonColor(def.role));
  Button* button = CreateButton({.name = name, .sprite = ButtonSprite(face), .imageType = UiImage::Type::Sliced,
                                 .label = def.label, .fontSize = def.fontSize, .labelColor = def.labelColor},
                                parent);
  Place(button, def.rect);
  Transform* t = button->transform();
  // The icon takes 62% of the height but at most 80% of the width: a 420 x 150 button gets 93.
  // This and the offsets below read rect.size as the button's real size, so they need both anchors
  // at one point.
  float iconSize = std::min(def.rect.size.y * 0.62f, def.rect.size.x * 0.8f);
  if (def.icon) {
    // Alone, the icon is centred; beside a label its left edge lies 28 inside the button. For
    // width 420 and icon 93 the centre is -210 + 46.5 + 28 = -135.5.
    Vec2 at = def.label.empty() ? Vec2{} : Vec2{-def.rect.size.x / 2 + iconSize * 0.5f + 28, 0};
    MakeImage(t, "Icon", {.rect = At(at, {iconSize, iconSize}), .sprite = IconSprite(*def.icon)});
  }
  if (Transform* label = t->Find("Text")) {
    Text* text = label->gameObject()->GetComponent<Text>();
    text->fontStyle = FontStyle::Bold;
    // Only light labels are ringed, in a darker shade of the face.
    if (RelativeLuminance(def.labelColor) > 0.5f) Outline(text, face);
    // Narrowing by left and shifting by half of it moves only the label's left edge. In the 420
    // wide button left is 121, so the label is 404 - 121 = 283 wide and runs from -81 to 202,
    // clear of the icon, which ends at -89.
    float left = def.icon ? iconSize + 28 : 0;
    RectDef labelRect = Fill(8);
    labelRect.size.x -= left;
    labelRect.pos.x = left / 2;
    Place(text, labelRect);
  }
  // Added before onClick, so the sound is requested before a handler that may close the popup.
  if (def.clickSound) button->onClick.AddListener([] { PlaySound::Play("button_click"); });
  if (def.onClick) button->onClick.AddListener(def.onClick);
  return button;
}

InputField* MakeInputField(Transform* parent, const std::string& name, const InputFieldDef& def) {
  InputField* field = CreateInputField({.name = name, .sprite = RoundedSprite(Color::White()), .imageType = UiImage::Type::Sliced,
                                        .placeholder = def.placeholder, .fontSize = def.fontSize,
                                        .textColor = palette::kTextDark, .placeholderColor = palette::kTextMuted,
                                        .characterLimit = def.characterLimit},
                                       parent);
  Place(field, def.rect);
  return field;
}

Toggle* MakeSwitch(Transform* parent, const std::string& name, const SwitchDef& def) {
  // A fully transparent image that catches clicks over the whole switch; the two looks above it
  // take none.
  UiImage* hit = MakeImage(parent, name, {.rect = def.rect, .color = Color{1, 1, 1, 0}, .raycastTarget = true});
  Transform* t = hit->transform();
  // The knob is part of each look's picture, so showing one look hides the other whole.
  UiImage* on = MakeImage(t, "On", {.rect = Fill(), .sprite = SwitchSprite(true)});
  UiImage* off = MakeImage(t, "Off", {.rect = Fill(), .sprite = SwitchSprite(false)});
  auto* toggle = hit->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = hit;
  toggle->graphic = on;
  toggle->offGraphic = off;
  // Set before the listeners are added and without notifying, so building a switch neither calls
  // onChanged nor clicks.
  toggle->SetIsOnWithoutNotify(def.isOn);
  // The switch's own change first: the sound switch must be on before its click can be heard.
  if (def.onChanged) toggle->onValueChanged.AddListener(def.onChanged);
  toggle->onValueChanged.AddListener([](bool) { PlaySound::Play("button_click"); });
  return toggle;
}

Toggle* MakeSwitchRow(Transform* card, const std::string& name, const std::string& label, float y,
                      std::function<void(bool)> onChanged) {
  // The label spans x from -350 to 10 and the switch from 100 to 320, so the card must be at least
  // 700 wide to hold a row.
  MakeText(card, name + "Label",
           {.rect = At({-170, y}, {360, 120}), .text = label, .fontSize = 56, .alignment = TextAnchor::MiddleLeft});
  return MakeSwitch(card, name, {.rect = At({210, y}, {220, 110}), .onChanged = std::move(onChanged)});
}

RectTransform* MakePopupFrame(Transform* popupRoot, const PopupFrameDef& def) {
  // The card takes pointer hits, so a click on its empty area does not reach what lies behind it.
  UiImage* card = MakeImage(popupRoot, "Frame", {.rect = At({0, 0}, def.size), .sprite = PanelSprite(),
                                                 .type = UiImage::Type::Sliced, .raycastTarget = true});
  Transform* t = card->transform();
  MakeTitleBand(t, def.title);
  if (def.onClose) MakeCloseButton(t, "closeBtn", def.onClose);
  return static_cast<RectTransform*>(t);
}

Sprite ButtonSprite(Color color) {
  // The qualified name picks the picture maker in mg, not this namespace's builder of the same
  // name.
  return Cached("ui.button." + Hex(color), [color] { return mg::MakeButton(240, 120, color); });
}
Sprite SwitchSprite(bool on) {
  return Cached(on ? "ui.switch.on" : "ui.switch.off", [on] {
    Image img = MakeRoundedBox(220, 110, on ? palette::kSuccess : palette::kDisabled, 55, 0.1f, 0.1f);
    Painter painter(img);
    // The knob sits 55 from its end of the 220 wide pill, at x 165 or 55; radius 44 leaves an 11
    // pixel rim in the 110 height.
    painter.FillCircle({on ? 165.0f : 55.0f, 55}, 44, Paint::Solid(Color::White()));
    return img;
  });
}

Sprite PanelSprite() {
  return Cached("ui.panel", [] { return MakePanel(240, 240); });
}
Sprite RoundedSprite(Color color) {
  return Cached("ui.rounded." + Hex(color), [color] { return MakeRoundedBox(120, 120, color, 36, 0, 0); });
}
Sprite CircleSprite(Color color) {
  return Cached("ui.circle." + Hex(color), [color] { return MakeCircle(128, color); });
}
Sprite IconSprite(Icon icon, Color color) {
  return Cached("ui.icon." + std::string(IconName(icon)) + "." + Hex(color), [icon, color] { return MakeIcon(icon, 128, color); });
}
// Without a colour the name has no colour part, which keeps this picture apart from the tinted
// ones.
Sprite IconSprite(Icon icon) {
  return Cached("ui.icon." + std::string(IconName(icon)), [icon] { return MakeIcon(icon, 128); });
}
Sprite CoinSprite() {
  return Cached("ui.coin", [] { return MakeCoinIcon(128); });
}

}  // namespace mg::ui
