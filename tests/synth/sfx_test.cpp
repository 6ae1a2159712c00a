/*
 * Checks every generated sound effect for format, length, loudness and quiet ends, then compares
 * variants by hash or by a rough pitch. The pitch comes from counting sign changes, so it serves
 * for comparing clips, not as a frequency.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/synth/sfx.h"

namespace mg {
namespace {

// Zero crossings per second of the loudest part: a rough pitch.
float CrossingRate(const PcmClip& clip) {
  // At most the first 4410 samples are counted, a tenth of a second at 44100; a shorter clip is
  // used whole.
  int n = 0, count = std::min(clip.FrameCount(), 4410);
  for (int i = 1; i < count; ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
  // A plain tone changes sign twice per cycle, so 440 Hz would give about 880.
  return static_cast<float>(n) / (static_cast<float>(count) / clip.sampleRate);
}

TEST(SfxTest, EveryEffectIsShortLoudEnoughAndUnclipped) {
  for (int i = 0; i < kSfxCount; ++i) {
    // Relies on the effects being numbered from 0 to kSfxCount - 1 without gaps.
    Sfx kind = static_cast<Sfx>(i);
    SCOPED_TRACE(std::string(SfxName(kind)));
    PcmClip clip = MakeSfx(kind, 1);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.Seconds(), 0.03f);
    EXPECT_LE(clip.Seconds(), 2.0f);
    EXPECT_GE(clip.Peak(), 32767 * 0.25);
    EXPECT_LE(clip.Peak(), 32767 * 0.9);
    // Starts and ends at rest, so no click.
    EXPECT_LT(std::abs(clip.samples.front()), 200);
    EXPECT_LT(std::abs(clip.samples.back()), 200);
    EXPECT_EQ(clip.Hash(), MakeSfx(kind, 1).Hash());
    // The name must lead back to the same effect, so no two effects can share one.
    EXPECT_EQ(SfxFromName(SfxName(kind)), kind);
  }
}

TEST(SfxTest, CombosRiseAndVariantsDiffer) {
  float previous = 0;
  for (int n : {1, 3, 5, 8, 12}) {
    float rate = CrossingRate(MakeSfx(Sfx::Combo, n));
    EXPECT_GT(rate, previous) << "combo " << n;
    previous = rate;
  }
  EXPECT_NE(MakeSfx(Sfx::Shutter, 0).Hash(), MakeSfx(Sfx::Shutter, 4).Hash());
  // Pitch falls as the MergePop number grows, the opposite of combos.
  EXPECT_GT(CrossingRate(MakeSfx(Sfx::MergePop, 0)), CrossingRate(MakeSfx(Sfx::MergePop, 10)));
}

// A failure prints the current hash in hexadecimal, ready to be copied into the expectation.
TEST(SfxTest, CoinSoundIsPinned) {
  // Update when the sound changes on purpose.
  EXPECT_EQ(MakeSfx(Sfx::Coin).Hash(), 0x521a376737b02dbfull) << std::hex << "0x" << MakeSfx(Sfx::Coin).Hash();
}

}  // namespace
}  // namespace mg
