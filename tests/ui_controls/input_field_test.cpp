// Typing into an input field: any text is safe, backspace removes whole characters, and the
// field's focus, events and display follow the edit.
#include <gtest/gtest.h>

#include <variant>

#include "runtime/input/input.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/input_field.h"
#include "ui_controls/controls_fixture.h"

namespace mg::test {
namespace {

constexpr Vec2 kCentre{270, 480};

using Step = std::variant<std::string, KeyCode>;

// A typing script and the text it should leave. A string step is typed as one event, and a KeyCode
// step is a press and release.
struct Typing {
  const char* name;
  std::vector<Step> steps;
  std::string want;
  // Zero means no limit.
  int characterLimit = 0;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const Typing& c, std::ostream* os) { *os << c.name; }
};

class InputFieldTest : public ControlsTest {
 protected:
  // The callbacks write to changes and ends, which are already constructed when this body runs, so
  // a test can check how often each event came and with what text.
  InputFieldTest() {
    field = CreateInputField({.name = "Name", .placeholder = "输入兑换码",
                              .onValueChanged = [this](const std::string& s) { changes.push_back(s); },
                              .onEndEdit = [this](const std::string& s) { ends.push_back(s); }},
                             canvas->transform());
    Frames(1);
  }
  // Type runs one frame and Key two, so a step is handled before the next is queued.
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (auto* text = std::get_if<std::string>(&s)) Type(*text);
      else Key(std::get<KeyCode>(s));
    }
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

class TypingTest : public InputFieldTest, public testing::WithParamInterface<Typing> {};

// Focus comes first, because the steps are meant for the focused field; the ASSERT stops the case
// if the tap did not give it. Both the stored and the displayed text are compared.
TEST_P(TypingTest, GivesTheExpectedText) {
  field->characterLimit = GetParam().characterLimit;
  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  Run(GetParam().steps);
  EXPECT_EQ(field->text(), GetParam().want);
  EXPECT_EQ(field->textComponent->text, GetParam().want);
}

using K = KeyCode;
// Backspace takes a whole visible character: the thumb with its skin tone is two code points, the
// family five. Tab, newline and U+0085 are dropped as control characters; so are 0xFF, which UTF-8
// does not use, and 0xC3, whose continuation byte is missing. In "caret_moves", b goes between a
// and c, then Home and Delete remove the a. The limit of 3 counts characters, not bytes: four
// typed ones are cut to three, and the "!" finds no room.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypingTest,
    testing::Values(
        Typing{"ascii", {std::string("hello"), std::string(" world")}, "hello world"},
        Typing{"chinese_backspace", {std::string("你好世界"), K::Backspace}, "你好世"},
        Typing{"emoji_with_skin_tone", {std::string("a\U0001F44D\U0001F3FD"), K::Backspace}, "a"},
        Typing{"zwj_family", {std::string("\U0001F468\u200D\U0001F469\u200D\U0001F467"), K::Backspace}, ""},
        Typing{"control_characters", {std::string("a\tb\nc\x01" "d\x7F\xC2\x85")}, "abcd"},
        Typing{"malformed_bytes", {std::string("a\xFF\xC3" "b")}, "ab"},
        Typing{"backspace_on_empty", {K::Backspace, K::Delete, std::string("x")}, "x"},
        Typing{"caret_moves", {std::string("ac"), K::LeftArrow, std::string("b"), K::Home, K::Delete}, "bc"},
        Typing{"limit_counts_characters", {std::string("你好世界"), std::string("!")}, "你好世", 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InputFieldTest, FocusStartsTextInputAndPlaceholderHidesWhileThereIsText) {
  EXPECT_FALSE(Input::isTextInputActive());
  EXPECT_TRUE(field->placeholder->enabled());
  Tap(kCentre);
  EXPECT_TRUE(Input::isTextInputActive());
  Type("ab");
  EXPECT_FALSE(field->placeholder->enabled());
  // Two letters in one typed event make one change, not two.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
  Tap({10, 10});  // elsewhere: the field loses the selection and ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::isTextInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndEscapeRestoresTheOldText) {
  // The caret must start at the end of existing text, so that typing "er" gives "older".
  field->SetTextWithoutNotify("old");
  Tap(kCentre);
  Type("er");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"older"}));
  Tap(kCentre);
  Type("!!");
  // Escape goes back to the text this edit began with, "older", not to the first "old".
  Key(KeyCode::Escape);
  EXPECT_EQ(field->text(), "older");
  EXPECT_EQ(ends.back(), "older");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
  Tap(kCentre);
  Type("A");
  InputEvent compose;
  compose.kind = InputEvent::Kind::Composition;
  compose.text = "ni";
  input->Queue(compose);
  Frames(1);
  // Text still being composed is shown but is not part of the field's value until it is committed.
  EXPECT_EQ(field->text(), "A");
  EXPECT_EQ(field->textComponent->text, "Ani");
  EXPECT_FALSE(field->placeholder->enabled());
  compose.text = "";
  // The commit is queued before the composition is cleared; the test of IME keys below uses the
  // opposite order, and both must give the same text.
  input->Queue(InputEvent::TypedText("你"));
  input->Queue(compose);
  Frames(1);
  EXPECT_EQ(field->text(), "A你");
  EXPECT_EQ(field->textComponent->text, "A你");
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
  Tap(kCentre);
  GameObject* caret = field->textComponent->gameObject()->transform()->Find("Caret")->gameObject();
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->activeSelf());
  std::vector<bool> lit;
  // The 70 frames must cover both a lit and an unlit phase; the exact blink rate is left open.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    lit.push_back(field->caretVisible());
  }
  EXPECT_NE(std::count(lit.begin(), lit.end(), true), 0);
  EXPECT_NE(std::count(lit.begin(), lit.end(), false), 0);
  Key(KeyCode::Return);
  EXPECT_FALSE(caret->activeSelf());
}

