#include <SDL_image.h>

#include <sstream>

#include "runtime/automation/script_runner.h"
#include "runtime/render/font_library.h"
#include "runtime/render/render_commands.h"
#include "runtime/render/sorting_layers.h"
#include "runtime/render/texture_cache.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "tests/render/render_fixture.h"

namespace mg::test {
namespace {

constexpr uint32_t kRed = 0xE04040, kBlue = 0x4060E0, kGreen = 0x40C060, kYellow = 0xE0D040, kWhite = 0xFFFFFF;

// Screen is 540 x 960 and the camera shows 10 units of height: 96 pixels per unit, the origin
// at pixel (270, 480). The canvas scale is 0.5.
class Screenshot : public RenderTest {
 protected:
  Screenshot() {
    SortingLayers::Define({"Default", "Front"});
    // A 100 pixel square is one unit, so 96 screen pixels: red spans x 222 to 318 and blue, half a
    // unit to the right, 270 to 366. The probe at x 294 lies in both.
    MakeSprite("red", Square(kRed), {0, 0, 0}, 0);
    MakeSprite("blue", Square(kBlue), {0.5f, 0, 0}, 1);
    MakeSprite("yellow", Square(kYellow), {0.3f, 2, 0}, 10);
    // Order -5 is below yellow's 10, so only its layer can bring green to the front.
    MakeSprite("green", Square(kGreen), {0, 2, 0}, -5)->sortingLayerName = "Front";

    Canvas* canvas = CreateCanvas({});
    auto* img = GameObject::CreateWith<RectTransform>("panel", canvas->transform())->AddComponent<UiImage>();
    // At scale 0.5 the panel is 100 pixels wide and centred 100 pixels right of the middle: x 320
    // to 420. The probe at x 340 therefore also lies over blue, which ends at 366.
    img->rectTransform()->SetSizeDelta({200, 200});
    img->rectTransform()->SetAnchoredPosition({200, 0});
    auto* label = GameObject::CreateWith<RectTransform>("label", canvas->transform())->AddComponent<Text>();
    // On screen this is 300 x 60 pixels centred at (270, 780), which gives the rectangle 120..420
    // by 750..810 that the ink counts use. Moving or resizing the label means changing those
    // numbers too.
    label->rectTransform()->SetSizeDelta({600, 120});
    label->rectTransform()->SetAnchoredPosition({0, -600});
    label->text = "Hello 你好";
    label->fontSize = 60;
    label->color = Color::Black();
  }
  // The layer list is static and outlives the fixture, so it is put back for later tests in the
  // same process.
  ~Screenshot() override { SortingLayers::Define({"Default"}); }

  // Counts pixels whose three channels are all below 80; x1 and y1 are exclusive. The background
  // and the scene's fill colours each have a channel of 80 or more, so only the black text counts.
  int DarkPixels(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint32_t p = RgbAt(x, y);
        if (((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80) ++n;
      }
    return n;
  }
};

TEST_F(Screenshot, SpritesUiAndTextLandOnTheirPixels) {
  Render();
  struct Probe { int x, y; uint32_t rgb; const char* what; };
  const Probe probes[] = {
      {200, 480, kBackground, "background left of the sprites"},
      {240, 480, kRed, "red sprite"},
      {294, 480, kBlue, "blue (order 1) over red (order 0)"},
      {340, 480, kWhite, "UI image over the world"},
      {250, 288, kGreen, "green on the front layer over yellow's higher order"},
      {330, 288, kYellow, "yellow where green does not reach"},
  };
  for (const Probe& p : probes) EXPECT_EQ(RgbAt(p.x, p.y), p.rgb) << p.what;
  EXPECT_GT(DarkPixels(120, 750, 420, 810), 100) << "text ink inside its rect";
  EXPECT_EQ(DarkPixels(0, 850, 540, 960), 0) << "no ink below the text";
}

// Each script is drawn alone, so that glyphs missing from one cannot be hidden by the ink of the
// other.
TEST_F(Screenshot, ChineseAndLatinBothLeaveInk) {
  auto* label = GameObject::Find("label")->GetComponent<Text>();
  label->alignment = TextAnchor::MiddleLeft;
  label->text = "AB";
  Render();
  int latin = DarkPixels(120, 750, 420, 810);
  label->text = "你好";
  Render();
  int chinese = DarkPixels(120, 750, 420, 810);
  EXPECT_GT(latin, 50);
  EXPECT_GT(chinese, 50);
}

TEST_F(Screenshot, HeadlessFrameFiltersAMagnifiedSpriteAsTheWindowDoes) {
  // Left half red, right half blue; magnified, the window's renderer blends across the seam.
  Image halves(4, 2, (kRed << 8) | 0xFFu);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) halves.Set(x, y, (kBlue << 8) | 0xFFu);
  SpriteRenderer* r = MakeSprite("halves", SpriteLibrary::Instance().Add("test/halves", halves), {0, -3, 0}, 50);
  r->transform()->SetLocalScale({100, 100, 1});  // 4 units wide: 384 pixels
  Render();
  int blends = 0;
  // The sprite spans x 78 to 462 around row 768, and the scan has to stay inside it: the
  // background has red 0x8C and blue 0xB4 and would pass as a blend. Pure red has only 0x40 of
  // blue and pure blue only 0x40 of red, so both fail the 0x50 limits. The label's black ink
  // crosses this row too, but it only darkens and cannot turn a pure colour into a blend.
  for (int x = 90; x < 450; ++x) {
    uint32_t p = RgbAt(x, 768);
    if (p != kRed && p != kBlue && ((p >> 16) & 0xFF) > 0x50 && (p & 0xFF) > 0x50) ++blends;
  }
  EXPECT_GT(blends, 10);
}

// The frame as the window draws it (untextured flat runs, the filter chosen per run), on a
// software renderer of the screen's size.
Image DrawAsWindow(Engine& engine) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Image out(540, 960, 0);
  {
    TextureCache textures(renderer);
    textures.TakeWindowPath();
    GetRenderSystem(engine).Draw(renderer, textures);
    SDL_RenderFlush(renderer);
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        out.Set(x, y, *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          y * surface->pitch + x * 4) << 8);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 8; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

TEST_F(Screenshot, NearestSamplingWhereTexelsMeetPixelsLooksAsFilteringEverythingDoes) {
  // A checkerboard shown one texel per pixel on whole pixels (96 pixels per unit), beside the
  // magnified and the turned sprites that keep their filtering, and the text.
  Image checker(192, 192, 0);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x) checker.Set(x, y, ((x + y) % 2 ? kRed : kYellow) << 8 | 0xFFu);
  MakeSprite("checker", SpriteLibrary::Instance().Add("test/checker", checker, {.pixelsPerUnit = 96}), {-1, -2, 0},
             20);
  SpriteRenderer* big = MakeSprite("big", Square(kBlue, 20), {1.5f, -2, 0}, 20);
  big->transform()->SetLocalScale({4, 4, 1});
  SpriteRenderer* turned = MakeSprite("turned", Square(kGreen), {0, 3.5f, 0}, 20);
  turned->transform()->SetLocalRotation(20);
  RenderSystem& render = GetRenderSystem(engine);
  render.SetNearestWhereExact(false);
  const Image filtered = DrawAsWindow(engine);
  EXPECT_EQ(render.lastStats().nearestQuads, 0);
  render.SetNearestWhereExact(true);
  const Image nearest = DrawAsWindow(engine);
  EXPECT_GT(render.lastStats().nearestQuads, 0);

