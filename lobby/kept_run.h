#pragma once
// A game's run kept across a visit to the lobby and a restart of the program: one compact JSON
// object under the game's own preference key, written through the preferences like every other
// save, so a kill loses at most the last move. A stored value that is too long, is not a JSON
// object or is refused by the game's reader is damaged: it is logged under the game's name and
// removed, the game starts anew, and no other key is touched.
//
// A game's store derives from KeptRun<Store, Run> and names
//   kKey        its preference key,
//   kMaxLength  a bound far above what a run writes,
//   kKept       the game and what it keeps, as its log lines say it ("fruit merge: the kept run"),
//   Write       void(const Run&, nlohmann::json& object): the run's fields into the object,
//   Read        std::optional<Run>(const nlohmann::json& object, std::string* why): the run the
//               object holds, or nothing with the reason in *why;
// Encode, Decode, Load, Save and Clear come from here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace mg {

// The part of a kept run that knows nothing of the game's fields.
class KeptRunSlot {
 public:
  using Writer = std::function<void(nlohmann::json& object)>;
  // True when the object holds a run (which the reader has taken); else false with the reason.
  using Reader = std::function<bool(const nlohmann::json& object, std::string* why)>;

  KeptRunSlot(const char* key, size_t maxLength, const char* kept) : key_(key), maxLength_(maxLength), kept_(kept) {}

  // The compact JSON text of the object write fills.
  static std::string Encode(const Writer& write);
  // False, with the reason in *why when given, for a text too long, not a JSON object or refused by read.
  bool Decode(std::string_view text, const Reader& read, std::string* why) const;
  // Reads the stored value, when there is one, through read: false when there is none, or when
  // it is damaged, which is then logged and removed from the store.
  bool Load(const Reader& read) const;
  void Save(const Writer& write) const;
  void Clear() const;

 private:
  const char* key_;
  size_t maxLength_;
  const char* kept_;
};

// For the readers: v is a whole number in [min, max].
bool IsIntIn(const nlohmann::json& v, int64_t min, int64_t max);

template <class Store, class Run>
class KeptRun {
 public:
  static std::string Encode(const Run& run) { return KeptRunSlot::Encode(WriteFrom(run)); }
  // Nothing for a damaged text, with the reason in *why when given.
  static std::optional<Run> Decode(std::string_view text, std::string* why = nullptr) {
    std::optional<Run> run;
    Slot().Decode(text, ReadInto(run), why);
    return run;
  }
  // The stored run; a damaged one is logged and dropped from the store.
  static std::optional<Run> Load() {
    std::optional<Run> run;
    Slot().Load(ReadInto(run));
    return run;
  }
  static void Save(const Run& run) { Slot().Save(WriteFrom(run)); }
  static void Clear() { Slot().Clear(); }

 protected:
  // For the store's Read: nothing, with the reason.
  static std::optional<Run> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  }

 private:
  static KeptRunSlot Slot() { return {Store::kKey, Store::kMaxLength, Store::kKept}; }
  static KeptRunSlot::Writer WriteFrom(const Run& run) {
    return [&run](nlohmann::json& object) { Store::Write(run, object); };
  }
  static KeptRunSlot::Reader ReadInto(std::optional<Run>& run) {
    return [&run](const nlohmann::json& object, std::string* why) {
      run = Store::Read(object, why);
      return run.has_value();
    };
  }
};

}  // namespace mg
