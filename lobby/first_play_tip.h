#pragma once
// The short how-to-play card each game shows the first time it opens. It lies over the game
// without taking the pointer (every press goes through to the game), goes away by itself after
// a few seconds or at the first press or key, and is stored as seen under its preference key the
// moment it shows, so it never comes back, not even after a crash.
#include <optional>
#include <string>

#include "runtime/art/icons.h"
#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {

class CanvasGroup;
class RectTransform;

class FirstPlayTip : public Component {
 public:
  static constexpr float kShownSeconds = 5;
  static constexpr float kFadeSeconds = 0.4f;

  Ref<CanvasGroup> group;    // set by ShowFirstPlayTip
  Ref<RectTransform> arrow;  // the moving arrow, when the tip has one
  Icon arrowIcon = Icon::ArrowDown;

  void Update() override;

 private:
  float age_ = 0;
  float fadeFrom_ = -1;  // the age the fade started at, once it has
};

// Shows `text` over the current scene unless the tip stored under `key` was shown before.
// `arrow`, when given, moves beside the text in its direction, as the gesture it names.
// `height` is where the card's centre lies, as a fraction of the screen's height from the
// bottom: over the field, clear of the game's own top bar and controls.
// Returns the tip, or null when it was seen already.
FirstPlayTip* ShowFirstPlayTip(const std::string& key, const std::string& text, std::optional<Icon> arrow = std::nullopt,
                               float height = 0.62f);

}  // namespace mg
