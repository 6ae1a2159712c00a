/*
 * Turns a seeded random stream into script lines and feeds them to a script runner one at a time.
 * Run draws a line, keeps it in a short history, executes it, then looks for a logged error and
 * asks the registered invariants. The first problem stops the loop and prints what is needed to
 * repeat the run. Invariants and the pressables callback have to be set before Run to take part
 * from the first event.
 */
#include "runtime/automation/monkey.h"

#include <iomanip>
#include <sstream>

#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg {
namespace {

constexpr size_t kRecentEvents = 40;
constexpr const char* kKeys[] = {"left", "right", "up", "down", "space", "return", "escape", "a", "1"};
constexpr const char* kTexts[] = {"KOT214", "abc", "  ", "兑换码", "0000000000000000000000000000", "%s%n"};
constexpr const char* kStartScene = "Lobby";

std::string Seconds(float s) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << s;
  return out.str();
}

}  // namespace

Monkey::Monkey(ScriptRunner& runner, uint64_t seed, int events)
    : runner_(runner), seed_(seed), events_(events), rng_(seed ^ 0x6d6f6e6b6579ULL) {
  // Both lists are copied here, so a scene or popup registered after construction is not drawn.
  scenes_ = runner_.engine().SceneNames();
  popups_ = runner_.engine().TemplatePaths("Popups/");
}

std::string Monkey::Point() {
  const Vec2i screen = runner_.engine().screenSize();
  return std::to_string(rng_.Range(0, screen.x + 1)) + " " + std::to_string(rng_.Range(0, screen.y + 1));
}

// One roll from 0 to 99 is compared with rising limits, so the gap between two limits is the
// chance in percent: drag runs from 45 to 57, which is 13.
std::string Monkey::NextEvent() {
  const int roll = rng_.Range(0, 100);
  // With nothing to press the roll falls through to the next test: a roll of 12 then becomes a
  // tap.
  if (roll < 20 && pressables_) {
    const std::vector<std::string> paths = pressables_();
    if (!paths.empty()) return "click " + paths[static_cast<size_t>(rng_.Range(0, static_cast<int>(paths.size())))];
  }
  if (roll < 45) return "tap " + Point();
  if (roll < 58) return "drag " + Point() + " " + Point() + " " + Seconds(rng_.Range(0.0f, 0.6f));
  if (roll < 74) return std::string("key ") + kKeys[rng_.Range(0, static_cast<int>(std::size(kKeys)))];
  if (roll < 86) return "wait " + Seconds(rng_.Range(0.05f, 1.2f));
  if (roll < 89) return std::string("text ") + kTexts[rng_.Range(0, static_cast<int>(std::size(kTexts)))];
  if (roll < 95 && !popups_.empty()) return "open " + popups_[static_cast<size_t>(rng_.Range(0, static_cast<int>(popups_.size())))];
  if (!scenes_.empty()) {
    // Half the scene loads go back to the start, the way players return to the lobby.
    if (rng_.Range(0, 2) == 0 && runner_.engine().HasScene(kStartScene)) return std::string("scene ") + kStartScene;
    return "scene " + scenes_[static_cast<size_t>(rng_.Range(0, static_cast<int>(scenes_.size())))];
  }
  return "frames 1";
}

// Checks run in the order they were added, and those after the first broken one are not called.
std::string Monkey::CheckInvariants() {
  for (auto& [name, check] : invariants_) {
    std::string broken = check();
    if (!broken.empty()) return name + ": " + broken;
  }
  return {};
}

void Monkey::Report(int event, const std::string& what) {
  runner_.Print("monkey: seed " + std::to_string(seed_) + ", event " + std::to_string(event) + ": " + what);
  // The draw depends on the seed alone, so the same run comes back on a fresh data folder.
  runner_.Print("monkey: replay with --monkey " + std::to_string(seed_) + "," + std::to_string(event) +
                " on a fresh data folder and the same date; the last events were:");
  // These go out without the "[script]" prefix so they can be used as script lines again.
  for (const std::string& line : recent_) runner_.out() << line << "\n";
  runner_.out().flush();
}

int Monkey::Run() {
  std::string firstError;
  // The listener holds a reference to the local firstError, so it must be removed before Run
  // returns.
  const int listener = AddLogListener([&firstError](const LogEntry& e) {
    if (e.level == LogLevel::Error && firstError.empty()) firstError = e.text;
  });
  int status = 0;
  for (int event = 1; event <= events_; ++event) {
    const std::string line = NextEvent();
    recent_.push_back(line);
    if (recent_.size() > kRecentEvents) recent_.pop_front();
    // A refused command (an object that went away, a key nothing takes) is part of random play;
    // only what the game itself does counts.
    runner_.RunLine(ScriptRunner::Parse(line, event));
    // A logged error takes precedence, and the invariants are then not called for that event.
    std::string broken = firstError.empty() ? CheckInvariants() : "an error was logged: " + firstError;
    if (!broken.empty()) {
      Report(event, broken);
      status = 1;
      break;
    }
  }
  RemoveLogListener(listener);
  if (status == 0)
    runner_.Print("monkey: seed " + std::to_string(seed_) + ", " + std::to_string(events_) + " events, every check held");
  return status;
}

}  // namespace mg
