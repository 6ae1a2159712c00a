#pragma once
// Runs one hint search beside the frames, so the frame that asks for a hint is not held up by
// it: on a worker thread where one can be started, otherwise a slice of states per frame on the
// frame thread (a build without threads; headless runs, which keep every step on the virtual
// clock so that a script sees the answer in the same frame on every machine).
#include <memory>
#include <optional>

#include "box_pushing/push_box_hint.h"

namespace mg::pushbox {

class HintRunner {
 public:
  enum class Mode { Thread, Frames };
  // States searched per frame on the frame thread: about 5 ms on a slow machine.
  static constexpr int kStatesPerFrame = 2000;

  HintRunner();
  ~HintRunner();
  HintRunner(const HintRunner&) = delete;
  HintRunner& operator=(const HintRunner&) = delete;

  // Cancels a search still running and starts this one. A thread that cannot be started is
  // logged and the search goes on in Frames mode.
  void Start(std::unique_ptr<HintSearch> search, Mode mode);
  // Once a frame (in Frames mode each call searches a slice, so a small board has its answer
  // at the first call): the answer once it is known; the runner is idle again after handing it
  // over.
  std::optional<PushHint> Poll();
  // Drops the search; a worker stops within a few thousand states and is joined.
  void Cancel();
  bool Busy() const { return job_ != nullptr; }
  Mode mode() const { return mode_; }

 private:
  struct Job;
  std::unique_ptr<Job> job_;
  Mode mode_ = Mode::Frames;
};

}  // namespace mg::pushbox
