#pragma once
// The searches' states, packed and numbered: a state is the player's normalised cell and the
// sorted box cells, packed into a few 64-bit words (8 bits a cell on boards of up to 256 floor
// cells, 16 bits on larger ones), and the table gives each distinct state a dense id in the
// order first seen, which the searches use as the index of their node.
//
// Open addressing over the ids: the searches insert hundreds of thousands of states, where a
// node-based map spends most of its time allocating.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mg::boxlevels {

// Boards up to this many floor cells pack into 16 bits a cell.
constexpr int kMaxFloorCells = 1 << 16;

class StateCodec {
 public:
  StateCodec(int floorCount, int boxCount);

  int Words() const { return words_; }
  int BoxCount() const { return count_; }
  // key must hold Words() words.
  void Pack(const uint16_t* sortedBoxes, int player, uint64_t* key) const;
  void Unpack(const uint64_t* key, uint16_t* boxes, int& player) const;

 private:
  int count_ = 0;
  int bits_ = 8;
  int perWord_ = 8;
  int words_ = 1;
};

class StateTable {
 public:
  explicit StateTable(int words, int expected = 1024);

  // The id of key, or -1.
  int Find(const uint64_t* key) const;
  // Stores a key not yet present and returns its id (the number of keys stored before it).
  int Insert(const uint64_t* key);
  // Valid until the next Insert.
  const uint64_t* Key(int id) const { return &keys_[static_cast<size_t>(id) * words_]; }
  int Size() const { return size_; }

 private:
  uint64_t Hash(const uint64_t* key) const;
  bool Equal(int id, const uint64_t* key) const;
  void Grow();

  int words_;
  std::vector<uint64_t> keys_;  // by id
  std::vector<int> slots_;      // an id per slot, -1 when empty
  uint64_t mask_ = 0;
  int size_ = 0;
};

}  // namespace mg::boxlevels
