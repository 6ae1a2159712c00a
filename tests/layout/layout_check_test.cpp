// The layout check finds each kind of fault it is there for, and passes a clean screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/render/camera.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/layout_check.h"
#include "runtime/ui_controls/text_contrast.h"
#include "tests/ui_controls/controls_fixture.h"

namespace mg::test {
namespace {

// Builds small screens on a canvas and looks for given faults in the check's list. Positions count
// from the middle of the canvas, which is 1080 x 1920 units, so the edges lie at x ±540 and y
// ±960. Siblings made later are drawn over earlier ones, so the order of the calls in a test is
// part of its case.
class LayoutCheck : public ControlsTest {
 protected:
  // A light screen behind everything, as the collection's screens have, so dark labels read.
  LayoutCheck() { Plate("backdrop", {0, 0}, {1080, 1920}, Color::Rgb(0xfff8ec)); }
  // Takes no taps, so it serves as background for labels; make it before whatever should be seen
  // on it.
  UiImage* Plate(const std::string& name, Vec2 pos, Vec2 size, Color color, Sprite sprite = {}) {
    RectTransform* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, canvas->transform())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* image = rt->gameObject()->AddComponent<UiImage>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
  }
  Button* Make(const std::string& name, Vec2 pos, Vec2 size = {300, 150}, const std::string& label = "") {
    return CreateButton({.name = name, .position = pos, .size = size, .label = label}, canvas->transform());
  }
  // The colour is left at the Text default for tests that only care about place; the contrast
  // tests set it on the returned text.
  Text* Label(const std::string& name, const std::string& s, Vec2 pos, Vec2 size) {
    RectTransform* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, canvas->transform())->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
  }
  // The faults found, as "path: what".
  std::vector<std::string> Faults() {
    // A frame has to run first so that objects just made or changed are laid out before the check.
    // Each call checks afresh, which lets a test alter something and ask again. In a message after
    // <<, the call runs only when the expectation has failed.
    Frames(1);
    std::vector<std::string> out;
    for (const LayoutProblem& p : CheckLayout()) out.push_back(p.path + ": " + p.what);
    return out;
  }
  // Matches any part of a line, so a path is also found where it is named as the other party of a
  // fault. An EXPECT_FALSE on a path thus rules out both roles.
  static bool Has(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
  }
};

TEST_F(LayoutCheck, PassesAScreenWhereEverythingFits) {
  Make("okBtn", {0, 0}, {400, 150}, "确定");
  Label("title", "标题", {0, 500}, {600, 120});
  EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
}

TEST_F(LayoutCheck, FindsAControlOffTheScreen) {
  // With the default width of 300 the button begins at x 550, wholly beyond the edge at 540.
  Make("farBtn", {700, 0});
  EXPECT_TRUE(Has(Faults(), "Canvas/farBtn: control"));
}

TEST_F(LayoutCheck, FindsAControlCoveredByAnotherGraphic) {
  Make("underBtn", {0, 0});
  // Made after the button and so drawn over it. The lid hides x -100 to 100 of the button's -150
  // to 150, over its full height.
  RectTransform* lid = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("lid", canvas->transform())->transform());
  lid->SetSizeDelta({200, 200});
  lid->gameObject()->AddComponent<UiImage>();
  EXPECT_TRUE(Has(Faults(), "Canvas/underBtn: Canvas/lid covers"));
}

TEST_F(LayoutCheck, FindsControlsThatOverlap) {
  // The two buttons reach from -250 to 50 and from -50 to 250, so they share 100 units. The fault
  // is listed under the later one and names the earlier.
  Make("leftBtn", {-100, 0});
  Make("rightBtn", {100, 0});
  EXPECT_TRUE(Has(Faults(), "Canvas/rightBtn: control overlaps the control Canvas/leftBtn"));
}

TEST_F(LayoutCheck, LeavesControlsBehindAFullScreenCoverAlone) {
  Make("underBtn", {0, 0});
  // The same order as with the lid above, but the cover fills the screen, as behind a dialog. What
  // lies below is then out of use and no fault, even though the half-clear colour still lets it
  // show.
  RectTransform* dim = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("dimmer", canvas->transform())->transform());
  dim->Stretch();
  dim->gameObject()->AddComponent<UiImage>()->color = Color{0, 0, 0, 0.5f};
  EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
}

