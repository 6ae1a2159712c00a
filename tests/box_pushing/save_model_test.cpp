#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

constexpr const char* kNewSave = R"({"lastLevel":1,"unlockLevel":-1,"completeList":[]})";

class SaveModelTest : public testing::Test {
 protected:
  fs::path File() const { return dir / "MOLTAPushBox.txt"; }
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
  Open();
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_FALSE(fs::exists(Aside(".corrupt")));
}

TEST_F(SaveModelTest, WritesCompactJsonInFieldOrder) {
  SaveModel save = Open();
  save.UpdateLevelStepCount(1, 12);
  save.UpdateLevelStepCount(2, 30);
  save.SetLastLevel(3);
  EXPECT_EQ(ReadRaw(File()),
            R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":12},{"level":2,"stepCount":30}]})");
  SaveModel again = Open();
  EXPECT_EQ(again.gameSaveVo, save.gameSaveVo);
}

TEST_F(SaveModelTest, UpdateLevelStepCountReplacesTheEntry) {
  SaveModel save = Open();
  EXPECT_EQ(save.GetLevelStepCount(4), -1);
  EXPECT_FALSE(save.IsLevelComplete(4));
  save.UpdateLevelStepCount(4, 9);
  save.UpdateLevelStepCount(7, 3);
  save.UpdateLevelStepCount(4, 20);
  EXPECT_EQ(save.CompletedLevelCount(), 2);
  EXPECT_EQ(save.GetLevelStepCount(4), 20);
  EXPECT_TRUE(save.IsLevelComplete(4));
  save.UpdateLevelStepCount(4, 2);  // smaller replaces too
  EXPECT_EQ(Open().GetLevelStepCount(4), 2);
  EXPECT_EQ(Open().gameSaveVo.completeList.front().level, 4);  // first finished stays first
}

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

TEST_F(SaveModelTest, LastLevel97IsKept) {
  WriteRaw(File(), R"({"lastLevel":97,"unlockLevel":-1,"completeList":[]})");
  EXPECT_EQ(Open().LastLevel(), 97);
}

class SaveModelCorrupt : public SaveModelTest, public testing::WithParamInterface<const char*> {};

TEST_P(SaveModelCorrupt, IsKeptAsideAndTheGameStartsFresh) {
  LogCapture log;
  WriteRaw(File(), GetParam());
  SaveModel save = Open();
  EXPECT_TRUE(log.ContainsError("pushbox: save file is not usable"));
  EXPECT_EQ(ReadRaw(Aside(".corrupt")), GetParam());
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_EQ(save.LastLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveModelCorrupt,
    testing::Values("{\"lastLevel\":3,", "not json at all", "[1,2,3]", "{\"lastLevel\":3,\"unlockLevel\":-1}",
                    R"({"lastLevel":"3","unlockLevel":-1,"completeList":[]})",
                    R"({"lastLevel":2.5,"unlockLevel":-1,"completeList":[]})",
                    R"({"lastLevel":0,"unlockLevel":-1,"completeList":[]})",
                    R"({"lastLevel":99999999999,"unlockLevel":-1,"completeList":[]})",
                    R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":120,"stepCount":5}]})",
                    R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":2,"stepCount":-4}]})",
                    R"({"lastLevel":3,"unlockLevel":-1,"completeList":[{"level":2,"stepCount":4},{"level":2,"stepCount":6}]})",
                    R"({"lastLevel":3,"unlockLevel":-1,"completeList":[7]})"));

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
  EXPECT_EQ(save.LastLevel(), 1);
  EXPECT_EQ(save.GetLevelStepCount(1), 12);
  // The backup is restored as the main copy.
  EXPECT_EQ(ReadRaw(File()), R"({"lastLevel":1,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":12}]})");
}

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
  save.SetLastLevel(0);
  save.UpdateLevelStepCount(0, 3);
  save.UpdateLevelStepCount(5, -1);
  EXPECT_EQ(ReadRaw(File()), kNewSave);
  EXPECT_EQ(save.CompletedLevelCount(), 0);
  EXPECT_TRUE(log.ContainsError("pushbox: refusing"));
}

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
