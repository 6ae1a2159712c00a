/*
 * Registers the script commands that play pointer and key input, and installs the input system
 * they need. Each command checks its arguments and looks up the input system before it queues
 * anything, so a failed command leaves no half-finished gesture. It then alternates between
 * queuing an event and advancing a frame, which lets the game react to one step before the next
 * arrives.
 */
#include <charconv>
#include <cmath>

#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"

namespace mg {
namespace {

// Scripts press like a finger: the target is entered on the press and left on the release, so
// no hover lingers between commands.
constexpr int kScriptPointer = 0;

InputEvent ScriptPointer(InputEvent::Kind kind, Vec2 topLeft) { return InputEvent::Pointer(kind, topLeft, kScriptPointer); }

std::optional<float> Number(const std::string& s) {
  auto v = ParseScriptNumber(s);
  return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

// Reads the points of a command; error names what is wrong.
bool ReadPoints(ScriptRunner& r, const ScriptLine& l, size_t count, std::vector<Vec2>& out, std::string& error) {
  // Script points are window pixels, bars included, as a player's pointer would be.
  const Vec2i screen = r.engine().windowSize();
  // Reads args in pairs without checking their number, so the caller must have done that. For
  // "drag 10 20 110 20 0.5" the first pass takes 10 and 20, the second 110 and 20, and the seconds
  // are left to the caller.
  for (size_t i = 0; i < count; ++i) {
    auto x = Number(l.args[2 * i]);
    auto y = Number(l.args[2 * i + 1]);
    if (!x || !y) {
      error = "coordinates must be numbers";
      return false;
    }
    // Both edges are allowed: in an 800 by 600 window the point (800, 600) passes and (801, 600)
    // is an error.
    if (*x < 0 || *y < 0 || *x > static_cast<float>(screen.x) || *y > static_cast<float>(screen.y)) {
      error = "point (" + l.args[2 * i] + ", " + l.args[2 * i + 1] + ") is outside the " + std::to_string(screen.x) +
              "x" + std::to_string(screen.y) + " screen";
      return false;
    }
    out.push_back({*x, *y});
  }
  return true;
}

InputSystem* System(ScriptRunner& r) { return r.engine().GetSystem<InputSystem>(); }

// Builds the command shared by down, move and up. The lambda keeps the name as a bare pointer, so
// it must be a string literal or otherwise outlive the command.
ScriptRunner::Command PointerCommand(InputEvent::Kind kind, const char* name) {
  return [kind, name](ScriptRunner& r, const ScriptLine& l) {
    std::vector<Vec2> points;
    std::string error;
    if (l.args.size() != 2) return ScriptOutcome::Error(std::string(name) + " needs X Y");
    if (!ReadPoints(r, l, 1, points, error)) return ScriptOutcome::Error(std::string(name) + ": " + error);
    InputSystem* input = System(r);
    if (!input) return ScriptOutcome::Error("no input system is installed");
    input->Queue(ScriptPointer(kind, points[0]));
    // One frame runs before the command returns, so the next script line sees the effect. After
    // "down" the pointer stays pressed until a later release.
    r.AdvanceFrames(1);
    return ScriptOutcome::Ok();
  };
}

}  // namespace

InputSystem* InstallInput(Engine& engine) {
  // Calling this again returns the system already installed, so the engine does not get a second
  // one.
  if (InputSystem* existing = engine.GetSystem<InputSystem>()) return existing;
  return engine.AddSystem(std::make_unique<InputSystem>(engine));
}

void InstallInputCommands(ScriptRunner& runner) {
  runner.AddCommand("down", PointerCommand(InputEvent::Kind::PointerDown, "down"));
  runner.AddCommand("move", PointerCommand(InputEvent::Kind::PointerMove, "move"));
  runner.AddCommand("up", PointerCommand(InputEvent::Kind::PointerUp, "up"));

  runner.AddCommand("tap", [](ScriptRunner& r, const ScriptLine& l) {
    std::vector<Vec2> points;
    std::string error;
    if (l.args.size() != 2) return ScriptOutcome::Error("tap needs X Y");
    if (!ReadPoints(r, l, 1, points, error)) return ScriptOutcome::Error("tap: " + error);
    InputSystem* input = System(r);
    if (!input) return ScriptOutcome::Error("no input system is installed");
    input->Queue(ScriptPointer(InputEvent::Kind::PointerDown, points[0]));
    // Press and release are put in separate frames, so code that polls once per frame can see the
    // pointer held in between.
    r.AdvanceFrames(1);
    input->Queue(ScriptPointer(InputEvent::Kind::PointerUp, points[0]));
    r.AdvanceFrames(1);
    return ScriptOutcome::Ok();
  });

  runner.AddCommand("drag", [](ScriptRunner& r, const ScriptLine& l) {
    std::vector<Vec2> points;
    std::string error;
    if (l.args.size() != 5) return ScriptOutcome::Error("drag needs X1 Y1 X2 Y2 SECONDS");
    if (!ReadPoints(r, l, 2, points, error)) return ScriptOutcome::Error("drag: " + error);
    auto seconds = ParseScriptNumber(l.args[4]);
    if (!seconds || *seconds < 0) return ScriptOutcome::Error("drag: SECONDS must be a number >= 0");
    std::optional<int> frames = r.FramesFor(*seconds);
    if (!frames) return ScriptOutcome::Error("drag: " + l.args[4] + " seconds are more frames than a script can run");
    InputSystem* input = System(r);
    if (!input) return ScriptOutcome::Error("no input system is installed");
    // Zero seconds still gives one move, without which the pointer would jump to its end only on
    // the release.
    int steps = std::max(1, *frames);
    input->Queue(ScriptPointer(InputEvent::Kind::PointerDown, points[0]));
    r.AdvanceFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // Starts at 1 because the press already stands at the first point. With 4 steps from x = 100
      // to 200 the moves go to 125, 150, 175 and 200; with the press and release the drag takes 6
      // frames.
      float t = static_cast<float>(i) / static_cast<float>(steps);
      input->Queue(ScriptPointer(InputEvent::Kind::PointerMove, Vec2::Lerp(points[0], points[1], t)));
      r.AdvanceFrames(1);
    }
    input->Queue(ScriptPointer(InputEvent::Kind::PointerUp, points[1]));
    r.AdvanceFrames(1);
    return ScriptOutcome::Ok();
  });

  runner.AddCommand("key", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.empty() || l.args.size() > 2) return ScriptOutcome::Error("key needs NAME [press|down|up]");
    KeyCode key = KeyCodeFromName(l.args[0]);
    if (key == KeyCode::None) return ScriptOutcome::Error("unknown key \"" + l.args[0] + "\"");
    std::string action = l.args.size() == 2 ? l.args[1] : "press";
    if (action != "press" && action != "down" && action != "up")
      return ScriptOutcome::Error("key action must be press, down or up, not \"" + action + "\"");
    InputSystem* input = System(r);
    if (!input) return ScriptOutcome::Error("no input system is installed");
    // "press" passes through both blocks and takes two frames. "down" skips the second, so the key
    // stays held for the following commands until an "up".
    if (action != "up") {
      input->Queue(InputEvent::Key(InputEvent::Kind::KeyDown, key));
      r.AdvanceFrames(1);
    }
    if (action != "down") {
      input->Queue(InputEvent::Key(InputEvent::Kind::KeyUp, key));
      r.AdvanceFrames(1);
    }
    return ScriptOutcome::Ok();
  });
}

}  // namespace mg
