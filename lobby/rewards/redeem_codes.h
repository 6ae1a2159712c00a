#pragma once
// Redeeming a typed code: normalisation, the list of codes already used on this device (the
// preference "MOLTA.DuiHuanMaLingQuList", a JSON array of normalised codes) and the one
// answer each input gets. The input is untrusted text of any length and content; it is only
// compared, never stored, so nothing typed can damage the used list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class RedeemResult : int32_t { Empty = 0, AlreadyUsed = 1, Unknown = 2, Redeemed = 3 };

struct RedeemOutcome {
  RedeemResult result = RedeemResult::Empty;
  int coins = 0;          // paid, for Redeemed
  std::string code;       // the normalised input
  std::string message;    // the alert text for the player
};

class RedeemCodes {
 public:
  static constexpr const char* kUsedKey = "MOLTA.DuiHuanMaLingQuList";

  // Every " " removed, then ASCII letters in upper case (other bytes, UTF-8 included, kept).
  static std::string Normalise(std::string_view input);

  // The used list; an absent key is an empty list. A stored value that is not a JSON array is
  // logged and read as empty (malformed tells); entries that are not strings are skipped.
  static std::vector<std::string> LoadUsed(bool* malformed = nullptr);
  static void StoreUsed(const std::vector<std::string>& used);

  // Answers the input against the table given as parallel lists (the first occurrence of a
  // code counts); on success pays the coins and appends the code to the used list.
  static RedeemOutcome Redeem(std::string_view input, const std::vector<std::string>& codes,
                              const std::vector<int>& coins);

  static std::string RedeemedMessage(int coins);
};

}  // namespace mg
