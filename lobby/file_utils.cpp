/*
 * Forwards the check to Resources, so callers pass resource paths such as "Levels/3".
 */
#include "lobby/file_utils.h"

#include "runtime/engine.h"

namespace mg::FileUtils {

bool FileExists(const std::string& path) { return Resources::Exists(path); }

}  // namespace mg::FileUtils
