/*
 * Demangles a type's name and keeps what follows the last "::", so mg::brickball::PlayManager
 * gives PlayManager.
 */
#include "brick_ball/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace mg::brickball {

std::string SingletonTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence free as deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? name.get() : type.name();
  size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace mg::brickball
