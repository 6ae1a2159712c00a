#include "runtime/render/pixel_runs.h"

#include <algorithm>

namespace mg {

namespace {
constexpr uint32_t kRunFlag = 0x80000000u;
constexpr size_t kMaxCount = 0x7FFFFFFFu;

size_t RunLength(const uint32_t* pixels, size_t from, size_t count) {
  size_t end = from + 1;
  while (end < count && pixels[end] == pixels[from] && end - from < kMaxCount) ++end;
  return end - from;
}
}  // namespace

std::vector<uint32_t> PackRuns(const uint32_t* pixels, size_t count) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < count) {
    size_t run = RunLength(pixels, i, count);
    if (run >= 2) {
      out.push_back(kRunFlag | static_cast<uint32_t>(run));
      out.push_back(pixels[i]);
      i += run;
      continue;
    }
    // Literals up to where a run of two or more starts.
    size_t start = i;
    while (i < count && i - start < kMaxCount && (i + 1 >= count || pixels[i + 1] != pixels[i])) ++i;
    out.push_back(static_cast<uint32_t>(i - start));
    out.insert(out.end(), pixels + start, pixels + i);
  }
  out.shrink_to_fit();
  return out;
}

void UnpackRuns(const std::vector<uint32_t>& packed, uint32_t* out, size_t count) {
  size_t o = 0, t = 0;
  while (t < packed.size() && o < count) {
    const uint32_t header = packed[t++];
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
