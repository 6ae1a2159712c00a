// Large quads that sample one colour or an even vertical gradient are drawn untextured in a
// window; they must look as the textured quad did, and nothing else may take that path.
#include "runtime/render/flat_quads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/art/image.h"
#include "runtime/art/ui_kit.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/texture_cache.h"

namespace mg::test {
namespace {

constexpr Color kTop = Color::Rgb(0x6C5CE7), kBottom = Color::Rgb(0x2E86DE);

// A copy: the library's list moves as sprites are added.
SpriteInfo InfoOf(const std::string& name, const Image& image) {
  return *SpriteLibrary::Instance().Info(SpriteLibrary::Instance().Add(name, image));
}

const ColorRamp* RampOf(const SpriteInfo& info) {
  const Rect& r = info.region;
  return SpriteLibrary::Instance().RampAt(info.page, r.x, r.y, r.x + r.width, r.y + r.height);
}

// A quad over target pixels (x, y, w, h) showing the whole sprite, corners in DrawList order,
// its uvs scaled to the texture as the renderer draws it.
struct TestQuad {
  DrawVertex v[4];
  TestQuad(const SpriteInfo& info, float x, float y, float w, float h, SDL_Color c = {255, 255, 255, 255}) {
    const SpriteLibrary& lib = SpriteLibrary::Instance();
    Vec2 uv0 = lib.Uv(info, {0, 0}), uv1 = lib.Uv(info, {info.region.width, info.region.height});
    const Vec2 corners[4] = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
    const Vec2 uvs[4] = {{uv0.x, uv1.y}, uv0, {uv1.x, uv0.y}, uv1};
    DrawList list;
    list.AddQuad({TexturePage::Sprites, info.page}, corners, uvs, Color::Rgb(0xFFFFFF));
    ScaleUvsToTextures(list);
    for (int k = 0; k < 4; ++k) {
      v[k] = list.vertices()[k];
      v[k].r = c.r, v[k].g = c.g, v[k].b = c.b, v[k].a = c.a;
    }
  }
};

TEST(ColorRampTest, GradientAndPlainSpritesAreRampsOthersAreNot) {
  EXPECT_NE(RampOf(InfoOf("test/ramp_gradient", MakeGradient(30, 200, kTop, kBottom))), nullptr);
  EXPECT_NE(RampOf(InfoOf("test/ramp_plain", Image(20, 20, 0x336699FFu))), nullptr);

  Image sideways(40, 40, 0xFFFFFFFFu);
  for (int y = 0; y < 40; ++y) sideways.Set(0, y, 0x000000FFu);  // one dark column: rows differ inside
  EXPECT_EQ(RampOf(InfoOf("test/ramp_sideways", sideways)), nullptr);

  Image bands(20, 40, 0xFF0000FFu);
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 20; ++x) bands.Set(x, y, 0x0000FFFFu);  // rows plain, but a step, not a ramp
  EXPECT_EQ(RampOf(InfoOf("test/ramp_bands", bands)), nullptr);
}

TEST(ColorRampTest, RowsReadTheirOwnColourAndTheEndsHold) {
  const SpriteInfo info = InfoOf("test/ramp_ends", MakeGradient(10, 100, kTop, kBottom));
  const ColorRamp& ramp = *RampOf(info);
  const AtlasPages& pages = SpriteLibrary::Instance().pages();
  for (int row : {0, 37, 99}) {
    uint32_t texel = pages.At(info.page, static_cast<int>(info.region.x), static_cast<int>(info.region.y) + row);
    Color c = ramp.At(info.region.y + row + 0.5f);
    EXPECT_NEAR(c.r * 255, static_cast<float>(texel >> 24), 1.0f) << "row " << row;
    EXPECT_NEAR(c.b * 255, static_cast<float>((texel >> 8) & 0xFF), 1.0f) << "row " << row;
  }
  EXPECT_EQ(ramp.At(info.region.y - 5), ramp.At(info.region.y));
  EXPECT_EQ(ramp.At(info.region.y + 500), ramp.At(info.region.y + info.region.height));
}

TEST(ColorRampTest, PlainMiddleOfANineSliceIsARamp) {
  auto panel = [](bool spotted) {
    Image image(40, 40, 0xFFFFFF00u);
    for (int y = 2; y < 38; ++y)
      for (int x = 2; x < 38; ++x) image.Set(x, y, 0x20304080u);
    if (spotted) image.Set(20, 20, 0xFFFFFFFFu);
    image.border = NineSlice::Uniform(10);
    return image;
  };
  const SpriteInfo plain = InfoOf("test/ramp_panel", panel(false));
  const Rect& r = plain.region;
  const ColorRamp* middle = SpriteLibrary::Instance().RampAt(plain.page, r.x + 10, r.y + 10, r.x + 30, r.y + 30);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->top, 0x20304080u);
  EXPECT_EQ(RampOf(plain), nullptr) << "the whole panel, edges and all, is no ramp";
  const SpriteInfo spotted = InfoOf("test/ramp_panel_spotted", panel(true));
  EXPECT_EQ(SpriteLibrary::Instance().RampAt(spotted.page, spotted.region.x + 10, spotted.region.y + 10,
                                             spotted.region.x + 30, spotted.region.y + 30),
            nullptr);
}

