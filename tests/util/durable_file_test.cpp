#include "runtime/durable_file.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg {
namespace {

namespace fs = std::filesystem;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

// A data folder that refuses writes until it is repaired: a plain file stands where the folder
// should be.
class BlockedFolder : public testing::Test {
 protected:
  TempDir dir;
  fs::path folder = dir / "data";
  fs::path file = folder / "save.txt";
  void SetUp() override { WriteRaw(folder, "not a folder"); }
  // The plain file has to go first, since no folder can be created while it holds the name.
  void Repair() {
    fs::remove(folder);
    fs::create_directories(folder);
  }
};

TEST_F(BlockedFolder, RetriesBackOffAndTheNewestContentLands) {
  SaveHealth health;
  DurableFile durable(file, "test", &health);
  LogCapture capture;
  EXPECT_FALSE(durable.Save("first"));
  EXPECT_FALSE(durable.Save("second"));  // within the back-off: kept, not tried
  EXPECT_TRUE(durable.pending());
  Repair();
  health.Tick(SaveHealth::kFirstRetrySeconds * 0.5);
  EXPECT_TRUE(durable.pending()) << "retried before its back-off";
  // Tick takes the time in seconds, not the step since the last call, so this is one full wait on
  // the clock.
  health.Tick(SaveHealth::kFirstRetrySeconds);
  EXPECT_FALSE(durable.pending());
  EXPECT_EQ(ReadRaw(file), "second");
  EXPECT_TRUE(capture.Contains("test: saved " + file.string() + " again"));
}

TEST_F(BlockedFolder, BackOffGrowsToItsLongestWait) {
  SaveHealth health;
  DurableFile durable(file, "test", &health);
  LogCapture capture;
  durable.Save("x");
  // Ten minutes of frames: the retries come at 1, 3, 7, 15, 31 s and then every 30 s, so a
  // repaired folder is written within 30 s.
  for (int frame = 1; frame <= 600 * 60; ++frame) health.Tick(frame / 60.0);
  EXPECT_EQ(capture.entries().size(), 1u) << "a failure streak is logged once";
  EXPECT_TRUE(health.unsaved());
  EXPECT_TRUE(health.everFailed());
  Repair();
  // The last failed try was at 600 s or earlier, so the next one is due within the longest wait
  // from there.
  health.Tick(600 + SaveHealth::kLongestRetrySeconds + 0.01);
  EXPECT_FALSE(health.unsaved());
}

TEST_F(BlockedFolder, RetriesComeAfterOneTwoFourEightSixteenThenEveryThirtySeconds) {
  // The first write fails at 0 s; the retries wait 1, 2, 4, 8, 16 and then 30 s each, so they
  // come at 1, 3, 7, 15, 31, 61, 91, 121 s. A folder repaired at `repairedAt` is written at the
  // first retry after it, seen on a tick every tenth of a second.
  struct Case {
    double repairedAt;
    double landsAt;
  };
  const Case cases[] = {{0.5, 1}, {1.5, 3}, {5, 7}, {10, 15}, {20, 31}, {40, 61}, {70, 91}, {100, 121}};
  for (const Case& c : cases) {
    fs::remove_all(folder);
    WriteRaw(folder, "not a folder");
    SaveHealth health;
    DurableFile durable(file, "test", &health);
    health.Tick(0);
    ASSERT_FALSE(durable.Save("x"));
    double landed = -1;
    for (int tenth = 1; tenth <= 2000 && landed < 0; ++tenth) {
      const double now = tenth / 10.0;
      if (now >= c.repairedAt && !fs::is_directory(folder)) Repair();
      health.Tick(now);
      if (!durable.pending()) landed = now;
    }
    EXPECT_NEAR(landed, c.landsAt, 1e-9) << "repaired at " << c.repairedAt << " s";
  }
}

TEST_F(BlockedFolder, ThePlayerNoticeComesOncePerRunFromTheNextTick) {
  SaveHealth health;
  int notices = 0;
  health.SetFailureNotice([&] { ++notices; });
  DurableFile a(file, "a", &health);
  DurableFile b(folder / "other.txt", "b", &health);
  a.Save("x");
  b.Save("y");
  // Save does not call the notice itself; it waits for the next Tick.
  EXPECT_EQ(notices, 0);
  health.Tick(0.1);
  EXPECT_EQ(notices, 1);
  Repair();
  health.FlushAll();
  EXPECT_FALSE(health.unsaved());
  // A second streak of failures after a good save: the notice has been given and must not come
  // again.
  fs::remove_all(folder);
  WriteRaw(folder, "broken again");
  a.Save("z");
  health.Tick(100);
  EXPECT_EQ(notices, 1);
}

TEST(DurableFile, ContentEqualToTheFileIsNotWrittenAgain) {
  TempDir dir;
  WriteRaw(dir / "save.txt", "same");
  SaveHealth health;
  DurableFile durable(dir / "save.txt", "test", &health);
  EXPECT_TRUE(durable.Save("same"));
  EXPECT_FALSE(fs::exists(dir / "save.txt.bak")) << "the file was replaced by its own bytes";
  EXPECT_TRUE(durable.Save("new"));
  EXPECT_TRUE(durable.Save("new"));
  EXPECT_EQ(ReadRaw(dir / "save.txt.bak"), "same") << "the second equal write replaced the backup";
  EXPECT_EQ(ReadRaw(dir / "save.txt"), "new");
}

TEST_F(BlockedFolder, ContentBackToWhatIsStoredEndsTheWaitingRetry) {
  SaveHealth health;
  DurableFile durable(file, "test", &health);
  EXPECT_FALSE(durable.Save("changed"));
  Repair();
  WriteRaw(file, "stored");
  EXPECT_TRUE(durable.Save("stored"));
  EXPECT_FALSE(health.unsaved());
}

TEST(DurableFile, SavingOffWritesNothing) {
  TempDir dir;
  SaveHealth health(false);
  DurableFile durable(dir / "save.txt", "test", &health);
  // With saving switched off, Save still reports success, so callers do not take it for a failure.
  EXPECT_TRUE(durable.Save("x"));
  EXPECT_FALSE(fs::exists(dir / "save.txt"));
  EXPECT_FALSE(health.unsaved());
}

TEST(DurableFile, AFileOutlivingItsHealthGoesOnAlone) {
  TempDir dir;
  auto health = std::make_unique<SaveHealth>();
  DurableFile durable(dir / "save.txt", "test", health.get());
  // The file must not use its health after this; Save then writes directly.
  health.reset();
  EXPECT_TRUE(durable.Save("x"));
  EXPECT_EQ(ReadRaw(dir / "save.txt"), "x");
}

}  // namespace
}  // namespace mg
