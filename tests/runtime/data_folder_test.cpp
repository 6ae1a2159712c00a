// The data folder as a hostile world treats it: two programs on one folder, an empty folder
// name, a folder that refuses every write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "runtime/prefs.h"
#include "tests/runtime/program_runner.h"
#include "tests/runtime/program_session.h"

namespace mg::test {
namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(DataFolder, ASecondProgramOnTheSameFolderStopsOrRunsWithoutSaving) {
  // Both used to stage in the same temporary names, renaming each other's halves into place.
  TempDir dir;
  const fs::path data = dir / "data";
  ProgramSession first({"--headless", "--data-dir", data.string(), "--script", "-"});
  ASSERT_TRUE(first.started());
  first.Send("setpref owner 1\npref owner\n");
  ASSERT_TRUE(first.ReadUntil("[script] pref owner = 1")) << first.output();

  RunResult second = RunProgram(dir, "setpref owner 2\n");
  EXPECT_EQ(second.status, 1) << second.out;
  EXPECT_EQ(Count(second.out, "\n"), 1u) << "one clear line: " << second.out;
  EXPECT_NE(second.out.find("another minigames program is using the data folder"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("--no-save"), std::string::npos) << second.out;

  RunResult reader = RunProgram(dir, "expect pref owner 1\nsetpref owner 3\nexpect pref owner 3\n", "--no-save");
  EXPECT_EQ(reader.status, 0) << reader.out;
  EXPECT_EQ(PrefStore(data / "prefs.json").GetInt("owner"), 1);

  first.Send("setpref owner 4\n");
  EXPECT_EQ(first.Finish(), 0) << first.output();
  EXPECT_EQ(PrefStore(data / "prefs.json").GetInt("owner"), 4);
  // The lock ends with its program: the folder is free again.
  EXPECT_EQ(RunProgram(dir, "expect pref owner 4\n").status, 0);
}

struct BlockedLock {
  const char* name;
  std::function<void(const fs::path& lock)> plant;
};

class LockInAWritableFolder : public testing::TestWithParam<BlockedLock> {};

TEST_P(LockInAWritableFolder, IsRefusedLikeABusyOneAndNoSaveStillPlays) {
  // A lock that could not be opened used to turn locking off: two programs wrote one folder.
  TempDir dir;
  fs::create_directories(dir / "data");
  GetParam().plant(dir / "data" / "minigames.lock");
  RunResult r = RunProgram(dir, "setpref num_coins 5\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(Count(r.out, "\n"), 1u) << "one clear line: " << r.out;
  EXPECT_NE(r.out.find("cannot be locked"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--no-save"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json")) << "a refused run wrote the folder";

  RunResult reader = RunProgram(dir, "setpref num_coins 5\nexpect pref num_coins 5\n", "--no-save");
  EXPECT_EQ(reader.status, 0) << reader.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockInAWritableFolder,
    testing::Values(BlockedLock{"AFolder", [](const fs::path& lock) { fs::create_directory(lock); }},
                    BlockedLock{"ALinkToAFile",
                                [](const fs::path& lock) {
                                  WriteRaw(lock.parent_path() / "elsewhere", "");
                                  fs::create_symlink(lock.parent_path() / "elsewhere", lock);
                                }},
                    BlockedLock{"ADanglingLink",
                                [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "gone", lock); }}),
    [](const testing::TestParamInfo<BlockedLock>& p) { return std::string(p.param.name); });

TEST(DataFolder, TheFirstStartMakesTheFolderAndItsParents) {
  TempDir dir;
  RunResult r = RunCommand(std::string(MINIGAMES_BINARY) + " --headless --data-dir " + (dir / "a" / "b" / "data").string() +
                           " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::is_regular_file(dir / "a" / "b" / "data" / "prefs.json"));
}

TEST(DataFolder, AnUntouchedRunRewritesNothing) {
  // Every start used to rewrite an unchanged box-pushing save (two syncs each time).
  TempDir dir;
  // A file replaced by a write is a new file: its inode number changes.
  auto files = [&] {
    std::map<std::string, ino_t> inodes;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
      struct stat info {};
      if (::stat(entry.path().c_str(), &info) == 0) inodes[entry.path().filename().string()] = info.st_ino;
    }
    return inodes;
  };
  ASSERT_EQ(RunProgram(dir, "wait 1\nclick pushBoxModelBtn\nwait 2\n").status, 0);
  const auto before = files();
  RunResult r = RunProgram(dir, "wait 1\nclick pushBoxModelBtn\nwait 2\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(files(), before) << "a file was replaced";
}

TEST(DataFolder, AnEmptyFolderNameIsACommandLineError) {
  TempDir dir;
  RunResult r = RunProgram(dir, "wait 0\n", "--data-dir ''");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("--data-dir needs a folder"), std::string::npos) << r.out;
}

class UnwritableFolder : public testing::TestWithParam<const char*> {};

TEST_P(UnwritableFolder, LogsOnceTellsThePlayerAndEndsWithStatusOne) {
  // Saving used to fail with ~120 log lines a second, no word to the player and status 0.
  TempDir dir;
  std::string folder = GetParam();
  if (folder.empty()) {
    WriteRaw(dir / "plain", "a file, not a folder");
    folder = (dir / "plain").string();
  }
  const std::string script =
      "setpref num_coins 300\n"
      "wait 1\n"
      "setpref num_coins 400\n"
      "wait 3\n"
      "expect pref num_coins 400\n"
      "dump\n";
  RunResult r = RunProgram(dir, script, "--data-dir " + folder);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(Count(r.out, "prefs: could not save"), 1u) << r.out;
  EXPECT_LE(Count(r.out, "[error]"), 8u) << r.out;
  EXPECT_EQ(Count(r.out, "text=\"存档失败，进度可能无法保存\""), 1u) << r.out;
  EXPECT_NE(r.out.find("data: some changes of this run could not be saved"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFolder, testing::Values("", "/dev/null"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return std::string(*p.param ? "DevNull" : "PlainFile");
                         });

std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadRaw(entry.path());
  return files;
}

TEST(DataFolder, NoSaveLeavesTheFolderAsItWas) {
  TempDir dir;
  ASSERT_EQ(RunProgram(dir, "setpref num_coins 321\nwait 1\n").status, 0);
  const auto before = Contents(dir / "data");
  RunResult r = RunProgram(dir, "expect pref num_coins 321\nsetpref num_coins 5\nclick pushBoxModelBtn\nwait 3\n", "--no-save");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Contents(dir / "data"), before);
}

TEST(DataFolder, NoSaveLeavesACorruptFileWhereItIs) {
  // A --no-save run used to move a corrupt prefs.json aside, in a folder another copy may own.
  TempDir dir;
  fs::create_directories(dir / "data");
  WriteRaw(dir / "data" / "prefs.json", "{\"num_coins\": 1");
  WriteRaw(dir / "data" / "prefs.json.bak", "{\"num_coins\": 77}");
  const auto before = Contents(dir / "data");
  RunResult r = RunProgram(dir, "expect pref num_coins 77\nsetpref num_coins 5\nwait 1\n", "--no-save");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Contents(dir / "data"), before);
}

TEST(DataFolder, NoSaveLeavesADamagedOrEmptyBoxPushingSaveWhereItIs) {
  // The box-pushing save reader used to move a damaged save aside and delete an empty one.
  for (const char* save : {"{\"lastLevel\":", ""}) {
    TempDir dir;
    fs::create_directories(dir / "data");
    WriteRaw(dir / "data" / "MOLTAPushBox.txt", save);
    WriteRaw(dir / "data" / "MOLTAPushBox.txt.bak", R"({"lastLevel":3,"unlockLevel":-1,"completeList":[]})");
    const auto before = Contents(dir / "data");
    RunResult r = RunProgram(dir,
                             "wait 1\nclick pushBoxModelBtn\nwait 2\n"
                             "expect text PushBoxMain/stageLayer/PushBoxGame/StageCanvas/topBar/titleText 第3关\n",
                             "--no-save");
    EXPECT_EQ(r.status, 0) << r.out;  // the backup's level is played
    EXPECT_EQ(Contents(dir / "data"), before) << "save: \"" << save << "\"";
  }
}

TEST(DataFolder, AFifoInPlaceOfPrefsDoesNotHangTheStart) {
  // Opening the preference file used to wait forever for a writer when it was a FIFO.
  TempDir dir;
  fs::create_directories(dir / "data");
  ASSERT_EQ(::mkfifo((dir / "data" / "prefs.json").c_str(), 0600), 0);
  WriteRaw(dir / "script.txt", "expect pref num_coins 200\n");
  const std::string cmd = "timeout 60 " + std::string(MINIGAMES_BINARY) + " --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>&1";
  RunResult r = RunCommand(cmd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace mg::test
