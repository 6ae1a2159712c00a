// Ray casts see only the layers of their mask and report where and at what face they hit.
#include "physics/physics_fixture.h"
#include "runtime/physics/physics2d.h"

namespace mg::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The masks below are built from names, so layers 8 and 9 must be named before NameToLayer or
    // GetMask looks them up.
    LayerMask::SetLayerName(8, "RayNear");
    LayerMask::SetLayerName(9, "RayFar");
    // Two walls right of the origin, the near one on "RayNear", and a floor below on "RayFar".
    MakeBox("near", {2.25f, 0}, {0.5f, 4})->layer = 8;
    // A face lies half a width from the centre: 4.25 - 0.25 = 4 here, 2 for the near wall, and y =
    // -3 for the top of the floor. The expected distances follow from these.
    MakeBox("far", {4.25f, 0}, {0.5f, 4})->layer = 9;
    MakeBox("floor", {0, -3.25f}, {20, 0.5f})->layer = 9;
    Steps(1);
  }
};

struct RayCase {
  const char* name;
  // The direction need not have unit length, as the slanted case passes (1, -1).
  Vec2 origin, direction;
  float distance;
  std::vector<std::string_view> layers;
  const char* expectedHit;  // "" for none
  // The normal and the distance are read only when a hit is expected, so the cases without one
  // leave them zero.
  Vec2 normal;
  float expectedDistance;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastMaskTest : public RaycastTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, HitsOnlyMaskedLayersWithTheFaceNormal) {
  const RayCase& c = GetParam();
  uint32_t mask = 0;
  // Each name sets one bit, so layers 8 and 9 together give 0x300.
  for (std::string_view layer : c.layers) mask |= 1u << LayerMask::NameToLayer(layer);
  RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, mask);
  if (std::string(c.expectedHit).empty()) {
    EXPECT_FALSE(hit) << (hit ? hit.collider->gameObject()->name : "");
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, c.expectedHit);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
  EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
  // Normalizing first makes the distance a length along the ray: the slanted case, at 3 * sqrt(2),
  // ends at (3, -3) on the floor.
  Vec2 expectedPoint = c.origin + c.direction.Normalized() * c.expectedDistance;
  EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-4f);
}

// TooShort ends at 1.5, before the face at 2. The backwards ray starts in the gap at x = 3.25 and
// meets the near wall's right face at 2.5, hence 0.75 and a normal pointing right.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastMaskTest,
    testing::Values(RayCase{"NearWallFirst", {0, 0}, {1, 0}, 10, {"RayNear", "RayFar"}, "near", {-1, 0}, 2},
                    RayCase{"MaskSkipsNearWall", {0, 0}, {1, 0}, 10, {"RayFar"}, "far", {-1, 0}, 4},
                    RayCase{"MaskWithNeitherLayer", {0, 0}, {1, 0}, 10, {"Default"}, "", {}, 0},
                    RayCase{"TooShort", {0, 0}, {1, 0}, 1.5f, {"RayNear"}, "", {}, 0},
                    RayCase{"FromInsideTheGapBackwards", {3.25f, 1}, {-1, 0}, 10, {"RayNear"}, "near", {1, 0}, 0.75f},
                    RayCase{"DownOntoTheFloor", {0, 0}, {0, -1}, 10, {"RayFar"}, "floor", {0, 1}, 3},
                    RayCase{"SlantedOntoTheFloor", {0, 0}, {1, -1}, 10, {"RayFar"}, "floor", {0, 1}, 3 * 1.41421356f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RaycastTest, AllHitsAreNearestFirstAndMasked) {
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::GetMask({"RayNear", "RayFar"}));
  // The size is asserted, not just expected, because the lines below index into the result.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name, "near");
  EXPECT_EQ(all[1].collider->gameObject()->name, "far");
  EXPECT_LT(all[0].distance, all[1].distance);
  auto farOnly = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, LayerMask::GetMask({"RayFar"}));
  ASSERT_EQ(farOnly.size(), 1u);
  EXPECT_EQ(farOnly[0].collider->gameObject()->name, "far");
}

TEST_F(RaycastTest, SeesAWallWhereItsTransformNowIs) {
  // Static colliders follow their transforms (moved by code or a tween), also between steps.
  GameObject::Find("near")->transform()->SetPosition({1.25f, 0});
  // The left face is now at 1.25 - 0.25 = 1. No step runs between the move and this cast, so a
  // pose refreshed only by steps would still answer 2.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"RayNear"}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 1, 1e-4f);
}

}  // namespace
}  // namespace mg::test
