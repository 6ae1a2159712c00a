/*
 * Measures generated music loops sample by sample for length, loudness and a smooth join, and
 * compares hashes to tell which indexes give the same loop.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/log.h"
#include "runtime/synth/music.h"

namespace mg {
namespace {

TEST(MusicTest, LoopsAreSeamlessAndUnclipped) {
  for (int i = 0; i < kMusicLoopCount; ++i) {
    SCOPED_TRACE(i);
    PcmClip loop = MakeMusicLoop(i);
    EXPECT_TRUE(loop.loops);
    EXPECT_GE(loop.Seconds(), 4.0f);
    EXPECT_LE(loop.Seconds(), 16.0f);
    // The peak must lie between about 9830 and 29490 out of 32767: clearly audible, with headroom
    // left.
    EXPECT_LE(loop.Peak(), 32767 * 0.9);
    EXPECT_GE(loop.Peak(), 32767 * 0.3);
    // The jump from the last sample back to the first is no bigger than the loop's usual
    // steps from one sample to the next.
    long total = 0;
    int largest = 0;
    for (size_t k = 1; k < loop.samples.size(); ++k) {
      int step = std::abs(loop.samples[k] - loop.samples[k - 1]);
      total += step;
      largest = std::max(largest, step);
    }
    int seam = std::abs(loop.samples.front() - loop.samples.back());
    // The limit is four times the average step, but at least 64 so that a very smooth loop is not
    // held to almost nothing. An average step of 100 allows a seam of 400; an average of 10 would
    // give 40, so 64 applies.
    EXPECT_LE(seam, std::max<long>(4 * total / static_cast<long>(loop.samples.size()), 64));
    EXPECT_LE(seam, largest);
  }
}

TEST(MusicTest, EachLoopIsItsOwnAndRepeatable) {
  uint64_t lobby = MakeMusicLoop(0).Hash();
  EXPECT_EQ(lobby, MakeMusicLoop(0).Hash());
  EXPECT_NE(lobby, MakeMusicLoop(1).Hash());
  EXPECT_NE(MakeMusicLoop(1).Hash(), MakeMusicLoop(2).Hash());
  // Index 3 is also the loop that a negative index gets in the next test.
  EXPECT_EQ(MakeMusicLoop(7).Hash(), MakeMusicLoop(3).Hash());
}

TEST(MusicTest, NegativeIndexIsLoggedAndGivesTheGenericLoop) {
  LogCapture log;
  EXPECT_EQ(MakeMusicLoop(-1).Hash(), MakeMusicLoop(3).Hash());
  EXPECT_TRUE(log.ContainsError("synth: no music loop -1"));
}

}  // namespace
}  // namespace mg
