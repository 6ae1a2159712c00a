/*
 * Checks how files are replaced and read back without losing the last good copy. A write stages
 * the new content under a temporary name and keeps the previous content as NAME.bak; a read with
 * fallback runs a validator, moves a refused file to NAME.corrupt and turns to the backup. Each
 * test plants and inspects those neighbours directly in its own temporary folder. Where the log
 * matters, the capture is opened before the call under test.
 */
#include "runtime/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

// The validator for most reads below: content that begins with "good" is valid, so "garbage"
// stands for a damaged file.
bool StartsWithGood(const std::string& text) { return text.starts_with("good"); }

TEST(FileIo, WriteCreatesFoldersAndKeepsPreviousCopy) {
  TempDir dir;
  fs::path file = dir / "a/b/save.txt";
  ASSERT_TRUE(WriteFileAtomic(file, "good 1"));
  EXPECT_EQ(ReadTextFile(file), "good 1");
  // The first write has no previous content to keep, so no backup appears until the second.
  EXPECT_FALSE(fs::exists(dir / "a/b/save.txt.bak"));
  ASSERT_TRUE(WriteFileAtomic(file, "good 2"));
  EXPECT_EQ(ReadTextFile(file), "good 2");
  EXPECT_EQ(ReadRaw(dir / "a/b/save.txt.bak"), "good 1");
  EXPECT_FALSE(fs::exists(dir / "a/b/save.txt.tmp"));
}

TEST(FileIo, WriteFailureIsLoggedWithThePath) {
  TempDir dir;
  // A plain file where a folder is needed makes the write fail whatever rights the user has, which
  // permission bits would not do for root.
  WriteRaw(dir / "plain", "x");
  LogCapture capture;
  EXPECT_FALSE(WriteFileAtomic(dir / "plain/inside.txt", "good"));
  EXPECT_TRUE(capture.ContainsError("plain"));
}

// A file that is not there yet is an ordinary case, so neither read reports it as an error.
TEST(FileIo, MissingFileIsQuiet) {
  TempDir dir;
  LogCapture capture;
  EXPECT_FALSE(ReadTextFile(dir / "none").has_value());
  EXPECT_FALSE(ReadFileWithFallback(dir / "none", StartsWithGood).has_value());
  EXPECT_TRUE(capture.entries().empty());
}

TEST(FileIo, CorruptFileFallsBackToBackup) {
  TempDir dir;
  WriteRaw(dir / "f", "garbage");
  WriteRaw(dir / "f.bak", "good old");
  WriteRaw(dir / "f.corrupt", "older garbage");
  LogCapture capture;
  EXPECT_EQ(ReadFileWithFallback(dir / "f", StartsWithGood), "good old");
  EXPECT_TRUE(capture.ContainsError("f is unreadable or corrupt"));
  // The newly refused content replaces an older .corrupt file, so one such copy is kept per name.
  EXPECT_EQ(ReadRaw(dir / "f.corrupt"), "garbage");
  // The bad file was moved, not copied, and the backup's content was returned without being put
  // back under the main name.
  EXPECT_FALSE(fs::exists(dir / "f"));
}

// The backup has to pass the validator too; it is not returned just because it is the last copy
// left.
TEST(FileIo, CorruptFileAndBackupGiveNothing) {
  TempDir dir;
  WriteRaw(dir / "f", "garbage");
  WriteRaw(dir / "f.bak", "garbage too");
  EXPECT_FALSE(ReadFileWithFallback(dir / "f", StartsWithGood).has_value());
}

TEST(FileIo, MissingFileWithBackupUsesBackup) {
  // A crash after NAME was moved to NAME.bak and before the new copy took its name.
  TempDir dir;
  WriteRaw(dir / "f.bak", "good old");
  // This would pass the validator, but a staged file that never got its name is not read.
  WriteRaw(dir / "f.tmp", "good but never renamed");
  LogCapture capture;
  EXPECT_EQ(ReadFileWithFallback(dir / "f", StartsWithGood), "good old");
  EXPECT_TRUE(capture.Contains("f.bak"));
}

// "good" is valid content, so the exception alone makes it corrupt. It is caught inside the read
// and does not reach the caller.
TEST(FileIo, ThrowingValidatorCountsAsCorrupt) {
  TempDir dir;
  WriteRaw(dir / "f", "good");
  auto throwing = [](const std::string&) -> bool { throw std::runtime_error("boom"); };
  EXPECT_FALSE(ReadFileWithFallback(dir / "f", throwing).has_value());
  EXPECT_TRUE(fs::exists(dir / "f.corrupt"));
}

