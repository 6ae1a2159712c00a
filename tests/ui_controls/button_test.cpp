// Buttons and toggles under the pointer: hit order through canvas groups, interactable flags,
// the tint transition and keyboard selection.
#include <gtest/gtest.h>

#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/slider.h"
#include "runtime/ui_controls/toggle.h"
#include "ui_controls/controls_fixture.h"

namespace mg::test {
namespace {

// The canvas centre in pixels; being the middle of the screen, it is the same point whether y
// counts from the top or the bottom.
constexpr Vec2 kCentre{270, 480};

// One setup of the popup's group and the clicks expected from a single tap. Blocking decides which
// button the pointer reaches; interactable decides whether that button reacts. A blocking group
// that is not interactable therefore swallows the tap, and both counts stay 0.
struct Overlap {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  int underClicks;
  int overClicks;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const Overlap& c, std::ostream* os) { *os << c.name; }
};

class OverlappingGroup : public ControlsTest, public testing::WithParamInterface<Overlap> {};

TEST_P(OverlappingGroup, DecidesWhichButtonTakesTheTap) {
  const Overlap& o = GetParam();
  int under = 0, over = 0;
  CountingButton("Under", {}, {400, 400}, &under);
  // The popup is created after "Under" and so lies above it as a later sibling. Both buttons are
  // 400 x 400 at the centre, so only the group's flags separate them.
  GameObject* popup = GameObject::CreateWith<RectTransform>("Popup", canvas->transform());
  auto* group = popup->AddComponent<CanvasGroup>();
  group->blocksRaycasts = o.blocksRaycasts;
  group->interactable = o.interactable;
  CountingButton("Over", {}, {400, 400}, &over, popup->transform());
  Frames(1);
  Tap(kCentre);
  EXPECT_EQ(under, o.underClicks);
  EXPECT_EQ(over, o.overClicks);
}

INSTANTIATE_TEST_SUITE_P(Groups, OverlappingGroup,
                         testing::Values(Overlap{"blocks", true, true, 0, 1},
                                         Overlap{"lets_through", false, true, 1, 0},
                                         Overlap{"blocks_but_not_interactable", true, false, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControlsTest, NonInteractableButtonIgnoresClicksAndShowsDisabledTint) {
  int clicks = 0;
  Button* button = CountingButton("Go", {}, {400, 200}, &clicks);
  // With no fade the tint jumps to its target, so one frame is enough for the exact comparisons
  // below.
  button->colors.fadeDuration = 0;
  button->interactable = false;
  Frames(1);
  auto* image = button->GetComponent<UiImage>();
  EXPECT_EQ(image->tint, button->colors.disabledColor);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  Frames(1);
  EXPECT_EQ(image->tint, button->colors.normalColor);
  // Press and release are queued separately, not through Tap, so that the pressed tint can be read
  // between them.
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, kCentre, 0));
  Frames(1);
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, kCentre, 0));
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint, button->colors.normalColor);
}

TEST_F(ControlsTest, ListenersCanBeRemovedWhileTheClickRuns) {
  int clicks = 0;
  Button* button = CountingButton("Go", {}, {400, 200}, &clicks);
  int once = 0;
  int id = 0;
  // The id is captured by reference because it is assigned only once AddListener returns, before
  // any click runs the lambda. Removing itself during the call must not disturb the button's other
  // listener: after two taps clicks is 2 and once is 1.
  id = button->onClick.AddListener([&] { ++once; button->onClick.RemoveListener(id); });
  Tap(kCentre);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(once, 1);
  // This also drops the counting callback passed in at creation, so the third tap leaves clicks at
  // 2.
  button->onClick.RemoveAllListeners();
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ToggleFlipsOnTapAndTellsItsListeners) {
  std::vector<bool> values;
  Toggle* toggle = CreateToggle({.onValueChanged = [&](bool on) { values.push_back(on); }}, canvas->transform());
  Frames(1);
  auto* check = toggle->graphic.Get();
  EXPECT_FALSE(check->enabled());
  Tap(kCentre);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  Tap(kCentre);
  // The two taps report true and then false; this silent change must not add a third value.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ArrowsMoveTheSelectionAndReturnSubmits) {
  int left = 0, right = 0;
  Button* a = CountingButton("A", {-300, 0}, {200, 200}, &left);
  CountingButton("B", {300, 0}, {200, 200}, &right);
  Frames(1);
  // Button A sits 300 units, or 150 pixels, left of the centre. This tap accounts for the one
  // click counted in left.
  Tap(kCentre + Vec2{-150, 0});
  EXPECT_EQ(input->eventSystem().currentSelectedGameObject(), nullptr);  // a press does not select a button
  // Arrow keys move from the current selection, so one has to be set first.
  a->Select();
  Key(KeyCode::RightArrow);
  EXPECT_EQ(input->eventSystem().currentSelectedGameObject()->name, "B");
  Key(KeyCode::Return);
  // Still 1 from the tap: Return went to B, the selected button.
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAlongItsTrack) {
  // A 400 x 100 track (200 x 50 pixels, from x = 170 to 370) with a fill.
  GameObject* obj = GameObject::CreateWith<RectTransform>("Volume", canvas->transform());
  static_cast<RectTransform*>(obj->transform())->SetSizeDelta({400, 100});
  obj->AddComponent<UiImage>();
  auto* slider = obj->AddComponent<Slider>();
  GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", obj->transform());
  slider->fillRect = static_cast<RectTransform*>(fill->transform());
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Frames(1);
  // The value is the pointer's share of the track: (320 - 170) / 200 = 0.75.
  Tap({320, 480});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.75f);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {320, 480}, 0));
  Frames(1);
  // The drag leaves the track on the left, at x 100, and the value is held at 0 rather than going
  // negative.
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {100, 480}, 0));
  Frames(1);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, {100, 480}, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  // Pressing again at x 320 gives the same 0.75, which is not reported a second time.
  EXPECT_EQ(values, (std::vector<float>{0.75f, 0}));
}

}  // namespace
}  // namespace mg::test
