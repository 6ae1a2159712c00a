/*
 * Loads a JSON object of preferences into memory once, answers typed reads from it and writes the
 * whole object back on request. Setters go through Put, which marks the store dirty only for a
 * real change; Flush clears that mark and hands the full text to a DurableFile, which keeps a
 * failed write pending. Values of an unusable kind stay in the object, so a read can fall back to
 * the caller's default without losing what the file said.
 */
#include "runtime/prefs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/file_io.h"
#include "runtime/float_chars.h"
#include "runtime/json_util.h"
#include "runtime/log.h"

namespace mg {
namespace {

using nlohmann::json;

// Serves as the acceptance test for ReadFileWithFallback, so a list that parses well is turned
// down just like broken JSON. The limits must match the constructor's own parse, or text accepted
// here could fail there.
bool IsPrefsObject(const std::string& text) {
  std::string why;
  std::optional<json> parsed = ParseJson(text, &why, kStoredFileJsonLimits);
  if (parsed && parsed->is_object()) return true;
  LogError("prefs: the file is not a JSON object of preferences (" + (parsed ? "another kind of value" : why) + ")");
  return false;
}

// Empty for anything but an integer that fits an int: 3000000000, 2.0 and true all fail. The
// unsigned test comes first because the JSON library counts unsigned values as integers too, and a
// huge one read as int64_t would wrap.
std::optional<int> AsInt(const json& value) {
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  return std::nullopt;
}

// The double whose shortest text is the float's, so the file says 0.1 rather than
// 0.10000000149011612; kept only when it reads back as the same float.
double StoredFloat(float value) {
  // For 0.1f the buffer holds "0.1", which parses to the double 0.1 and narrows back to 0.1f, so
  // it is kept. If any step fails, the plainly widened value is used, which is exact but longer in
  // the file.
  char buffer[32];
  auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  double shortest = 0;
  auto parsed = DoubleFromChars(buffer, end, shortest);
  if (parsed.ec != std::errc() || static_cast<float>(shortest) != value) return value;
  return shortest;
}

std::string RangeText(PrefRange range) {
  return "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file, SaveHealth* health)
    : file_(std::move(file)), values_(std::make_unique<json>(json::object())) {
  // Without durable_ nothing is read or written, and Flush only clears the dirty mark.
  if (file_.empty()) return;
  durable_ = std::make_unique<DurableFile>(file_, "prefs", health);
  // Saving off (--no-save, perhaps beside a running copy that owns the folder): not even a
  // corrupt file is moved.
  const bool writable = !health || health->savingEnabled();
  std::optional<std::string> text = ReadFileWithFallback(file_, IsPrefsObject, kMaxSaveFileBytes, writable);
  if (!text) return;
  std::optional<json> parsed = ParseJson(*text, nullptr, kStoredFileJsonLimits);
  if (!parsed || !parsed->is_object()) return;
  for (auto& [key, value] : parsed->items()) {
    if (std::optional<int> number = AsInt(value)) {
      // One integer kind in memory, so a later SetInt of the same value changes nothing.
      (*values_)[key] = *number;
      continue;
    }
    (*values_)[key] = value;
    // Flags, nulls, lists, objects and integers outside the int range end up here. They were
    // stored above all the same, so the next save writes them back.
    if (!value.is_string() && !value.is_number_float()) ReportInvalid(key, "an int, float or string");
  }
}

void PrefStore::ReportInvalid(const std::string& key, const char* wanted) const {
  // Once per key: a value read every frame must not flood the log.
  if (!reported_.insert(key).second) return;
  auto it = values_->find(key);
  std::string shown = it == values_->end() ? "nothing" : DumpJson(*it);
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  LogError("prefs: \"" + key + "\" holds " + shown + ", not " + wanted + "; kept as it is, read as the default");
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_->find(key);
  if (it == values_->end()) return defaultValue;
  std::optional<int> value = AsInt(*it);
  if (!value) {
    ReportInvalid(key, "an int");
    return defaultValue;
  }
  return *value;
}

int PrefStore::GetInt(const std::string& key, int defaultValue, PrefRange range) const {
  auto it = values_->find(key);
  if (it == values_->end()) return defaultValue;
  std::optional<int> value = AsInt(*it);
  if (!value || !range.Holds(*value)) {
    // The temporary string from RangeText lives until this whole statement ends, so the pointer
    // stays valid during the call.
    ReportInvalid(key, value ? RangeText(range).c_str() : "an int");
    return defaultValue;
  }
  return *value;
}

// Integers are accepted as well, so a key written by SetInt can be read as a float; GetInt does
// not accept the reverse.
float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_->find(key);
  if (it == values_->end()) return defaultValue;
  if (!it->is_number()) {
    ReportInvalid(key, "a number");
    return defaultValue;
  }
  return static_cast<float>(it->get<double>());
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_->find(key);
  if (it == values_->end()) return defaultValue;
  if (!it->is_string()) {
    ReportInvalid(key, "a string");
    return defaultValue;
  }
  return it->get<std::string>();
}

void PrefStore::SetInt(const std::string& key, int value) { Put(key, json(value)); }

void PrefStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    // JSON has no infinities or NaN; the file would read back as null.
    LogError("prefs: ignoring non-finite value for \"" + key + "\"");
    return;
  }
  Put(key, json(StoredFloat(value)));
}

void PrefStore::SetString(const std::string& key, const std::string& value) { Put(key, json(value)); }

PrefStore::~PrefStore() = default;

bool PrefStore::HasKey(const std::string& key) const { return values_->contains(key); }

void PrefStore::DeleteKey(const std::string& key) {
  reported_.erase(key);
  if (values_->erase(key) > 0) dirty_ = true;
}

void PrefStore::DeleteAll() {
  if (values_->empty()) return;
  reported_.clear();
  *values_ = json::object();
  dirty_ = true;
}

bool PrefStore::Flush() {
  if (!durable_) {
    dirty_ = false;
    return true;
  }
  // With nothing new to write, an earlier failed write still gets its chance to be retried here.
  if (!dirty_) {
    durable_->Retry(false);
    return !durable_->pending();
  }
  // Cleared before the outcome is known: after a failure, dirty() still answers true through the
  // pending write in durable_.
  dirty_ = false;
  return durable_->Save(DumpJson(*values_));
}

void PrefStore::Put(const std::string& key, nlohmann::json value) {
  auto it = values_->find(key);
  // Same kind and value: nothing to write. (The kind matters: 1 and 1.0 compare equal.)
  if (it != values_->end() && it->type() == value.type() && *it == value) return;
  (*values_)[key] = std::move(value);
  reported_.erase(key);
  dirty_ = true;
}

}  // namespace mg
