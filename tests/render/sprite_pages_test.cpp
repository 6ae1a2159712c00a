// Pages of sprites go with the scene that filled them: leaving it releases them, and every
// sprite handle still draws its picture when next drawn, painted again.
#include <gtest/gtest.h>

#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

// Stripes, so a picture placed or painted wrongly shows.
Image Stripes(int w, int h, uint32_t a, uint32_t b) {
  Image image(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Set(x, y, ((x / 7 + y / 5) % 2 ? a : b));
  return image;
}

class SpritePages : public EngineTest {
 protected:
  SpritePages() {
    GetRenderSystem(engine);  // installed before any scene, as the game does
    // Wider than the large side: the banner fills a page of its own.
    engine.RegisterScene("Pictures", [] {
      AddCamera();
      AddSprite("banner", Banner(), {0, 2, 0});
      AddSprite("badge", Badge(), {0, -2, 0});
    });
    engine.RegisterScene("Elsewhere", [] { AddCamera(); });
  }

  // The painter outlives the test (the library keeps it): it counts in a static.
  static Sprite Banner() {
    return SpriteLibrary::Instance().GetOrCreate("test/pages/banner", [] {
      ++bannerPaints;
      return Stripes(900, 200, 0xE04040FFu, 0x4060E0FFu);
    });
  }
  static Sprite Badge() {
    return SpriteLibrary::Instance().GetOrCreate("test/pages/badge",
                                                 [] { return Stripes(120, 120, 0x40C060FFu, 0xFFFFFFFFu); });
  }
  static Sprite Dot() {
    return SpriteLibrary::Instance().GetOrCreate("test/pages/dot", [] { return Stripes(40, 40, 0xF0A020FFu, 0x202020FFu); });
  }
  static Sprite Tower() {
    return SpriteLibrary::Instance().GetOrCreate("test/pages/tower",
                                                 [] { return Stripes(100, 600, 0x8040C0FFu, 0xE0E0E0FFu); });
  }
  static void AddCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Rgb(0x8CA0B4);
  }
  static SpriteRenderer* AddSprite(const char* name, Sprite s, Vec3 pos) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->transform()->SetPosition(pos);
    return r;
  }
  Image Shot() {
    Frames(1);
    Image out;
    EXPECT_TRUE(GetRenderSystem(engine).RenderOffscreen(out));
    return out;
  }

  static inline int bannerPaints = 0;
};

TEST_F(SpritePages, LeavingASceneReleasesThePageItFilledAndComingBackDrawsTheSamePixels) {
  SpriteLibrary& library = SpriteLibrary::Instance();
  engine.LoadScene("Pictures");
  const Image before = Shot();
  const Sprite banner = Banner();
  const int page = library.Info(banner)->page;
  ASSERT_FALSE(library.pages().IsReleased(page));
  const int paints = bannerPaints;
  const size_t held = library.pages().heldBytes();

  engine.LoadScene("Elsewhere");
  Shot();
  EXPECT_TRUE(library.pages().IsReleased(page));
  EXPECT_FALSE(library.Info(banner)->resident);
  EXPECT_LT(library.pages().heldBytes(), held);
  // Its size still answers without painting (layouts ask for it).
  EXPECT_EQ(banner.pixelSize().x, 900);
  EXPECT_EQ(bannerPaints, paints);

  engine.LoadScene("Pictures");
  const Image after = Shot();
  EXPECT_EQ(bannerPaints, paints + 1);
  EXPECT_TRUE(library.Info(banner)->resident);
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.pixels.size(); ++i) differing += before.pixels[i] != after.pixels[i];
  EXPECT_EQ(differing, 0u);
}

TEST_F(SpritePages, AnObjectThatOutlivesTheSceneStillDrawsItsSprite) {
  engine.LoadScene("Pictures");
  const Image before = Shot();
  // The badge survives the load; the camera of the next scene shows it where it was.
  DontDestroyOnLoad(GameObject::Find("badge"));
  engine.LoadScene("Elsewhere");
  const Image after = Shot();
  for (int y = 672 - 50; y < 672 + 50; y += 9)
    for (int x = 270 - 50; x < 270 + 50; x += 11) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
}

