/*
 * Checks the preference store through its whole cycle: the constructor reads the file or its
 * backup, setters change values in memory and mark the store dirty, and Flush writes them out.
 * Typed reads fall back to the caller's default when the stored value is of the wrong kind or out
 * of range. Such a value stays in the file until something is stored over it, and is logged once
 * however often it is read. A restart is played by opening a second store on the same path.
 */
#include "runtime/prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

// The data folder does not exist at first, so a test that flushes without planting a file also
// needs the store to create it.
class Prefs : public testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / "data/prefs.json";

  // Plants a file beside the preferences by name, so a test can set up the main file, its backup
  // or a leftover temporary.
  void WriteFile(const std::string& name, const std::string& content) {
    fs::create_directories(file.parent_path());
    WriteRaw(file.parent_path() / name, content);
  }
};

TEST_F(Prefs, ValuesSurviveARestart) {
  {
    PrefStore prefs(file);
    prefs.SetInt("num_coins", 120);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("MOLTALoginDateTime", "26-03-07");
    // Set and deleted before the flush, so this key must not reach the file.
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.dirty());
  }
  // The float is written as 0.1 and not with the digits of its double value, and still reads back
  // equal to 0.1f below.
  EXPECT_EQ(ReadRaw(file), R"({"MOLTALoginDateTime":"26-03-07","num_coins":120,"volume":0.1})");
  PrefStore again(file);
  EXPECT_EQ(again.GetInt("num_coins"), 120);
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_EQ(again.GetString("MOLTALoginDateTime"), "26-03-07");
  EXPECT_FALSE(again.HasKey("gone"));
  again.SetInt("num_coins", 120);
  EXPECT_FALSE(again.dirty());  // setting the stored value changes nothing
}

TEST_F(Prefs, KindMismatchReadsAsDefault) {
  // An empty path gives a store that lives in memory alone.
  PrefStore prefs("");
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "12");
  prefs.SetInt("i", 3);
  // Nothing is converted on the way to an int: 2.5 is not cut to 2 and the string "12" is not
  // parsed.
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetString("i", "none"), "none");
  EXPECT_EQ(prefs.GetFloat("s", -1), -1);
  // An int does read as a float, the one crossing between kinds accepted here.
  EXPECT_EQ(prefs.GetFloat("i"), 3.0f);
  EXPECT_EQ(prefs.GetInt("absent", 9), 9);
  prefs.SetFloat("i", 3.0f);  // the same number of another kind is a change
  EXPECT_EQ(prefs.GetInt("i", -1), -1);
}

TEST_F(Prefs, ARangedReadGivesTheDefaultForAnyNumberOutsideItsRangeAndLogsItOnce) {
  // 2147483647 levels read as a level showed "第 -2147483648 关" after one more.
  struct Case {
    const char* stored;
    int read;
  };
  // The range runs from 0 to 999999999. A value outside it gives the default and is not clamped to
  // the nearest end, so 1000000000 reads as 5. The default 5 also marks the refused cases below,
  // so no row may store a plain 5.
  const Case cases[] = {{"0", 0},          {"12", 12},        {"999999999", 999999999}, {"1000000000", 5},
                        {"-1", 5},         {"2147483647", 5}, {"-2147483648", 5},       {"9223372036854775807", 5},
                        {"\"12\"", 5},   {"1.5", 5},        {"true", 5}};
  for (const Case& c : cases) {
    WriteFile("prefs.json", std::string(R"({"best":)") + c.stored + "}");
    // Opened before the store, because a value of the wrong kind can be logged while the file is
    // being read.
    LogCapture log;
    PrefStore prefs(file);
    EXPECT_EQ(prefs.GetInt("best", 5, kCountRange), c.read) << c.stored;
    // The second read must give the same answer without a second log line.
    EXPECT_EQ(prefs.GetInt("best", 5, kCountRange), c.read) << c.stored;
    size_t errors = 0;
    for (const auto& e : log.entries()) errors += e.text.find("\"best\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, c.read == 5 ? 1u : 0u) << c.stored;
    EXPECT_EQ(prefs.GetInt("absent", 5, kCountRange), 5);
  }
}

// The file is well-formed JSON; its 60000 entries alone push it past the bound of 50000. It is
// then treated like a corrupt one: set aside, with the values taken from the backup.
TEST_F(Prefs, AFileOfTooManyEntriesIsRefusedAndTheBackupUsed) {
  std::string many = "{";
  for (int i = 0; i < 60000; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  WriteFile("prefs.json", many + "}");
  WriteFile("prefs.json.bak", R"({"num_coins":55})");
  LogCapture log;
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("num_coins"), 55);
  EXPECT_FALSE(prefs.HasKey("k1"));
  EXPECT_TRUE(log.ContainsError("more than 50000 values"));
  EXPECT_TRUE(fs::exists(file.parent_path() / "prefs.json.corrupt"));
}

TEST_F(Prefs, MemoryOnlyStoreFlushesNothing) {
  PrefStore prefs("");
  prefs.SetInt("a", 1);
  // With no file to write, a flush succeeds and clears the dirty mark, so callers need no special
  // case.
  EXPECT_TRUE(prefs.Flush());
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST_F(Prefs, InterruptedWriteKeepsOldValue) {
  {
    PrefStore prefs(file);
    prefs.SetInt("level", 4);
    ASSERT_TRUE(prefs.Flush());
  }
  WriteFile("prefs.json.tmp", "{\"level\":5,\"trunc");  // crashed before the rename
  // The leftover temporary holds a newer level but is not read, and it does not hinder the next
  // save either.
  PrefStore again(file);
  EXPECT_EQ(again.GetInt("level"), 4);
  again.SetInt("level", 6);
  ASSERT_TRUE(again.Flush());
  EXPECT_EQ(PrefStore(file).GetInt("level"), 6);
}

TEST_F(Prefs, CorruptFileUsesBackup) {
  // The object is cut off after the comma, so the whole file is refused and level 7 is not rescued
  // from it.
  WriteFile("prefs.json", "{\"level\": 7,");
  WriteFile("prefs.json.bak", "{\"level\": 3}");
  LogCapture capture;
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("level"), 3);
  EXPECT_TRUE(fs::exists(dir / "data/prefs.json.corrupt"));
  EXPECT_TRUE(capture.ContainsError("prefs.json"));
}

TEST_F(Prefs, CorruptFileWithoutBackupGivesDefaults) {
  // Two of these are valid JSON, but the top level must be an object. An empty file counts as
  // corrupt as well, not as an empty set of values.
  for (const char* content : {"not json", "[1, 2]", "\"text\"", ""}) {
    WriteFile("prefs.json", content);
    PrefStore prefs(file);
    EXPECT_TRUE(prefs.values().empty()) << content;
    EXPECT_EQ(prefs.GetInt("level", 1), 1);
    EXPECT_TRUE(fs::exists(dir / "data/prefs.json.corrupt")) << content;
  }
}

TEST_F(Prefs, MissingFileWithBackupUsesBackup) {
  WriteFile("prefs.json.bak", "{\"num_coins\": 50}");
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("num_coins"), 50);
}

