// The window samples a quad with nearest filtering only where that reads the same texels as
// linear filtering would: one texel per pixel once the quad sits on whole pixels.
#include "runtime/render/texel_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace mg::test {
namespace {

constexpr int kTexture = 256;

// A quad over target pixels (x, y, w, h) showing texels (tx, ty, tw, th), corners in DrawList order.
struct Quad {
  DrawVertex v[4];
  Quad(float x, float y, float w, float h, float tx, float ty, float tw, float th) {
    const float u0 = tx / kTexture, u1 = (tx + tw) / kTexture, v0 = ty / kTexture, v1 = (ty + th) / kTexture;
    const float xs[4] = {x, x, x + w, x + w}, ys[4] = {y + h, y, y, y + h};
    const float us[4] = {u0, u0, u1, u1}, vs[4] = {v1, v0, v0, v1};
    for (int k = 0; k < 4; ++k) v[k] = {xs[k], ys[k], 255, 255, 255, 255, us[k], vs[k]};
  }
};

struct MappingCase {
  std::string name;
  Quad quad;
  bool nearest;
};

class TexelMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(TexelMapping, NearestOnlyWhereTexelsMeetPixelsOneForOne) {
  EXPECT_EQ(MapsTexelsToPixels(GetParam().quad.v, kTexture, kTexture), GetParam().nearest);
}

Quad Rotated() {
  Quad q(10, 10, 32, 32, 0, 0, 32, 32);
  q.v[0].x += 3, q.v[1].y -= 3, q.v[2].x -= 3, q.v[3].y += 3;  // a slight turn
  return q;
}

INSTANTIATE_TEST_SUITE_P(
    Quads, TexelMapping,
    testing::Values(MappingCase{"OneToOneOnWholePixels", Quad(10, 20, 32, 16, 4, 8, 32, 16), true},
                    MappingCase{"MirroredOneToOne", Quad(42, 20, -32, 16, 4, 8, 32, 16), true},
                    MappingCase{"HalfAPixelOffTheGrid", Quad(10.5f, 20.5f, 32, 16, 4, 8, 32, 16), true},
                    MappingCase{"TexelsOffTheirGrid", Quad(10, 20, 32, 16, 4.5f, 8, 32, 16), false},
                    MappingCase{"Magnified", Quad(10, 20, 64, 32, 4, 8, 32, 16), false},
                    MappingCase{"ShrunkOnOneAxis", Quad(10, 20, 32, 15, 4, 8, 32, 16), false},
                    MappingCase{"Rotated", Rotated(), false}),
    [](const testing::TestParamInfo<MappingCase>& param) { return param.param.name; });

// Quads [0, n) of a list, each either one to one (true) or magnified, of s x s pixels.
DrawList ListOf(std::initializer_list<bool> oneToOne, float s) {
  DrawList list;
  float x = 0;
  for (bool exact : oneToOne) {
    const Vec2 corners[4] = {{x, s}, {x, 0}, {x + s, 0}, {x + s, s}};
    const float t = exact ? s : s / 2;
    const Vec2 uvs[4] = {{0, t / kTexture}, {0, 0}, {t / kTexture, 0}, {t / kTexture, t / kTexture}};
    list.AddQuad({}, corners, uvs, Color::White());
    x += s;
  }
  return list;
}

TEST(SamplingRuns, RunsAlternateAndCoverEveryIndexInOrder) {
  DrawList list = ListOf({true, true, false, true}, 128);
  const auto runs = FindSamplingRuns(list, 0, static_cast<int>(list.indices().size()), kTexture, kTexture);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[0].nearest);
  EXPECT_EQ(runs[0].firstIndex, 0);
  EXPECT_EQ(runs[0].indexCount, 12);
  EXPECT_FALSE(runs[1].nearest);
  EXPECT_EQ(runs[1].firstIndex, 12);
  EXPECT_EQ(runs[1].indexCount, 6);
  EXPECT_TRUE(runs[2].nearest);
  EXPECT_EQ(runs[2].firstIndex, 18);
  EXPECT_EQ(runs[2].indexCount, 6);
}

TEST(SamplingRuns, SmallOneToOneQuadsBetweenScaledOnesStayInTheLinearRun) {
  DrawList list = ListOf({false, true, false}, 64);  // a 64 x 64 quad is not worth a flush
  const auto runs = FindSamplingRuns(list, 0, static_cast<int>(list.indices().size()), kTexture, kTexture);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].nearest);
  EXPECT_EQ(runs[0].indexCount, 18);
}

}  // namespace
}  // namespace mg::test
