// The command line and script statuses are a contract with outside checks: run the real
// program the way they do.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "runtime/automation/script_runner.h"
#include "runtime/log.h"
#include "tests/runtime/engine_fixture.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

// Status 0 means that the script ran and its expectations held, 1 that an expectation failed, and
// 2 that the script itself was wrong.
TEST(ScriptProgram, ExitStatusFollowsTheContract) {
  struct Case {
    const char* script;
    int status;
    const char* output;  // a piece of the expected output
  };
  // In the first case the bad command after quit is not reached, so the status stays 0. An empty
  // output piece matches any output. For the long waits, 36000000 s at 60 frames a second would be
  // 2160000000 frames, above the int limit of 2147483647.
  const Case cases[] = {
      {"# a comment\nwait 0.5\nframes 3\nsetpref num_coins 250\nexpect pref num_coins 250\nquit\nbogus\n", 0, ""},
      {"setpref name Tom Lee\nexpect pref name Tom Lee\npref name\n", 0, "[script] pref name = Tom Lee"},
      {"expect pref unknown_key 9\npref unknown_key\n", 1, "[script] pref unknown_key = (absent)"},
      {"wait 1\nbogus 1\nwait 1\n", 2, "line 2: error: unknown command \"bogus\""},
      {"wait soon\n", 2, "wait needs SECONDS"},
      // Numbers of seconds whose frames overflow an int used to run no frames at all, silently.
      {"wait 36000000\n", 2, "wait 36000000: more frames than a script can run"},
      {"wait 1e300\n", 2, "more frames than a script can run"},
      {"drag 10 10 20 20 36000000\n", 2, "drag: 36000000 seconds are more frames than a script can run"},
      {"scene Nowhere\n", 2, "no scene named \"Nowhere\""},
      {"expect active Nobody\n", 1, "Nobody is not active"},
      {"expect log nothing was said\n", 1, "no log line contains"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps preferences stored by one from reaching the next.
    TempDir dir;
    RunResult r = RunProgram(dir, c.script);
    EXPECT_EQ(r.status, c.status) << c.script << r.out;
    EXPECT_NE(r.out.find(c.output), std::string::npos) << c.script << r.out;
  }
}

TEST(ScriptProgram, PreferencesPersistBetweenRuns) {
  TempDir dir;
  ASSERT_EQ(RunProgram(dir, "setpref num_coins 321\n").status, 0);
  RunResult r = RunProgram(dir, "expect pref num_coins 321\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(ScriptProgram, BadCommandLinesAreRefused) {
  TempDir dir;
  // The script alone would end with 0, so a status of 2 can only come from the arguments.
  for (const char* args : {"--scene Nowhere", "--date 2026-02-30", "--size 10", "--fps 0", "--host wechat"}) {
    RunResult r = RunProgram(dir, "wait 0\n", args);
    EXPECT_EQ(r.status, 2) << args << r.out;
  }
}

TEST(ScriptProgram, AScriptThatIsNotAReadableFileIsACommandLineError) {
  // A folder given as the script used to run nothing and pass.
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  // Opening a FIFO for reading normally blocks until a writer comes, and none comes here. There is
  // no time limit on the run, so a program that waited would hang this test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo", "missing"}) {
    // RunProgram writes a readable script of its own and passes that, so the command line is put
    // together here.
    RunResult r = RunCommand(std::string(MINIGAMES_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                             " --script " + (dir / name).string() + " 2>&1");
    EXPECT_EQ(r.status, 2) << name << ": " << r.out;
    EXPECT_NE(r.out.find("[script] cannot read the script file"), std::string::npos) << name << ": " << r.out;
  }
}

TEST(ScriptProgram, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  TempDir dir;
  // The mark is the three bytes EF BB BF. The last hex escape ends only because "s" is not a hex
  // digit; a command starting with a letter from a to f would need the string split there.
  RunResult r = RunProgram(dir, "\xEF\xBB\xBFsetpref num_coins 7\nexpect pref num_coins 7\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

class ScriptInProcess : public EngineTest {};

TEST_F(ScriptInProcess, ExpectLogSeesLinesLoggedDuringTheScript) {
  struct Talker : Component {
    // Start has not run yet when the script begins; its "frames 1" brings the call, so the line is
    // logged while the script is running.
    void Start() override { Log("lobby: ready"); }
  };
  GameObject::Create("talker")->AddComponent<Talker>();
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  std::istringstream script("frames 1\nexpect log lobby: ready\n");
  EXPECT_EQ(runner.Run(script), 0) << out.str();
}

TEST_F(ScriptInProcess, ExpectActiveOnASharedNameIsAScriptError) {
  GameObject::Create("twin");
  GameObject::Create("twin");
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  std::istringstream script("expect active twin\n");
  // Status 2, not 1: with two active objects of that name the question has no single answer, so it
  // counts as a mistake in the script and not as a failed expectation.
  EXPECT_EQ(runner.Run(script), 2);
  EXPECT_NE(out.str().find("2 active objects are named \"twin\""), std::string::npos) << out.str();
}

TEST_F(ScriptInProcess, DumpListsActiveObjectsWithPositions) {
  GameObject* a = GameObject::Create("Canvas");
  GameObject::Create("okBtn", a->transform())->transform()->SetLocalPosition({1.5f, -2, 0});
  GameObject::Create("hidden", a->transform())->SetActive(false);
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  std::istringstream script("dump\n");
  EXPECT_EQ(runner.Run(script), 0);
  // An object is listed by its path from the root, with x and y to two decimals and no z.
  EXPECT_NE(out.str().find("[script] Canvas/okBtn (1.50, -2.00)"), std::string::npos) << out.str();
  // The whole output is searched, so the inactive child may not show up under any path.
  EXPECT_EQ(out.str().find("hidden"), std::string::npos);
}

}  // namespace
}  // namespace mg::test
