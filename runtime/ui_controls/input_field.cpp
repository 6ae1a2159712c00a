/*
 * Edits one line of UTF-8 text. Selection or a click starts an edit, OnUpdateSelected applies the
 * frame's typed text and keys to text_ and caret_, and losing the selection, Return, Escape or
 * disabling ends it. RefreshDisplay follows each change: it builds the shown string, cuts it to
 * the window that fits the text's rect and places the caret by it. caret_ is a byte offset into
 * text_, while scroll_ and displayCaret_ are byte offsets into what is shown, which differs for
 * passwords and during IME composition.
 */
#include "runtime/ui_controls/input_field.h"

#include <cmath>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_system.h"
#include "runtime/input/input.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/utf8_text.h"

namespace mg {
namespace {

bool IsAsciiAlphanumeric(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Text as the field shows it: stars for a password.
std::string Shown(const std::string& s, InputField::ContentType type) {
  if (type != InputField::ContentType::Password) return s;
  return std::string(Utf8::CodePointCount(s), '*');
}

// Unscaled time keeps the caret blinking whatever the time scale. Without an engine the clock
// stands at 0.
double Now() {
  Engine* e = Engine::TryCurrent();
  return e ? e->time().unscaledTime : 0.0;
}

}  // namespace

// Filters by character alone. Where a minus sign may stand depends on its position, so
// SetTextWithoutNotify and Insert check that themselves.
std::string InputField::Clean(const std::string& value) const {
  std::string clean = Utf8::SanitizeTyped(value);
  if (contentType == ContentType::Alphanumeric || contentType == ContentType::IntegerNumber) {
    std::string kept;
    for (size_t i = 0; i < clean.size();) {
      size_t length = 0;
      char32_t c = Utf8::Decode(clean, i, length);
      i += length;
      bool ok = contentType == ContentType::Alphanumeric ? IsAsciiAlphanumeric(c) : (c >= '0' && c <= '9') || c == '-';
      if (ok) Utf8::Append(kept, c);
    }
    clean = std::move(kept);
  }
  return clean;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  std::string clean = Clean(value);
  // The limit counts code points, so it is turned into a byte offset first and the cut does not
  // split a character.
  if (characterLimit > 0) clean.resize(Utf8::OffsetOfCodePoint(clean, static_cast<size_t>(characterLimit)));
  if (contentType == ContentType::IntegerNumber) {
    // A minus sign only leads.
    std::string digits;
    // "--5" becomes "-5" and "1-2" becomes "12".
    for (size_t i = 0; i < clean.size(); ++i)
      if (clean[i] != '-' || (i == 0 && digits.empty())) digits += clean[i];
    clean = std::move(digits);
  }
  text_ = std::move(clean);
  caret_ = std::min(caret_, text_.size());
  if (focused_) caret_ = text_.size();
  RefreshDisplay();
}

// Compares the text after cleaning, so a value that cleans to the present text raises no event.
void InputField::SetText(const std::string& value) {
  std::string before = text_;
  SetTextWithoutNotify(value);
  if (text_ != before) onValueChanged.Invoke(text_);
}

// Inserts at the caret and returns whether anything was left to insert after filtering, so
// rejected typing does not count as a change.
bool InputField::Insert(const std::string& typed) {
  std::string clean = Clean(typed);
  if (contentType == ContentType::IntegerNumber) {
    std::string kept;
    // A minus is taken only at the very start, and only if the text has none yet.
    for (char c : clean)
      if (c != '-' || (caret_ == 0 && kept.empty() && text_.find('-') == std::string::npos)) kept += c;
    clean = std::move(kept);
  }
  if (characterLimit > 0) {
    size_t have = Utf8::CodePointCount(text_);
    // With a limit of 5 and 3 characters present, 2 more fit. Text already over the limit gives 0,
    // where the unsigned subtraction would wrap to a huge number.
    size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
    clean.resize(Utf8::OffsetOfCodePoint(clean, room));
  }
  if (clean.empty()) return false;
  text_.insert(caret_, clean);
  caret_ += clean.size();
  return true;
}

// Lit for the first half of each period: a rate of 2 gives a period of 0.5 seconds, lit for 0.25.
// A rate of zero or less means a steady caret.
bool InputField::caretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate <= 0) return true;
  double period = 1.0 / caretBlinkRate;
  return std::fmod(Now() - blinkStart_, period) < period / 2;
}

void InputField::RestartBlink() { blinkStart_ = Now(); }

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  // Kept for Escape, which puts this text back.
  original_ = text_;
  caret_ = text_.size();
  composition_.clear();
  Input::StartTextInput();
  // The whole field's rect serves until the caret is placed. Clearing imeRect_ lets PlaceCaret see
  // its rect as new and send it.
  if (RectTransform* rt = GetRectTransform(this)) Input::SetTextInputRect(rt->WorldRect());
  imeRect_ = {};
  // Must come before the refresh: PlaceCaret skips positioning while the caret is in its dark
  // half.
  RestartBlink();
  RefreshDisplay();
}

