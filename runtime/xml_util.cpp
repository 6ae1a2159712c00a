#include "runtime/xml_util.h"

namespace mg {

bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string* error) {
  const char* data = text.empty() ? "" : text.data();
  pugi::xml_parse_result result = doc.load_buffer(data, text.size());
  if (result) return true;
  if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
  // A failed load can leave a partial tree; callers must not walk half a document.
  doc.reset();
  return false;
}

}  // namespace mg
