#pragma once
// Seeded random play: taps, clicks on live controls, drags, keys, typed text, waits, popups
// opened and scenes loaded, the scenes and popups drawn from the engine's own registry (so
// every game that registers joins), driven through the script commands. After every event the invariants are
// checked: no error line was logged, and every check the layers above added holds. The first
// broken one ends the run with the seed, the event number and the last events before it (as
// script lines); the same seed and count replay the run.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/rng.h"

namespace mg {

class ScriptRunner;

class Monkey {
 public:
  // A check after each event: "" when it holds, otherwise what is wrong.
  using Invariant = std::function<std::string()>;

  Monkey(ScriptRunner& runner, uint64_t seed, int events);
  void AddInvariant(std::string name, Invariant check) { invariants_.emplace_back(std::move(name), std::move(check)); }
  // Paths of what a player can press right now (the layers above the core know their controls);
  // some events click one of them, so play reaches past the first screen.
  void SetPressables(std::function<std::vector<std::string>()> pressables) { pressables_ = std::move(pressables); }

  // 0 when every event ran and every invariant held; 1 at the first broken invariant.
  int Run();

  // The next event as a script line (exposed for tests of the draw).
  std::string NextEvent();

 private:
  std::string Point();
  std::string CheckInvariants();
  void Report(int event, const std::string& what);

  ScriptRunner& runner_;
  uint64_t seed_;
  int events_;
  Rng rng_;
  std::vector<std::string> scenes_;
  std::vector<std::string> popups_;
  std::vector<std::pair<std::string, Invariant>> invariants_;
  std::function<std::vector<std::string>()> pressables_;
  std::deque<std::string> recent_;  // the last events, for the report
};

}  // namespace mg
