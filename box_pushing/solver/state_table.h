#pragma once
// Open-addressing map from a packed search state to its node index. The searches insert
// hundreds of thousands of states, where a node-based map spends most of its time allocating.
#include <cstdint>
#include <vector>

namespace mg::boxlevels {

class StateTable {
 public:
  static constexpr uint64_t kEmpty = ~uint64_t{0};

  explicit StateTable(int expected = 1024);

  // The index stored for key, or -1.
  int Find(uint64_t key) const;
  // Stores index for a key not yet present.
  void Insert(uint64_t key, int index);
  int Size() const { return size_; }

 private:
  static uint64_t Hash(uint64_t key);
  void Grow();

  std::vector<uint64_t> keys_;
  std::vector<int> values_;
  uint64_t mask_ = 0;
  int size_ = 0;
};

}  // namespace mg::boxlevels
