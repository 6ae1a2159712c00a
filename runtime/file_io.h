#pragma once
// Whole-file text reading and crash-safe writing. A write goes to a temporary file of its own
// in the same folder (created exclusively, never through a link), is flushed and fsynced, the
// previous good copy becomes NAME.bak, the temporary is renamed over NAME and the folder is
// fsynced: a crash at any point leaves NAME or NAME.bak holding a complete old or new copy.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

// The largest preference or save file the game reads; anything larger is refused unread.
inline constexpr size_t kMaxSaveFileBytes = 4u << 20;

// nullopt for a missing file, a folder, or a file larger than maxBytes (refused before any
// byte is read, and logged).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = kMaxSaveFileBytes);
// True when file is a regular file holding exactly content (read only when the sizes agree).
bool FileHolds(const std::filesystem::path& file, std::string_view content);
// Returns false when the file could not be written. Without error the reason is logged with
// the file name; with error it is only handed back (a caller that retries logs it once).
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

// Creates folder and the missing folders above it, syncing the parent of each new one so the
// new folder survives a power cut. False when it cannot be made; without error the reason is
// logged, with error it is only handed back.
bool CreateFoldersDurably(const std::filesystem::path& folder, std::string* error = nullptr);

// Reads a file that must pass isValid. A present file that fails is logged, moved aside as
// NAME.corrupt and NAME.bak is tried; nullopt when no copy is usable (the caller's defaults
// apply). A missing file is not an error and logs nothing. Without moveAside (a reader that
// must not write the folder) the failing file is left where it is.
std::optional<std::string> ReadFileWithFallback(const std::filesystem::path& file,
                                                const std::function<bool(const std::string&)>& isValid,
                                                size_t maxBytes = kMaxSaveFileBytes, bool moveAside = true);

// Removes the temporary files that interrupted writes left in folder. Only safe while no other
// process writes there (the data folder's lock is held).
void RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace mg