// The focus flag is cleared first, so a nested or repeated call returns at once and onEndEdit runs
// once per edit. The listeners come last and find the field already settled.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  Input::StopTextInput();
  RefreshDisplay();
  onEndEdit.Invoke(text_);
}

void InputField::EndEdit(bool restore) {
  if (restore && text_ != original_) {
    text_ = original_;
    caret_ = text_.size();
    onValueChanged.Invoke(text_);
  }
  // Losing the selection ends the edit (OnDeselect); without an event system end it here.
  EventSystem* events = EventSystem::current();
  if (events && events->currentSelectedGameObject() == gameObject()) events->SetSelectedGameObject(nullptr);
  // Does nothing if the deselection above has already ended the edit.
  DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  eventData.Use();
  bool changed = false;
  bool moved = false;
  // Keys pressed while the IME composes are its own: the return that picks a candidate must
  // not end the edit, nor a backspace inside the composition delete committed text.
  const bool imeKeys = !composition_.empty();
  // composition_ still holds the previous update's string here and is refreshed only after the
  // loop, so a key arriving together with the end of a composition is ignored too.
  for (const TextEdit& e : Input::textEdits()) {
    if (e.kind == TextEdit::Kind::Text) {
      if (Insert(e.text)) changed = true;
      continue;
    }
    if (imeKeys) continue;
    switch (e.key) {
      case KeyCode::Backspace:
        if (caret_ > 0) {
          // Deletes a whole cluster, so a base letter and its combining marks go together.
          size_t start = Utf8::PreviousCluster(text_, caret_);
          text_.erase(start, caret_ - start);
          caret_ = start;
          changed = true;
        }
        break;
      case KeyCode::Delete:
        if (caret_ < text_.size()) {
          text_.erase(caret_, Utf8::NextCluster(text_, caret_) - caret_);
          changed = true;
        }
        break;
      case KeyCode::LeftArrow: caret_ = Utf8::PreviousCluster(text_, caret_); moved = true; break;
      case KeyCode::RightArrow: caret_ = Utf8::NextCluster(text_, caret_); moved = true; break;
      case KeyCode::Home: caret_ = 0; moved = true; break;
      case KeyCode::End: caret_ = text_.size(); moved = true; break;
      case KeyCode::Return:
        // Returning here skips the notification at the end, so earlier edits of this batch are
        // reported first. Edits after this key are dropped.
        if (changed) onValueChanged.Invoke(text_);
        EndEdit(false);
        return;
      case KeyCode::Escape:
        // Listeners get the edited text first, then the restored one from EndEdit if it differs.
        if (changed) onValueChanged.Invoke(text_);
        EndEdit(true);
        return;
      default:
        break;
    }
  }
  const std::string& composing = Input::compositionString();
  if (composing != composition_) {
    // The IME's text is shown as typed; cleaning keeps stray control codes out of the display.
    composition_ = Utf8::SanitizeTyped(composing);
    moved = true;
  }
  if (changed || moved) {
    RestartBlink();
    RefreshDisplay();
  }
  // One notification covers the whole batch of edits.
  if (changed) onValueChanged.Invoke(text_);
}

void InputField::RefreshDisplay() {
  bool empty = text_.empty() && composition_.empty();
  if (Graphic* p = placeholder.Get()) p->SetEnabled(empty);
  if (Text* t = textComponent.Get()) {
    // Typed tags must show as plain characters and not be read as markup.
    t->richText = false;
    std::string shown = Shown(text_, contentType);
    // A password shows one star per code point, so the caret is counted in code points: after
    // "é1", three bytes, it stands at 2.
    size_t at = contentType == ContentType::Password ? Utf8::CodePointCount(text_.substr(0, caret_)) : caret_;
    at = std::min(at, shown.size());
    shown.insert(at, composition_);
    t->text = VisiblePart(*t, shown, at + composition_.size());
  }
  // Comes after the text is set, because the caret is measured on the visible part.
  PlaceCaret();
}

