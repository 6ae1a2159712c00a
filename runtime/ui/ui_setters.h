#pragma once
// Null-safe setters for the UI a component reaches through its fields: a field the scene left
// unset, or a weak handle whose object a scene change destroyed, is skipped quietly.
#include <string>

#include "runtime/game_object.h"
#include "runtime/object.h"
#include "runtime/ui/text.h"

namespace mg::ui {

inline void SetText(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}
inline void SetText(const Ref<Text>& text, std::string value) { SetText(text.Get(), std::move(value)); }

inline void SetActive(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
inline void SetActive(const Ref<GameObject>& obj, bool on) { SetActive(obj.Get(), on); }

}  // namespace mg::ui
