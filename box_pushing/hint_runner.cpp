#include "box_pushing/hint_runner.h"

#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "runtime/log.h"
#include "runtime/thread_support.h"

namespace mg::pushbox {
namespace {
// A worker looks at the cancel flag this often.
constexpr int kStatesPerCheck = 2048;
}  // namespace

struct HintRunner::Job {
  std::unique_ptr<HintSearch> search;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::thread worker;
};

HintRunner::HintRunner() = default;
HintRunner::~HintRunner() { Cancel(); }

void HintRunner::Start(std::unique_ptr<HintSearch> search, Mode mode) {
  Cancel();
  if (!search) return;
  auto job = std::make_unique<Job>();
  job->search = std::move(search);
  // Where no thread can start (the browser build), trying would hang rather than fail.
  mode_ = mode == Mode::Thread && !kThreadsAvailable ? Mode::Frames : mode;
  if (mode_ == Mode::Thread) {
    try {
      // The worker sees only the job, which outlives it (it is joined before the job goes); the
      // search owns its copy of the board.
      job->worker = std::thread([j = job.get()] {
        while (!j->cancel.load(std::memory_order_relaxed) && !j->search->Run(kStatesPerCheck)) {
        }
        j->done.store(true, std::memory_order_release);
      });
    } catch (const std::system_error& e) {
      LogError(std::string("pushbox: no thread for the hint, searching between frames (") + e.what() + ")");
      mode_ = Mode::Frames;
    }
  }
  job_ = std::move(job);
}

std::optional<PushHint> HintRunner::Poll() {
  if (!job_) return std::nullopt;
  if (mode_ == Mode::Frames && !job_->done) job_->done = job_->search->Run(kStatesPerFrame);
  if (!job_->done.load(std::memory_order_acquire)) return std::nullopt;
  if (job_->worker.joinable()) job_->worker.join();
  PushHint hint = job_->search->Result();
  job_.reset();
  return hint;
}

void HintRunner::Cancel() {
  if (!job_) return;
  job_->cancel = true;
  if (job_->worker.joinable()) job_->worker.join();
  job_.reset();
}

}  // namespace mg::pushbox
