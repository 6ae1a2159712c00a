/*
 * Reads the stage file into MiruStage values, writes them back, and judges whether one stage is
 * fit for play. Parsing is all or nothing: the first bad value stops it, and the reason carries
 * the stage and layer where it was found. ParseStages looks only at structure and number ranges;
 * sizes, ids and the fit between layers are left to CheckStage, which a caller runs on each stage
 * with its own depth limit.
 */
#include "tile_match/rules/miru_stage.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace mg {
namespace {

using nlohmann::json;

// A whole number of the file, read at full width before it is narrowed: a value past the
// range of int must not wrap into a small one that looks fine. Numbers above the signed 64-bit
// range are held unsigned by the reader and are out of range too.
std::optional<int64_t> WholeNumber(const json& value) {
  // The JSON parser holds a plain non-negative number as unsigned, so ordinary ids, sizes and
  // cells take this branch; negative ones take the next.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

bool FitsInt(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Needs a non-null error, which ParseStages provides. A number written as 3.0 is held as floating
// point and is refused like a missing key.
bool ReadInt(const json& obj, const char* key, int* out, std::string* error, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) {
    *error = where + ": \"" + key + "\" is missing or not a whole number";
    return false;
  }
  std::optional<int64_t> v = WholeNumber(*it);
  // Without this test 4294967297 would narrow to 1 and pass for a real value.
  if (!v || !FitsInt(*v)) {
    *error = where + ": \"" + key + "\" is out of range";
    return false;
  }
  *out = static_cast<int>(*v);
  return true;
}

// Fills *layer step by step, so after a failure it may be half filled; ParseStages returns without
// keeping it.
bool ReadLayer(const json& obj, MiruLayer* layer, std::string* error, const std::string& where) {
  if (!obj.is_object()) {
    *error = where + " is not an object";
    return false;
  }
  if (!ReadInt(obj, "id", &layer->id, error, where) || !ReadInt(obj, "width", &layer->width, error, where) ||
      !ReadInt(obj, "height", &layer->height, error, where))
    return false;
  auto data = obj.find("data");
  if (data == obj.end() || !data->is_array()) {
    *error = where + ": \"data\" is missing or not an array";
    return false;
  }
  layer->data.reserve(data->size());
  for (const json& cell : *data) {
    if (!cell.is_number_integer()) {
      *error = where + ": \"data\" holds something that is not a whole number";
      return false;
    }
    std::optional<int64_t> v = WholeNumber(cell);
    if (!v || !FitsInt(*v)) {
      *error = where + ": \"data\" holds a number out of range";
      return false;
    }
    layer->data.push_back(static_cast<int>(*v));
  }
  return true;
}

}  // namespace

std::optional<std::vector<MiruStage>> ParseStages(std::string_view text, std::string* error) {
  std::string ignored;
  // A caller may pass null when the reason does not matter; the helpers can then write to *error
  // without testing it.
  if (!error) error = &ignored;
  // With exceptions off, broken text comes back as a discarded value, which is tested before
  // anything else touches the document.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_array()) {
    *error = "not an array of stages";
    return std::nullopt;
  }
  std::vector<MiruStage> stages;
  stages.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& obj = doc[i];
    // Counts array places from 0, not the "stage" field: an error in the third entry reads "stage
    // 2".
    std::string where = "stage " + std::to_string(i);
    if (!obj.is_object()) {
      *error = where + " is not an object";
      return std::nullopt;
    }
    MiruStage stage;
    if (!ReadInt(obj, "stage", &stage.stage, error, where)) return std::nullopt;
    auto layers = obj.find("layers");
    if (layers == obj.end() || !layers->is_array()) {
      *error = where + ": \"layers\" is missing or not an array";
      return std::nullopt;
    }
    for (size_t l = 0; l < layers->size(); ++l) {
      MiruLayer layer;
      if (!ReadLayer((*layers)[l], &layer, error, where + " layer " + std::to_string(l))) return std::nullopt;
      stage.layers.push_back(std::move(layer));
    }
    stages.push_back(std::move(stage));
  }
  return stages;
}

// Whitespace is fixed here and the JSON library sorts the keys of each object, so equal stages
// give equal text. An empty list gives just the two brackets.
std::string WriteStages(const std::vector<MiruStage>& stages) {
  // One stage per line, so a change to one stage reads as a one-line diff.
  std::string out = "[\n";
  for (size_t i = 0; i < stages.size(); ++i) {
    json layers = json::array();
    for (const MiruLayer& layer : stages[i].layers)
      layers.push_back({{"id", layer.id}, {"width", layer.width}, {"height", layer.height}, {"data", layer.data}});
    json stage = {{"stage", stages[i].stage}, {"layers", layers}};
    out += "  " + stage.dump() + (i + 1 < stages.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

// Returns the first reason found. The order matters: sizes are known to be positive before they
// are multiplied as unsigned numbers.
std::string CheckStage(const MiruStage& stage, int maxLayers) {
  if (stage.layers.empty()) return "it has no layers";
  if (static_cast<int>(stage.layers.size()) > maxLayers)
    return "it has " + std::to_string(stage.layers.size()) + " layers, more than " + std::to_string(maxLayers);
  for (size_t i = 0; i < stage.layers.size(); ++i) {
    const MiruLayer& layer = stage.layers[i];
    std::string which = "layer " + std::to_string(i + 1);
    if (layer.id != static_cast<int>(i) + 1) return which + " has the id " + std::to_string(layer.id);
    // A side of up to 1000 keeps coordinates within 0 to 999, the range ReadTiles in miru_run.cpp
    // accepts for a kept tile.
    if (layer.width <= 0 || layer.height <= 0 || layer.width > 1000 || layer.height > 1000)
      return which + " has the size " + std::to_string(layer.width) + " x " + std::to_string(layer.height);
    // Fewer cells than the size declares are accepted: a 3 x 2 layer passes with four cells and
    // fails with seven.
    if (layer.data.size() > static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
      return which + " has " + std::to_string(layer.data.size()) + " cells, more than its " +
             std::to_string(layer.width) + " x " + std::to_string(layer.height);
    // The top layer has no neighbour above it and skips this test. Equal sizes pass.
    if (i + 1 < stage.layers.size()) {
      const MiruLayer& upper = stage.layers[i + 1];
      if (upper.width < layer.width || upper.height < layer.height) return which + " is larger than the layer above it";
    }
  }
  if (CountTiles(stage) == 0) return "it has no tiles";
  return {};
}

// Any cell other than 0 counts, negative ones included, since ParseStages lets them through.
int CountTiles(const MiruStage& stage) {
  int total = 0;
  for (const MiruLayer& layer : stage.layers)
    for (int cell : layer.data) total += cell != 0 ? 1 : 0;
  return total;
}

}  // namespace mg
