#include "runtime/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/log.h"

namespace mg {
namespace fs = std::filesystem;
namespace {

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

void FsyncFolder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;  // some file systems do not open folders; the renames are done anyway
  ::fsync(fd);
  ::close(fd);
}

bool WriteAndSync(const fs::path& file, std::string_view content) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    LogError("file: cannot create " + Describe(file) + ": " + std::strerror(errno));
    return false;
  }
  errno = 0;
  bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), out) == content.size();
  ok = ok && std::fflush(out) == 0;
  ok = ok && ::fsync(fileno(out)) == 0;
  const int savedErrno = errno;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) LogError("file: cannot write " + Describe(file) + ": " + std::strerror(savedErrno ? savedErrno : errno));
  return ok;
}

// Makes NAME.bak the current NAME. A hard link keeps NAME in place throughout; where links are
// not supported NAME itself is renamed, which leaves NAME.bak holding it until the new NAME lands.
bool KeepBackup(const fs::path& file) {
  const fs::path backup = WithSuffix(file, ".bak");
  const fs::path staging = WithSuffix(file, ".bak.tmp");
  ::unlink(staging.c_str());
  if (::link(file.c_str(), staging.c_str()) == 0) {
    if (::rename(staging.c_str(), backup.c_str()) == 0) return true;
    ::unlink(staging.c_str());
  }
  if (::rename(file.c_str(), backup.c_str()) == 0) return true;
  LogError("file: cannot keep backup " + Describe(backup) + ": " + std::strerror(errno));
  return false;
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

std::optional<std::string> ReadTextFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) {
    LogError("file: not a regular file " + Describe(file));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("file: cannot open " + Describe(file) + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    LogError("file: cannot read " + Describe(file));
    return std::nullopt;
  }
  return std::move(buffer).str();
}

bool WriteFileAtomic(const fs::path& file, std::string_view content) {
  if (file.empty() || !file.has_filename()) {
    LogError("file: cannot write to an empty file name");
    return false;
  }
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) {
      LogError("file: cannot create folder " + Describe(folder) + ": " + ec.message());
      return false;
    }
  }
  // The new copy is complete on disk before any name changes, so every later step only swaps
  // names between complete copies.
  const fs::path temp = WithSuffix(file, ".tmp");
  if (!WriteAndSync(temp, content)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (Exists(file) && !KeepBackup(file)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    LogError("file: cannot replace " + Describe(file) + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  FsyncFolder(folder);
  return true;
}

std::optional<std::string> ReadFileWithFallback(const fs::path& file,
                                                const std::function<bool(const std::string&)>& isValid) {
  const fs::path backup = WithSuffix(file, ".bak");
  // A leftover NAME.tmp is an interrupted write whose rename never happened: never read it.
  if (Exists(file)) {
    std::optional<std::string> content = ReadTextFile(file);
    if (content && IsValidSafely(isValid, *content)) return content;
    const fs::path corrupt = WithSuffix(file, ".corrupt");
    LogError("file: " + Describe(file) + " is unreadable or corrupt; kept as " + Describe(corrupt));
    if (::rename(file.c_str(), corrupt.c_str()) != 0) {
      LogError("file: cannot move " + Describe(file) + " aside: " + std::strerror(errno));
    }
  } else if (Exists(backup)) {
    Log("file: " + Describe(file) + " is missing; trying " + Describe(backup));
  } else {
    return std::nullopt;
  }
  if (!Exists(backup)) return std::nullopt;
  std::optional<std::string> content = ReadTextFile(backup);
  if (content && IsValidSafely(isValid, *content)) {
    Log("file: using backup " + Describe(backup));
    return content;
  }
  LogError("file: backup " + Describe(backup) + " is unreadable or corrupt too");
  return std::nullopt;
}

}  // namespace mg
