#pragma once
// Runs a headless automation script against the engine: one command per line, '#' starts a
// comment. Exit status: 0 when the script ran to its end and every check held, 1 when a check
// failed, 2 when the script itself was wrong (unknown command, bad arguments, absent object).
// Layers above the core (input, UI, popups) add their commands with AddCommand.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/math.h"

namespace mg {

class Engine;
class GameObject;
class LogCapture;

struct ScriptLine {
  int number = 0;
  std::string command;            // first word
  std::vector<std::string> args;  // the following words
  std::string rest;               // everything after the command word and one space, verbatim

  // The rest of the line after its first `words` arguments, spacing kept ("text", "expect").
  std::string RestAfter(int words) const;
};

// A finite decimal number, the whole of s; nullopt otherwise.
std::optional<double> ParseScriptNumber(const std::string& s);

struct ScriptOutcome {
  enum class Kind { Ok, CheckFailed, ScriptError };
  Kind kind = Kind::Ok;
  std::string message;
  static ScriptOutcome Ok() { return {}; }
  static ScriptOutcome Failed(std::string why) { return {Kind::CheckFailed, std::move(why)}; }
  static ScriptOutcome Error(std::string why) { return {Kind::ScriptError, std::move(why)}; }
};

class ScriptRunner {
 public:
  using Command = std::function<ScriptOutcome(ScriptRunner&, const ScriptLine&)>;
  // Extra fields of an object's dump line (" text=\"…\"", " interactable=true"), or "".
  using DumpDecorator = std::function<std::string(GameObject*)>;
  // Where `tap` would hit an object: script pixels, origin top left; nullopt when it has no
  // place on screen.
  using ScreenPointFinder = std::function<std::optional<Vec2>(GameObject*)>;

  ScriptRunner(Engine& engine, std::ostream& out, int fps);

  void AddCommand(std::string name, Command command);
  // A kind of `expect` check ("text", ...) that a layer above the core answers.
  void AddExpectation(std::string kind, Command check);
  void AddDumpDecorator(DumpDecorator decorator);
  // Each dump line ends with " screen=(X,Y)" from this finder, after every decorator's fields.
  void SetScreenPointFinder(ScreenPointFinder finder) { screenPoint_ = std::move(finder); }

  // Runs every line; returns the exit status.
  int Run(std::istream& in);
  ScriptOutcome RunLine(const ScriptLine& line);

  // Frames of 1/fps virtual seconds.
  void AdvanceFrames(int frames);
  void AdvanceSeconds(double seconds);
  // The frames that make seconds (>= 0), or nullopt when they would not fit an int: such a
  // number is a script error, never a silent wrap to no frames at all.
  std::optional<int> FramesFor(double seconds) const;

  // "[script] text" on the output.
  void Print(const std::string& text);
  Engine& engine() { return engine_; }
  std::ostream& out() { return out_; }
  int fps() const { return fps_; }

  // A '/'-separated path from a scene root or a unique object name, active objects only;
  // error (when given) says why nothing was found, ambiguous whether several have the name.
  static GameObject* FindObject(const std::string& path, std::string* error = nullptr, bool* ambiguous = nullptr);
  static ScriptLine Parse(const std::string& text, int number);

 private:
  void AddCoreCommands();
  void DumpObject(GameObject* obj);

  Engine& engine_;
  std::ostream& out_;
  int fps_;
  std::map<std::string, Command> commands_;
  std::map<std::string, Command> expectations_;
  LogCapture* capture_ = nullptr;  // lines logged while the script runs
  std::vector<DumpDecorator> decorators_;
  ScreenPointFinder screenPoint_;
};

}  // namespace mg
