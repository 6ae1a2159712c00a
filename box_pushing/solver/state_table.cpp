/*
 * Looks keys up by linear probing from a hashed slot, with keys and values in parallel arrays. The
 * capacity is a power of two, so masking wraps the index. Insert keeps the table at most half
 * full, so each probe meets an empty slot and ends. kEmpty marks free slots and must not be used
 * as a key.
 */
#include "box_pushing/solver/state_table.h"

namespace mg::boxlevels {

StateTable::StateTable(int expected) {
  // Leaves room for expected keys at half load: 16384 gives 32768 slots.
  uint64_t capacity = 1024;
  while (capacity < static_cast<uint64_t>(expected) * 2) capacity *= 2;
  keys_.assign(capacity, kEmpty);
  values_.assign(capacity, -1);
  mask_ = capacity - 1;
}

uint64_t StateTable::Hash(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  key ^= key >> 33;
  return key;
}

int StateTable::Find(uint64_t key) const {
  for (uint64_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
    if (keys_[i] == key) return values_[i];
    if (keys_[i] == kEmpty) return -1;
  }
}

void StateTable::Insert(uint64_t key, int index) {
  // With 1024 slots, 512 keys fit and the 513th doubles the table first.
  if (static_cast<uint64_t>(size_ + 1) * 2 > mask_ + 1) Grow();
  uint64_t i = Hash(key) & mask_;
  while (keys_[i] != kEmpty) i = (i + 1) & mask_;
  keys_[i] = key;
  values_[i] = index;
  ++size_;
}

// Slots depend on the mask, so each key is inserted afresh; size_ restarts at 0 because Insert
// counts them again.
void StateTable::Grow() {
  std::vector<uint64_t> oldKeys = std::move(keys_);
  std::vector<int> oldValues = std::move(values_);
  uint64_t capacity = (mask_ + 1) * 2;
  keys_.assign(capacity, kEmpty);
  values_.assign(capacity, -1);
  mask_ = capacity - 1;
  size_ = 0;
  for (uint64_t i = 0; i < oldKeys.size(); ++i) {
    if (oldKeys[i] != kEmpty) Insert(oldKeys[i], oldValues[i]);
  }
}

}  // namespace mg::boxlevels
