// What lies under an opaque quad over the whole screen is skipped, and only that.
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "tests/render/render_fixture.h"

namespace mg::test {
namespace {

// Each test draws a red world sprite, a full-screen backdrop and a green badge, then checks how
// much the renderer skipped and which colours reached the frame. The fixture builds the scene with
// a solid blue backdrop, and tests change its colour or sprite before calling Render. Hidden and
// RgbAt describe the last rendered frame, so they are read after it.
constexpr uint32_t kRed = 0xE04040, kBlue = 0x4060E0, kGreen = 0x40C060;

class CoverTest : public RenderTest {
 protected:
  CoverTest() {
    MakeSprite("stage", Square(kRed), {0, 0, 0});
    Canvas* canvas = CreateCanvas({});
    backdrop = MakeImage("backdrop", canvas->transform());
    // Anchors at opposite corners with no size delta stretch the image over the whole canvas.
    backdrop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    backdrop->rectTransform()->SetSizeDelta({0, 0});
    backdrop->color = Color::Rgb(kBlue);
    UiImage* badge = MakeImage("badge", canvas->transform());
    badge->rectTransform()->SetSizeDelta({200, 200});
    badge->color = Color::Rgb(kGreen);
  }
  UiImage* MakeImage(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<UiImage>();
  }
  int Hidden() const {
    // Adds both counters, so the tests do not depend on whether a quad or a whole renderer was
    // skipped.
    const RenderStats& stats = GetRenderSystem(engine).lastStats();
    return stats.hiddenQuads + stats.hiddenRenderers;
  }

  UiImage* backdrop = nullptr;
};

TEST_F(CoverTest, SolidFullScreenImageHidesTheWorldBelowButNotWhatFollows) {
  Render();
  EXPECT_GE(Hidden(), 1);
  EXPECT_EQ(RgbAt(10, 10), kBlue);
  EXPECT_EQ(RgbAt(270, 480), kGreen);  // drawn after the backdrop
}

TEST_F(CoverTest, TranslucentBackdropHidesNothing) {
  backdrop->color = Color::Rgb(kBlue).WithAlpha(0.5f);
  Render();
  EXPECT_EQ(Hidden(), 0);
  EXPECT_NE(RgbAt(270 + 110, 480), kBlue);  // the red stage shows through, beside the badge
}

TEST_F(CoverTest, SpriteWithTransparentPixelsHidesNothing) {
  mg::Image holed(64, 64, (kBlue << 8) | 0xFFu);
  // One clear pixel out of 4096 must be enough to stop the hiding.
  holed.Set(10, 10, 0);
  backdrop->sprite = SpriteLibrary::Instance().Add("test/holed_backdrop", holed);
  backdrop->color = Color::White();
  Render();
  EXPECT_EQ(Hidden(), 0);
}

TEST_F(CoverTest, OpaqueSpriteBackdropHidesTheWorld) {
  backdrop->sprite = SpriteLibrary::Instance().Add("test/opaque_backdrop", mg::Image(64, 64, (kBlue << 8) | 0xFFu));
  // A white tint keeps the sprite's own blue and full alpha.
  backdrop->color = Color::White();
  Render();
  EXPECT_GE(Hidden(), 1);
  // Above the centred badge, so the backdrop itself is read.
  EXPECT_EQ(RgbAt(270, 200), kBlue);
}

}  // namespace
}  // namespace mg::test