TEST(FlatQuadTest, OnlyPlainCornersOverARampGoFlat) {
  const SpriteInfo ramp = InfoOf("test/flat_ramp", MakeGradient(27, 48, kTop, kBottom));
  Image dot(64, 64, 0);
  dot.Set(32, 32, 0xFFFFFFFFu);
  const SpriteInfo picture = InfoOf("test/flat_picture", dot);
  const TexturePage sprites{TexturePage::Sprites, ramp.page};
  DrawVertex out[4];

  EXPECT_TRUE(AsFlatQuad(TestQuad(ramp, 0, 0, 540, 960).v, sprites, SpriteLibrary::Instance(), out));
  EXPECT_FALSE(AsFlatQuad(TestQuad(picture, 0, 0, 540, 960).v, TexturePage{TexturePage::Sprites, picture.page},
                          SpriteLibrary::Instance(), out))
      << "a picture";
  EXPECT_FALSE(AsFlatQuad(TestQuad(ramp, 0, 0, 540, 960).v, TexturePage{TexturePage::Glyphs, ramp.page},
                          SpriteLibrary::Instance(), out))
      << "a glyph page";
  TestQuad tinted(ramp, 0, 0, 540, 960);
  tinted.v[2].g = 10;
  EXPECT_FALSE(AsFlatQuad(tinted.v, sprites, SpriteLibrary::Instance(), out)) << "corners of different colours";
}

// Runs of flat quads go untextured only when together they are large enough to pay for a
// draw call; a picture between them ends a run.
TEST(FlatQuadTest, FlatRunsAreTheLargeStretchesOfFlatQuads) {
  SpriteLibrary& lib = SpriteLibrary::Instance();
  const SpriteInfo ramp = InfoOf("test/runs_ramp", MakeGradient(27, 48, kTop, kBottom));
  Image dot(64, 64, 0);
  dot.Set(32, 32, 0xFFFFFFFFu);
  const SpriteInfo picture = InfoOf("test/runs_picture", dot);
  ASSERT_EQ(ramp.page, 0);  // the white block's page
  ASSERT_EQ(picture.page, 0);
  const TexturePage page{TexturePage::Sprites, ramp.page};
  DrawList list;
  auto add = [&](const SpriteInfo* info, float x, float y, float side) {
    Vec2 corners[4] = {{x, y + side}, {x, y}, {x + side, y}, {x + side, y + side}};
    Vec2 uv0 = info ? lib.Uv(*info, {0, 0}) : lib.whiteUv();
    Vec2 uv1 = info ? lib.Uv(*info, {info->region.width, info->region.height}) : lib.whiteUv();
    Vec2 uvs[4] = {{uv0.x, uv1.y}, uv0, {uv1.x, uv0.y}, uv1};
    list.AddQuad(page, corners, uvs, Color::White());
  };
  add(&ramp, 0, 0, 300);                                       // quads 0: alone large enough
  add(&picture, 0, 0, 300);                                    // 1
  for (int k = 0; k < 8; ++k) add(nullptr, 50.f * k, 0, 50);  // 2-9: plain rects, 20000 px together
  add(&picture, 0, 0, 300);                                    // 10
  add(nullptr, 0, 0, 50);                                      // 11-12: too little to pay
  add(nullptr, 50, 0, 50);
  ASSERT_EQ(list.batches().size(), 1u);
  ScaleUvsToTextures(list);

  std::vector<DrawVertex> vertices;
  std::vector<FlatRun> runs = FindFlatRuns(list, list.batches()[0], 0, lib, vertices);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].firstIndex, 0);
  EXPECT_EQ(runs[0].indexCount, 6);
  EXPECT_EQ(runs[1].firstIndex, 12);
  EXPECT_EQ(runs[1].indexCount, 48);
  EXPECT_EQ(runs[1].firstVertex, 4);
  EXPECT_TRUE(runs[1].opaque);
  EXPECT_EQ(vertices.size(), 36u);

  runs = FindFlatRuns(list, list.batches()[0], 6, lib, vertices);  // the first quad lies under a cover
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].firstIndex, 12);
  EXPECT_EQ(runs[0].firstVertex, 0);
}

// Drawn textured and flat on the same renderer, a tinted, translucent gradient backdrop over
// a coloured target shows the same pixels.
TEST(FlatQuadTest, FlatQuadShowsWhatTheTexturedQuadShows) {
  const SpriteInfo info = InfoOf("test/flat_backdrop", MakeGradient(27, 48, kTop, kBottom));
  const TexturePage page{TexturePage::Sprites, info.page};
  TestQuad quad(info, 0, 0, 270, 480, {255, 200, 120, 180});
  DrawVertex flat[4];
  ASSERT_TRUE(AsFlatQuad(quad.v, page, SpriteLibrary::Instance(), flat));

  auto draw = [&](bool asFlat) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Image out(270, 480, 0);
    {
      TextureCache textures(renderer);
      SDL_SetRenderDrawColor(renderer, 40, 160, 60, 255);
      SDL_RenderClear(renderer);
      static constexpr int kIndices[6] = {0, 1, 2, 2, 3, 0};
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer, asFlat ? nullptr : textures.Get(page),
                         reinterpret_cast<const SDL_Vertex*>(asFlat ? flat : quad.v), 4, kIndices, 6);
      SDL_RenderFlush(renderer);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
          out.Set(x, y, *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch + x * 4));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
  };
  Image textured = draw(false), untextured = draw(true);
  int worst = 0;
  // The outermost pixels of the textured quad fade into the atlas's transparent ring; the flat
  // one has no such seam, so they are left out.
  for (int y = 2; y < 478; ++y)
    for (int x = 2; x < 268; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((textured.At(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((untextured.At(x, y) >> shift) & 0xFF)));
  EXPECT_LE(worst, 2);
}

}  // namespace
}  // namespace mg::test
