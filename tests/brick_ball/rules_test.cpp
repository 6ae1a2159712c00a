// The game's arithmetic: row sizes per turn band, block looks, combo sounds, camera sizes,
// flying rewards, aim limits and number formats.
#include <gtest/gtest.h>

#include <set>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"

namespace mg::brickball::rules {
namespace {

// Checks the game's rules as plain functions, with no scene or engine. Each call depends only on
// its arguments, and random draws are passed in as numbers from 0 to 99, so the tests can name the
// exact edges where a result changes. The cases sit on both sides of those edges and at the limits
// where values are held.
struct CountCase {
  const char* name;
  int turn, r, count;
};

class BlockCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(BlockCountTest, DrawGivesTheBandsCount) {
  EXPECT_EQ(BlockCount(GetParam().turn, GetParam().r).count, GetParam().count);
}

// A threshold includes its own draw: on turn 1, draw 20 still gives 2 blocks and 21 gives 3. Bands
// also include their last turn, so turn 300 can give 5 blocks while turn 301 starts at 6.
INSTANTIATE_TEST_SUITE_P(Bands, BlockCountTest,
                         testing::Values(CountCase{"FirstTurnLowDraw", 1, 0, 2}, CountCase{"FirstTurnEdge20", 1, 20, 2},
                                         CountCase{"FirstTurn21", 1, 21, 3}, CountCase{"FirstTurn50", 1, 50, 3},
                                         CountCase{"FirstTurn99", 1, 99, 4}, CountCase{"Turn11Draw5", 11, 5, 2},
                                         CountCase{"Turn20Draw99", 20, 99, 5}, CountCase{"Turn21Draw0", 21, 0, 3},
                                         CountCase{"Turn45Draw36", 45, 36, 5}, CountCase{"Turn55Draw71", 55, 71, 6},
                                         CountCase{"Turn150Draw40", 150, 40, 5}, CountCase{"Turn150Draw41", 150, 41, 6},
                                         CountCase{"Turn300Draw30", 300, 30, 5}, CountCase{"Turn301Draw0", 301, 0, 6},
                                         CountCase{"Turn900Draw50", 900, 50, 6}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BlockCount, EveryDrawOfTheFirstTurnGivesTwoToFour) {
  std::set<int> seen;
  for (int r = 0; r < 100; ++r) seen.insert(BlockCount(1, r).count);
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(BlockCount, ThresholdsOfTheBandAreKept) {
  BlockCountDraw d = BlockCount(15, 50);
  // Four thresholds are in use here. The last is 100, above the highest draw of 99, so every draw
  // finds a count.
  EXPECT_EQ(d.used, 4);
  EXPECT_EQ(d.thresholds[0], 5);
  EXPECT_EQ(d.thresholds[3], 100);
}

TEST(SpriteLevel, StepsUpAtTheTurnsOfPointTwoOneTimesTheTurn) {
  // 48 * 0.21 = 10.08 is cut to 10. The second argument is the number of sprites, so with 8 of
  // them the level is held at the last index, 7.
  EXPECT_EQ(static_cast<int>(SpriteLevel(48, 22)), 10);
  EXPECT_EQ(static_cast<int>(SpriteLevel(48, 8)), 7);
  EXPECT_EQ(static_cast<int>(SpriteLevel(4, 22)), 0);
  EXPECT_EQ(static_cast<int>(SpriteLevel(5, 22)), 1);
  EXPECT_EQ(static_cast<int>(SpriteLevel(100, 22)), 21);
}

TEST(HitSpriteIndex, StepsDownWithTheHealthLeft) {
  EXPECT_EQ(HitSpriteIndex(3, 0.63f, 2), 0);
  // The look follows the share of health left: level 21 with 50 of 100 health gives 10.5, cut to
  // 10.
  EXPECT_EQ(HitSpriteIndex(100, 21, 50), 10);
  // A level at or above the spawn health shows one look per point of health.
  EXPECT_EQ(HitSpriteIndex(2, 5, 1), 0);
  EXPECT_EQ(HitSpriteIndex(2, 5, 2), 1);
}

TEST(ComboSoundTier, ClimbsEveryTwoKills) {
  // The tier is half the combo, cut, plus one, and stays at 5 from combo 8 on.
  const int tiers[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(ComboSoundTier(c), tiers[c - 1]) << "combo " << c;
}

TEST(CameraSize, FollowsTheScreenShape) {
  // The argument is width / height. Narrower screens need a larger size to keep the field's width
  // in view: 7.6 * 0.474 and 7.2 * 0.5 both give about 3.6 units on each side.
  EXPECT_FLOAT_EQ(CameraSize(1080.0f / 2280), 7.6f);  // 9:19
  EXPECT_FLOAT_EQ(CameraSize(9.0f / 16), 6.4f);
  EXPECT_FLOAT_EQ(CameraSize(9.0f / 21), 7.8f);
  EXPECT_FLOAT_EQ(CameraSize(0.485f), 7.4f);
  EXPECT_FLOAT_EQ(CameraSize(0.5f), 7.2f);
  EXPECT_FLOAT_EQ(CameraSize(0.75f), 6.4f);
}

TEST(FlyingItemCount, GrowsWithTheReward) {
  EXPECT_EQ(FlyingItemCount(10), 3);
  // The limit of 100 belongs to the smaller group; one coin more gives two more items.
  EXPECT_EQ(FlyingItemCount(100), 7);
  EXPECT_EQ(FlyingItemCount(101), 9);
  EXPECT_EQ(FlyingItemCount(1001), 20);
}

TEST(AimAngle, NeverLeavesEightyThreeDegrees) {
  EXPECT_FLOAT_EQ(AimAngle(0, 1), 0);
  // Angles to the left are positive and those to the right negative. A nearly flat aim of about
  // 89.9 degrees is held at 83.
  EXPECT_NEAR(AimAngle(-1, 1), 45, 1e-4);
  EXPECT_FLOAT_EQ(AimAngle(10, 0.01f), -83);
  EXPECT_FLOAT_EQ(AimAngle(-10, 0.01f), 83);
  // Below the pivot on the right aims far right; straight left of it aims far left.
  EXPECT_FLOAT_EQ(AimAngle(1, -1), -83);
  EXPECT_FLOAT_EQ(AimAngle(-1, 0), 83);
  // Straight down has no side of its own and counts as right.
  EXPECT_FLOAT_EQ(AimAngle(0, -1), -83);
}

TEST(Utility, GroupsThousands) {
  EXPECT_EQ(Utility::ChangeThousandsSeparator(1234), "1,234");
  EXPECT_EQ(Utility::ChangeThousandsSeparator(1234567890), "1,234,567,890");
}

TEST(Utility, ReadsHexColours) {
  Color c = Utility::HexToColor("#29d2af");
  EXPECT_NEAR(c.r, 0x29 / 255.0f, 1e-6);
  EXPECT_NEAR(c.a, 1, 1e-6);
  // Eight digits carry the opacity in the last pair, while six digits mean fully opaque. Both the
  // # and 0x prefixes are accepted.
  EXPECT_NEAR(Utility::HexToColor("0x29d2af80").a, 0x80 / 255.0f, 1e-6);
  // Malformed text is logged and gives white instead of garbage.
  EXPECT_EQ(Utility::HexToColor("zz"), Color::White());
}

}  // namespace
}  // namespace mg::brickball::rules
