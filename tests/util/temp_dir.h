/*
 * Ties a folder's life to that of a TempDir object and adds helpers that write and read whole
 * files in binary mode, so line endings come back unchanged.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace mg::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps objects within one
    // process apart: mg_util_4242_0, then mg_util_4242_1.
    path_ = std::filesystem::temp_directory_path() /
            ("mg_util_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids get reused, so an earlier run may have left a folder with this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteRaw(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::string ReadRaw(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace mg::test
