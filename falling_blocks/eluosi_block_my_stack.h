#pragma once
// A stack of references on a growing array. Item i lies in slot i, the top in slot Size - 1;
// slots at or above Size hold none (T{}). The array starts with kDefaultArrayLength slots and
// doubles whenever a push leaves fewer than two free, so one slot always stays free.
// Enumeration runs from the top down.
#include <cstddef>
#include <iterator>
#include <vector>

#include "runtime/log.h"

namespace mg {

template <class T>
class ELuoSiBlockMyStack {
 public:
  static constexpr int kDefaultArrayLength = 5;

  ELuoSiBlockMyStack() : mStackArray(kDefaultArrayLength) {}

  int Size() const { return mSize; }
  int ArrayLength() const { return static_cast<int>(mStackArray.size()); }
  bool IsEmpty() const { return mSize == 0; }
  // What slot i holds (none above the top); none outside the array.
  T Slot(int i) const { return i >= 0 && i < ArrayLength() ? mStackArray[static_cast<size_t>(i)] : T{}; }

  // A none item is not pushed and none is returned.
  T Push(const T& item) {
    if (IsNone(item)) return T{};
    mStackArray[static_cast<size_t>(mSize)] = item;
    ++mSize;
    if (mSize >= ArrayLength() - 1) Resize();
    return item;
  }

  T Pop() {
    if (IsEmpty()) return T{};
    --mSize;
    T item = mStackArray[static_cast<size_t>(mSize)];
    ArrayGC(mStackArray, mSize);
    return item;
  }

  T Peek() const { return IsEmpty() ? T{} : mStackArray[static_cast<size_t>(mSize - 1)]; }

  // Takes out the lowest occurrence; the items above it move down one slot.
  bool Remove(const T& item) {
    if (IsNone(item) || IsEmpty()) return false;
    int found = -1;
    for (int i = 0; i < mSize && found < 0; ++i)
      if (mStackArray[static_cast<size_t>(i)] == item) found = i;
    if (found < 0) return false;
    for (int i = found; i < mSize - 1; ++i) mStackArray[static_cast<size_t>(i)] = mStackArray[static_cast<size_t>(i + 1)];
    --mSize;
    ArrayGC(mStackArray, mSize);
    return true;
  }

  void Clear() {
    mSize = 0;
    ArrayGC(mStackArray, 0);
  }

  void Resize() {
    std::vector<T> bigger(mStackArray.size() * 2);
    for (size_t i = 0; i < mStackArray.size(); ++i) bigger[i] = mStackArray[i];
    mStackArray = std::move(bigger);
  }

  // Empties slots from index up, stopping at the array's end or the first slot already empty.
  static void ArrayGC(std::vector<T>& array, int index) {
    for (size_t i = index < 0 ? 0 : static_cast<size_t>(index); i < array.size(); ++i) {
      if (IsNone(array[i])) return;
      array[i] = T{};
    }
  }

  // Walks the items from the top down. It cannot be reset: Reset logs and answers false.
  class Enumerator {
   public:
    explicit Enumerator(const ELuoSiBlockMyStack* stack) : mStack(stack), mIndex(stack->mSize) {}
    bool MoveNext() {
      if (mIndex <= 0) return false;
      --mIndex;
      return true;
    }
    T Current() const { return mStack->Slot(mIndex); }
    bool Reset() {
      LogError("falling blocks: a stack enumerator cannot be reset (not supported)");
      return false;
    }

   private:
    const ELuoSiBlockMyStack* mStack;
    int mIndex;
  };
  Enumerator GetEnumerator() const { return Enumerator(this); }

  // Range-for over the items, top first.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator(const ELuoSiBlockMyStack* stack, int index) : mStack(stack), mIndex(index) {}
    T operator*() const { return mStack->Slot(mIndex); }
    Iterator& operator++() {
      --mIndex;
      return *this;
    }
    bool operator==(const Iterator& o) const { return mIndex == o.mIndex; }

   private:
    const ELuoSiBlockMyStack* mStack;
    int mIndex;
  };
  Iterator begin() const { return Iterator(this, mSize - 1); }
  Iterator end() const { return Iterator(this, -1); }

 private:
  static bool IsNone(const T& item) { return item == T{}; }

  std::vector<T> mStackArray;
  int mSize = 0;
};

}  // namespace mg
