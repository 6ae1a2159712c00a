/*
 * Builds the whole file in one byte vector, a 44-byte header followed by the samples, shifting
 * values out low byte first so the layout doesn't depend on the host's byte order.
 */
#include "runtime/synth/wav.h"

namespace mg {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffffu);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const PcmClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels > 0 ? clip.channels : 1);
  // A rate or channel count of zero or less falls back to a usable value, keeping the header well
  // formed.
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate > 0 ? clip.sampleRate : PcmClip::kSampleRate);
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace mg
