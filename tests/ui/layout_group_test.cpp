#include <gtest/gtest.h>

#include "runtime/ui/layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

class LayoutTest : public UiTest {
 protected:
  // A 600 x 400 group at the canvas centre with three children of the given sizes.
  template <class Group>
  Group* MakeGroup(std::vector<Vec2> sizes) {
    RectTransform* rt = MakeRect("group");
    rt->SetSizeDelta({600, 400});
    auto* g = rt->gameObject()->AddComponent<Group>();
    for (size_t i = 0; i < sizes.size(); ++i) MakeRect("item" + std::to_string(i), rt)->SetSizeDelta(sizes[i]);
    return g;
  }
  // Child rects in the group's local space (origin at its centre), canvas units.
  std::vector<Rect> ChildRects(Component* group) {
    Canvas::RefreshAll();
    std::vector<Rect> out;
    for (Transform* t : group->transform()->children()) {
      auto* rt = static_cast<RectTransform*>(t);
      Rect r = rt->rect();
      Vec3 p = rt->localPosition();
      out.push_back({p.x + r.x, p.y + r.y, r.width, r.height});
    }
    return out;
  }
};

TEST_F(LayoutTest, HorizontalRowWithPaddingAndSpacing) {
  auto* g = MakeGroup<HorizontalLayoutGroup>({{100, 50}, {200, 80}, {50, 50}});
  g->padding = {10, 10, 20, 20};
  g->spacing = 15;
  g->childForceExpandWidth = false;
  g->childAlignment = TextAnchor::UpperLeft;
  // The group spans x -300..300, y -200..200 in its own space.
  EXPECT_EQ(ChildRects(g), (std::vector<Rect>{{-290, 130, 100, 50}, {-175, 100, 200, 80}, {40, 130, 50, 50}}));

  g->childAlignment = TextAnchor::MiddleCenter;  // 600 - 20 - 380 = 200 spare: start at 110
  EXPECT_EQ(ChildRects(g), (std::vector<Rect>{{-190, -25, 100, 50}, {-75, -40, 200, 80}, {140, -25, 50, 50}}));
}

TEST_F(LayoutTest, VerticalColumnControllingAndExpandingSizes) {
  auto* g = MakeGroup<VerticalLayoutGroup>({{100, 50}, {100, 50}});
  g->spacing = 20;
  g->childControlWidth = true;
  g->childControlHeight = true;
  g->childForceExpandWidth = true;
  g->childForceExpandHeight = true;
  // Height 400 - 20 spacing - 100 = 280 spare, 140 each; width fills the column.
  EXPECT_EQ(ChildRects(g), (std::vector<Rect>{{-300, 10, 600, 190}, {-300, -200, 600, 190}}));
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoRoom) {
  auto* g = MakeGroup<VerticalLayoutGroup>({{100, 50}, {100, 50}, {100, 50}});
  g->childForceExpandHeight = false;
  g->transform()->GetChild(0)->gameObject()->SetActive(false);
  g->transform()->GetChild(1)->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  std::vector<Rect> rects = ChildRects(g);
  EXPECT_EQ(rects[2], (Rect{-300, 150, 100, 50}));
}

}  // namespace
}  // namespace mg::test
