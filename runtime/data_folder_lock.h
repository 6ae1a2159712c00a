#pragma once
// One writer per data folder: an exclusive flock on a lock file in the folder, held for the
// life of the process (the kernel lets go when the process ends, even when it is killed). Two
// programs writing one folder would rename each other's files away.
#include <filesystem>
#include <string>

namespace mg {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "minigames.lock";
  enum class State { Held, Busy, Refused, Unavailable };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Busy: another process holds it. Refused: the folder takes writes but the lock cannot be
  // taken (a folder, a link or a dangling link where the lock file belongs): running unlocked
  // there would let two programs write, so it counts as busy. Unavailable: the folder takes no
  // writes (read-only, missing, not a folder); the writes there will fail and say so too.
  // why() says which.
  State Acquire(const std::filesystem::path& folder);
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace mg