TEST_F(LayoutCheck, FindsTextsThatOverlapOrOverflow) {
  // The title's box spans y 225 to 375 and modeBtn, made later, 175 to 325, so the button lies
  // over the text.
  Label("title", "欢乐小游戏", {0, 300}, {700, 150});
  Make("modeBtn", {0, 250}, {600, 150});
  // The boxes share x -100 to 100, and four glyphs of size 60 take about 240 units, so the words
  // themselves meet around 0.
  Label("a", "左边的字", {-100, -300}, {400, 100});
  Label("b", "右边的字", {100, -300}, {400, 100});
  // Thirteen glyphs of size 60 need about 780 units in a box of 200. Overflow keeps them on one
  // line; they still end inside the screen, so the fault is about the box and not the edge.
  Text* cut = Label("cut", "这一行字实在是太长了放不下", {0, -600}, {200, 60});
  cut->horizontalOverflow = HorizontalWrapMode::Overflow;
  // The reverse order of title and modeBtn: here the control comes first and the label is drawn on
  // it, which is allowed.
  Make("cardBtn", {0, -450}, {600, 150});
  Label("onCard", "卡片上的字", {0, -450}, {400, 100});
  auto faults = Faults();
  EXPECT_TRUE(Has(faults, "Canvas/title: text is hidden under the control Canvas/modeBtn")) << testing::PrintToString(faults);
  EXPECT_TRUE(Has(faults, "Canvas/b: text overlaps the text Canvas/a"));
  EXPECT_TRUE(Has(faults, "Canvas/cut: text"));
  EXPECT_FALSE(Has(faults, "Canvas/modeBtn/Text")) << "a button's own label is part of it";
  EXPECT_FALSE(Has(faults, "Canvas/onCard")) << "a label drawn over a tappable card is seen";
}

TEST_F(LayoutCheck, FindsTextRunningOffTheScreen) {
  // The words are about 240 units wide around x -500, so they start near -620, past the edge at
  // -540.
  Label("edge", "边上的字", {-500, 0}, {400, 100});
  EXPECT_TRUE(Has(Faults(), "Canvas/edge: text"));
}

TEST_F(LayoutCheck, FindsAWorldObjectUnderAControlButNotABackdrop) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 96 pixels a unit on 540 x 960
  auto sprite = [](const std::string& name, Vec3 at, float scale) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Instance().Add("test/layout_square", Image(100, 100, 0xFFFFFFFFu));
    r->transform()->SetPosition(at);
    r->transform()->SetLocalScale({scale, scale, 1});
  };
  sprite("backdrop", {0, 0, 1}, 20);
  // Three units below the middle at 96 pixels each is 288 pixels, and 480 - 288 = 192. The
  // button's -576 canvas units are the same 288 pixels, at two units a pixel.
  sprite("piece", {0, -3, 0}, 1);
  Make("padBtn", {0, -576});  // canvas units: screen y 192, where the piece is
  auto faults = Faults();
  EXPECT_TRUE(Has(faults, "piece: world object lies under the control Canvas/padBtn")) << testing::PrintToString(faults);
  EXPECT_FALSE(Has(faults, "backdrop"));

  // Made last, so it lies over the button as well as the world.
  RectTransform* cover = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("cover", canvas->transform())->transform());
  cover->Stretch();
  cover->gameObject()->AddComponent<UiImage>();
  EXPECT_FALSE(Has(Faults(), "piece")) << "a full-screen UI hides the world";
}

// Each of the three sits off the screen and would be a fault if it counted: one cannot be pressed,
// one is fully faded by its group, one is inactive.
TEST_F(LayoutCheck, IgnoresHiddenAndDisabledThings) {
  Button* off = Make("offBtn", {700, 0});
  off->interactable = false;
  Make("fadedBtn", {700, 300})->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  Label("gone", "看不见", {-600, 0}, {100, 60})->gameObject()->SetActive(false);
  EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
}

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white give
// 1.05 / 0.05 = 21 in either order and equal colours give 1. The two greys differ by one step a
// channel and fall on either side of the 4.5 limit.
TEST(TextContrastRatio, ReckonsAsTheAccessibilityGuidelines) {
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21, 0.01);
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21, 0.01);
  EXPECT_NEAR(ContrastRatio(Color::Rgb(0x777777), Color::Rgb(0x777777)), 1, 1e-5);
  EXPECT_NEAR(ContrastRatio(Color::Rgb(0x777777), Color::White()), 4.48, 0.01);  // the well-known near miss
  EXPECT_NEAR(ContrastRatio(Color::Rgb(0x767676), Color::White()), 4.54, 0.01);
}

TEST_F(LayoutCheck, FindsATextThatDoesNotStandOutFromItsPlate) {
  Plate("card", {0, 300}, {800, 300}, Color::Rgb(0xfff8ec));
  Label("faint", "断签不清零", {0, 350}, {700, 100})->color = Color::Rgb(0xb9b4ae);
  Label("clear", "每日可领一次", {0, 250}, {700, 100})->color = Color::Rgb(0x4a3b32);
  auto faults = Faults();
  // The luminances are about 0.94 for the plate and 0.46 for the text, so 0.99 / 0.51 gives 1.9.
  // The whole message is compared, so its wording, rounding and upper-case colours are fixed here
  // too.
  EXPECT_TRUE(Has(faults, "Canvas/faint: text \"断签不清零\" contrast 1.9:1, below 4.5:1 (#B9B4AE on #FFF8EC)"))
      << testing::PrintToString(faults);
  EXPECT_FALSE(Has(faults, "Canvas/clear"));
}

