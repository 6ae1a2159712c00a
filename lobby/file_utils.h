#pragma once
#include <string>

namespace mg::FileUtils {

// True when a resource (template or text) exists at path.
bool FileExists(const std::string& path);

}  // namespace mg::FileUtils
