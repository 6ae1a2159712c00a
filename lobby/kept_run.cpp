/*
 * Keeps a run as JSON text under one preference key, leaving the run's fields to the callbacks it
 * is given. Save encodes and writes; Load decodes and deletes whatever fails, so a damaged value
 * is reported once and not at every start.
 */
#include "lobby/kept_run.h"

#include <nlohmann/json.hpp>

#include "runtime/engine.h"
#include "runtime/json_util.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg {

std::string KeptRunSlot::Encode(const Writer& write) {
  nlohmann::json object = nlohmann::json::object();
  write(object);
  return DumpJson(object);
}

bool KeptRunSlot::Decode(std::string_view text, const Reader& read, std::string* why) const {
  std::string reason;
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > maxLength_) {
    reason = "too long";
  } else if (std::optional<nlohmann::json> object = ParseJson(text); !object || !object->is_object()) {
    reason = "not a JSON object";
  } else if (read(*object, &reason)) {
    return true;
  } else if (reason.empty()) {
    // A reader may refuse without naming a reason; the log line still gets one.
    reason = "unreadable";
  }
  if (why) *why = reason;
  return false;
}

// A float is refused even when its value is whole, such as 3.0.
bool IsIntIn(const nlohmann::json& v, int64_t min, int64_t max) {
  // A number past the int64 range is held unsigned: read signed, it would wrap into range.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX)) return false;
  return v.get<int64_t>() >= min && v.get<int64_t>() <= max;
}

bool KeptRunSlot::Load(const Reader& read) const {
  PrefStore& prefs = Engine::Current().prefs();
  // An absent key is the normal case of no kept run, so it is not logged as damage.
  if (!prefs.HasKey(key_)) return false;
  std::string why;
  if (Decode(prefs.GetString(key_), read, &why)) return true;
  LogError(std::string(kept_) + " is damaged (" + why + "); a new game starts");
  prefs.DeleteKey(key_);
  return false;
}

void KeptRunSlot::Save(const Writer& write) const { Engine::Current().prefs().SetString(key_, Encode(write)); }

void KeptRunSlot::Clear() const {
  PrefStore& prefs = Engine::Current().prefs();
  if (prefs.HasKey(key_)) prefs.DeleteKey(key_);
}

}  // namespace mg
