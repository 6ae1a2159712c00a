#include "runtime/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "runtime/log.h"

namespace mg {
namespace fs = std::filesystem;
namespace {

// The crash-safety test kills the program between two steps of its writes: with
// MINIGAMES_KILL_AT_WRITE_STEP=N set, the N-th step of this process's writes ends it at once,
// as a power cut or kill -9 would at that moment. Unset, it costs one counter.
void WriteStep() {
  static long remaining = [] {
    const char* env = std::getenv("MINIGAMES_KILL_AT_WRITE_STEP");
    return env ? std::strtol(env, nullptr, 10) : 0L;
  }();
  if (remaining > 0 && --remaining == 0) std::raise(SIGKILL);
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

std::string Describe(const fs::path& file) { return file.string(); }

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// A folder's entries (a rename, a new file or folder) are on disk once the folder is synced.
// A file system that cannot sync a folder at all says EINVAL; any other failure is a failed
// write, or a power cut could still undo the rename that was just reported as saved.
bool FsyncFolder(const fs::path& folder, std::string& error) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open folder " + Describe(dir) + " to sync it: " + std::strerror(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(fd);
  if (!ok) error = "cannot sync folder " + Describe(dir) + ": " + std::strerror(err);
  return ok;
}

// Temporaries are NAME + kTempMark + six random characters (mkstemp), so two writers never
// share one and a planted NAME.tmp link is never written through.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempRandomChars = 6;

std::string ErrnoText(int err) { return std::strerror(err); }

// Creates a fresh temporary beside file (exclusively: an existing name or a link fails) and
// returns its descriptor, or -1 with error filled.
int CreateTemp(const fs::path& file, const char* middle, fs::path& temp, std::string& error) {
  std::string pattern = file.string() + middle + std::string(kTempMark) + std::string(kTempRandomChars, 'X');
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a temporary file beside " + Describe(file) + ": " + ErrnoText(errno);
    return -1;
  }
  temp = fs::path(buffer.data());
  return fd;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WriteAndSync(const fs::path& file, std::string_view content, fs::path& temp, std::string& error) {
  int fd = CreateTemp(file, "", temp, error);
  if (fd < 0) return false;
  WriteStep();
  // Half the content, then the rest: a kill in between leaves a torn temporary.
  const size_t half = content.size() / 2;
  bool ok = WriteAll(fd, content.substr(0, half));
  WriteStep();
  ok = ok && WriteAll(fd, content.substr(half));
  WriteStep();
  ok = ok && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) error = "cannot write " + Describe(temp) + ": " + ErrnoText(savedErrno ? savedErrno : errno);
  return ok;
}

// Makes NAME.bak the current NAME. A hard link keeps NAME in place throughout; where links are
// not supported NAME itself is renamed, which leaves NAME.bak holding it until the new NAME lands.
bool KeepBackup(const fs::path& file, std::string& error) {
  const fs::path backup = WithSuffix(file, ".bak");
  fs::path staging;
  std::string ignored;
  int fd = CreateTemp(file, ".bak", staging, ignored);
  if (fd >= 0) {
    // The unique name is reserved only to be free again for link(), which never overwrites.
    ::close(fd);
    ::unlink(staging.c_str());
    if (::link(file.c_str(), staging.c_str()) == 0) {
      WriteStep();
      if (::rename(staging.c_str(), backup.c_str()) == 0) {
        // A kill between this rename and the next leaves NAME and NAME.bak one file; then this
        // rename of a third link to it changes nothing and leaves the staging name behind. The
        // backup already holds NAME, so only the extra name goes.
        ::unlink(staging.c_str());
        return true;
      }
      ::unlink(staging.c_str());
    }
  }
  if (::rename(file.c_str(), backup.c_str()) == 0) return true;
  error = "cannot keep backup " + Describe(backup) + ": " + ErrnoText(errno);
  return false;
}

bool IsTempName(const std::string& name) {
  if (name.size() <= kTempMark.size() + kTempRandomChars) return false;
  return name.compare(name.size() - kTempRandomChars - kTempMark.size(), kTempMark.size(), kTempMark) == 0;
}

bool IsValidSafely(const std::function<bool(const std::string&)>& isValid, const std::string& content) {
  if (!isValid) return true;
  try {
    return isValid(content);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& file, size_t maxBytes) {
  // Non-blocking, or a FIFO in the file's place would hold the open (and the start) until some
  // writer came; the regular-file check below then refuses it. Reads of a file never block.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) LogError("file: cannot open " + Describe(file) + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    LogError("file: not a regular file " + Describe(file));
    return std::nullopt;
  }
  // The size is checked before any buffer grows with it; a file that grows meanwhile is cut
  // off at one byte past the bound and refused the same way.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    LogError("file: " + Describe(file) + " is " + std::to_string(info.st_size) + " bytes, more than the " +
             std::to_string(maxBytes) + " allowed; not read");
    return std::nullopt;
  }
  std::string content;
  content.resize(static_cast<size_t>(info.st_size) + 1);
  size_t used = 0;
  while (used < content.size()) {
    ssize_t n = ::read(fd, content.data() + used, content.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      LogError("file: cannot read " + Describe(file) + ": " + ErrnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (used == content.size() && used <= maxBytes) content.resize(std::min(maxBytes + 1, content.size() * 2));
  }
  ::close(fd);
  if (used > maxBytes) {
    LogError("file: " + Describe(file) + " grew past the " + std::to_string(maxBytes) + " bytes allowed; not read");
    return std::nullopt;
  }
  content.resize(used);
  return content;
}

bool FileHolds(const fs::path& file, std::string_view content) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<unsigned long long>(info.st_size) == content.size();
  char buffer[8192];
  while (same && !content.empty()) {
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || content.compare(0, static_cast<size_t>(n), buffer, static_cast<size_t>(n)) != 0) same = false;
    else content.remove_prefix(static_cast<size_t>(n));
  }
  ::close(fd);
  return same;
}

