/*
 * Runs a script against the engine one line at a time and turns the outcomes into messages and an
 * exit code. Parse splits a line into a command word, its arguments and the raw text after the
 * command; RunLine looks the word up and calls the function registered for it. The constructor
 * registers the core commands, and other code can add commands, checks for expect and additions to
 * dump lines. A command or check registered again under the same name replaces the earlier one.
 * wait and frames move the game on in frames of a fixed length, so timing does not depend on the
 * speed of the machine.
 */
#include "runtime/automation/script_runner.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/engine.h"
#include "runtime/float_chars.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"

namespace mg {
namespace {

// True only for an optional minus and digits that fit an int, so callers can use std::stoi without
// it throwing. The limit of ten characters counts the sign.
bool IsInteger(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  // Ten digits can still be too large: 2147483647 passes, while from_chars reports 2147483648 as
  // out of range.
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// Strings come back without quotes and other values as JSON text, so a stored 5 reads "5". An
// absent key gives "", the same as an empty string, so callers check HasKey first.
std::string StoredPrefText(const PrefStore& prefs, const std::string& key) {
  const auto& values = prefs.values();
  auto it = values.find(key);
  if (it == values.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next word of s from i, i left after it: a run of non-blanks, or a "quoted" run in which
// \" and \\ stand for " and \, so a key or path with spaces can be named. A quote that is
// never closed is no quote: the word is read as it stands. False at the end of s.
bool NextWord(const std::string& s, size_t& i, std::string& word, bool& quoted) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i >= s.size()) return false;
  word.clear();
  quoted = false;
  if (s[i] == '"') {
    std::string inside;
    for (size_t j = i + 1; j < s.size(); ++j) {
      // A backslash before any other character is kept as an ordinary character.
      if (s[j] == '\\' && j + 1 < s.size() && (s[j + 1] == '"' || s[j + 1] == '\\')) {
        inside += s[++j];
      } else if (s[j] == '"') {
        if (j + 1 < s.size() && !IsBlank(s[j + 1])) break;  // "a"b is no quoted word
        word = std::move(inside);
        quoted = true;
        i = j + 1;
        return true;
      } else {
        inside += s[j];
      }
    }
  }
  // The quoted attempt leaves i alone unless it succeeds, so an unclosed "big box is read again
  // from its quote and gives the two words "big and box.
  const size_t start = i;
  while (i < s.size() && !IsBlank(s[i])) ++i;
  word = s.substr(start, i - start);
  return true;
}

}  // namespace

// The whole text has to be a finite number, so "1.5s" gives nullopt rather than 1.5.
std::optional<double> ParseScriptNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = DoubleFromChars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Returns the text after the first words as it was typed, with inner spaces, quotes and
// backslashes untouched. Just one separating blank is dropped, so further leading blanks belong to
// the result. With fewer words than asked for the result is "".
std::string ScriptLine::RestAfter(int words) const {
  size_t i = 0;
  std::string word;
  bool quoted = false;
  for (int w = 0; w < words && NextWord(rest, i, word, quoted); ++w) {
  }
  if (i < rest.size() && IsBlank(rest[i])) ++i;
  return rest.substr(std::min(i, rest.size()));
}

// A rate of zero or less becomes 60, which keeps the division in AdvanceFrames valid.
ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, int fps)
    : engine_(engine), out_(out), fps_(fps > 0 ? fps : 60) {
  AddCoreCommands();
}

void ScriptRunner::AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
void ScriptRunner::AddDumpDecorator(DumpDecorator decorator) { decorators_.push_back(std::move(decorator)); }
// std::endl flushes, so the lines printed so far are out even if the program dies in a later
// command.
void ScriptRunner::Print(const std::string& text) { out_ << "[script] " << text << std::endl; }

void ScriptRunner::AdvanceFrames(int frames) {
  const float dt = 1.0f / static_cast<float>(fps_);
  for (int i = 0; i < frames; ++i) engine_.RunFrame(dt);
}

// Does nothing when FramesFor gives no count; the wait command calls FramesFor itself so that it
// can report this.
void ScriptRunner::AdvanceSeconds(double seconds) {
  if (std::optional<int> frames = FramesFor(seconds)) AdvanceFrames(*frames);
}

std::optional<int> ScriptRunner::FramesFor(double seconds) const {
  // Written as a negation so that NaN, which fails every comparison, is refused along with
  // negative values.
  if (!(seconds >= 0)) return std::nullopt;
  // Rounds to the nearest frame: at 60 frames a second 0.02 seconds is 1.2 and runs 1 frame, and
  // 0.008 is 0.48 and runs none.
  const double frames = std::round(seconds * fps_);
  // Has to come before the cast, since converting a double outside the range of int is undefined.
  if (!(frames <= static_cast<double>(std::numeric_limits<int>::max()))) return std::nullopt;
  return static_cast<int>(frames);
}

// A blank line or a comment line gives an empty command, which Run skips.
ScriptLine ScriptRunner::Parse(const std::string& text, int number) {
  ScriptLine line;
  line.number = number;
  std::string s = text;
  // getline leaves the carriage return of a file with Windows line ends; it would otherwise stick
  // to the last argument.
  if (!s.empty() && s.back() == '\r') s.pop_back();
  size_t start = s.find_first_not_of(" \t");
  if (start == std::string::npos || s[start] == '#') return line;
  s = s.substr(start);
  size_t space = s.find(' ');
  line.command = s.substr(0, space);
  line.rest = space == std::string::npos ? "" : s.substr(space + 1);
  // A trailing "# comment" after the arguments, except where the text itself is the argument.
  bool verbatim = line.command == "text" || line.command == "expect" || line.command == "setpref";
  // Only args lose the trailing comment. For "wait 2 # settle" args holds just "2", while rest
  // keeps "2 # settle".
  size_t i = 0;
  std::string word;
  bool quoted = false;
  while (NextWord(line.rest, i, word, quoted)) {
    // A quoted word may begin with #, so an object called "#1" can still be named.
    if (!verbatim && !quoted && word[0] == '#') break;
    line.args.push_back(word);
  }
  return line;
}

// Returns 2 at the first script error, which ends the run, and 1 when a check failed. A failed
// check does not stop the script, so one run can report several. Otherwise the result is 0.
int ScriptRunner::Run(std::istream& in) {
  LogCapture capture;
  // capture_ points at this local object, so it is cleared before both returns.
  capture_ = &capture;
  bool failed = false;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    // Editors may start a UTF-8 file with a byte-order mark; it is no part of the first command.
    if (number == 0 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Blank and comment lines are counted too, so the numbers in messages match the script file.
    ScriptLine line = Parse(text, ++number);
    if (line.command.empty()) continue;
    // Ends the script early, but checks that failed before it still make the result 1.
    if (line.command == "quit") break;
    ScriptOutcome outcome = RunLine(line);
    if (outcome.kind == ScriptOutcome::Kind::ScriptError) {
      Print("line " + std::to_string(line.number) + ": error: " + outcome.message);
      capture_ = nullptr;
      return 2;
    }
    if (outcome.kind == ScriptOutcome::Kind::CheckFailed) {
      Print("line " + std::to_string(line.number) + ": check failed: " + outcome.message);
      failed = true;
    }
  }
  capture_ = nullptr;
  return failed ? 1 : 0;
}

ScriptOutcome ScriptRunner::RunLine(const ScriptLine& line) {
  auto it = commands_.find(line.command);
  if (it == commands_.end()) return ScriptOutcome::Error("unknown command \"" + line.command + "\"");
  return it->second(*this, line);
}

// A path with a slash goes to GameObject::Find. A bare name is searched for in all loaded scenes
// and must match exactly one active object. On null, error says why, and ambiguous tells several
// matches from none.
GameObject* ScriptRunner::FindObject(const std::string& path, std::string* error, bool* ambiguous) {
  if (ambiguous) *ambiguous = false;
  if (path.find('/') != std::string::npos) {
    GameObject* g = GameObject::Find(path);
    if (!g && error) *error = "no active object at \"" + path + "\"";
    return g;
  }
  std::vector<GameObject*> matches;
  for (Scene* s : Engine::Current().loadedScenes()) {
    // The stack is filled in reverse, here and for the children, so objects are visited in
    // hierarchy order.
    std::vector<GameObject*> stack(s->rootObjects().rbegin(), s->rootObjects().rend());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Skips the children as well, since nothing below an inactive object is active in the
      // hierarchy.
      if (!g->activeInHierarchy() || g->IsDestroyRequested()) continue;
      if (g->name == path) matches.push_back(g);
      const auto& kids = g->transform()->children();
      for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back((*k)->gameObject());
    }
  }
  if (matches.size() == 1) return matches.front();
  if (ambiguous) *ambiguous = matches.size() > 1;
  if (error)
    *error = matches.empty() ? "no active object named \"" + path + "\""
                             : std::to_string(matches.size()) + " active objects are named \"" + path +
                                   "\"; give a path from the scene root";
  return nullptr;
}

