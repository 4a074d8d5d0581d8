# The page: the script, the WebAssembly, the worker script of the threads, and index.data, the
# packed assets the first level needs. The other assets are fetched in the background after home
# or on first use. scripts/web-assets.py sorts and shrinks the content before the link (fonts cut
# to the letters the game draws, clips as Ogg Vorbis, quantised pictures) and after it writes
# site/: every file under a name that carries a hash of its content, the page (web/shell.html)
# and the service worker (web/sw.js) with those names filled in, compressed copies beside them.
# The content comes from the desktop build (WORDLAMP_WEB_ASSETS) and stays as it is there.
set(WORDLAMP_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The built content to pack for the page")
if(NOT EXISTS ${WORDLAMP_WEB_ASSETS}/Data)
  message(FATAL_ERROR "no built content in ${WORDLAMP_WEB_ASSETS}: build the desktop game first (scripts/web.sh does)")
endif()

set(WL_WEB_PACKED ${CMAKE_BINARY_DIR}/packed)
set(WL_WEB_LATER ${CMAKE_BINARY_DIR}/later)
set(WL_WEB_STAMP ${CMAKE_BINARY_DIR}/packed.stamp)
file(GLOB_RECURSE WL_WEB_ASSET_FILES CONFIGURE_DEPENDS ${WORDLAMP_WEB_ASSETS}/*)
add_custom_command(OUTPUT ${WL_WEB_STAMP}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-assets.py sort ${WORDLAMP_WEB_ASSETS} ${WL_WEB_PACKED}
    ${WL_WEB_LATER} --password ${WORDLAMP_ARCHIVE_PASSWORD} --websrc ${CMAKE_SOURCE_DIR}/web --out ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WL_WEB_STAMP}
  DEPENDS ${WL_WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-assets.py ${CMAKE_SOURCE_DIR}/web/icon.svg
  COMMENT "Sorting the assets into the packed file and those fetched later")
add_custom_target(wordlamp-web-assets DEPENDS ${WL_WEB_STAMP})

add_executable(wordlamp-web ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/src/app/HeadlessProbe.cpp
  ${CMAKE_SOURCE_DIR}/src/app/web/AccessibleLayer.cpp ${CMAKE_SOURCE_DIR}/src/app/AccessibleButtons.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ComposedGame.cpp)
add_dependencies(wordlamp-web wordlamp-web-assets)
# Its own headers and those of the layers it links, as every target sees them.
wl_expose(wordlamp-web app HeadlessProbe.h ComposedGame.h AccessibleButtons.h)
wl_expose(wordlamp-web app/web AccessibleLayer.h)
target_link_libraries(wordlamp-web PRIVATE wl_shell wl_platform_web)
target_compile_definitions(wordlamp-web PRIVATE WORDLAMP_VERSION="${PROJECT_VERSION}")
set_target_properties(wordlamp-web PROPERTIES OUTPUT_NAME index SUFFIX ".js" LINK_DEPENDS "${WL_WEB_STAMP}")
# The memory starts at what home needs and grows from there.
target_link_options(wordlamp-web PRIVATE
  -O2
  -sPTHREAD_POOL_SIZE=4
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFETCH=1
  -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web,worker
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_wl_hook_dump,_wl_hook_word_path,_wl_hook_button,_wl_hook_stats,_wl_hook_draw_every_frame,_wl_later_claim,_wl_later_landed,_wl_later_failed"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  --preload-file ${WL_WEB_PACKED}@/assets)
# The page itself is ours, not Emscripten's (whose page minifier this Emscripten cannot run).
set(WL_WEB_SITE_STAMP ${CMAKE_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${WL_WEB_SITE_STAMP}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-assets.py site ${CMAKE_BINARY_DIR} ${WL_WEB_LATER}
    ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E touch ${WL_WEB_SITE_STAMP}
  DEPENDS $<TARGET_FILE:wordlamp-web> ${WL_WEB_STAMP} ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/scripts/web-assets.py
  COMMENT "Writing the site: hashed names, the page, the service worker, compressed copies")
add_custom_target(wordlamp-web-site ALL DEPENDS ${WL_WEB_SITE_STAMP})
add_dependencies(wordlamp-web-site wordlamp-web)
