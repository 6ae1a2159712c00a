#pragma once
// A one-line text field. Pressing it gives it the keyboard selection and starts editing: the
// platform's text input (and IME) is on, typed text is inserted at the caret, and the keys
// backspace, delete, left, right, home and end edit and move the caret by whole characters
// (an emoji with its modifiers, a flag, a letter with its marks). Return ends editing,
// escape ends it and restores the text it had when editing began; both fire onEndEdit, as
// does losing the selection. Every change fires onValueChanged.
//
// Typed text is cleaned before it is inserted: malformed UTF-8, control characters and line
// breaks are dropped, so any input is safe. While the IME composes, the composition is shown
// at the caret (plainly, not yet part of the text), the editing keys belong to the IME, and
// its candidate window is placed at the caret. The caret blinks as a thin bar made as a child
// "Caret" of the text component's object. Text wider than the field scrolls so that the caret
// stays inside it; the text component shows only the part that fits.
#include <string>

#include "runtime/input/event_handlers.h"
#include "runtime/object.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/ui_event.h"

namespace mg {

class Graphic;
class Text;
class UiImage;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard, Alphanumeric, IntegerNumber, Password };

  // Shows the text (its rich text is turned off, so typed '<' stays a '<').
  Ref<Text> textComponent;
  // Shown while the text is empty and nothing is being composed.
  Ref<Graphic> placeholder;
  // Most code points the text may hold; 0 for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it lit
  float caretWidth = 4;          // canvas units
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cleans and limits the text as typing would, then notifies when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Byte offset of the caret in text(), always on a character boundary.
  size_t caretPosition() const { return caret_; }
  const std::string& compositionString() const { return composition_; }
  // Whether the blinking caret is lit this frame.
  bool caretVisible() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 protected:
  bool SelectsOnPress() const override { return true; }

 private:
  std::string Clean(const std::string& value) const;
  bool Insert(const std::string& typed);
  void EndEdit(bool restore);
  void RefreshDisplay();
  // The part of shown that fits the text's rect with the caret (at byte caretAt) inside it.
  std::string VisiblePart(const Text& t, const std::string& shown, size_t caretAt);
  void PlaceCaret();
  UiImage* Caret();
  void RestartBlink();

  std::string text_;
  std::string original_;
  std::string composition_;
  size_t caret_ = 0;
  // Where the displayed part starts in the shown text, and the caret inside the displayed part
  // (bytes).
  size_t scroll_ = 0;
  size_t displayCaret_ = 0;
  Rect imeRect_;
  bool focused_ = false;
  double blinkStart_ = 0;
  Ref<UiImage> caretImage_;
};

}  // namespace mg