// Prints a parent before its children and leaves out the whole subtree of an inactive object.
// Decorators add their text in the order they were registered.
void ScriptRunner::DumpObject(GameObject* obj) {
  if (!obj->activeInHierarchy() || obj->IsDestroyRequested()) return;
  Vec3 p = obj->transform()->position();
  std::ostringstream line;
  line << std::fixed << std::setprecision(2) << obj->GetPath() << " (" << p.x << ", " << p.y << ")";
  for (auto& d : decorators_) line << d(obj);
  // World positions have y up; the screen point is what a script passes to `tap`.
  if (screenPoint_) {
    if (std::optional<Vec2> s = screenPoint_(obj))
      line << " screen=(" << std::lround(s->x) << "," << std::lround(s->y) << ")";
  }
  Print(line.str());
  for (Transform* child : obj->transform()->children()) DumpObject(child->gameObject());
}

void ScriptRunner::AddCoreCommands() {
  AddCommand("wait", [](ScriptRunner& r, const ScriptLine& l) {
    auto s = l.args.size() == 1 ? ParseScriptNumber(l.args[0]) : std::nullopt;
    if (!s || *s < 0) return ScriptOutcome::Error("wait needs SECONDS (a number >= 0)");
    std::optional<int> frames = r.FramesFor(*s);
    if (!frames) return ScriptOutcome::Error("wait " + l.args[0] + ": more frames than a script can run");
    r.AdvanceFrames(*frames);
    return ScriptOutcome::Ok();
  });
  AddCommand("frames", [](ScriptRunner& r, const ScriptLine& l) {
    // IsInteger refuses an empty argument, so it has to be tested before the first character is
    // read.
    if (l.args.size() != 1 || !IsInteger(l.args[0]) || l.args[0][0] == '-')
      return ScriptOutcome::Error("frames needs N (a whole number >= 0)");
    r.AdvanceFrames(std::stoi(l.args[0]));
    return ScriptOutcome::Ok();
  });
  AddCommand("scene", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 1) return ScriptOutcome::Error("scene needs NAME");
    // Checked first so that a mistyped name is a script error and ends the run.
    if (!r.engine().HasScene(l.args[0])) return ScriptOutcome::Error("no scene named \"" + l.args[0] + "\"");
    r.engine().LoadScene(l.args[0]);
    return ScriptOutcome::Ok();
  });
  AddCommand("pref", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() != 1) return ScriptOutcome::Error("pref needs KEY");
    const PrefStore& prefs = r.engine().prefs();
    // An absent key is printed as such and is no error; expect pref is the command that checks.
    r.Print("pref " + l.args[0] + " = " + (prefs.HasKey(l.args[0]) ? StoredPrefText(prefs, l.args[0]) : "(absent)"));
    return ScriptOutcome::Ok();
  });
  AddCommand("setpref", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() < 2) return ScriptOutcome::Error("setpref needs KEY VALUE");
    // The value is taken as typed, so it may contain spaces and #, and quotes around it are stored
    // with it.
    std::string value = l.RestAfter(1);
    // A whole number is stored as an int and loses its leading zeros: 007 becomes 7.
    if (IsInteger(value)) r.engine().prefs().SetInt(l.args[0], std::stoi(value));
    else r.engine().prefs().SetString(l.args[0], value);
    r.engine().prefs().Flush();
    return ScriptOutcome::Ok();
  });
  AddCommand("dump", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.size() > 1) return ScriptOutcome::Error("dump takes at most one PATH");
    if (l.args.size() == 1) {
      std::string why;
      GameObject* g = FindObject(l.args[0], &why);
      if (!g) return ScriptOutcome::Error(why);
      r.DumpObject(g);
      return ScriptOutcome::Ok();
    }
    for (Scene* s : r.engine().loadedScenes()) {
      auto roots = s->rootObjects();
      for (GameObject* root : roots) r.DumpObject(root);
    }
    return ScriptOutcome::Ok();
  });
  AddCommand("expect", [](ScriptRunner& r, const ScriptLine& l) {
    if (l.args.empty()) return ScriptOutcome::Error("expect needs a kind: text, active, inactive, log or pref");
    const std::string& kind = l.args[0];
    auto it = r.expectations_.find(kind);
    // Registered kinds are looked up first, so they can also replace the built-in ones. The kind
    // text has no built-in check here and works only once registered.
    if (it != r.expectations_.end()) return it->second(r, l);
    if (kind == "log") {
      std::string want = l.RestAfter(1);
      if (want.empty()) return ScriptOutcome::Error("expect log needs STRING");
      // capture_ is set only during Run, so this check fails when a line is run on its own through
      // RunLine.
      if (r.capture_ && r.capture_->Contains(want)) return ScriptOutcome::Ok();
      return ScriptOutcome::Failed("no log line contains \"" + want + "\"");
    }
    if (kind == "pref") {
      if (l.args.size() < 3) return ScriptOutcome::Error("expect pref needs KEY VALUE");
      const std::string& key = l.args[1];
      std::string want = l.RestAfter(2);
      const PrefStore& prefs = r.engine().prefs();
      if (!prefs.HasKey(key)) return ScriptOutcome::Failed("pref " + key + " is absent, expected \"" + want + "\"");
      std::string have = StoredPrefText(prefs, key);
      // The comparison is between texts, so a stored int 5 matches a wanted 5.
      if (have == want) return ScriptOutcome::Ok();
      return ScriptOutcome::Failed("pref " + key + " is \"" + have + "\", expected \"" + want + "\"");
    }
    if (kind == "active" || kind == "inactive") {
      if (l.args.size() != 2) return ScriptOutcome::Error("expect " + kind + " needs PATH");
      std::string why;
      bool ambiguous = false;
      GameObject* g = FindObject(l.args[1], &why, &ambiguous);
      // Several matches leave the question open, so this is a script error and not a failed check.
      if (ambiguous) return ScriptOutcome::Error(why);
      // FindObject gives only active objects, so one that does not exist counts as inactive:
      // expect inactive also passes for a misspelt name.
      bool active = g != nullptr;
      if (active == (kind == "active")) return ScriptOutcome::Ok();
      return ScriptOutcome::Failed(l.args[1] + (active ? " is active" : " is not active"));
    }
    return ScriptOutcome::Error("unknown check \"expect " + kind + "\"");
  });
}

// The check receives the whole expect line, so args[0] is the kind and its own arguments start at
// args[1].
void ScriptRunner::AddExpectation(std::string kind, Command check) { expectations_[std::move(kind)] = std::move(check); }

}  // namespace mg
