#pragma once
// The one coin balance of the collection, the preference "num_coins". Every game pays and
// charges through here so that the balance shown anywhere follows at once.
#include <functional>

namespace mg {

class CoinsSystem {
 public:
  // The instance the kit's global manager owns; always available.
  static CoinsSystem& Instance();

  // A negative amount is refused (logged) and changes nothing, in both.
  void BuyCoins(int amount);
  // Never leaves a negative balance.
  void SpendCoins(int amount);
  int coins() const;

  // One listener (the coin label of the current screen); it receives the new balance.
  void Subscribe(std::function<void(int)> listener) { listener_ = std::move(listener); }
  void Unsubscribe() { listener_ = nullptr; }

 private:
  void Store(long long balance);
  std::function<void(int)> listener_;
};

}  // namespace mg
