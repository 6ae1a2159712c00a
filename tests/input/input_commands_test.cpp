// The pointer and key script commands, run in-process over a string.
#include <gtest/gtest.h>

#include <sstream>

#include "input/event_recorder.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine_fixture.h"
#include "runtime/input/input.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"

namespace mg::test {
namespace {

// Notes the keys it sees each frame.
class KeyWatcher : public Component {
 public:
  // Frames in which the key shows no activity add no entry, so an index here is not a frame
  // number.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) s += "down ";
    if (Input::GetKey(KeyCode::LeftArrow)) s += "held ";
    if (Input::GetKeyUp(KeyCode::LeftArrow)) s += "up ";
    if (!s.empty()) seen.push_back(s);
  }
};

class InputCommandsTest : public EngineTest {
 protected:
  InputCommandsTest() {
    input = InstallInput(engine);
    // Every point hits `target`. It is read at each raycast, so a test can set it after
    // construction; until then nothing is hit.
    input->eventSystem().SetUiRaycaster([this](Vec2) { return target.Get(); });
  }
  // Each call makes a new runner on the same engine, and the input commands must be installed
  // before the script is read. The text in `out` is not cleared between calls. The tests expect 0
  // for a script that ran and 2 for a script error.
  int Run(const std::string& script) {
    ScriptRunner runner(engine, out, 60);
    InstallInputCommands(runner);
    std::istringstream in(script);
    return runner.Run(in);
  }
  InputSystem* input = nullptr;
  Ref<GameObject> target;
  std::ostringstream out;
};

TEST_F(InputCommandsTest, KeyPressIsDownOneFrameAndUpTheNext) {
  auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
  EXPECT_EQ(Run("frames 1\nkey left\nkey left down\nframes 1\nkey left up\n"), 0) << out.str();
  // The first frame sees nothing. A plain "key left" gives "down held " and then "up " in the next
  // frame. The separate down, frame and up commands give "down held ", "held " and "up ", so the
  // key command runs frames by itself.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down held ", "up ", "down held ", "held ", "up "}));
}

TEST_F(InputCommandsTest, TapAndDragReachTheTarget) {
  target = GameObject::Create("Pad");
  std::vector<std::string> log;
  auto* r = target->AddComponent<EventRecorder>();
  r->log = &log;
  EXPECT_EQ(Run("tap 10 10\n"), 0) << out.str();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  // The recorder stays on the target for both scripts, so the tap's lines are removed before the
  // drag is checked.
  log.clear();
  EXPECT_EQ(Run("drag 10 10 200 10 0.05\n"), 0) << out.str();
  // The 0.05 seconds produce three drag events, with begin-drag sent once before the first.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "begin-drag", "drag", "drag", "drag", "up", "end-drag", "exit"}));
}

// One faulty script line. `name` becomes part of the test name, so gtest needs it to be unique and
// made of letters, digits or underscores. `why` is only a part of the expected message, not the
// whole.
struct BadLine {
  const char* name;
  const char* script;
  const char* why;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }
};

class InputCommandErrors : public InputCommandsTest, public testing::WithParamInterface<BadLine> {};

TEST_P(InputCommandErrors, WrongArgumentsAreScriptErrors) {
  EXPECT_EQ(Run(GetParam().script), 2) << GetParam().script;
  // On failure the whole output is printed, since the search looks for a fragment.
  EXPECT_NE(out.str().find(GetParam().why), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Lines, InputCommandErrors,
                         testing::Values(BadLine{"TapWithoutY", "tap 10\n", "tap needs X Y"},
                                         BadLine{"TapWithAWord", "tap ten 10\n", "numbers"},
                                         BadLine{"DownOffScreen", "down 10 5000\n", "outside"},
                                         BadLine{"DragWithoutSeconds", "drag 1 1 2 2\n", "SECONDS"},
                                         BadLine{"UnknownKey", "key f13\n", "unknown key"},
                                         BadLine{"KeyWithTwoActions", "key left twice\n", "press, down or up"}),
                         [](const testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
