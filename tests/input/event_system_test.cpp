// Pointer events through the event system, with a stand-in raycaster: the UI's own raycast is
// covered with the UI controls.
#include <gtest/gtest.h>

#include "input/event_recorder.h"
#include "runtime/engine_fixture.h"
#include "runtime/input/event_system.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"

namespace mg::test {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public EngineTest {
 protected:
  EventSystemTest() {
    input = InstallInput(engine);
    // Left half of the screen is `left`, right half `right`.
    input->eventSystem().SetUiRaycaster([this](Vec2 p) -> GameObject* {
      // Only x decides: 100 hits `left`, while 270 and 400 hit `right`. A side that the test has
      // not set yields null, which means no UI object was hit.
      return p.x < 270 ? left.Get() : right.Get();
    });
  }
  // The world raycaster is static and would outlive this engine, leaving the next test with a
  // function that refers to a destroyed object.
  ~EventSystemTest() override { EventSystem::SetWorldRaycaster(nullptr); }

  EventRecorder* Recorder(GameObject* g, const std::string& label) {
    auto* r = g->AddComponent<EventRecorder>();
    r->log = &log;
    r->label = label;
    return r;
  }
  // Runs a frame after each event, so two calls never share a frame and every step is processed
  // before the next one is queued.
  void Pointer(InputEvent::Kind kind, float x, float y) {
    input->Queue(InputEvent::Pointer(kind, {x, y}, 0));
    Frames(1);
  }

  InputSystem* input = nullptr;
  Ref<GameObject> left, right;
  Log log;
};

TEST_F(EventSystemTest, TapClicksAndTouchEntersAndExits) {
  left = GameObject::Create("Left");
  Recorder(left.Get(), "");
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  EXPECT_TRUE(input->eventSystem().IsPointerOverGameObject());
  // Released two pixels from the press, which still counts as a tap.
  Pointer(InputEvent::Kind::PointerUp, 102, 100);
  EXPECT_TRUE(input->eventSystem().IsPointerOverGameObject());  // the frame of the release
  // The pointer query stays true through the release frame, so one more frame is needed before it
  // turns false.
  Frames(1);
  EXPECT_FALSE(input->eventSystem().IsPointerOverGameObject());
  EXPECT_EQ(log, (Log{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, DragBeyondThresholdSendsDragEventsAndNoClick) {
  left = GameObject::Create("Left");
  Recorder(left.Get(), "");
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  Pointer(InputEvent::Kind::PointerMove, 105, 100);  // inside the threshold: no drag yet
  Pointer(InputEvent::Kind::PointerMove, 130, 100);
  Pointer(InputEvent::Kind::PointerMove, 160, 100);
  Pointer(InputEvent::Kind::PointerUp, 160, 100);
  // The move of 5 pixels adds nothing. The one to 130 sends begin-drag and the first drag, the one
  // to 160 the second drag. On release, up comes before end-drag and the click is dropped.
  EXPECT_EQ(log, (Log{"enter", "down", "begin-drag", "drag", "drag", "up", "end-drag", "exit"}));
}

TEST_F(EventSystemTest, EndDragTellsACanceledPressFromARelease) {
  left = GameObject::Create("Left");
  struct EndDragWatcher : Component, IDragHandler, IEndDragHandler {
    std::vector<bool> canceled;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& e) override { canceled.push_back(e.canceled); }
  };
  auto* watcher = left->AddComponent<EndDragWatcher>();
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  Pointer(InputEvent::Kind::PointerMove, 160, 100);
  Pointer(InputEvent::Kind::PointerUp, 160, 100);
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  Pointer(InputEvent::Kind::PointerMove, 160, 100);
  // The second drag has no PointerUp; the loss of focus ends it instead, and the handler must see
  // canceled set to true.
  InputEvent lost;
  lost.kind = InputEvent::Kind::FocusLost;
  input->Queue(lost);
  Frames(1);
  EXPECT_EQ(watcher->canceled, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectDoesNotClick) {
  left = GameObject::Create("Left");
  right = GameObject::Create("Right");
  auto* l = left->AddComponent<ClickCounter>();
  auto* r = right->AddComponent<ClickCounter>();
  // The release is 300 pixels from the press. A threshold of 1000 keeps that from counting as a
  // drag, so the missing click can only come from the changed target.
  input->eventSystem().pixelDragThreshold = 1000;  // no drag handler anyway; keep it a press
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  Pointer(InputEvent::Kind::PointerUp, 400, 100);
  EXPECT_EQ(l->clicks, 0);
  EXPECT_EQ(r->clicks, 0);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
  GameObject* parent = GameObject::Create("Panel");
  GameObject* child = GameObject::Create("Label", parent->transform());
  // The raycaster returns the child, which has no handler of its own, so the press and click have
  // to climb to the parent.
  left = child;
  auto* counter = parent->AddComponent<ClickCounter>();
  Pointer(InputEvent::Kind::PointerDown, 10, 10);
  Pointer(InputEvent::Kind::PointerUp, 10, 10);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsOnlyTheChangedPart) {
  GameObject* root = GameObject::Create("Root");
  Recorder(root, "root");
  left = GameObject::Create("A", root->transform());
  right = GameObject::Create("B", root->transform());
  Recorder(left.Get(), "a");
  Recorder(right.Get(), "b");
  // Queued without the third argument that the Pointer helper passes, so this is a mouse hovering
  // and not a touch, and no press is needed for enter and exit.
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {10, 10}));
  Frames(1);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {400, 10}));
  Frames(1);
  // Enter runs from the hit object up to its parent. Moving from A to B leaves the shared parent
  // alone, so root gets neither an exit nor a second enter.
  EXPECT_EQ(log, (Log{"a:enter", "root:enter", "a:exit", "b:enter"}));
}

TEST_F(EventSystemTest, WorldHookTakesThePointerWhenNoUiObjectDoes) {
  GameObject* fruit = GameObject::Create("Fruit");
  auto* counter = fruit->AddComponent<ClickCounter>();
  // With no UI raycaster the world hook is the only source of targets.
  input->eventSystem().SetUiRaycaster(nullptr);
  EventSystem::SetWorldRaycaster([fruit](Vec2) { return fruit; });
  Pointer(InputEvent::Kind::PointerDown, 10, 10);
  // The query speaks for UI objects only, so it stays false even though the fruit takes the press
  // and receives the click.
  EXPECT_FALSE(input->eventSystem().IsPointerOverGameObject(0));
  EXPECT_FALSE(input->eventSystem().IsPointerOverGameObject());
  Pointer(InputEvent::Kind::PointerUp, 10, 10);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, TargetDestroyedBetweenPressAndReleaseIsSkippedQuietly) {
  left = GameObject::Create("Left");
  Recorder(left.Get(), "");
  Pointer(InputEvent::Kind::PointerDown, 100, 100);
  Destroy(left.Get());
  // A frame passes so that the destruction has taken effect before the release arrives.
  Frames(1);
  Pointer(InputEvent::Kind::PointerUp, 100, 100);
  // No up, click or exit is sent to the destroyed object.
  EXPECT_EQ(log, (Log{"enter", "down"}));
}

}  // namespace
}  // namespace mg::test
