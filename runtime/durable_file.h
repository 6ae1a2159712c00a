#pragma once
// A file the game keeps writing (preferences, a save) that must not fail silently or noisily.
// When the data folder refuses a write, the first failure is logged once, the newest content
// is kept in memory and retried with a growing back-off, and a later success is logged too.
// SaveHealth is the engine's view of all of them: it drives the retries, tells the player once
// per run that saving failed, and says at exit whether anything was left unsaved.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class DurableFile;

class SaveHealth {
 public:
  // Retries wait 1 s, then twice as long each time, at most this long.
  static constexpr double kFirstRetrySeconds = 1.0;
  static constexpr double kLongestRetrySeconds = 30.0;

  explicit SaveHealth(bool savingEnabled = true) : savingEnabled_(savingEnabled) {}
  ~SaveHealth();
  SaveHealth(const SaveHealth&) = delete;
  SaveHealth& operator=(const SaveHealth&) = delete;

  // Off (--no-save): files are read as usual and never written.
  bool savingEnabled() const { return savingEnabled_; }

  // Advances the retry clock (unscaled seconds) and retries the writes that are due.
  void Tick(double now);
  // One last attempt for every kept write, whatever its back-off (at exit).
  void FlushAll();
  // True while some file holds content that never reached the disk.
  bool unsaved() const;
  // True once any write has failed in this run.
  bool everFailed() const { return everFailed_; }
  double now() const { return now_; }

  // Called once per run, at the first failed write (the lobby shows the player a notice).
  void SetFailureNotice(std::function<void()> notice);
  // Called after each file reached its place (the browser build copies the folder on to the
  // browser's storage then).
  void SetStoredObserver(std::function<void()> observer) { stored_ = std::move(observer); }
  // The storage below the files refused what they wrote (a browser's quota): the same notice.
  void ReportStorageFailure(const std::string& why);

 private:
  friend class DurableFile;
  void Register(DurableFile* file) { files_.push_back(file); }
  void Unregister(DurableFile* file);
  void ReportFailure();

  bool savingEnabled_;
  double now_ = 0;
  bool everFailed_ = false;
  bool noticeDue_ = false;
  std::function<void()> notice_;
  std::function<void()> stored_;
  std::vector<DurableFile*> files_;
};

class DurableFile {
 public:
  // tag starts the file's log lines ("prefs", "pushbox"); health may be null (no engine): then
  // a kept write is retried only by the next Save or Retry.
  DurableFile(std::filesystem::path file, std::string tag, SaveHealth* health);
  ~DurableFile();
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  // Writes content (or, while a back-off runs, keeps it as the newest content to retry).
  // Content that equals what the file holds is not written again (no fsyncs, nothing to fail
  // in a read-only folder). True when content is on disk, or saving is off.
  bool Save(std::string content);
  // Tries a kept write again when its back-off has passed, or at once with force.
  void Retry(bool force);
  bool pending() const { return pending_.has_value(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  friend class SaveHealth;
  bool Attempt();
  double Now() const { return health_ ? health_->now() : 0; }

  std::filesystem::path file_;
  std::string tag_;
  SaveHealth* health_;
  std::optional<std::string> pending_;
  int failures_ = 0;  // failed attempts in a row
  double nextAttempt_ = 0;
};

}  // namespace mg
