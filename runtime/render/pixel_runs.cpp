/*
 * Packs pixels into run and literal tokens, and reads them back whole or one at a time. PackRuns
 * makes a run of two or more equal pixels and gathers the others into literal tokens. Both readers
 * walk the tokens from the front and check the stream's end, so a cut-off stream yields zeros.
 */
#include "runtime/render/pixel_runs.h"

#include <algorithm>
#include <memory>

namespace mg {

namespace {
constexpr uint32_t kRunFlag = 0x80000000u;
constexpr size_t kMaxCount = 0x7FFFFFFFu;
}  // namespace

// Pixels A A A B C become five words: run of 3, A, literal 2, B, C. No pixels give an empty
// stream.
std::vector<uint32_t> PackRuns(const uint32_t* pixels, size_t count) {
  // Worst case a header before every pixel. Left uninitialised: it is written front to back.
  std::unique_ptr<uint32_t[]> buffer(new uint32_t[2 * count + 2]);
  uint32_t* out = buffer.get();
  size_t i = 0;
  while (i < count) {
    const uint32_t value = pixels[i];
    size_t end = i + 1;
    while (end < count && pixels[end] == value && end - i < kMaxCount) ++end;
    if (end - i >= 2) {
      *out++ = kRunFlag | static_cast<uint32_t>(end - i);
      *out++ = value;
      i = end;
      continue;
    }
    // Literals up to where a run of two or more starts.
    uint32_t* header = out++;
    const size_t start = i;
    while (i < count && i - start < kMaxCount && (i + 1 >= count || pixels[i + 1] != pixels[i])) *out++ = pixels[i++];
    *header = static_cast<uint32_t>(i - start);
  }
  return std::vector<uint32_t>(buffer.get(), out);
}

void UnpackRuns(const std::vector<uint32_t>& packed, uint32_t* out, size_t count) {
  size_t o = 0, t = 0;
  while (t < packed.size() && o < count) {
    const uint32_t header = packed[t++];
    // Limits the token to the room left in out, so a count larger than the picture cannot write
    // past it.
    const size_t n = std::min<size_t>(header & ~kRunFlag, count - o);
    if (header & kRunFlag) {
      if (t >= packed.size()) break;
      std::fill(out + o, out + o + n, packed[t++]);
    } else {
      const size_t available = std::min(n, packed.size() - t);
      std::copy(packed.begin() + static_cast<std::ptrdiff_t>(t), packed.begin() + static_cast<std::ptrdiff_t>(t + available),
                out + o);
      t += header & ~kRunFlag;
      if (available < n) {
        o += available;
        break;
      }
    }
    o += n;
  }
  std::fill(out + o, out + count, 0u);
}

// The cost grows with the tokens before index, so reading many pixels is cheaper through
// UnpackRuns.
uint32_t PackedPixelAt(const std::vector<uint32_t>& packed, size_t index) {
  size_t o = 0, t = 0;
  while (t < packed.size()) {
    const uint32_t header = packed[t++];
    const size_t n = header & ~kRunFlag;
    if (header & kRunFlag) {
      if (index < o + n) return t < packed.size() ? packed[t] : 0u;
      ++t;
    } else {
      if (index < o + n) return t + (index - o) < packed.size() ? packed[t + (index - o)] : 0u;
      t += n;
    }
    o += n;
  }
  return 0u;
}

}  // namespace mg
