/*
 * Checks how codes are redeemed and how their table is loaded. Redeem removes spaces and ignores
 * letter case, looks the code up in the lists it is given, refuses one already in the used list,
 * and otherwise pays and stores the code as used. That list is a JSON array in PlayerPrefs and
 * carries over between calls, so the order of inputs within a test matters. The table tests load a
 * JSON setting, which is either taken whole or replaced by the built-in defaults with an error
 * logged.
 */
#include "lobby/rewards/redeem_codes.h"

#include <gtest/gtest.h>

#include "lobby/rewards/redeem_code_table.h"
#include "runtime/log.h"
#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {
namespace {

class Redeem : public RewardsTest {
 protected:
  // Parallel lists: coins[i] is what codes[i] pays.
  std::vector<std::string> codes;
  std::vector<int> coins;

  void SetUp() override {
    for (const RedeemEntry& e : RedeemCodeTable::Defaults()) {
      codes.push_back(e.code);
      coins.push_back(e.coins);
    }
  }
  RedeemOutcome Type(std::string_view input) { return RedeemCodes::Redeem(input, codes, coins); }
};

TEST_F(Redeem, EveryInputGetsOneOfTheAnswers) {
  struct Case {
    // A std::string, not a char pointer, so that an input can hold a zero byte: "KOT\0" "537" is 7
    // bytes long. The literal is split because \0 followed directly by 53 would be read as a
    // single octal escape.
    std::string input;
    const char* message;
    int paid;
  };
  const std::string unknown = "请输入有效的兑换~";
  const std::string used = "此兑换码已经用过了哦~";
  // The rows share one used list, so their order counts. "  kot 2 14  " becomes KOT214 and pays
  // 666, which is why the spellings of KOT214 after it are answered as used.
  const Case cases[] = {
      {"", "请输入兑换码~", 0},
      {"     ", unknown.c_str(), 0},  // spaces only are not empty
      {"  kot 2 14  ", "666 金币，奖励已发放~", 666},
      {"KOT214", used.c_str(), 0},
      {"kOt214", used.c_str(), 0},
      {"K O T 2 1 4", used.c_str(), 0},
      {"NOPE", unknown.c_str(), 0},
      {"hepqx261", "10000 金币，奖励已发放~", 10000},
      {"kot537\n", unknown.c_str(), 0},  // only the space character is removed
      {"兑换码🎁", unknown.c_str(), 0},
      {std::string("KOT\0" "537", 7), unknown.c_str(), 0},
      {"\x01\x7f\t\x1b[2J", unknown.c_str(), 0},
      {"\xff\xfe\x80 broken utf-8", unknown.c_str(), 0},
      {std::string(200000, 'k'), unknown.c_str(), 0},
      {"ｋｏｔ５３７", unknown.c_str(), 0},  // full-width letters are other characters
  };
  // A running balance ties a wrong payment to its own row. It ends 666 + 10000 = 10666 above the
  // start.
  int balance = Coins();
  for (const Case& c : cases) {
    // Shortened because one input is 200000 characters long.
    SCOPED_TRACE(c.input.substr(0, 40));
    RedeemOutcome out = Type(c.input);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.coins, c.paid);
    balance += c.paid;
    EXPECT_EQ(Coins(), balance);
  }
  // Codes are stored in normalised form and in the order they were paid; refused inputs leave no
  // entry.
  EXPECT_EQ(PlayerPrefs::GetString(RedeemCodes::kUsedKey), R"(["KOT214","HEPQX261"])");
}

TEST_F(Redeem, UsedCodesSurviveARestart) {
  EXPECT_EQ(Type("flem203").result, RedeemResult::Redeemed);
  // The first engine has to be gone before the next one starts on the same directory, or the new
  // one would read preferences without FLEM203.
  engineStore.reset();  // writes the preferences, as quitting does
  Engine again(MakeConfig(dir));
  EXPECT_EQ(RedeemCodes::LoadUsed(), std::vector<std::string>{"FLEM203"});
  EXPECT_EQ(Type("FLEM203").result, RedeemResult::AlreadyUsed);
  EXPECT_EQ(Type("FLEM749").result, RedeemResult::Redeemed);
  EXPECT_EQ(PlayerPrefs::GetString(RedeemCodes::kUsedKey), R"(["FLEM203","FLEM749"])");
}

