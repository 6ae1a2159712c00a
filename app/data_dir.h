#pragma once
#include <filesystem>

#include "app/app_options.h"
#include "runtime/data_folder_lock.h"

namespace mg {

// --data-dir, else $MINIGAMES_DATA_DIR, else SDL's per-user preference folder.
std::filesystem::path ResolveDataDir(const AppOptions& options);
// Takes the data folder's lock unless --no-save; 0 to go on, else the exit status (another
// program holds the folder, or a writable folder's lock cannot be taken: one line on standard
// error, status 1).
int LockDataFolder(const AppOptions& options, DataFolderLock& lock);
// $MINIGAMES_ASSETS_DIR, else "assets" beside the program, else the source tree's assets.
std::filesystem::path ResolveAssetsDir();
// The font the build cuts for the game, beside the program (fonts/minigames-ui.ttf); empty
// when the program's folder is unknown.
std::filesystem::path BundledFontPath();

}  // namespace mg
