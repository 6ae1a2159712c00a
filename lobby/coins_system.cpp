#include "lobby/coins_system.h"

#include <algorithm>
#include <climits>

#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg {
namespace {
// The balance: 0 to INT_MAX. A negative one reads as 0 (logged); sums are made in 64 bits and
// clamped into the range before they are stored, so no purchase or reward can wrap it.
constexpr const char* kCoinsKey = "num_coins";
}

CoinsSystem& CoinsSystem::Instance() {
  static CoinsSystem instance;
  return instance;
}

int CoinsSystem::coins() const {
  int stored = PlayerPrefs::GetInt(kCoinsKey, 0);
  if (stored >= 0) return stored;
  LogError("coins: the stored balance " + std::to_string(stored) + " is negative; counting it as 0");
  return 0;
}

void CoinsSystem::BuyCoins(int amount) {
  // A negative purchase would be a hidden spend without the floor at 0.
  if (amount < 0) {
    LogError("coins: refusing to buy a negative amount " + std::to_string(amount));
    return;
  }
  Store(static_cast<long long>(coins()) + amount);
}

void CoinsSystem::SpendCoins(int amount) {
  // A negative spend would credit coins; INT_MIN would even fill the balance.
  if (amount < 0) {
    LogError("coins: refusing to spend a negative amount " + std::to_string(amount));
    return;
  }
  Store(std::max(0LL, static_cast<long long>(coins()) - amount));
}

void CoinsSystem::Store(long long balance) {
  // A stored int cannot hold more; clamping beats wrapping to a negative balance.
  int value = static_cast<int>(std::clamp(balance, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
  PlayerPrefs::SetInt(kCoinsKey, value);
  if (listener_) listener_(value);
}

}  // namespace mg
