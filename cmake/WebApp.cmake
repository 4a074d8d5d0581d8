# The page: index.html (web/shell.html), its script, the WebAssembly, the worker script of the
# threads, and index.data, the packed assets the first level needs. The assets it leaves out
# (other languages' word lists, the Japanese font) are copied beside the page and fetched when the
# game first reads them. The content comes from the desktop build (WORDLAMP_WEB_ASSETS).
set(WORDLAMP_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The built content to pack for the page")
if(NOT EXISTS ${WORDLAMP_WEB_ASSETS}/Data)
  message(FATAL_ERROR "no built content in ${WORDLAMP_WEB_ASSETS}: build the desktop game first (scripts/web.sh does)")
endif()

set(WL_WEB_PACKED ${CMAKE_BINARY_DIR}/packed)
set(WL_WEB_STAMP ${CMAKE_BINARY_DIR}/packed.stamp)
file(GLOB_RECURSE WL_WEB_ASSET_FILES CONFIGURE_DEPENDS ${WORDLAMP_WEB_ASSETS}/*)
add_custom_command(OUTPUT ${WL_WEB_STAMP}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-assets.py ${WORDLAMP_WEB_ASSETS} ${WL_WEB_PACKED}
    ${CMAKE_BINARY_DIR}/assets ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WL_WEB_STAMP}
  DEPENDS ${WL_WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-assets.py ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
    ${CMAKE_SOURCE_DIR}/web/icon.svg
  COMMENT "Sorting the assets into the packed file and those fetched on demand")
add_custom_target(wordlamp-web-assets DEPENDS ${WL_WEB_STAMP})

add_executable(wordlamp-web ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/src/app/HeadlessProbe.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ComposedGame.cpp)
add_dependencies(wordlamp-web wordlamp-web-assets)
# Its own headers and those of the layers it links, as every target sees them.
wl_expose(wordlamp-web app HeadlessProbe.h ComposedGame.h)
target_link_libraries(wordlamp-web PRIVATE wl_shell wl_platform_web)
target_compile_definitions(wordlamp-web PRIVATE WORDLAMP_VERSION="${PROJECT_VERSION}")
# The page itself is ours, not Emscripten's (whose page minifier this Emscripten cannot run).
set(WL_WEB_SCRIPT "<script async src=\"index.js\"></script>")
configure_file(${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
set_target_properties(wordlamp-web PROPERTIES OUTPUT_NAME index SUFFIX ".js" LINK_DEPENDS "${WL_WEB_STAMP}")
target_link_options(wordlamp-web PRIVATE
  -O2
  -sPTHREAD_POOL_SIZE=4
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFETCH=1
  -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web,worker
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_wl_hook_dump,_wl_hook_word_path,_wl_hook_button,_wl_hook_stats,_wl_hook_draw_every_frame"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  --preload-file ${WL_WEB_PACKED}@/assets)
# The page, script, WebAssembly and packed assets compressed once, for the server to send as they are.
add_custom_command(TARGET wordlamp-web POST_BUILD
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-serve.py ${CMAKE_BINARY_DIR} --precompress
  COMMENT "Compressing the page's files")
