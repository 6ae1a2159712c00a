#include "runtime/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "runtime/file_io.h"

namespace mg {
namespace {

// A folder this process could create files in. access() answers EROFS for a read-only mount.
bool TakesWrites(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::State DataFolderLock::Acquire(const std::filesystem::path& folder) {
  CreateFoldersDurably(folder, &why_);  // a folder that cannot be made is told by the open below
  const std::filesystem::path file = folder / kFileName;
  const bool writable = TakesWrites(folder);
  auto cannot = [&](const std::string& why) {
    why_ = why;
    return writable ? State::Refused : State::Unavailable;
  };
  // The lock file is never written, so a planted link gains nothing; it is refused anyway.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return cannot("cannot open " + file.string() + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      why_ = "another minigames program is using the data folder " + folder.string();
      return State::Busy;
    }
    return cannot("cannot lock " + file.string() + ": " + std::strerror(err));
  }
  fd_ = fd;
  return State::Held;
}

}  // namespace mg
