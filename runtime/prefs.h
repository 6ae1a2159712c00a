#pragma once
// Key-value preferences (ints, floats, strings), stored as one JSON object. Changes are kept
// in memory and written by Flush, which the frame loop calls at the end of a frame in which
// something changed, and at exit.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace mg {

class PrefStore {
 public:
  // Loads file (with the .bak / .corrupt fall-back of file_io.h); an empty path keeps the
  // store in memory only.
  explicit PrefStore(std::filesystem::path file);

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

  bool dirty() const { return dirty_; }
  // Writes when dirty; false when the write failed (the values stay dirty and are retried).
  bool Flush();
  const std::filesystem::path& file() const { return file_; }
  const nlohmann::json& values() const { return values_; }

 private:
  void Put(const std::string& key, nlohmann::json value);

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
};

}  // namespace mg