TEST_F(SpritePages, APictureMadeButNotYetDrawnShowsOnTheFirstFrameThatDrawsIt) {
  engine.RegisterScene("Later", [] {
    AddCamera();
    AddSprite("late", SpriteLibrary::Instance().GetOrCreate(
                          "test/pages/late", [] { return Stripes(120, 120, 0x30A0D0FFu, 0xD03030FFu); }),
              {0, -2, 0});
  });
  engine.LoadScene("Later");
  GameObject* object = GameObject::Find("late");
  ASSERT_NE(object, nullptr);
  object->SetActive(false);
  const Sprite late = SpriteLibrary::Instance().Find("test/pages/late");
  const Image hidden = Shot();
  EXPECT_FALSE(SpriteLibrary::Instance().Info(late)->resident) << "made, but on no page while nothing drew it";
  EXPECT_EQ(late.pixelSize().x, 120);

  object->SetActive(true);
  const Image first = Shot();
  EXPECT_TRUE(SpriteLibrary::Instance().Info(late)->resident);
  const Image second = Shot();
  ASSERT_EQ(first.pixels.size(), second.pixels.size());
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_NE(first.At(270, 672), hidden.At(270, 672)) << "the picture is drawn on that first frame";
}

TEST_F(SpritePages, PicturesPaintedBeforeTheFirstSceneRanAreNotPaintedAgain) {
  // As at start-up: the first screen's pictures are made before its scene is loaded over the
  // empty one the engine starts with, which never drew a frame.
  const Sprite banner = Banner();
  ASSERT_NE(SpriteLibrary::Instance().Drawable(banner), nullptr);  // painted, wherever earlier tests left it
  const int paints = bannerPaints;
  engine.LoadScene("Elsewhere");
  engine.LoadScene("Pictures");
  Shot();
  EXPECT_TRUE(SpriteLibrary::Instance().Info(banner)->resident);
  EXPECT_EQ(bannerPaints, paints);
}

TEST_F(SpritePages, APageThatGrowsWhileAFrameIsDrawnKeepsThePicturesDrawnBeforeInPlace) {
  // Painted again in drawing order when the scene comes back: the dot goes on the page first,
  // then the tower needs more rows than the page holds and it grows, in the middle of the frame.
  engine.RegisterScene("Growing", [] {
    AddCamera();
    AddSprite("dot", Dot(), {-1.5f, 3, 0})->sortingOrder = 0;
    AddSprite("tower", Tower(), {1, 0, 0})->sortingOrder = 1;
  });
  engine.LoadScene("Growing");
  const Image before = Shot();
  engine.LoadScene("Elsewhere");
  Shot();
  ASSERT_FALSE(SpriteLibrary::Instance().Info(Tower())->resident);
  engine.LoadScene("Growing");
  const Image after = Shot();
  ASSERT_EQ(SpriteLibrary::Instance().Info(Dot())->page, SpriteLibrary::Instance().Info(Tower())->page);
  ASSERT_EQ(after.pixels.size(), before.pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.pixels.size(); ++i) differing += before.pixels[i] != after.pixels[i];
  EXPECT_EQ(differing, 0u);
}

TEST_F(SpritePages, PagesOfFinishedImagesStay) {
  // Added as a finished image, there is nothing to paint it again from.
  const Sprite kept = SpriteLibrary::Instance().Add("test/pages/finished", Stripes(800, 100, 0xFFu, 0xFFFFFFFFu));
  const int page = SpriteLibrary::Instance().Info(kept)->page;
  engine.LoadScene("Pictures");
  engine.LoadScene("Elsewhere");
  EXPECT_FALSE(SpriteLibrary::Instance().pages().IsReleased(page));
  EXPECT_TRUE(SpriteLibrary::Instance().Info(kept)->resident);
}

}  // namespace
}  // namespace mg::test
