/*
 * Checks the drawn art by its pixels, with no reference pictures on disk. Most tests make a
 * picture at a fixed size and probe single pixels, bounds or borders, while others compare whole
 * pictures through their hashes. Tests of bad input also capture the log, because a maker is
 * expected to report the problem and still return a picture, empty or clamped. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "runtime/art/game_sprites.h"
#include "runtime/art/icons.h"
#include "runtime/art/ui_kit.h"
#include "runtime/log.h"

namespace mg {
namespace {

TEST(IconsTest, EveryIconIsDrawnWithinItsSquare) {
  for (int i = 0; i < kIconCount; ++i) {
    Icon icon = static_cast<Icon>(i);
    SCOPED_TRACE(std::string(IconName(icon)));
    Image img = MakeIcon(icon, 64);
    ASSERT_EQ(img.width, 64);
    Rect bounds = img.OpaqueBounds(8);
    // Large enough to read, and clear of the edges so nothing is cut off.
    EXPECT_GE(std::max(bounds.width, bounds.height), 40);
    // Pixels run from 0 to 63 and the far edge of the bounds is exclusive, so these four limits
    // keep the outermost row or column free on each side.
    EXPECT_GE(bounds.x, 1);
    EXPECT_GE(bounds.y, 1);
    EXPECT_LE(bounds.x + bounds.width, 63);
    EXPECT_LE(bounds.y + bounds.height, 63);
  }
}

TEST(IconsTest, NamesRoundTrip) {
  for (int i = 0; i < kIconCount; ++i) {
    Icon icon = static_cast<Icon>(i);
    EXPECT_EQ(IconFromName(IconName(icon)), icon);
  }
  // An unknown name gives an empty optional, not some default icon.
  EXPECT_FALSE(IconFromName("nope").has_value());
}

// One picture per meaning: undo, restart and a piece's turn once shared one curved arrow.
// Each in its own colours, a fifth of the inked pixels at least must differ in ink or colour.
TEST(IconsTest, NoTwoIconsLookAlike) {
  std::vector<Image> looks;
  // Every icon is drawn once up front, since the loops below use each of them in many pairs.
  for (int i = 0; i < kIconCount; ++i) looks.push_back(MakeIcon(static_cast<Icon>(i), 64));
  auto inked = [](uint32_t p) { return AlphaOf(p) > 127; };
  auto near = [](uint32_t p, uint32_t q) {
    // Colours are near when their channel differences add up to less than 96: differences of 40,
    // 30 and 20 give 90 and are near, 40, 30 and 30 give 100 and are not.
    return std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) + std::abs(BlueOf(p) - BlueOf(q)) < 96;
  };
  for (int a = 0; a < kIconCount; ++a) {
    for (int b = a + 1; b < kIconCount; ++b) {
      int ink = 0, differing = 0;
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          uint32_t pa = looks[a].At(x, y), pb = looks[b].At(x, y);
          // Ink counts pixels that at least one icon covers, so empty background cannot make two
          // icons seem alike or different. A pixel differs when just one icon covers it, or when
          // both do in colours that are not near.
          ink += inked(pa) || inked(pb);
          differing += inked(pa) != inked(pb) || (inked(pa) && !near(pa, pb));
        }
      }
      // Multiplying avoids rounding: with 1000 inked pixels, 200 differing ones pass and 199 fail.
      EXPECT_GE(differing * 5, ink) << IconName(static_cast<Icon>(a)) << " and " << IconName(static_cast<Icon>(b));
    }
  }
}

// The background is opaque blue, so a hole made by erasing pixels would change the centre, as
// would one painted in the icon's white.
TEST(IconsTest, HolesDoNotCutThroughWhatLiesBelow) {
  Image img(64, 64, PackRgba(0, 0, 255, 255));
  Painter p(img);
  DrawIcon(p, Icon::Gear, {0, 0, 64, 64}, Color::White());
  EXPECT_EQ(img.At(32, 32), PackRgba(0, 0, 255, 255));  // the gear's hole shows the blue
}

TEST(KitTest, StretchablePicturesCarryBordersInsideThemselves) {
  for (const Image& img : {MakeButton(300, 100), MakeRoundedBox(120, 60, palette::kAccent), MakePanel(400, 300),
                           MakePopupFrame(500, 400, 120)}) {
    ASSERT_FALSE(img.IsEmpty());
    EXPECT_FALSE(img.border.IsEmpty());
    // Opposite borders may meet but not overlap, or no room would be left for the fixed edges when
    // the picture is stretched.
    EXPECT_LE(img.border.left + img.border.right, img.width);
    EXPECT_LE(img.border.top + img.border.bottom, img.height);
  }
}

TEST(KitTest, ButtonCornersAreTransparentAndItsFaceOpaque) {
  Image b = MakeButton(300, 100);
  EXPECT_EQ(AlphaOf(b.At(0, 0)), 0);
  EXPECT_EQ(AlphaOf(b.At(150, 50)), 255);
}

TEST(KitTest, PanelShadowFallsInItsMargin) {
  Image panel = MakePanel(400, 300);
  EXPECT_EQ(AlphaOf(panel.At(0, 0)), 0);
  // This point is four rows into the bottom margin, below the panel's body, so any alpha found
  // there comes from the shadow.
  EXPECT_GT(AlphaOf(panel.At(200, 300 - kShadowMargin + 4)), 0);
}

TEST(KitTest, BadSizesGiveAnEmptyPictureAndALogLine) {
  // The capture has to exist before the makers run, or their messages would be missed.
  LogCapture log;
  EXPECT_TRUE(MakeButton(0, 100).IsEmpty());
  EXPECT_TRUE(MakeIcon(Icon::Star, -3).IsEmpty());
  EXPECT_TRUE(MakePanel(10, 10).IsEmpty());  // smaller than its shadow margins
  EXPECT_TRUE(log.ContainsError("art: button size out of range"));
  EXPECT_TRUE(log.ContainsError("art: icon size"));
}

TEST(GameSpritesTest, KindsLookDifferentAndOutOfRangeIsClamped) {
  std::set<uint64_t> fruits;
  // Equal pictures have equal hashes and collapse into one set entry, so a full count proves that
  // no two kinds look the same.
  for (int k = 0; k < kFruitKinds; ++k) fruits.insert(MakeFruit(k, 48).Hash());
  EXPECT_EQ(fruits.size(), static_cast<size_t>(kFruitKinds));
  std::set<uint64_t> roles;
  for (FaceDir d : {FaceDir::Down, FaceDir::Up, FaceDir::Left, FaceDir::Right}) roles.insert(MakeRole(d, 48).Hash());
  EXPECT_EQ(roles.size(), 4u);
  EXPECT_NE(MakeCrate(48, false).Hash(), MakeCrate(48, true).Hash());

  LogCapture log;
  // Clamping goes to the nearest valid kind: 99 draws the last fruit and -1 the first tile.
  EXPECT_EQ(MakeFruit(99, 48).Hash(), MakeFruit(kFruitKinds - 1, 48).Hash());
  EXPECT_EQ(MakeMatchTile(-1, 48).Hash(), MakeMatchTile(0, 48).Hash());
  EXPECT_TRUE(log.ContainsError("art: fruit kind out of range: 99"));
}

TEST(GameSpritesTest, FruitFillsItsCircle) {
  Image fruit = MakeFruit(2, 100);
  EXPECT_EQ(AlphaOf(fruit.At(50, 52)), 255);
  EXPECT_EQ(AlphaOf(fruit.At(1, 1)), 0);
  // Row 97 of 0 to 99 is close to the bottom edge, so a fruit drawn too small or too high fails
  // here.
  EXPECT_EQ(AlphaOf(fruit.At(50, 97)), 255);
}

// Pins the look of a few makers; update the numbers when the art changes on purpose.
TEST(ArtDeterminismTest, MakersGiveTheSamePixelsEveryTime) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    Image (*make)();
    uint64_t hash;
  };
  const Case cases[] = {
      {"button", [] { return MakeButton(240, 90); }, 0xa8b2dbb1268e9f71ull},
      {"star", [] { return MakeIcon(Icon::Star, 64); }, 0x32099cf73bb11d9full},
      {"watermelon", [] { return MakeFruit(9, 96); }, 0xc2872ee56575b97eull},
      {"role", [] { return MakeRole(FaceDir::Left, 64); }, 0x9aea5cc937f8ea33ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two calls in one run must agree before the pinned number is compared, which tells unstable
    // drawing from changed art. On a mismatch the new hash is printed in hex, ready to go into the
    // table.
    uint64_t first = c.make().Hash();
    EXPECT_EQ(first, c.make().Hash());
    EXPECT_EQ(first, c.hash) << std::hex << "0x" << first;
  }
}

}  // namespace
}  // namespace mg
