/*
 * Packs each search state into a few 64-bit words and stores every inserted key under a dense id.
 * The words are compared as they are, so two equal states match only if the caller has normalised
 * the player cell and sorted the boxes first. Keys lie back to back in id order, while a separate
 * power-of-two slot array, probed linearly, leads from a hash to an id. Insert does not look for
 * duplicates, so Find has to come first.
 */
#include "box_pushing/solver/state_table.h"

#include <algorithm>

namespace mg::boxlevels {

// Rounds up to whole words: 10 boxes on 200 cells make 11 fields at 8 a word, so (11 + 7) / 8 = 2
// words.
StateCodec::StateCodec(int floorCount, int boxCount)
    : count_(boxCount), bits_(floorCount <= 256 ? 8 : 16), perWord_(64 / bits_),
      words_((boxCount + 1 + perWord_ - 1) / perWord_) {}

void StateCodec::Pack(const uint16_t* sortedBoxes, int player, uint64_t* key) const {
  // The fields are OR-ed in, so bits left from an earlier key would corrupt this one.
  std::fill(key, key + words_, 0);
  for (int i = 0; i <= count_; ++i) {
    const uint64_t value = i == 0 ? static_cast<uint64_t>(player) : sortedBoxes[i - 1];
    key[i / perWord_] |= value << (bits_ * (i % perWord_));
  }
}

void StateCodec::Unpack(const uint64_t* key, uint16_t* boxes, int& player) const {
  const uint64_t mask = (uint64_t{1} << bits_) - 1;
  for (int i = 0; i <= count_; ++i) {
    const auto value = static_cast<uint16_t>((key[i / perWord_] >> (bits_ * (i % perWord_))) & mask);
    if (i == 0) player = value;
    else boxes[i - 1] = value;
  }
}

StateTable::StateTable(int words, int expected) : words_(words) {
  uint64_t capacity = 1024;
  while (capacity < static_cast<uint64_t>(expected) * 2) capacity *= 2;
  slots_.assign(capacity, -1);
  mask_ = capacity - 1;
  keys_.reserve(static_cast<size_t>(expected) * words_);
}

uint64_t StateTable::Hash(const uint64_t* key) const {
  uint64_t h = 0;
  for (int w = 0; w < words_; ++w) {
    uint64_t k = key[w] ^ h;
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    h = k;
  }
  return h;
}

bool StateTable::Equal(int id, const uint64_t* key) const { return std::equal(key, key + words_, Key(id)); }

int StateTable::Find(const uint64_t* key) const {
  // Ends at an empty slot, which exists because Insert keeps at least half of the slots free.
  for (uint64_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
    const int id = slots_[i];
    if (id < 0) return -1;
    if (Equal(id, key)) return id;
  }
}

int StateTable::Insert(const uint64_t* key) {
  // Grows before probing, since Grow changes both the mask and the slots.
  if (static_cast<uint64_t>(size_ + 1) * 2 > mask_ + 1) Grow();
  uint64_t i = Hash(key) & mask_;
  while (slots_[i] >= 0) i = (i + 1) & mask_;
  const int id = size_++;
  slots_[i] = id;
  keys_.insert(keys_.end(), key, key + words_);
  return id;
}

void StateTable::Grow() {
  const uint64_t capacity = (mask_ + 1) * 2;
  slots_.assign(capacity, -1);
  mask_ = capacity - 1;
  // Only the slots are rebuilt; keys and ids stay as they were.
  for (int id = 0; id < size_; ++id) {
    uint64_t i = Hash(Key(id)) & mask_;
    while (slots_[i] >= 0) i = (i + 1) & mask_;
    slots_[i] = id;
  }
}

}  // namespace mg::boxlevels
