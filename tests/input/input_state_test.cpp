// Keys and pointer state as components see them, frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine_fixture.h"
#include "runtime/input/input.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"

namespace mg::test {
namespace {

// What one key reports in a single frame; the braces in the tests fill it in the order held, down,
// up.
struct KeyFrame {
  bool held, down, up;
};

class InputStateTest : public EngineTest {
 protected:
  InputStateTest() { input = InstallInput(engine); }
  void Queue(InputEvent::Kind kind, KeyCode key) { input->Queue(InputEvent::Key(kind, key)); }
  KeyFrame Space() const {
    return {Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)};
  }
  InputSystem* input = nullptr;
};

// A failure is reported at the lines in here and not at the caller's, so the frame number is added
// to tell the calls apart.
void ExpectFrame(KeyFrame got, KeyFrame want, int frame) {
  EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
  EXPECT_EQ(got.down, want.down) << "down, frame " << frame;
  EXPECT_EQ(got.up, want.up) << "up, frame " << frame;
}

// Queued events take effect in the next frame. Down and up each last one frame, while held stays
// true from the press until the frame of the release, where it is already false.
TEST_F(InputStateTest, KeyIsPressedHeldAndReleasedAcrossFrames) {
  Queue(InputEvent::Kind::KeyDown, KeyCode::Space);
  Frames(1);
  ExpectFrame(Space(), {true, true, false}, 1);
  Frames(1);
  ExpectFrame(Space(), {true, false, false}, 2);
  Queue(InputEvent::Kind::KeyUp, KeyCode::Space);
  Frames(1);
  ExpectFrame(Space(), {false, false, true}, 3);
  Frames(1);
  ExpectFrame(Space(), {false, false, false}, 4);
}

// If both events were applied in one frame, a script polling GetKey would miss the press. The
// release is therefore put off to the next frame, and what was queued behind it waits too, which
// keeps the order of the events.
TEST_F(InputStateTest, PressAndReleaseBetweenTwoFramesStillShowsBoth) {
  Queue(InputEvent::Kind::KeyDown, KeyCode::Space);
  Queue(InputEvent::Kind::KeyUp, KeyCode::Space);
  Queue(InputEvent::Kind::KeyDown, KeyCode::A);  // after the release: waits with it
  Frames(1);
  ExpectFrame(Space(), {true, true, false}, 1);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  Frames(1);
  ExpectFrame(Space(), {false, false, true}, 2);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputStateTest, KeyNamesOfTheScriptsReadBack) {
  for (const char* name : {"left", "right", "up", "down", "space", "return", "escape", "a", "z", "0", "9"}) {
    KeyCode key = KeyCodeFromName(name);
    EXPECT_NE(key, KeyCode::None) << name;
    EXPECT_EQ(KeyCodeName(key), name);
  }
  // Names are also taken in another case or as an alias. "enter" does not read back as itself,
  // since Return is called "return", and unknown or empty names give None.
  EXPECT_EQ(KeyCodeFromName("Left"), KeyCode::LeftArrow);
  EXPECT_EQ(KeyCodeFromName("enter"), KeyCode::Return);
  EXPECT_EQ(KeyCodeFromName("f13"), KeyCode::None);
  EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
}

// Events measure y from the top and Input from the bottom, so 40 becomes h - 40. Finger 0 also
// drives mouse button 0, and the move from x 100 to 110 gives a delta of 10. The ended touch stays
// listed for one frame, so that scripts can see its last phase.
TEST_F(InputStateTest, PointerPositionIsBottomLeftAndTouchesHoldButtonZero) {
  const float h = static_cast<float>(engine.screenSize().y);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {100, 40}, 0));
  Frames(1);
  EXPECT_EQ(Input::mousePosition(), Vec3(100, h - 40, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {110, 40}, 0));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 0));

  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, {110, 40}, 0));
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The mouse and two fingers down together: each press keeps its own id, place and phase,
// while the button state merges them all.
TEST_F(InputStateTest, EachPointerHoldingThePrimaryButtonIsAPressOfItsOwn) {
  const float h = static_cast<float>(engine.screenSize().y);
  // Writes each press as id and phase letter, such as "0:M ". The letter is picked by the numeric
  // value of the phase, so the string has to follow the order of the TouchPhase values.
  auto phases = [] {
    std::string out;
    for (int i = 0; i < Input::pressCount(); ++i) {
      Touch p = Input::GetPress(i);
      out += std::to_string(p.fingerId) + ":" + "BMSEC"[static_cast<int>(p.phase)] + " ";
    }
    return out;
  };
  // Without a pointer id the event belongs to the mouse, which shows up below as -1.
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {10, 20}));
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {30, 40}, 0));
  Frames(1);
  EXPECT_EQ(phases(), "-1:B 0:B ");
  EXPECT_EQ(Input::GetPress(0).position, Vec2(10, h - 20));
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {50, 60}, 1));
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {35, 40}, 0));
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {70, 80}, kMousePointerId, 1));  // right button
  Frames(1);
  // The right button adds no press of its own, the mouse is still, and finger 0 went from x 30 to
  // 35, hence the delta of 5.
  EXPECT_EQ(phases(), "-1:S 0:M 1:B ");
  EXPECT_EQ(Input::GetPress(1).deltaPosition, Vec2(5, 0));
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, {10, 20}));
  Frames(1);
  EXPECT_EQ(phases(), "-1:E 0:S 1:S ");
  EXPECT_TRUE(Input::GetMouseButton(0));  // the fingers still hold it
  InputEvent lost;
  lost.kind = InputEvent::Kind::FocusLost;
  input->Queue(lost);
  Frames(1);
  // The mouse press ended a frame earlier and is gone; the two fingers still down are cancelled
  // rather than ended.
  EXPECT_EQ(phases(), "0:C 1:C ");
  Frames(1);
  EXPECT_EQ(Input::pressCount(), 0);
  // An index past the last press gives a default Touch with the mouse's id instead of failing.
  EXPECT_EQ(Input::GetPress(0).fingerId, kMousePointerId);
}

// The key's release may go to another window once focus is lost, so the loss itself has to release
// it, with a GetKeyUp frame as for a real release. Two frames first make it a plain hold and not a
// fresh press.
TEST_F(InputStateTest, LosingFocusReleasesHeldKeys) {
  Queue(InputEvent::Kind::KeyDown, KeyCode::LeftArrow);
  Frames(2);
  InputEvent lost;
  lost.kind = InputEvent::Kind::FocusLost;
  input->Queue(lost);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

// InstallInput is not called for this engine, yet the static queries have to answer false, zero
// and empty.
TEST_F(InputStateTest, WithoutAnInputSystemEverythingReadsAsIdle) {
  EngineConfig config = MakeConfig(dir);
  Engine bare(config);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::textEdits().empty());
}

}  // namespace
}  // namespace mg::test
