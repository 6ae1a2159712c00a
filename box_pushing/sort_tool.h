#pragma once
// Orders objects by an integer key with a stable bubble sort. Equal keys keep their insertion
// order ascending, and so come out in reverse insertion order when the result is reversed.
#include <utility>
#include <vector>

namespace mg::pushbox {

template <class T>
class SortTool {
 public:
  struct SortItemVO {
    int sortId;
    T obj;
  };

  void AddItem(int sortId, T obj) { items_.push_back({sortId, std::move(obj)}); }

  std::vector<T> Sort(bool isDesc) const {
    std::vector<SortItemVO> a = items_;
    const size_t n = a.size();
    for (size_t i = 0; i + 1 < n; ++i)
      for (size_t j = 0; j + 1 < n - i; ++j)
        if (Compare(a[j], a[j + 1]) > 0) std::swap(a[j], a[j + 1]);
    std::vector<T> out;
    out.reserve(n);
    if (isDesc) {
      for (size_t i = n; i-- > 0;) out.push_back(a[i].obj);
    } else {
      for (const SortItemVO& item : a) out.push_back(item.obj);
    }
    return out;
  }

  // Never 0: only a strictly greater key moves an entry.
  static int Compare(const SortItemVO& a, const SortItemVO& b) { return a.sortId > b.sortId ? 1 : -1; }

 private:
  std::vector<SortItemVO> items_;
};

}  // namespace mg::pushbox