TEST_F(Redeem, AnUnreadableUsedListIsKeptAsideNotLost) {
  PlayerPrefs::SetString(RedeemCodes::kUsedKey, "[\"KOT214\", oops");
  LogCapture log;
  EXPECT_TRUE(RedeemCodes::LoadUsed().empty());
  EXPECT_TRUE(log.ContainsError("rewards: MOLTA.DuiHuanMaLingQuList is not a JSON array"));
  // A broken list does not block redeeming. The payment starts a new list under the usual key, and
  // the old text remains under the ".corrupt" key.
  EXPECT_EQ(Type("DWAC318").coins, 3000);
  EXPECT_EQ(PlayerPrefs::GetString(RedeemCodes::kUsedKey), R"(["DWAC318"])");
  EXPECT_EQ(PlayerPrefs::GetString(std::string(RedeemCodes::kUsedKey) + ".corrupt"), "[\"KOT214\", oops");

  // Entries of the wrong kind are skipped, stored codes compare normalised.
  PlayerPrefs::SetString(RedeemCodes::kUsedKey, R"([1, null, "dwac 472", ""])");
  // 1 and null are not text and "" is empty, so "dwac 472" is the one entry left, read as DWAC472.
  EXPECT_EQ(RedeemCodes::LoadUsed(), std::vector<std::string>{"DWAC472"});
  EXPECT_EQ(Type("DWAC472").result, RedeemResult::AlreadyUsed);
}

TEST_F(Redeem, ACodeListedTwicePaysItsFirstAmount) {
  codes = {"DUP1", "DUP1"};
  coins = {5, 7};
  // The lookup stops at the first match, so the 7 is never paid.
  EXPECT_EQ(Type("dup1").coins, 5);
  codes = {"LONELY"};  // a code without an amount is not in the table
  coins = {};
  EXPECT_EQ(Type("LONELY").result, RedeemResult::Unknown);
}

class RedeemTable : public RewardsTest {
 protected:
  void WriteSetting(const std::string& text) {
    std::filesystem::create_directories(dir / "assets/Settings");
    WriteRaw(dir / "assets/Settings/redeem_codes.json", text);
  }
};

TEST_F(RedeemTable, TheShippedSettingHoldsTheDefaultTable) {
  EngineConfig config = MakeConfig(dir);
  // Reads the real assets of the source tree in place of the temporary directory, where there is
  // no setting.
  config.assetsDir = MINIGAMES_SOURCE_ASSETS_DIR;
  Engine shipped(config);
  LogCapture log;
  EXPECT_EQ(RedeemCodeTable::Load(), RedeemCodeTable::Defaults());
  // A failed load also returns the defaults, so the equality above proves nothing unless the log
  // is empty too.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(RedeemCodeTable::Defaults().size(), 8u);
  EXPECT_EQ(RedeemCodeTable::Defaults().back(), (RedeemEntry{"HEPQX261", 10000}));
}

TEST_F(RedeemTable, ASettingIsReadNormalised) {
  WriteSetting(R"({"codes": [{"code": "spring 26", "coins": 50}, {"code": "KOT214", "coins": 1}]})");
  RedeemCodeTable::Reload();
  // KOT214 pays 1 here and the other default codes are gone: a valid setting replaces the defaults
  // and is not merged with them.
  EXPECT_EQ(RedeemCodeTable::Shared(), (std::vector<RedeemEntry>{{"SPRING26", 50}, {"KOT214", 1}}));
  WriteSetting(R"({"codes": []})");  // no codes on offer is a valid setting
  EXPECT_TRUE(RedeemCodeTable::Load().empty());
}

TEST_F(RedeemTable, AMissingOrMalformedSettingFallsBackToTheDefaults) {
  struct Case {
    const char* text;  // null: no file
    const char* reason;
  };
  // One bad entry rejects the whole setting: code A with 1 coin is fine, but B without an amount
  // brings back all the defaults. Entries are counted from 0, and 99999999999 is beyond a 32-bit
  // int.
  const Case cases[] = {
      {nullptr, "is missing"},
      {"{\"codes\": [", "not JSON"},
      {"[]", "expected an object"},
      {R"({"codes": 5})", "expected an object"},
      {R"({"codes": ["KOT214"]})", "entry 0 is not an object"},
      {R"({"codes": [{"code": "A", "coins": 1}, {"code": "B"}]})", "entry 1 has no whole number"},
      {R"({"codes": [{"code": "A", "coins": 2.5}]})", "no whole number"},
      {R"({"codes": [{"code": "A", "coins": "5"}]})", "no whole number"},
      {R"({"codes": [{"code": "A", "coins": 0}]})", "pays no coins"},
      {R"({"codes": [{"code": "A", "coins": 99999999999}]})", "too many"},
      {R"({"codes": [{"code": 7, "coins": 5}]})", "no text \"code\""},
      {R"({"codes": [{"code": "   ", "coins": 5}]})", "empty code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    // Removes the file of the previous case, so that each case sees its own text or no file at
    // all.
    std::filesystem::remove_all(dir / "assets");
    if (c.text) WriteSetting(c.text);
    LogCapture log;
    EXPECT_EQ(RedeemCodeTable::Load(), RedeemCodeTable::Defaults());
    EXPECT_TRUE(log.ContainsError("rewards: redeem table Settings/redeem_codes"));
    EXPECT_TRUE(log.ContainsError(c.reason));
  }
}

}  // namespace
}  // namespace mg::test
