/*
 * Answers a typed code in a fixed order: empty input, already used, not in the table, then paid.
 * Input and stored codes both go through Normalise, so plain equality is enough to match them. The
 * used list is read afresh from the preferences for each non-empty input and written back only
 * after a payout.
 */
#include "lobby/rewards/redeem_codes.h"

#include <algorithm>

#include "lobby/coins_system.h"
#include "runtime/engine.h"
#include "runtime/json_util.h"
#include "runtime/log.h"

namespace mg {

std::string RedeemCodes::Normalise(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input) {
    // Only the space character is dropped, so " ab c1" becomes "ABC1", while tabs and line breaks
    // stay part of the code.
    if (c == ' ') continue;
    // Byte-wise and ASCII only: the bytes of multi-byte UTF-8 characters pass unchanged.
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

std::vector<std::string> RedeemCodes::LoadUsed(bool* malformed) {
  std::vector<std::string> used;
  // Cleared before the early return, so the caller's flag is also set when the key is absent.
  if (malformed) *malformed = false;
  if (!PlayerPrefs::HasKey(kUsedKey)) return used;
  std::string error;
  auto json = ParseJson(PlayerPrefs::GetString(kUsedKey, ""), &error);
  if (!json || !json->is_array()) {
    LogError(std::string("rewards: ") + kUsedKey + " is not a JSON array of codes" +
             (error.empty() ? "" : " (" + error + ")") + "; reading it as empty");
    if (malformed) *malformed = true;
    return used;
  }
  for (const auto& item : *json) {
    if (!item.is_string()) continue;
    // Normalised again on reading, so a stored code in lower case or with spaces still matches.
    std::string code = Normalise(item.get<std::string>());
    if (!code.empty()) used.push_back(std::move(code));
  }
  return used;
}

void RedeemCodes::StoreUsed(const std::vector<std::string>& used) {
  PlayerPrefs::SetString(kUsedKey, DumpJson(nlohmann::json(used)));
}

std::string RedeemCodes::RedeemedMessage(int coins) { return std::to_string(coins) + " 金币，奖励已发放~"; }

RedeemOutcome RedeemCodes::Redeem(std::string_view input, const std::vector<std::string>& codes,
                                  const std::vector<int>& coins) {
  RedeemOutcome outcome;
  // Catches only text of length zero. Input made of spaces passes, normalises to an empty code and
  // ends as Unknown below.
  if (input.empty()) {
    outcome.message = "请输入兑换码~";
    return outcome;
  }
  outcome.code = Normalise(input);
  bool malformed = false;
  std::vector<std::string> used = LoadUsed(&malformed);
  // Looked up before the table, so a used code that has since left the table still answers
  // AlreadyUsed.
  if (std::find(used.begin(), used.end(), outcome.code) != used.end()) {
    outcome.result = RedeemResult::AlreadyUsed;
    outcome.message = "此兑换码已经用过了哦~";
    return outcome;
  }
  // Entries without a coin amount beside them are not part of the table.
  const size_t rows = std::min(codes.size(), coins.size());
  auto found = std::find(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(rows), outcome.code);
  if (outcome.code.empty() || found == codes.begin() + static_cast<std::ptrdiff_t>(rows)) {
    outcome.result = RedeemResult::Unknown;
    outcome.message = "请输入有效的兑换~";
    return outcome;
  }
  outcome.result = RedeemResult::Redeemed;
  // The position in codes is the index into coins. With three codes and two amounts, rows is 2 and
  // the third code is not found, so this index stays in range.
  outcome.coins = coins[static_cast<size_t>(found - codes.begin())];
  outcome.message = RedeemedMessage(outcome.coins);
  CoinsSystem::Instance().BuyCoins(outcome.coins);
  if (malformed) {
    // The unreadable list is about to be replaced; keep its text for whoever looks into it.
    PlayerPrefs::SetString(std::string(kUsedKey) + ".corrupt", PlayerPrefs::GetString(kUsedKey));
  }
  used.push_back(outcome.code);
  StoreUsed(used);
  return outcome;
}

}  // namespace mg
