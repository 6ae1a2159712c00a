# The page: the game's module (.js + .wasm), its preloaded package (the assets and the game's
# font subset), the page that runs it, and the full font, fetched only when a glyph outside the
# subset is drawn.
set(MINIGAMES_WEB_PAGE_DIR ${PROJECT_BINARY_DIR}/page CACHE PATH "Where the page and the game's module are put")
set(page_dir ${MINIGAMES_WEB_PAGE_DIR})
set_target_properties(minigames PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})
set(web_page_files index.html page.js)
foreach(f ${web_page_files})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/${f} ${page_dir}/${f} COPYONLY)
endforeach()
execute_process(COMMAND fc-match -f "%{file}" "WenQuanYi Micro Hei"
                OUTPUT_VARIABLE web_full_font OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(EXISTS "${web_full_font}")
  configure_file(${web_full_font} ${page_dir}/fonts/full/wqy-microhei.ttc COPYONLY)
endif()

# SHELL: keeps each option with its value (CMake folds repeated options into one otherwise).
set(web_preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
if(TARGET ui_font)
  add_dependencies(minigames ui_font)
  list(APPEND web_preload "SHELL:--preload-file ${PROJECT_BINARY_DIR}/fonts/minigames-ui.ttf@/fonts/minigames-ui.ttf")
endif()
target_link_options(minigames PRIVATE
  ${web_preload}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall,UTF8ToString,addRunDependency,removeRunDependency
  -sINVOKE_RUN=0
  # What SDL's audio and timers call in the page (emscripten's own SDL port would add them).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET minigames APPEND PROPERTY LINK_DEPENDS ${web_assets})