TEST_F(Prefs, InvalidStoredValuesAreKeptPresentAndReadAsTheDefault) {
  // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. The text "7" is a
  // sound string and just fails to read as an int.
  const std::string stored =
      R"({"flag":true,"huge":99999999999,"list":[1],"none":null,"num_coins":-500,"ok":1,"text":"7"})";
  WriteFile("prefs.json", stored);
  LogCapture capture;
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("ok"), 1);
  for (const char* key : {"flag", "huge", "list", "none", "text"}) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;  // present, so no first-start default lands on it
    EXPECT_EQ(prefs.GetInt(key, 42), 42) << key;
  }
  EXPECT_EQ(prefs.GetInt("num_coins"), -500);  // an int; what a balance may hold is the caller's rule
  EXPECT_TRUE(capture.ContainsError("\"flag\" holds true"));
  EXPECT_TRUE(capture.ContainsError("\"huge\" holds 99999999999"));
  // One odd entry does not condemn the file, so the good values beside it are kept and the backup
  // is not used.
  EXPECT_FALSE(fs::exists(dir / "data/prefs.json.corrupt"));
  // Kept as they stand: another change writes them back unchanged.
  prefs.SetInt("ok", 2);
  ASSERT_TRUE(prefs.Flush());
  EXPECT_EQ(ReadRaw(file), R"({"flag":true,"huge":99999999999,"list":[1],"none":null,"num_coins":-500,"ok":2,"text":"7"})");
  // Storing a value replaces the invalid one.
  prefs.SetInt("flag", 1);
  EXPECT_EQ(prefs.GetInt("flag"), 1);
}

TEST_F(Prefs, AnInvalidValueReadEveryFrameIsLoggedOnce) {
  WriteFile("prefs.json", R"({"flag":true})");
  PrefStore prefs(file);
  LogCapture capture;
  for (int frame = 0; frame < 100; ++frame) prefs.GetInt("flag");
  EXPECT_EQ(capture.entries().size(), 0u);  // logged when the file was read, before the capture
  // A string is a valid value, so nothing is wrong until it is asked for as an int. The first of
  // the 100 reads logs that and the other 99 are silent.
  prefs.SetString("s", "x");
  for (int frame = 0; frame < 100; ++frame) prefs.GetInt("s");
  EXPECT_EQ(capture.entries().size(), 1u);
}

TEST_F(Prefs, FailedFlushStaysDirty) {
  // A plain file stands where the folder should be, so the write cannot succeed.
  WriteRaw(dir / "blocker", "x");
  PrefStore prefs(dir / "blocker/prefs.json");
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Flush());
  // The change is still marked as unsaved, so a later flush has something to write.
  EXPECT_TRUE(prefs.dirty());
}

TEST_F(Prefs, UnwritableFolderLogsOnceAndSaysWhenItSavesAgain) {
  // The preference writer used to log "could not save" on every frame of the failure.
  WriteRaw(dir / "blocker", "x");
  SaveHealth health;
  PrefStore prefs(dir / "blocker/prefs.json", &health);
  LogCapture capture;
  // Every frame stores a new value and flushes, so each frame brings new content to save. The 400
  // frames cover about 6.7 seconds, long enough for several retries to fail without another log
  // line.
  for (int frame = 0; frame < 400; ++frame) {
    prefs.SetInt("a", frame);
    prefs.Flush();
    health.Tick(frame / 60.0);
  }
  EXPECT_EQ(capture.entries().size(), 1u);
  EXPECT_TRUE(capture.ContainsError("prefs: could not save"));
  EXPECT_TRUE(capture.ContainsError("will retry"));
  EXPECT_TRUE(prefs.dirty());
  EXPECT_TRUE(health.unsaved());

  fs::remove(dir / "blocker");
  // The clock moves on by the longest wait, so a retry is due whichever step the back-off had
  // reached. No flush is called here: the tick does the writing.
  health.Tick(400 / 60.0 + SaveHealth::kLongestRetrySeconds);
  EXPECT_TRUE(capture.Contains("prefs: saved"));
  EXPECT_FALSE(health.unsaved());
  // The last value set is the one that lands, not the one whose save failed first.
  EXPECT_EQ(PrefStore(dir / "blocker/prefs.json").GetInt("a"), 399);
}

}  // namespace
}  // namespace mg