// The caret's x in canvas units, relative to the text's rect.
float CaretX(InputField* field) {
  Transform* caret = field->textComponent->gameObject()->transform()->Find("Caret");
  // Returns -1 when the text has no caret object.
  return caret ? GetRectTransform(caret)->anchoredPosition().x : -1;
}

// A trailing space draws nothing but still has to advance the caret, by more than 5 units here.
TEST_F(InputFieldTest, CaretMovesPastATypedSpace) {
  Tap(kCentre);
  Type("ab");
  float afterB = CaretX(field);
  Type(" ");
  EXPECT_GT(CaretX(field), afterB + 5);
  Type(" ");
  float afterTwo = CaretX(field);
  Type("c");
  EXPECT_GT(CaretX(field), afterTwo);
}

TEST_F(InputFieldTest, LongTextScrollsSoTheCaretStaysInsideTheField) {
  Tap(kCentre);
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  Type(typed);
  EXPECT_EQ(field->text(), typed);
  Text* shown = field->textComponent.Get();
  float width = GetRectTransform(shown)->rect().width;
  // The text must be too long to fit, or the scrolling checks would prove nothing. It is plain
  // ASCII, so byte counts equal character counts in the substr calls below.
  ASSERT_LT(shown->text.size(), typed.size());
  EXPECT_EQ(typed.substr(typed.size() - shown->text.size()), shown->text);  // the tail, up to the caret
  EXPECT_LE(shown->PreferredSize().x, width);
  // The caret belongs near the right edge, within the last fifth of the width.
  EXPECT_GT(CaretX(field), width * 0.8f);
  EXPECT_LE(CaretX(field), width);

  Key(KeyCode::Home);
  EXPECT_EQ(typed.substr(0, shown->text.size()), shown->text);
  EXPECT_LE(CaretX(field), 1);
  // End scrolls back to the tail first, so that the beginning shown after Return comes from losing
  // focus and not from the earlier Home.
  Key(KeyCode::End);
  Key(KeyCode::Return);  // unfocused, the field shows its beginning
  EXPECT_EQ(typed.substr(0, shown->text.size()), shown->text);
  EXPECT_EQ(field->text(), typed);
}

TEST_F(InputFieldTest, KeysThatTheImeUsesWhileComposingDoNotEdit) {
  Tap(kCentre);
  Type("A");
  InputEvent compose;
  compose.kind = InputEvent::Kind::Composition;
  compose.text = "ni";
  input->Queue(compose);
  Frames(1);
  // The IME takes the backspace, then picks its candidate with return.
  input->Queue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Backspace));
  compose.text = "n";
  // The key event is queued ahead of this update, so it arrives while "ni" is still being composed
  // and must leave the committed "A" alone.
  input->Queue(compose);
  Frames(1);
  EXPECT_EQ(field->text(), "A");
  input->Queue(InputEvent::Key(InputEvent::Kind::KeyUp, KeyCode::Backspace));
  input->Queue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Return));
  compose.text = "";
  input->Queue(compose);
  input->Queue(InputEvent::TypedText("你"));
  Frames(1);
  // The Return that picked the candidate must not also end the edit.
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->text(), "A你");
  // The key is released here so that the next Return is a fresh press.
  input->Queue(InputEvent::Key(InputEvent::Kind::KeyUp, KeyCode::Return));
  Frames(1);
  Key(KeyCode::Return);  // a plain return ends the edit again
  EXPECT_FALSE(field->isFocused());
}

// The same tap focuses the field in the other tests, so only the flag can make the difference.
TEST_F(InputFieldTest, NonInteractableFieldDoesNotTakeFocus) {
  field->interactable = false;
  Frames(1);
  Tap(kCentre);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace mg::test
