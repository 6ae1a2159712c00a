#pragma once
// Whole-file text reading and crash-safe writing. A write goes to a temporary file in the same
// folder, is flushed and fsynced, the previous good copy becomes NAME.bak, the temporary is
// renamed over NAME and the folder is fsynced: a crash at any point leaves NAME or NAME.bak
// holding a complete old or new copy.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// Returns false (and logs with the file name) when the file could not be written.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content);

// Reads a file that must pass isValid. A present file that fails is logged, moved aside as
// NAME.corrupt and NAME.bak is tried; nullopt when no copy is usable (the caller's defaults
// apply). A missing file is not an error and logs nothing.
std::optional<std::string> ReadFileWithFallback(const std::filesystem::path& file,
                                                const std::function<bool(const std::string&)>& isValid);

}  // namespace mg
