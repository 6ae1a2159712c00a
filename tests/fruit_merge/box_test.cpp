// The box on every window shape: the same walls, floor, warning line and spawn point, seen
// whole, so a game lasts as long and scores as much on a tablet as on a tall phone.
#include <gtest/gtest.h>

#include "runtime/physics/box_collider2d.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg {
inline void PrintTo(Vec2i v, std::ostream* os) { *os << v.x << "x" << v.y; }
}  // namespace mg

namespace mg::test {
namespace {

class FruitBox : public FruitMergeTest, public testing::WithParamInterface<Vec2i> {};

// The box used to follow the window: 5.6 units from the floor to the line at 3:4, 8.8 at 9:16
// and 12.8 at 9:21, so a game ended sooner on a wide window.
TEST_P(FruitBox, TheBoxIsTheSameOnEveryWindowShape) {
  engine.SetWindowSize(GetParam());
  StartGame();
  Seconds(0.6f);
  auto x = [](const char* path) { return GameObject::Find(path)->transform()->position().x; };
  auto y = [](const char* path) { return GameObject::Find(path)->transform()->position().y; };
  EXPECT_FLOAT_EQ(x("World/BorderLine_Left"), -3.6f);
  EXPECT_FLOAT_EQ(x("World/BorderLine_Right"), 3.6f);
  EXPECT_FLOAT_EQ(fm->leftLimit(), -3.6f);
  EXPECT_FLOAT_EQ(fm->rightLimit(), 3.6f);
  // The 9:16 box: 8.8 units from the floor to the warning line.
  const float floor = y("World/Ground");
  EXPECT_NEAR(floor, -5.7f, 1e-4f);
  EXPECT_NEAR(layout().warningY - floor, 8.8167f, 1e-3f);
  EXPECT_NEAR(spawn->position().y - floor, 9.6667f, 1e-3f);

  // Seen whole: both walls, the floor and the waiting fruit are on the screen.
  const Vec2i screen = engine.screenSize();
  for (Vec2 corner : {Vec2{-3.6f, floor}, Vec2{3.6f, floor}, Vec2{-3.6f, spawn->position().y + 0.5f},
                      Vec2{3.6f, spawn->position().y + 0.5f}}) {
    Vec2 p = ScreenOf(corner) - Vec2{static_cast<float>(engine.viewport().offset.x), 0};
    EXPECT_GE(p.x, -0.5f) << corner.x << "," << corner.y;
    EXPECT_LE(p.x, static_cast<float>(screen.x) + 0.5f) << corner.x << "," << corner.y;
    EXPECT_GE(p.y, 0) << corner.x << "," << corner.y;
    EXPECT_LE(p.y, static_cast<float>(screen.y)) << corner.x << "," << corner.y;
  }
  // Aimed at a wall, the fruit stops at the box's side, not at the screen's edge.
  Press(0);
  Pointer(InputEvent::Kind::PointerMove, {ScreenOf({-3.6f, 0}).x - 30, 300});
  Step();
  EXPECT_NEAR(fm->CurFruit()->transform()->position().x, -3.6f + fm->CurFruit()->GetRadius(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Windows, FruitBox,
                         testing::Values(Vec2i{768, 1024}, Vec2i{540, 960}, Vec2i{390, 844}, Vec2i{1080, 2520},
                                         Vec2i{1280, 800}),
                         [](const testing::TestParamInfo<Vec2i>& p) {
                           return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

}  // namespace
}  // namespace mg::test