// White on this green plate reaches little more than 2:1, so plain fails. The dark outline gives
// white close to 10:1, and at width 4 the outline is what counts, so ringed passes on the same
// plate.
TEST_F(LayoutCheck, ReadsAnOutlinedTextAgainstItsOutline) {
  Plate("button", {0, 0}, {900, 500}, Color::Rgb(0x43c463));
  Label("plain", "继续", {0, 100}, {600, 100})->color = Color::White();
  Text* ringed = Label("ringed", "继续", {0, -100}, {600, 100});
  ringed->color = Color::White();
  ringed->outlineColor = Color::Rgb(0x1b4e28);
  ringed->outlineWidth = 4;
  auto faults = Faults();
  EXPECT_TRUE(Has(faults, "Canvas/plain: text \"继续\" contrast")) << testing::PrintToString(faults);
  EXPECT_FALSE(Has(faults, "Canvas/ringed")) << testing::PrintToString(faults);
  ringed->outlineColor = Color::Rgb(0x7fd694);  // broad enough, but too pale to read the fill on
  EXPECT_TRUE(Has(Faults(), "Canvas/ringed: text \"继续\" contrast 1.7:1, below 4.5:1 (#FFFFFF on its outline #7FD694)"))
      << testing::PrintToString(Faults());
  ringed->outlineColor = Color::Rgb(0x1b4e28);
  ringed->outlineWidth = 1;  // a hairline does not ring the strokes: the plate is what it is read on
  EXPECT_TRUE(Has(Faults(), "Canvas/ringed: text"));
}

TEST_F(LayoutCheck, JudgesATextOverAPictureByWhatLiesUnderItsGlyphs) {
  // Light on its left half, dark on its right.
  Image picture(200, 100, PackRgba(0xff, 0xff, 0xff, 0xff));
  // Darkens columns 100 to 199. Stretched over the 1000-unit plate, the change from light to dark
  // falls at x 0.
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) picture.Set(x, y, PackRgba(0x20, 0x20, 0x20, 0xff));
  Plate("picture", {0, 0}, {1000, 500}, Color::White(), SpriteLibrary::Instance().Add("test/contrast_halves", picture));
  Label("onLight", "左边", {-250, 0}, {300, 100});
  // Six glyphs take about 360 units around 0, so half of the dark text stands on the dark side.
  // onLight stays left of x -100 and reads well, which shows that the picture is judged by place
  // and not as a whole.
  Label("across", "横跨两边的字", {0, -180}, {700, 100});
  auto faults = Faults();
  EXPECT_FALSE(Has(faults, "Canvas/onLight")) << testing::PrintToString(faults);
  EXPECT_TRUE(Has(faults, "Canvas/across: text")) << testing::PrintToString(faults);
}

TEST_F(LayoutCheck, JudgesTextsDrawnInTheWorldByTheirInk) {
  canvas->transform()->Find("backdrop")->gameObject()->SetActive(false);  // the world shows
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  auto piece = [](const std::string& name, float x, Color block, Color number) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Instance().Add("test/contrast_piece", Image(100, 100, 0xFFFFFFFFu));
    r->color = block;
    r->transform()->SetPosition({x, 0, 1});
    r->transform()->SetLocalScale({1.5f, 1.5f, 1});
    // Being a child of its block puts the label on it and makes the reported path
    // "pale/paleLabel".
    auto* label = GameObject::Create(name + "Label", r->transform())->AddComponent<TextMesh>();
    label->text = "8";
    label->color = number;
    label->characterSize = 0.25f;
  };
  // On this yellow white reaches about 1.3:1 and the dark brown about 8:1, so only the first is a
  // fault.
  piece("pale", -1.5f, Color::Rgb(0xffe066), Color::White());
  piece("bold", 1.5f, Color::Rgb(0xffe066), Color::Rgb(0x4a3b32));
  auto faults = Faults();
  EXPECT_TRUE(Has(faults, "pale/paleLabel: text \"8\" contrast")) << testing::PrintToString(faults);
  EXPECT_FALSE(Has(faults, "bold/boldLabel")) << testing::PrintToString(faults);
}

TEST_F(LayoutCheck, LeavesUnseenTextsOutOfTheContrastRule) {
  // The colour equals the backdrop's, a ratio of 1, so the text would be reported if its zero
  // alpha were overlooked. The label after it is hidden through its group's alpha instead of its
  // own colour.
  Label("clear", "看不见", {0, 0}, {600, 100})->color = Color::Rgb(0xfff8ec, 0);
  Label("faded", "淡出了", {0, 200}, {600, 100})->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(Faults().empty()) << testing::PrintToString(Faults());
}

}  // namespace
}  // namespace mg::test