// Returns the stretch of the shown string that fits the rect, and sets scroll_ and displayCaret_
// to match. If three equal letters fit, "abcdef" with the caret at 5 and no scroll moves the start
// to 2 and shows "cde", with the display caret at 3.
std::string InputField::VisiblePart(const Text& t, const std::string& shown, size_t caretAt) {
  RectTransform* rt = GetRectTransform(&t);
  float width = rt ? rt->rect().width : 0;
  if (width <= 0 || t.LineWidth(shown) <= width) {
    scroll_ = 0;
    displayCaret_ = caretAt;
    return shown;
  }
  // Moves at least one byte, so the loops below end even if decoding reports no length.
  auto next = [&](size_t i) {
    size_t length = 0;
    Utf8::Decode(shown, i, length);
    return std::min(shown.size(), i + std::max<size_t>(length, 1));
  };
  // Steps back over UTF-8 continuation bytes, whose top bits are 10, to the character's first
  // byte.
  auto previous = [&](size_t i) {
    while (i > 0 && (static_cast<unsigned char>(shown[--i]) & 0xC0) == 0x80) {
    }
    return i;
  };
  auto fits = [&](size_t from, size_t to) { return t.LineWidth(std::string_view(shown).substr(from, to - from)) <= width; };
  // Unfocused, the field shows its beginning; editing, the window follows the caret and stays
  // full when text before the caret is deleted.
  size_t start = focused_ ? std::min({scroll_, caretAt, shown.size()}) : 0;
  while (start > 0 && (static_cast<unsigned char>(shown[start]) & 0xC0) == 0x80) --start;
  // First moves the start right until the caret fits, then left as far as room allows, which
  // refills the window after a deletion.
  if (focused_) {
    while (start < caretAt && !fits(start, caretAt)) start = next(start);
    while (start > 0 && fits(previous(start), caretAt)) start = previous(start);
  }
  // Grows the window to the right of the caret with what room remains.
  size_t end = std::max(start, focused_ ? caretAt : start);
  while (end < shown.size() && fits(start, next(end))) end = next(end);
  scroll_ = start;
  displayCaret_ = caretAt - start;
  return shown.substr(start, end - start);
}

// Made on first use as a child of the text, so its position is in the text's rect. It takes no
// pointer hits, which leaves clicks to the field.
UiImage* InputField::Caret() {
  if (UiImage* c = caretImage_.Get()) return c;
  Text* t = textComponent.Get();
  if (!t || !GetRectTransform(t)) return nullptr;
  Engine::BuildScope scope;
  GameObject* obj = GameObject::CreateWith<RectTransform>("Caret", t->transform());
  auto* image = obj->AddComponent<UiImage>();
  image->raycastTarget = false;
  caretImage_ = image;
  return image;
}

void InputField::PlaceCaret() {
  // An unfocused field only hides a caret it already has and does not create one.
  UiImage* caret = focused_ ? Caret() : caretImage_.Get();
  if (!caret) return;
  bool lit = caretVisible();
  caret->gameObject()->SetActive(focused_);
  caret->SetEnabled(lit);
  if (!focused_ || !lit) return;
  Text* t = textComponent.Get();
  auto* rt = GetRectTransform(caret);
  auto* textRect = t ? GetRectTransform(t) : nullptr;
  if (!t || !rt || !textRect) return;

  // Measure the whole line and the part before the caret with the text's own settings.
  Vec2 fullSize = t->PreferredSize();
  float beforeWidth = t->LineWidth(std::string_view(t->text).substr(0, std::min(displayCaret_, t->text.size())));

  Rect r = textRect->rect();
  // An empty text has little or no measured height, so the caret is at least 1.2 times the font
  // size: 48 at size 40.
  float lineHeight = std::max(fullSize.y, static_cast<float>(t->fontSize) * 1.2f);
  float startX = 0;
  float y = 0.5f;
  switch (t->alignment) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
      // In a 300 wide rect a 100 wide line starts at 100; with 40 before the caret, the caret
      // lands at 140 from the left edge.
      startX = (r.width - fullSize.x) / 2;
      break;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
      startX = r.width - fullSize.x;
      break;
    default:
      break;
  }
  float offsetY = 0;
  switch (t->alignment) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight:
      y = 1;
      // The caret's pivot is its centre, so half a line keeps it inside the edge it is anchored
      // to.
      offsetY = -lineHeight / 2;
      break;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      y = 0;
      offsetY = lineHeight / 2;
      break;
    default:
      break;
  }
  caret->color = t->color;
  rt->SetAnchors({0, y}, {0, y});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({caretWidth, lineHeight});
  rt->SetAnchoredPosition({startX + beforeWidth, offsetY});
  // The IME's candidate window opens at the caret, wherever scrolling put it.
  Rect ime = rt->WorldRect();
  // Sent only when the rect has changed, since this also runs at each blink.
  if (!(ime == imeRect_)) {
    imeRect_ = ime;
    Input::SetTextInputRect(ime);
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshDisplay();
}

// Ends the edit before the base class shuts down, so text input stops and onEndEdit still runs.
void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A field made non-interactable during an edit ends it and keeps the typed text.
  if (!IsInteractable()) {
    EndEdit(false);
    return;
  }
  UiImage* caret = caretImage_.Get();
  bool lit = caretVisible();
  // The caret is placed again only when the blink flips, not every frame.
  if (caret && caret->enabled() != lit) PlaceCaret();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsInteractable()) return;
  if (!IsSelected()) Select();
  // Starts the edit for a field that was already selected; if OnSelect has just started one, this
  // returns at once.
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnMove(AxisEventData& eventData) {
  // While editing, the arrows move the caret (in OnUpdateSelected), not the selection.
  if (focused_) return;
  Selectable::OnMove(eventData);
}

}  // namespace mg
