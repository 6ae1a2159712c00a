/*
 * Checks that log entries reach captures, listeners and stdout. Each Log or LogError call goes to
 * everyone registered at that moment, and a LogCapture listens from its construction to its
 * destruction.
 */
#include "runtime/log.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

TEST(Log, CaptureSeesLevelsAndText) {
  LogCapture capture;
  Log("prefs: saved");
  LogError("file: cannot write x.json");
  ASSERT_EQ(capture.entries().size(), 2u);
  EXPECT_EQ(capture.entries()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.entries()[0].text, "prefs: saved");
  EXPECT_TRUE(capture.Contains("cannot write"));
  EXPECT_TRUE(capture.ContainsError("x.json"));
  // The text is there, but on an Info entry, which ContainsError skips.
  EXPECT_FALSE(capture.ContainsError("saved"));
  capture.Clear();
  EXPECT_FALSE(capture.Contains("saved"));
}

TEST(Log, CaptureStopsWhenDestroyed) {
  LogCapture outer;
  {
    // Captures nest: the inner one does not take entries away from the outer.
    LogCapture inner;
    Log("first");
    EXPECT_TRUE(inner.Contains("first"));
  }
  Log("second");
  EXPECT_TRUE(outer.Contains("first"));
  EXPECT_TRUE(outer.Contains("second"));
}

TEST(Log, ListenerMayRemoveItselfWhileCalled) {
  int calls = 0;
  int id = 0;
  // The id is captured by reference because it is known only after AddLogListener has returned.
  id = AddLogListener([&](const LogEntry&) {
    ++calls;
    RemoveLogListener(id);
  });
  Log("a");
  Log("b");
  EXPECT_EQ(calls, 1);
}

TEST(Log, StdoutLinesCarryTheirPrefix) {
  testing::internal::CaptureStdout();
  Log("hello");
  LogError("bad thing");
  SetLogToStdout(false);
  Log("hidden");
  // The switch is global, so it is turned on again for the tests that follow.
  SetLogToStdout(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[log] hello\n[error] bad thing\n");
}

}  // namespace
}  // namespace mg
