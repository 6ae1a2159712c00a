# The libraries of the browser build, built by tools/web_deps.sh into one prefix (passed as
# CMAKE_PREFIX_PATH), under the names the desktop build finds them by.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
# SDL2_image decodes and writes PNG with its bundled code (stb_image, miniz), but its package
# file asks for libpng all the same: an empty stand-in answers.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(pugixml REQUIRED)

add_library(web_sdl2_extras INTERFACE)
target_link_libraries(web_sdl2_extras INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
                      SDL2_mixer::SDL2_mixer-static)
add_library(PkgConfig::SDL2X ALIAS web_sdl2_extras)

find_path(NLOHMANN_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(web_nlohmann_json INTERFACE)
target_include_directories(web_nlohmann_json SYSTEM INTERFACE ${NLOHMANN_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS web_nlohmann_json)

# The readers report malformed files by exception (and recover); the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 finds the coroutine types of libc++ 13 in std::experimental (runtime/coroutine_std.h)
# and says so at every routine; the desktop flag -Wshadow=local is gcc's.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
