/*
 * Drives the random event source in two ways: by drawing event texts one at a time with NextEvent,
 * and by whole runs that end in a status and a printed report. The in-process tests share one
 * ScriptRunner on the fixture's engine and read the report back from the stream it was given. The
 * last two launch the real binary and judge its exit status and output instead.
 */
#include "runtime/automation/monkey.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "runtime/automation/script_runner.h"
#include "runtime/log.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

class MonkeyTest : public EngineTest {
 protected:
  // Has to stay above runner: members are built in declaration order, and runner is constructed
  // with this stream.
  std::ostringstream out;
  ScriptRunner runner{engine, out, 60};
};

TEST_F(MonkeyTest, TheSameSeedDrawsTheSameEvents) {
  Monkey a(runner, 5, 0), b(runner, 5, 0), c(runner, 6, 0);
  std::vector<std::string> first, second, third;
  for (int i = 0; i < 200; ++i) {
    first.push_back(a.NextEvent());
    second.push_back(b.NextEvent());
    third.push_back(c.NextEvent());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
}

TEST_F(MonkeyTest, ScenesAndPopupsComeFromTheRegistrySoNewGamesJoin) {
  engine.RegisterScene("Lobby", [] {});
  engine.RegisterScene("BrandNewGame", [] {});
  // A builder returning null is enough, since the test reads only the text of the drawn events.
  engine.RegisterTemplate("Popups/BrandNewPopup", [](Transform*) -> GameObject* { return nullptr; });
  engine.RegisterTemplate("Prefabs/NotAPopup", [](Transform*) -> GameObject* { return nullptr; });
  Monkey monkey(runner, 1, 0);
  std::set<std::string> seen;
  // The seed is fixed, so whether 3000 draws hit every name is settled once and does not vary
  // between runs.
  for (int i = 0; i < 3000; ++i) seen.insert(monkey.NextEvent());
  EXPECT_TRUE(seen.count("scene BrandNewGame"));
  EXPECT_TRUE(seen.count("scene Lobby"));
  EXPECT_TRUE(seen.count("open Popups/BrandNewPopup"));
  EXPECT_FALSE(seen.count("open Prefabs/NotAPopup"));
}

TEST_F(MonkeyTest, SomeEventsPressWhatThePlayerCouldPressNow) {
  Monkey monkey(runner, 4, 0);
  std::vector<std::string> live = {"Canvas/okBtn"};
  // The callback reads live by reference, so clearing the list later changes what the monkey is
  // offered without setting it again.
  monkey.SetPressables([&live] { return live; });
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) seen.insert(monkey.NextEvent());
  EXPECT_TRUE(seen.count("click Canvas/okBtn"));
  live.clear();
  // rfind with position 0 matches only at the start of the text, so this means "does not begin
  // with click".
  for (int i = 0; i < 500; ++i) EXPECT_NE(monkey.NextEvent().rfind("click", 0), 0u);
}

TEST_F(MonkeyTest, TheFirstBrokenInvariantEndsTheRunWithWhatReplaysIt) {
  int checks = 0;
  Monkey monkey(runner, 9, 100);
  // An invariant answers with an empty string while it holds and with the fault's text once
  // broken. The count stopping at 5, with event 5 in the report, shows one check per event and
  // none after the fault.
  monkey.AddInvariant("counter", [&checks] { return ++checks == 5 ? std::string("five events") : std::string(); });
  EXPECT_EQ(monkey.Run(), 1);
  EXPECT_EQ(checks, 5);
  EXPECT_NE(out.str().find("monkey: seed 9, event 5: counter: five events"), std::string::npos) << out.str();
}

TEST_F(MonkeyTest, AnErrorLineIsAFault) {
  struct Grumbler : Component {
    void Update() override {
      if (Time::frameCount() == 400) LogError("grumbler: broken");
    }
  };
  GameObject::Create("grumbler")->AddComponent<Grumbler>();
  // 100000 is only a ceiling; the error logged in frame 400 has to end the run.
  Monkey monkey(runner, 2, 100000);
  EXPECT_EQ(monkey.Run(), 1);
  EXPECT_NE(out.str().find("an error was logged: grumbler: broken"), std::string::npos) << out.str();
}

TEST(MonkeyProgram, ARunOverTheWholeCollectionHoldsEveryCheck) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // popen captures standard output alone, so 2>&1 is needed for messages written to standard
  // error.
  const std::string cmd = std::string(MINIGAMES_BINARY) + " --headless --monkey 3,400 --data-dir " +
                          (dir / "data").string() + " 2>&1";
  RunResult r = RunCommand(cmd);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("monkey: seed 3, 400 events, every check held"), std::string::npos) << r.out;
}

TEST(MonkeyProgram, MonkeyWithoutHeadlessIsRefusedNotIgnored) {
  // The windowed front end used to take --monkey and then simply play, checking nothing.
  TempDir dir;
  const std::string cmd = std::string(MINIGAMES_BINARY) + " --monkey 3,10 --data-dir " + (dir / "data").string() + " 2>&1";
  RunResult r = RunCommand(cmd);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("--monkey runs headless only"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace mg::test
