/*
 * Checks which graphics a UI raycast reports at a screen pixel, and in what order. Tests build
 * overlapping images, then compare the names of the hits, topmost first. They change one condition
 * at a time, such as canvas order, group flags or active state, and cast again. The last test
 * covers group alpha, which needs no raycast.
 */
#include <gtest/gtest.h>

#include "runtime/ui/canvas_group.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

class Raycast : public UiTest {
 protected:
  std::vector<std::string> NamesAt(Vec2 screen, bool includeNonBlocking = false) {
    std::vector<std::string> names;
    for (const UiHit& h : UiRaycast(screen, includeNonBlocking)) names.push_back(h.graphic->gameObject()->name);
    return names;
  }
};

TEST_F(Raycast, TopmostFirstAcrossCanvasesAndHierarchy) {
  MakeImage("back", {400, 400}, {0, 0}, Color::White());
  UiImage* front = MakeImage("front", {200, 200}, {0, 0}, Color::White());
  MakeImage("inner", {100, 100}, {0, 0}, Color::White(), front->transform());
  Canvas* popup = CreateCanvas({.name = "Popup", .sortingOrder = 10});
  MakeImage("popupBg", {100, 100}, {0, 0}, Color::White(), popup->transform());
  Vec2 centre{270, 480};
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"popupBg", "inner", "front", "back"}));
  // Pixel x 340 is outside "front" (220..320) and the two smaller images (245..295), but inside
  // "back" (170..370).
  EXPECT_EQ(NamesAt({270 + 70, 480}), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

TEST_F(Raycast, ReenabledCanvasKeepsItsPlaceAmongEqualSortingOrders) {
  Canvas* second = CreateCanvas({.name = "Second"});
  MakeImage("first", {100, 100}, {0, 0}, Color::White());
  MakeImage("second", {100, 100}, {0, 0}, Color::White(), second->transform());
  Vec2 centre{270, 480};
  ASSERT_EQ(NamesAt(centre), (std::vector<std::string>{"second", "first"}));
  // Were ties broken by the order of enabling, this canvas would now come out above "Second".
  canvas->gameObject()->SetActive(false);  // a scene hidden and shown again
  canvas->gameObject()->SetActive(true);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"second", "first"}));
}

TEST_F(Raycast, CanvasGroupsGateHitsAndInteraction) {
  MakeImage("under", {400, 400}, {0, 0}, Color::White());
  UiImage* over = MakeImage("over", {400, 400}, {0, 0}, Color::White());
  auto* group = over->gameObject()->AddComponent<CanvasGroup>();
  Vec2 centre{270, 480};

  // A group that is not interactable still yields its hit, only flagged, so it keeps covering what
  // lies below.
  group->interactable = false;
  std::vector<UiHit> hits = UiRaycast(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_FALSE(hits[0].interactable);
  EXPECT_TRUE(hits[1].interactable);

  group->blocksRaycasts = false;  // the pointer passes through to what lies under it
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"under"}));
  EXPECT_EQ(NamesAt(centre, true), (std::vector<std::string>{"over", "under"}));

  // The group blocks again here, so the missing hit is due to raycastTarget alone; that flag is
  // then restored before the inactive object is tested.
  over->raycastTarget = false;
  group->blocksRaycasts = true;
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"under"}));
  over->raycastTarget = true;
  over->gameObject()->SetActive(false);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"under"}));
}

TEST_F(Raycast, GroupAlphaMultipliesDownTheHierarchy) {
  RectTransform* outer = MakeRect("outer");
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeRect("inner", outer);
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner->gameObject()).alpha, 0.25f);
  // Without its parent's 0.5 the inner group keeps its own 0.5 instead of 0.5 * 0.5 = 0.25.
  inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner->gameObject()).alpha, 0.5f);
}

}  // namespace
}  // namespace mg::test
