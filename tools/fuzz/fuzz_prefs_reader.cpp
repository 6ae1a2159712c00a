// The preference file reader on any bytes, through a real file the way the game reads it:
// whatever the file holds, every read answers, and a store writes a file that reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/log.h"
#include "runtime/prefs.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "mg_fuzz_prefs_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::SetLogToStdout(false);
  const std::filesystem::path file = Folder() / "prefs.json";
  std::error_code ec;
  for (const char* suffix : {"", ".bak", ".corrupt"}) std::filesystem::remove(file.string() + suffix, ec);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  mg::PrefStore prefs(file);
  for (const char* key : {"num_coins", "sound_enabled", "MOLTALoginDateTime", "a"}) {
    (void)prefs.GetInt(key, 7);
    (void)prefs.GetFloat(key, 7);
    (void)prefs.GetString(key, "x");
  }
  // The synced write is slow; one input in eight checks that it reads back.
  if (size == 0 || data[0] % 8 != 0) return 0;
  prefs.SetInt("num_coins", 1);
  if (!prefs.Flush()) std::abort();
  if (mg::PrefStore(file).GetInt("num_coins") != 1) std::abort();
  return 0;
}
