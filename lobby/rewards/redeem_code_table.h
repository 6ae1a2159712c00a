#pragma once
// The redeem-code table: pairs of code and coins, in order. It is a setting, the text
// resource "Settings/redeem_codes" (assets/Settings/redeem_codes.json):
//
//   {"codes": [{"code": "KOT214", "coins": 666}, ...]}
//
// Codes are normalised when read (spaces removed, upper case), so the file may be written
// either way. A missing or malformed file is logged and the built-in table applies.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct RedeemEntry {
  std::string code;
  int coins = 0;
  bool operator==(const RedeemEntry&) const = default;
};

class RedeemCodeTable {
 public:
  static constexpr const char* kResourcePath = "Settings/redeem_codes";

  static std::vector<RedeemEntry> Defaults();
  // nullopt with the reason in error when the text is not a valid table.
  static std::optional<std::vector<RedeemEntry>> Parse(std::string_view text, std::string* error = nullptr);
  // Reads the setting through the running engine's resources; never fails.
  static std::vector<RedeemEntry> Load();

  // The table read at start (Reload), or read on first use.
  static const std::vector<RedeemEntry>& Shared();
  static void Reload();
};

}  // namespace mg
