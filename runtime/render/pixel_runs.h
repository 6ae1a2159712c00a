#pragma once
// Run-length packing of 32-bit pixels, for pictures that are mostly flat colour. A packed
// stream is a sequence of tokens: a header word (top bit set: a run of count copies of the next
// word; clear: count literal words follow) with the count in its low 31 bits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mg {

std::vector<uint32_t> PackRuns(const uint32_t* pixels, size_t count);
// Fills out[0..count); a stream that ends early leaves the rest transparent black.
void UnpackRuns(const std::vector<uint32_t>& packed, uint32_t* out, size_t count);
// The pixel at index without unpacking (a walk over the tokens); 0 past the stream's end.
uint32_t PackedPixelAt(const std::vector<uint32_t>& packed, size_t index);

}  // namespace mg
