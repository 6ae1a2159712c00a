#pragma once
// Key-value preferences (ints, floats, strings), stored as one JSON object. Changes are kept
// in memory and written by Flush, which the frame loop calls at the end of a frame in which
// something changed, and at exit. A write the data folder refuses is kept and retried (see
// durable_file.h).
//
// A stored value that is not an int, float or string (a flag, a list, an integer out of the
// int range, a value of another kind than the one asked for) is invalid: it is logged once,
// kept in the file as it stands, and reads as the caller's default. The key still counts as
// present, so first-start defaults never overwrite it; storing a new value replaces it.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "runtime/durable_file.h"

namespace mg {

class PrefStore {
 public:
  // Loads file (with the .bak / .corrupt fall-back of file_io.h); an empty path keeps the
  // store in memory only.
  explicit PrefStore(std::filesystem::path file, SaveHealth* health = nullptr);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A value of another kind than asked for reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // True while changes have not reached the disk (also while a failed write waits to retry).
  bool dirty() const { return dirty_ || (durable_ && durable_->pending()); }
  // Writes when dirty; false when the write failed (the values are kept and retried).
  bool Flush();
  const std::filesystem::path& file() const { return file_; }
  const nlohmann::json& values() const { return *values_; }

 private:
  void Put(const std::string& key, nlohmann::json value);
  void ReportInvalid(const std::string& key, const char* wanted) const;

  std::filesystem::path file_;
  std::unique_ptr<DurableFile> durable_;
  // Held by pointer so that this header, which every game includes, needs only the JSON
  // library's declarations.
  std::unique_ptr<nlohmann::json> values_;
  bool dirty_ = false;
  mutable std::set<std::string> reported_;  // keys whose invalid value was logged already
};

}  // namespace mg
