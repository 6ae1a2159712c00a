/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and keeps the descriptor
 * open as the proof of ownership. Closing that descriptor, in the destructor or at process end,
 * gives the lock up.
 */
#include "runtime/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace mg {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::State DataFolderLock::Acquire(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  // The lock file is never written, so a planted link gains nothing; it is refused anyway.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // flock needs no write access, so a read-only descriptor to an existing file serves as well.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    why_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return State::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      why_ = "another minigames program is using the data folder " + folder.string();
      return State::Busy;
    }
    why_ = "cannot lock " + file.string() + ": " + std::strerror(err);
    return State::Unavailable;
  }
  fd_ = fd;
  return State::Held;
}

}  // namespace mg
