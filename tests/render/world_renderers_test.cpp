/*
 * Draws lines, particle bursts and world text through the engine and checks what comes out, by
 * sampling pixels of the frame or by asking a component for its particle count, bounds or size.
 * Pixels are read only after Render() has drawn the fields set before it. Sample positions are
 * worked out from world units at 96 pixels each, so moving an object means moving its samples too.
 */
#include <algorithm>

#include "runtime/render/line_renderer.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/text_mesh.h"
#include "tests/render/render_fixture.h"

namespace mg::test {
namespace {

using WorldRenderers = RenderTest;

// 96 pixels per unit, origin at pixel (270, 480), y down in the frame.
TEST_F(WorldRenderers, LineFollowsItsPointsWithWidthAndFadingAlpha) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->startWidth = line->endWidth = 0.5f;
  // Alpha holds at 1 for the first quarter, then falls to 0 at the end; a linear fall leaves about
  // 0.67 halfway, so the middle pixel is neither pure red nor background.
  line->colorGradient.SetKeys({{Color::Rgb(0xFF0000), 0}, {Color::Rgb(0xFF0000), 1}}, {{1, 0}, {1, 0.25f}, {0, 1}});
  Render();
  EXPECT_EQ(RgbAt(270 - 150, 480), 0xFF0000u) << "opaque in the first quarter";
  // Half of the 0.5 width is 24 pixels, so 30 below the centre misses the line.
  EXPECT_EQ(RgbAt(270 - 180, 480 + 30), kBackground) << "outside the width";
  EXPECT_EQ(RgbAt(270 + 250, 480), kBackground) << "past the end";
  uint32_t mid = RgbAt(270, 480);
  EXPECT_NE(mid, 0xFF0000u);
  EXPECT_NE(mid, kBackground) << "half transparent in the middle";
}

TEST_F(WorldRenderers, TiledTextureRepeatsAlongTheLine) {
  Image dash(20, 4, 0);
  // Only the left 10 of 20 columns are painted. Stretched over a 96 pixel tile, offset 24 lands
  // mid-dash and 72 mid-gap.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) dash.Set(x, y, 0x00FF00FFu);
  auto* line = GameObject::Create("guide")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->startWidth = line->endWidth = 0.3f;
  line->texture = SpriteLibrary::Instance().Add("test/dash", dash);
  line->textureMode = LineRenderer::TextureMode::Tile;
  line->tileLength = 1;
  Render();
  for (int tile = 0; tile < 4; ++tile) {
    int start = 270 + (tile - 2) * 96;
    EXPECT_EQ(RgbAt(start + 24, 480), 0x00FF00u) << "dash of tile " << tile;
    EXPECT_EQ(RgbAt(start + 72, 480), kBackground) << "gap of tile " << tile;
  }
}

TEST_F(WorldRenderers, ParticleBurstsAreSeededAndDieAfterTheirLifetime) {
  auto positions = [&](uint64_t seed) {
    engine.rng().Seed(seed);
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleEmitter>();
    fx->loop = false;
    fx->duration = 0.1f;
    fx->rateOverTime = 0;
    fx->bursts = {{0, 20}};
    // Equal ends give all 20 particles one lifetime, while the speed range still leaves values for
    // the seed to decide.
    fx->startLifetime = {0.5f, 0.5f};
    fx->startSpeed = {1, 3};
    Frames(3);
    EXPECT_EQ(fx->particleCount(), 20);
    // Taken while the burst is alive, since the count has to reach 0 after the next 40 frames.
    Rect b = fx->bounds();
    Frames(40);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isAlive());
    Destroy(fx->gameObject());
    Frames(1);
    return b;
  };
  Rect a = positions(7), b = positions(7), c = positions(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(WorldRenderers, WorldTextLeavesInkAroundItsPosition) {
  auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->text = "+10";
  label->color = Color::Black();
  label->transform()->SetPosition({0, -2, 0});
  Render();
  int ink = 0;
  for (int y = 480 + 192 - 30; y < 480 + 192 + 30; ++y)
    for (int x = 200; x < 340; ++x)
      if (RgbAt(x, y) == 0) ++ink;
  EXPECT_GT(ink, 30);
  Vec2 s = label->size();
  EXPECT_GT(s.x, 0.4f);
  EXPECT_LT(s.y, 1.0f);
}

// Best fit for world text: a label wider than its room is drawn smaller, and its ink stays in
// the room; a label that fits keeps its size.
TEST_F(WorldRenderers, WorldTextShrinksToItsMaximumWidth) {
  auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->text = "88,888,888";
  label->color = Color::Black();
  const float natural = label->size().x;
  // The limit of 1.5 would change nothing if the text were not wider to begin with.
  ASSERT_GT(natural, 1.5f);
  label->maxWidth = 1.5f;
  EXPECT_NEAR(label->size().x, 1.5f, 1e-3);
  Render();
  // Starting values no pixel can have: with no ink found, right stays -1 and the check below stops
  // the test.
  int left = 10000, right = -1;
  for (int y = 430; y < 530; ++y)
    for (int x = 0; x < 540; ++x)
      if (RgbAt(x, y) == 0) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, 0) << "drawn";
  // 1.5 units are 144 pixels, 72 each side of the centre, with 2 pixels of slack.
  EXPECT_GE(left, 270 - 72 - 2);
  EXPECT_LE(right, 270 + 72 + 2);
  label->maxWidth = natural + 1;
  EXPECT_NEAR(label->size().x, natural, 1e-3);
}

}  // namespace
}  // namespace mg::test
