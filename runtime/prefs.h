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
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "runtime/durable_file.h"

namespace mg {

// The whole numbers a key may hold, named beside the key. A stored number outside them (an
// edited or damaged file) is logged once and reads as the key's default, so nothing the game
// computes from a stored number can overflow or show a count below zero.
struct PrefRange {
  int64_t min = 0;
  int64_t max = 0;
  bool Holds(int64_t v) const { return v >= min && v <= max; }
};
// Counts and scores a player sees grow (coins, gems, best scores, levels reached): never
// negative, and so far below the int limit that adding any one reward, price, score or level
// to one stays in range. Far past anything a player reaches.
inline constexpr PrefRange kCountRange{0, 999'999'999};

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
  // The stored int when it lies in range; else (logged once) the default.
  int GetInt(const std::string& key, int defaultValue, PrefRange range) const;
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
