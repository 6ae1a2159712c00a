/*
 * Each test prepares the raw save text on disk, opens a SaveModel on it, and then compares both
 * the values in memory and the exact bytes left in the file. Opening is where reading, repair,
 * fallback to the backup and the first write happen, so a test that checks messages starts its
 * LogCapture before it opens the model. Opening a second model on the same path stands for the
 * next run of the game, because the two share only the file. The parameterised suites separate
 * text that is given up as a whole from text that loses just its bad parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "box_pushing/game_save_vo.h"
#include "box_pushing/save_model.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg::pushbox {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::WriteRaw;

// Files are compared byte for byte with this text, so a change of spacing, field order or default
// value in the writer fails these tests.
constexpr const char* kNewSave = R"({"lastLevel":1,"unlockLevel":-1,"completeList":[]})";

class SaveModelTest : public testing::Test {
 protected:
  fs::path File() const { return dir / "MOLTAPushBox.txt"; }
  // The suffix goes after the whole name, giving MOLTAPushBox.txt.corrupt; replace_extension would
  // drop the .txt and look for a different file.
  fs::path Aside(const char* suffix) const { return fs::path(File().string() + suffix); }
  SaveModel Open() { return SaveModel(File().string()); }

  test::TempDir dir;
};

TEST_F(SaveModelTest, AbsentFileBecomesANewSaveWrittenAtOnce) {
  SaveModel save = Open();
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_EQ(save.LastLevel(), 1);
  EXPECT_EQ(save.UnlockLevel(), -1);
  EXPECT_EQ(save.CompletedLevelCount(), 0);
}

TEST_F(SaveModelTest, EmptyFileCountsAsAbsentAndIsNotKeptAside) {
  WriteRaw(File(), "");
  // The returned model is dropped at once, so the new save on disk must come from opening alone.
  Open();
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_FALSE(fs::exists(Aside(".corrupt")));
}

TEST_F(SaveModelTest, WritesCompactJsonInFieldOrder) {
  SaveModel save = Open();
  save.UpdateLevelStepCount(1, 12);
  save.UpdateLevelStepCount(2, 30);
  save.SetLastLevel(3);
  // Save() is not called here: the two step counts and the last level must each reach the file
  // through their own setter.
  EXPECT_EQ(ReadRaw(File()),
            R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":12},{"level":2,"stepCount":30}]})");
  // Reading the text back and comparing the whole value object catches a field that is written but
  // not restored.
  SaveModel again = Open();
  EXPECT_EQ(again.gameSaveVo, save.gameSaveVo);
}

TEST_F(SaveModelTest, UpdateLevelStepCountReplacesTheEntry) {
  SaveModel save = Open();
  // A level without an entry answers -1, which cannot be mistaken for a count because negative
  // counts are not stored.
  EXPECT_EQ(save.GetLevelStepCount(4), -1);
  EXPECT_FALSE(save.IsLevelComplete(4));
  save.UpdateLevelStepCount(4, 9);
  save.UpdateLevelStepCount(7, 3);
  // The entry is changed in place: the list goes from 4:9, 7:3 to 4:20, 7:3, so the count stays 2
  // and level 4 keeps the front position.
  save.UpdateLevelStepCount(4, 20);
  EXPECT_EQ(save.CompletedLevelCount(), 2);
  EXPECT_EQ(save.GetLevelStepCount(4), 20);
  EXPECT_TRUE(save.IsLevelComplete(4));
  save.UpdateLevelStepCount(4, 2);  // smaller replaces too
  EXPECT_EQ(Open().GetLevelStepCount(4), 2);
  EXPECT_EQ(Open().gameSaveVo.completeList.front().level, 4);  // first finished stays first
}

// 98 is one past the last level, 97, and is read as 1. The change stays in memory until something
// saves, so the file must still hold 98 after opening and 1 after Save().
TEST_F(SaveModelTest, LastLevel98ReadsOneWithoutWriting) {
  const std::string stored = R"({"lastLevel":98,"unlockLevel":-1,"completeList":[{"level":97,"stepCount":40}]})";
  WriteRaw(File(), stored);
  SaveModel save = Open();
  EXPECT_EQ(save.LastLevel(), 1);
  EXPECT_EQ(save.gameSaveVo.lastLevel, 1);
  EXPECT_EQ(ReadRaw(File()), stored);
  save.Save();
  EXPECT_EQ(ReadRaw(File()), R"({"lastLevel":1,"unlockLevel":-1,"completeList":[{"level":97,"stepCount":40}]})");
}

// The other side of that boundary: 97 is still a real level and must not wrap to 1.
TEST_F(SaveModelTest, LastLevel97IsKept) {
  WriteRaw(File(), R"({"lastLevel":97,"unlockLevel":-1,"completeList":[]})");
  EXPECT_EQ(Open().LastLevel(), 97);
}

struct CorruptCase {
  const char* name;
  const char* text;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class SaveModelCorrupt : public SaveModelTest, public testing::WithParamInterface<CorruptCase> {};

// No .bak exists in this folder, so the fallback ends at a new save. The bad text has to survive
// unchanged in .corrupt, since the main file is overwritten.
TEST_P(SaveModelCorrupt, IsKeptAsideAndTheGameStartsFresh) {
  LogCapture log;
  WriteRaw(File(), GetParam().text);
  SaveModel save = Open();
  EXPECT_TRUE(log.ContainsError("pushbox: save file is not usable"));
  EXPECT_EQ(ReadRaw(Aside(".corrupt")), GetParam().text);
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_EQ(save.LastLevel(), 1);
}

// The first two texts fail to parse. The array and the number are valid JSON, so they show that a
// top level other than an object is rejected too.
INSTANTIATE_TEST_SUITE_P(Texts, SaveModelCorrupt,
                         testing::Values(CorruptCase{"CutShort", "{\"lastLevel\":3,"},
                                         CorruptCase{"NotJson", "not json at all"},
                                         CorruptCase{"AnArray", "[1,2,3]"},
                                         CorruptCase{"ANumber", "42"}),
                         [](const testing::TestParamInfo<CorruptCase>& c) { return std::string(c.param.name); });

// A readable file with some unusable parts keeps everything else: one bad entry must not cost
// the player every stored pass.
struct LenientCase {
  const char* name;
  const char* text;
  int lastLevel;  // what the game resumes, after EnterLevel's mapping of values below 1
  int unlockLevel;
  // Compared as a vector, so the surviving entries must also keep their order from the file.
  std::vector<CompleteLevelInfoVO> kept;
  // False demands silence: values that are merely odd, such as 0 or 4.0, must not be reported.
  bool logsAProblem;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }
};

class SaveModelLenient : public SaveModelTest, public testing::WithParamInterface<LenientCase> {};

TEST_P(SaveModelLenient, RegressionOneBadEntryNoLongerLosesEveryPass) {
  const LenientCase& c = GetParam();
  LogCapture log;
  WriteRaw(File(), c.text);
  SaveModel save = Open();
  EXPECT_FALSE(fs::exists(Aside(".corrupt")));
  EXPECT_EQ(ReadRaw(File()), c.text) << "reading alone must not rewrite the file";
  // The model may hand back 0 or -1 as stored. The next line applies the caller's mapping, so a
  // stored -1 counts as resuming level 1.
  const int stored = save.LastLevel();
  EXPECT_EQ(stored >= 1 ? stored : 1, c.lastLevel);
  EXPECT_EQ(save.UnlockLevel(), c.unlockLevel);
  EXPECT_EQ(save.gameSaveVo.completeList, c.kept);
  // The colon after "save file" marks a problem with a part of the file; the message for a wholly
  // unusable file reads "save file is not usable" and does not match.
  EXPECT_EQ(log.ContainsError("pushbox: save file: "), c.logsAProblem);
}

// Numbers are judged by value, not spelling: 3.0 is taken as level 3, while 2.5 is dropped.
// 99999999999 does not fit a 32-bit int and falls back to 1 instead of being cut down to some
// other level. When level 2 is listed with 4 and then 6 steps, the 4 stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, SaveModelLenient,
    testing::Values(
        LenientCase{"LastLevelZero", R"({"lastLevel":0,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":5}]})", 1, -1, {{1, 5}}, false},
        LenientCase{"LastLevelMinusOne", R"({"lastLevel":-1,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":5}]})", 1, -1, {{1, 5}}, false},
        LenientCase{"WholeNumbersAsFloats", R"({"lastLevel":4.0,"unlockLevel":-1.0,"completeList":[{"level":3.0,"stepCount":7.0}]})", 4, -1, {{3, 7}}, false},
        LenientCase{"LevelListedTwiceKeepsTheFirst", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":2,"stepCount":4},{"level":1,"stepCount":8},{"level":2,"stepCount":6}]})", 3, -1, {{2, 4}, {1, 8}}, true},
        LenientCase{"OutOfRangeLevelIsDropped", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":120,"stepCount":5},{"level":2,"stepCount":9}]})", 3, -1, {{2, 9}}, true},
        LenientCase{"NegativeStepCountIsDropped", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":2,"stepCount":-4},{"level":5,"stepCount":1}]})", 3, -1, {{5, 1}}, true},
        LenientCase{"NonObjectEntryIsDropped", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[7,{"level":6,"stepCount":2}]})", 3, -1, {{6, 2}}, true},
        LenientCase{"FractionalLevelIsDropped", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":2.5,"stepCount":2},{"level":6,"stepCount":2}]})", 3, -1, {{6, 2}}, true},
        LenientCase{"TextLastLevelFallsBackToOne", R"({"lastLevel":"3","unlockLevel":-1,"completeList":[{"level":6,"stepCount":2}]})", 1, -1, {{6, 2}}, true},
        LenientCase{"HugeLastLevelFallsBackToOne", R"({"lastLevel":99999999999,"unlockLevel":-1,"completeList":[]})", 1, -1, {}, true},
        LenientCase{"MissingCompleteList", R"({"lastLevel":3,"unlockLevel":-1})", 3, -1, {}, true},
        LenientCase{"MissingUnlockLevel", R"({"lastLevel":3,"completeList":[{"level":6,"stepCount":2}]})", 3, -1, {{6, 2}}, true}),
    [](const testing::TestParamInfo<LenientCase>& c) { return std::string(c.param.name); });

// Level 120 remains in the file after opening and disappears with the first setter, which writes
// the list as held in memory.
TEST_F(SaveModelTest, DroppedEntriesAreLeftOutOfTheNextWrite) {
  WriteRaw(File(), R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":120,"stepCount":5},{"level":2,"stepCount":9}]})");
  SaveModel save = Open();
  save.SetLastLevel(4);
  EXPECT_EQ(ReadRaw(File()), R"({"lastLevel":4,"unlockLevel":-1,"completeList":[{"level":2,"stepCount":9}]})");
}

TEST_F(SaveModelTest, ManyDroppedEntriesLogTheFirstFewAndACount) {
  // A save of repeated broken entries used to print one line for each of them.
  std::string list;
  // Each piece ends in a comma because the good entry follows the last one. Having that entry at
  // the very end also shows that reading goes on after the log falls silent.
  for (int i = 0; i < 1000; ++i) list += R"({"level":120,"stepCount":5},)";
  WriteRaw(File(), R"({"lastLevel":3,"unlockLevel":-1,"completeList":[)" + list + R"({"level":2,"stepCount":9}]})");
  LogCapture log;
  SaveModel save = Open();
  EXPECT_EQ(save.gameSaveVo.completeList, (std::vector<CompleteLevelInfoVO>{{2, 9}}));
  size_t lines = 0;
  for (const auto& entry : log.entries()) lines += entry.text.starts_with("pushbox: save file: ") ? 1 : 0;
  // Five entries are reported one by one and the sixth line is the summary, which shares the
  // prefix: 1000 - 5 = 995.
  EXPECT_EQ(lines, 6u);
  EXPECT_TRUE(log.ContainsError("pushbox: save file: 995 more problems like these"));
}

TEST_F(SaveModelTest, CorruptFileFallsBackToTheBackupCopy) {
  {
    SaveModel save = Open();
    save.UpdateLevelStepCount(1, 12);  // the new-save copy becomes .bak
    save.SetLastLevel(2);              // .bak now holds the step count with lastLevel 1
  }
  WriteRaw(File(), "{garbage");
  LogCapture log;
  SaveModel save = Open();
  EXPECT_TRUE(fs::exists(Aside(".corrupt")));
  // The backup is one write behind, so the last SetLastLevel(2) is lost and level 1 comes back,
  // while the step count from the write before it survives.
  EXPECT_EQ(save.LastLevel(), 1);
  EXPECT_EQ(save.GetLevelStepCount(1), 12);
  // The backup is restored as the main copy.
  EXPECT_EQ(ReadRaw(File()), R"({"lastLevel":1,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":12}]})");
}

// An empty main file counts as absent, but a new save may be created only when there is no usable
// backup either.
TEST_F(SaveModelTest, RegressionAnEmptySaveFileDoesNotBuryAGoodBackup) {
  constexpr const char* kBackup = R"({"lastLevel":5,"unlockLevel":-1,"completeList":[{"level":4,"stepCount":9}]})";
  WriteRaw(File(), "");
  WriteRaw(Aside(".bak"), kBackup);
  SaveModel save = Open();
  EXPECT_EQ(save.LastLevel(), 5);
  EXPECT_EQ(save.GetLevelStepCount(4), 9);
  EXPECT_EQ(ReadRaw(File()), kBackup);
  // The next write keeps a good copy behind it, not the empty file.
  save.SetLastLevel(6);
  EXPECT_EQ(ReadRaw(Aside(".bak")), kBackup);
}

TEST_F(SaveModelTest, RefusesToStoreValuesItCouldNotReadBack) {
  SaveModel save = Open();
  LogCapture log;
  // One bad value for each check: last level 0, level 0 and step count -1. The unchanged file
  // proves that all three were turned away, as the log check is met by a single refusal.
  save.SetLastLevel(0);
  save.UpdateLevelStepCount(0, 3);
  save.UpdateLevelStepCount(5, -1);
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_EQ(save.CompletedLevelCount(), 0);
  EXPECT_TRUE(log.ContainsError("pushbox: refusing"));
}

// With no path given, the model takes the folder from the engine's configuration, so the engine is
// built first and outlives the model. The capture starts before the model because the path is
// logged while it is constructed.
TEST(SaveModelDataFolder, LivesInThePersistentDataFolderAndLogsItsPath) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path() / "data";
  Engine engine(config);
  LogCapture log;
  SaveModel save;
  const std::string expected = (config.dataDir / "MOLTAPushBox.txt").string();
  EXPECT_EQ(save.saveFilePath, expected);
  EXPECT_TRUE(log.Contains("写入文件 路径为：" + expected + " "));
  EXPECT_EQ(ReadRaw(expected), kNewSave);
}

}  // namespace
}  // namespace mg::pushbox
