/*
 * Works out which folders the program uses and claims the data folder before a run. LockDataFolder
 * and MakeEngineConfig both go through ResolveDataDir with the same options, so the folder that is
 * locked is the one the engine is given. The front ends that lock do so before they build the
 * engine, and stop on a nonzero status.
 */
#include "app/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "runtime/file_io.h"
#include "runtime/log.h"

namespace mg {

std::filesystem::path ResolveDataDir(const AppOptions& options) {
  if (options.dataDir) return *options.dataDir;
  // A variable set to nothing counts as unset, here and for the assets folder.
  if (const char* env = std::getenv("MINIGAMES_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath("MiniGames", "minigames")) {
    std::filesystem::path p = pref;
    // SDL hands over this string, so it is freed once the path has its own copy.
    SDL_free(pref);
    return p;
  }
  return std::filesystem::current_path() / "data";
}

int LockDataFolder(const AppOptions& options, DataFolderLock& lock) {
  const std::filesystem::path dir = ResolveDataDir(options);
  // Returns before Acquire, so such a run can start while another program holds the folder.
  if (options.noSave) {
    Log("data: saving is off (--no-save); nothing of this run is kept in " + dir.string());
    return 0;
  }
  switch (lock.Acquire(dir)) {
    case DataFolderLock::State::Held:
      // Cleans up only under the lock, when no other program holding it can be using those files.
      RemoveStaleTempFiles(dir);
      return 0;
    case DataFolderLock::State::Busy:
      std::cerr << "minigames: " << lock.why() << "; close it, or start this one with --no-save to play without saving"
                << std::endl;
      return 1;
    case DataFolderLock::State::Refused:
      std::cerr << "minigames: the data folder " << dir.string() << " cannot be locked (" << lock.why()
                << "); remove what stands in place of " << DataFolderLock::kFileName
                << ", or start with --no-save to play without saving" << std::endl;
      return 1;
    case DataFolderLock::State::Unavailable:
      // Having no lock is logged but does not stop the run.
      LogError("data: " + lock.why());
      return 0;
  }
  return 0;
}

std::filesystem::path ResolveAssetsDir() {
  if (const char* env = std::getenv("MINIGAMES_ASSETS_DIR"); env && *env) return env;
#ifdef __EMSCRIPTEN__
  return "/assets";  // the page's preloaded package
#endif
  std::error_code ec;
  // This link exists on Linux; elsewhere ec is set and the empty path is returned.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return {};  // the engine's built-in default: the source tree's assets
}

std::filesystem::path BundledFontPath() {
#ifdef __EMSCRIPTEN__
  return "/fonts/minigames-ui.ttf";
#endif
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // For a program at /opt/g/minigames this gives /opt/g/fonts/minigames-ui.ttf, without checking
  // that the file exists.
  return ec ? std::filesystem::path() : exe.parent_path() / "fonts" / "minigames-ui.ttf";
}

}  // namespace mg