bool WriteFileAtomic(const fs::path& file, std::string_view content, std::string* error) {
  std::string reason;
  auto fail = [&](std::string why) {
    if (error) *error = why;
    else LogError("file: " + why);
    return false;
  };
  if (file.empty() || !file.has_filename()) return fail("cannot write to an empty file name");
  const fs::path folder = file.parent_path();
  if (!folder.empty() && !CreateFoldersDurably(folder, &reason)) return fail(reason);
  // The new copy is complete on disk before any name changes, so every later step only swaps
  // names between complete copies.
  fs::path temp;
  if (!WriteAndSync(file, content, temp, reason)) {
    if (!temp.empty()) ::unlink(temp.c_str());
    return fail(reason);
  }
  WriteStep();
  if (Exists(file) && !KeepBackup(file, reason)) {
    ::unlink(temp.c_str());
    return fail(reason);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    reason = "cannot replace " + Describe(file) + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return fail(reason);
  }
  WriteStep();
  if (!FsyncFolder(folder, reason)) return fail(reason);
  return true;
}

bool CreateFoldersDurably(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // The missing folders, outermost first; each new one's entry lives in its parent.
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  std::string reason;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
      reason = "cannot create folder " + Describe(*it) + ": " + std::strerror(errno);
      break;
    }
    if (!FsyncFolder(it->parent_path(), reason)) break;
  }
  if (reason.empty() && !fs::is_directory(folder, ec)) reason = "cannot create folder " + Describe(folder) + ": not a folder";
  if (reason.empty()) return true;
  if (error) *error = reason;
  else LogError("file: " + reason);
  return false;
}

std::optional<std::string> ReadFileWithFallback(const fs::path& file,
                                                const std::function<bool(const std::string&)>& isValid,
                                                size_t maxBytes, bool moveAside) {
  const fs::path backup = WithSuffix(file, ".bak");
  // A leftover temporary is an interrupted write whose rename never happened: never read it.
  if (Exists(file)) {
    std::optional<std::string> content = ReadTextFile(file, maxBytes);
    if (content && IsValidSafely(isValid, *content)) return content;
    const fs::path corrupt = WithSuffix(file, ".corrupt");
    LogError("file: " + Describe(file) + " is unreadable or corrupt; " +
             (moveAside ? "kept as " + Describe(corrupt) : std::string("left as it is")));
    if (moveAside && ::rename(file.c_str(), corrupt.c_str()) != 0) {
      LogError("file: cannot move " + Describe(file) + " aside: " + std::strerror(errno));
    }
  } else if (Exists(backup)) {
    Log("file: " + Describe(file) + " is missing; trying " + Describe(backup));
  } else {
    return std::nullopt;
  }
  if (!Exists(backup)) return std::nullopt;
  std::optional<std::string> content = ReadTextFile(backup, maxBytes);
  if (content && IsValidSafely(isValid, *content)) {
    Log("file: using backup " + Describe(backup));
    return content;
  }
  LogError("file: backup " + Describe(backup) + " is unreadable or corrupt too");
  return std::nullopt;
}

void RemoveStaleTempFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTempName(name) || !it->is_regular_file(ec)) continue;
    if (::unlink(it->path().c_str()) == 0) Log("file: removed " + Describe(it->path()) + " left by an interrupted write");
  }
}

}  // namespace mg
