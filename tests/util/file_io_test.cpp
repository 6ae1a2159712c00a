#include "runtime/file_io.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

bool StartsWithGood(const std::string& text) { return text.starts_with("good"); }

TEST(FileIo, WriteCreatesFoldersAndKeepsPreviousCopy) {
  TempDir dir;
  fs::path file = dir / "a/b/save.txt";
  ASSERT_TRUE(WriteFileAtomic(file, "good 1"));
  EXPECT_EQ(ReadTextFile(file), "good 1");
  EXPECT_FALSE(fs::exists(dir / "a/b/save.txt.bak"));
  ASSERT_TRUE(WriteFileAtomic(file, "good 2"));
  EXPECT_EQ(ReadTextFile(file), "good 2");
  EXPECT_EQ(ReadRaw(dir / "a/b/save.txt.bak"), "good 1");
  EXPECT_FALSE(fs::exists(dir / "a/b/save.txt.tmp"));
}

TEST(FileIo, WriteFailureIsLoggedWithThePath) {
  TempDir dir;
  WriteRaw(dir / "plain", "x");
  LogCapture capture;
  EXPECT_FALSE(WriteFileAtomic(dir / "plain/inside.txt", "good"));
  EXPECT_TRUE(capture.ContainsError("plain"));
}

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
  EXPECT_EQ(ReadRaw(dir / "f.corrupt"), "garbage");
  EXPECT_FALSE(fs::exists(dir / "f"));
}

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
  WriteRaw(dir / "f.tmp", "good but never renamed");
  LogCapture capture;
  EXPECT_EQ(ReadFileWithFallback(dir / "f", StartsWithGood), "good old");
  EXPECT_TRUE(capture.Contains("f.bak"));
}

TEST(FileIo, ThrowingValidatorCountsAsCorrupt) {
  TempDir dir;
  WriteRaw(dir / "f", "good");
  auto throwing = [](const std::string&) -> bool { throw std::runtime_error("boom"); };
  EXPECT_FALSE(ReadFileWithFallback(dir / "f", throwing).has_value());
  EXPECT_TRUE(fs::exists(dir / "f.corrupt"));
}

}  // namespace
}  // namespace mg