  int differing = 0, worst = 0;
  for (size_t i = 0; i < filtered.pixels.size(); ++i) {
    const int d = ChannelDifference(nearest.pixels[i], filtered.pixels[i]);
    worst = std::max(worst, d);
    if (d > 16) ++differing;
  }
  EXPECT_LT(differing, static_cast<int>(filtered.pixels.size() / 1000)) << "worst channel difference " << worst;
  // Everything is drawn: the checkerboard, the magnified and the turned sprites.
  EXPECT_EQ(nearest.At(174, 672) >> 8, checker.At(96, 96) >> 8);
  EXPECT_EQ(nearest.At(414, 672) >> 8, kBlue);
  EXPECT_EQ(nearest.At(270, 144) >> 8, kGreen);
}

TEST_F(Screenshot, GlyphCacheStaysBoundedWhileTheScreenSizeKeepsChanging) {
  // Every canvas scale asks for new pixel sizes: a window dragged bigger, frame after frame.
  // Small screens keep the frames cheap; a big font still needs a new pixel size each time.
  auto* label = GameObject::Find("label")->GetComponent<Text>();
  label->text = "<b>Hello</b> 你好";
  label->fontSize = 300;
  // One pixel size per frame: best fit would try smaller sizes of this far too big text.
  label->resizeTextForBestFit = false;
  FontLibrary& fonts = FontLibrary::Instance();
  for (int i = 0; i < 20; ++i) {
    engine.SetScreenSize({200 + 8 * i, 360 + 14 * i});
    Render();
    EXPECT_LE(fonts.openFontCount(), 2u) << "frame " << i;  // one face per file, whatever the sizes
  }
  label->fontSize = 60;
  engine.SetScreenSize({540, 960});
  Render();
  EXPECT_GT(DarkPixels(120, 750, 420, 810), 100) << "text still drawn after the cache started afresh";
}

TEST_F(Screenshot, ScriptCommandWritesThePngOfTheFrame) {
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  InstallRenderCommands(runner);
  // The test does not create the "shots" folder; the command has to.
  std::string file = (dir.path() / "shots" / "frame.png").string();
  std::istringstream script("frames 1\nscreenshot " + file + "\n");
  ASSERT_EQ(runner.Run(script), 0) << out.str();

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // In this format a pixel is one 32-bit value with alpha in the low byte, so shifting by 8 leaves
  // the same RGB number that RgbAt returns.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  auto at = [&](int x, int y) {
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 rather
    // than replaced by the width.
    return static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x] >> 8;
  };
  EXPECT_EQ(at(240, 480), kRed);
  EXPECT_EQ(at(294, 480), kBlue);
  SDL_FreeSurface(rgba);
}

TEST_F(Screenshot, ScriptCommandWithoutFileIsAScriptError) {
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  InstallRenderCommands(runner);
  std::istringstream script("screenshot\n");
  // Status 2 sets a faulty script apart from the 0 of a successful run.
  EXPECT_EQ(runner.Run(script), 2);
}

}  // namespace
}  // namespace mg::test
