#include "runtime/prefs.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

class Prefs : public testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / "data/prefs.json";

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
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.dirty());
  }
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
  PrefStore prefs("");
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "12");
  prefs.SetInt("i", 3);
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetString("i", "none"), "none");
  EXPECT_EQ(prefs.GetFloat("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i"), 3.0f);
  EXPECT_EQ(prefs.GetInt("absent", 9), 9);
  prefs.SetFloat("i", 3.0f);  // the same number of another kind is a change
  EXPECT_EQ(prefs.GetInt("i", -1), -1);
}

TEST_F(Prefs, MemoryOnlyStoreFlushesNothing) {
  PrefStore prefs("");
  prefs.SetInt("a", 1);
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
  PrefStore again(file);
  EXPECT_EQ(again.GetInt("level"), 4);
  again.SetInt("level", 6);
  ASSERT_TRUE(again.Flush());
  EXPECT_EQ(PrefStore(file).GetInt("level"), 6);
}

TEST_F(Prefs, CorruptFileUsesBackup) {
  WriteFile("prefs.json", "{\"level\": 7,");
  WriteFile("prefs.json.bak", "{\"level\": 3}");
  LogCapture capture;
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("level"), 3);
  EXPECT_TRUE(fs::exists(dir / "data/prefs.json.corrupt"));
  EXPECT_TRUE(capture.ContainsError("prefs.json"));
}

TEST_F(Prefs, CorruptFileWithoutBackupGivesDefaults) {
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

TEST_F(Prefs, UnsupportedValuesAreIgnored) {
  WriteFile("prefs.json", R"({"ok": 1, "flag": true, "list": [1], "none": null, "huge": 99999999999})");
  LogCapture capture;
  PrefStore prefs(file);
  EXPECT_EQ(prefs.GetInt("ok"), 1);
  EXPECT_FALSE(prefs.HasKey("flag"));
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("none"));
  EXPECT_FALSE(prefs.HasKey("huge"));
  EXPECT_TRUE(capture.ContainsError("\"flag\""));
  EXPECT_FALSE(fs::exists(dir / "data/prefs.json.corrupt"));
}

TEST_F(Prefs, FailedFlushStaysDirty) {
  WriteRaw(dir / "blocker", "x");
  PrefStore prefs(dir / "blocker/prefs.json");
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(prefs.dirty());
}

}  // namespace
}  // namespace mg
