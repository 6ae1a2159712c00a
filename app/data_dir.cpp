#include "app/data_dir.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace mg {

std::filesystem::path ResolveDataDir(const AppOptions& options) {
  if (options.dataDir) return *options.dataDir;
  if (const char* env = std::getenv("MINIGAMES_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath("MiniGames", "minigames")) {
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
  }
  return std::filesystem::current_path() / "data";
}

std::filesystem::path ResolveAssetsDir() {
  if (const char* env = std::getenv("MINIGAMES_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return {};  // the engine's built-in default: the source tree's assets
}

std::filesystem::path BundledFontPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path() / "fonts" / "minigames-ui.ttf";
}

}  // namespace mg
