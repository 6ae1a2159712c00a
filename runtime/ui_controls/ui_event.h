#pragma once
// A list of listeners for a control's event (a button's onClick, an input field's
// onValueChanged). Listeners run in the order they were added, from a copy of the list, so a
// listener may add or remove listeners (itself included) while the event runs.
#include <functional>
#include <utility>
#include <vector>

namespace mg {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; empty functions are ignored (id 0).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, listener] : copy) {
      // Removed by an earlier listener of this same call: skip it.
      bool present = false;
      for (const auto& entry : listeners_) present = present || entry.first == id;
      if (present) listener(args...);
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
};

}  // namespace mg
