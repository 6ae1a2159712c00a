#pragma once
// XML parsing that reports errors instead of throwing into a frame.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace mg {

// false on a parse error; error (when given) receives the reason with its offset.
bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string* error = nullptr);

}  // namespace mg
