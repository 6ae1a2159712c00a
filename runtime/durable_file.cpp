#include "runtime/durable_file.h"

#include <algorithm>
#include <cmath>

#include "runtime/file_io.h"
#include "runtime/log.h"

namespace mg {

SaveHealth::~SaveHealth() {
  // Files may outlive the engine (a save model held by a run-wide record); they go on alone.
  for (DurableFile* f : files_) f->health_ = nullptr;
}

void SaveHealth::Tick(double now) {
  now_ = now;
  // A retry never registers or removes files, but a copy keeps the walk safe regardless.
  std::vector<DurableFile*> files = files_;
  for (DurableFile* f : files) f->Retry(false);
  if (noticeDue_ && notice_) {
    noticeDue_ = false;
    notice_();
  }
}

void SaveHealth::FlushAll() {
  std::vector<DurableFile*> files = files_;
  for (DurableFile* f : files) f->Retry(true);
}

bool SaveHealth::unsaved() const {
  return std::any_of(files_.begin(), files_.end(), [](const DurableFile* f) { return f->pending(); });
}

void SaveHealth::SetFailureNotice(std::function<void()> notice) { notice_ = std::move(notice); }

void SaveHealth::Unregister(DurableFile* file) { std::erase(files_, file); }

void SaveHealth::ReportStorageFailure(const std::string& why) {
  LogError("data: the saves could not be stored (" + why + ")");
  ReportFailure();
}

void SaveHealth::ReportFailure() {
  if (everFailed_) return;
  everFailed_ = true;
  // Shown from the next tick, at a frame's end, never inside the write that failed.
  noticeDue_ = true;
}

DurableFile::DurableFile(std::filesystem::path file, std::string tag, SaveHealth* health)
    : file_(std::move(file)), tag_(std::move(tag)), health_(health) {
  if (health_) health_->Register(this);
}

DurableFile::~DurableFile() {
  if (health_) health_->Unregister(this);
}

bool DurableFile::Save(std::string content) {
  if (health_ && !health_->savingEnabled()) return true;
  // Asked of the disk each time (the file is read only when its size agrees), so a file
  // removed or changed behind this one's back is written again.
  if (FileHolds(file_, content)) {
    // The newest content is on disk already; an older one waiting to retry is void.
    pending_.reset();
    return true;
  }
  pending_ = std::move(content);
  // While the back-off runs the newest content simply waits its turn.
  if (failures_ > 0 && health_ && Now() < nextAttempt_) return false;
  return Attempt();
}

void DurableFile::Retry(bool force) {
  if (!pending_) return;
  if (!force && health_ && Now() < nextAttempt_) return;
  Attempt();
}

bool DurableFile::Attempt() {
  std::string reason;
  if (WriteFileAtomic(file_, *pending_, &reason)) {
    pending_.reset();
    if (failures_ > 0) Log(tag_ + ": saved " + file_.string() + " again");
    failures_ = 0;
    if (health_ && health_->stored_) health_->stored_();
    return true;
  }
  if (failures_ == 0) {
    LogError(tag_ + ": could not save " + file_.string() + " (" + reason + "); will retry");
    if (health_) health_->ReportFailure();
  }
  const double wait = std::min(SaveHealth::kLongestRetrySeconds,
                               SaveHealth::kFirstRetrySeconds * std::pow(2.0, std::min(failures_, 16)));
  ++failures_;
  nextAttempt_ = Now() + wait;
  return false;
}

}  // namespace mg
