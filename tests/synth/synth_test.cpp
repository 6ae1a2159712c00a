/*
 * Tests the building blocks of the synthesizer from the bottom up: envelope and oscillator, then
 * the buffer that mixes tones and turns them into a clip, then the WAV encoding of a clip.
 * Expected values are worked out by hand from the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/synth/sound_buffer.h"
#include "runtime/synth/wav.h"

namespace mg {
namespace {

TEST(EnvelopeTest, FollowsItsFourStages) {
  Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, expected;
  };
  // With a hold of 1 s, 0.05 is halfway up the attack and 0.15 halfway down from 1 to the sustain
  // level of 0.5, hence 0.75. The release starts at 1.0 and takes 0.2 s, so 1.1 is halfway from
  // 0.5 to 0, and 1.3 lies past the end.
  for (Case c : {Case{0, 0}, Case{0.05f, 0.5f}, Case{0.1f, 1}, Case{0.15f, 0.75f}, Case{0.5f, 0.5f},
                 Case{1.1f, 0.25f}, Case{1.3f, 0}}) {
    EXPECT_NEAR(e.At(c.t, 1.0f), c.expected, 1e-4f) << "t = " << c.t;
  }
  EXPECT_FLOAT_EQ(e.Length(1.0f), 1.2f);
}

TEST(OscillatorTest, WavesStayInRangeAndNoiseFollowsItsSeed) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    Oscillator osc(w, 5);
    float peak = 0;
    // 441 Hz at 44100 is 100 samples per cycle, so this covers about 44 cycles and catches the
    // peak of each wave.
    for (int i = 0; i < 4410; ++i) peak = std::max(peak, std::fabs(osc.Next(441, 44100)));
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 1.2f);  // band-limited steps overshoot a little
  }
  Oscillator a(Wave::Noise, 9), b(Wave::Noise, 9), c(Wave::Noise, 10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Next(44100, 44100);
    // Exact float equality is intended: equal seeds must repeat the same values bit for bit.
    EXPECT_EQ(x, b.Next(44100, 44100));
    differs = differs || x != c.Next(44100, 44100);
  }
  EXPECT_TRUE(differs);
}

TEST(SoundBufferTest, NotesPastTheEndAreDroppedOrWrapped) {
  Tone tone{.wave = Wave::Square, .frequency = 440, .seconds = 0.2f, .envelope = {0, 0, 1, 0}};
  SoundBuffer open(0.1f), loop(0.1f);
  // Set before the tone is added, because the overhang is dropped or wrapped while mixing.
  loop.SetWrap(true);
  open.AddTone(tone, 0.05f);
  loop.AddTone(tone, 0.05f);
  // The tone starts at sample 2205 of 4410 and runs past the end. Sample 100 lies before the
  // start, so only the wrapped remainder can reach it.
  EXPECT_EQ(open.samples()[100], 0.0f);
  EXPECT_NE(loop.samples()[100], 0.0f);
}

TEST(SoundBufferTest, ToClipScalesToThePeakAskedFor) {
  SoundBuffer b(0.1f);
  b.AddTone({.frequency = 440, .seconds = 0.1f, .volume = 3.0f}, 0);
  PcmClip clip = b.ToClip(0.5f);
  EXPECT_EQ(clip.FrameCount(), 4410);
  EXPECT_NEAR(clip.Peak(), 16384, 2);
  // A silent buffer has no peak to scale from, and must come out as silence.
  EXPECT_EQ(SoundBuffer(0.1f).ToClip().Peak(), 0);
}

TEST(SoundBufferTest, SlideEndsAtItsTargetPitch) {
  // Count zero crossings in the first and last 20 ms of a slide from 200 to 800 Hz.
  SoundBuffer b(0.5f);
  b.AddTone({.frequency = 200, .endFrequency = 800, .seconds = 0.5f, .envelope = {0, 0, 1, 0}}, 0);
  auto crossings = [&](int from, int count) {
    int n = 0;
    for (int i = from + 1; i < from + count; ++i) n += (b.samples()[i - 1] < 0) != (b.samples()[i] < 0);
    return n;
  };
  // 20 ms at 200 Hz hold 8 sign changes. The factor allows for the pitch already moving: halfway
  // through this window the slide is 2% along, and 4 to the power 0.02 is about 1.03. The last
  // window mirrors it with 0.97.
  EXPECT_NEAR(crossings(0, 882), 2 * 200 * 0.02 * 1.03, 2);
  EXPECT_NEAR(crossings(22050 - 882, 882), 2 * 800 * 0.02 * 0.97, 3);
}

TEST(WavTest, HeaderDescribesTheSamples) {
  PcmClip clip;
  clip.samples = {0, 1000, -1000};
  std::vector<uint8_t> wav = EncodeWav(clip.ToStereo());
  // Three samples in two channels of two bytes make 12 bytes after the 44-byte header. Asserted so
  // that the indexing below stays in bounds.
  ASSERT_EQ(wav.size(), 44u + 12u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  EXPECT_EQ(wav[22], 2);                                   // channels
  EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
  EXPECT_EQ(wav[40], 12);                                  // data bytes
  // Byte 44 starts the data and each stereo frame takes 4 bytes, so byte 48 is the left channel of
  // the second sample, low byte first.
  EXPECT_EQ(static_cast<int16_t>(wav[48] | (wav[49] << 8)), 1000);
}

}  // namespace
}  // namespace mg