TEST(FileIo, APlantedTempLinkIsNeverWrittenThrough) {
  // Writes used to stage in NAME.tmp opened with fopen("wb"), which follows a planted link.
  TempDir dir;
  WriteRaw(dir / "victim", "precious");
  fs::create_symlink(dir / "victim", dir / "prefs.json.tmp");
  fs::create_symlink(dir / "victim", dir / "prefs.json.bak.tmp");
  ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", "good 1"));
  // The second write is the one that has a previous copy to keep, so it also exercises the staging
  // of the backup.
  ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", "good 2"));
  EXPECT_EQ(ReadRaw(dir / "victim"), "precious");
  EXPECT_EQ(ReadRaw(dir / "prefs.json"), "good 2");
  EXPECT_EQ(ReadRaw(dir / "prefs.json.bak"), "good 1");
}

TEST(FileIo, TemporariesHaveUniqueNamesAndStaleOnesAreRemoved) {
  TempDir dir;
  // Another writer's half-written temporary must not be renamed over the file by this one.
  WriteRaw(dir / "prefs.json.tmp-Ab12Cd", "half");
  ASSERT_TRUE(WriteFileAtomic(dir / "prefs.json", "mine"));
  EXPECT_EQ(ReadRaw(dir / "prefs.json"), "mine");
  EXPECT_EQ(ReadRaw(dir / "prefs.json.tmp-Ab12Cd"), "half");
  WriteRaw(dir / "keep.tmp", "not ours");
  // The two names differ in form: .tmp- with a suffix is a staging name and is removed, while a
  // plain .tmp is left alone.
  RemoveStaleTempFiles(dir.path());
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / "keep.tmp"));
  EXPECT_TRUE(fs::exists(dir / "prefs.json"));
}

TEST(FileIo, AFileLargerThanTheBoundIsRefusedUnread) {
  TempDir dir;
  WriteRaw(dir / "big", std::string(2048, 'x'));
  LogCapture capture;
  EXPECT_FALSE(ReadTextFile(dir / "big", 1024).has_value());
  EXPECT_TRUE(capture.ContainsError("more than the 1024 allowed"));
  // The bound is inclusive: 2048 bytes pass a bound of 2048.
  EXPECT_EQ(ReadTextFile(dir / "big", 2048)->size(), 2048u);
  // This validator accepts everything, so the size alone causes the refusal.
  EXPECT_FALSE(ReadFileWithFallback(dir / "big", [](const std::string&) { return true; }, 1024).has_value());
  EXPECT_TRUE(fs::exists(dir / "big.corrupt"));  // kept aside, never deleted
}

TEST(FileIo, AWriteAfterAKillThatLeftTheFileAndItsBackupOneFileLeavesNoStagingName) {
  // A kill between the backup link's rename and the new copy's rename leaves NAME and NAME.bak
  // as two names of one file; the next backup rename then changed nothing and left its name.
  TempDir dir;
  WriteRaw(dir / "f", "good 1");
  fs::create_hard_link(dir / "f", dir / "f.bak");
  ASSERT_TRUE(WriteFileAtomic(dir / "f", "good 2"));
  // The first write leaves "good 2" with "good 1" behind it, and this one moves both on by a step.
  // The folder must then hold just the two names, sorted because a directory is listed in no set
  // order.
  ASSERT_TRUE(WriteFileAtomic(dir / "f", "good 3"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"f", "f.bak"}));
  EXPECT_EQ(ReadRaw(dir / "f"), "good 3");
  EXPECT_EQ(ReadRaw(dir / "f.bak"), "good 2");
}

TEST(FileIo, FileHoldsComparesTheWholeContent) {
  TempDir dir;
  // The difference sits in the very last byte, after 20000 equal ones, so comparing sizes or just
  // the beginning would not find it.
  WriteRaw(dir / "f", std::string(20000, 'a') + "b");
  EXPECT_TRUE(FileHolds(dir / "f", std::string(20000, 'a') + "b"));
  EXPECT_FALSE(FileHolds(dir / "f", std::string(20000, 'a') + "c"));
  EXPECT_FALSE(FileHolds(dir / "f", std::string(20000, 'a')));
  // A missing file is not the same as an empty one, and neither is a folder.
  EXPECT_FALSE(FileHolds(dir / "none", ""));
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(FileHolds(dir / "folder", ""));
}

// Passing `why` hands the reporting to the caller: the reason goes there and the log stays empty.
TEST(FileIo, WriteFailureWithAnErrorOutLogsNothing) {
  TempDir dir;
  WriteRaw(dir / "plain", "x");
  LogCapture capture;
  std::string why;
  EXPECT_FALSE(WriteFileAtomic(dir / "plain/inside.txt", "good", &why));
  EXPECT_NE(why.find("plain"), std::string::npos);
  EXPECT_TRUE(capture.entries().empty());
}

}  // namespace
}  // namespace mg
