# The browser's platform layer: the game's own ZIP reader in place of libzip, and the backends on
# Emscripten's HTML5 events, WebGL, Web Audio, fetch and the page's storage, with the stb
# libraries for glyphs, pictures and Ogg music.
set(WL_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
# stb's implementation units are stb's code, not ours: its warnings are not ours to fix.
set_source_files_properties(${WL_WEB_DIR}/StbImage.cpp ${WL_WEB_DIR}/StbTrueType.cpp PROPERTIES COMPILE_OPTIONS -w)

add_library(wl_platform_archive STATIC ${WL_WEB_DIR}/WebArchive.cpp ${WL_WEB_DIR}/ZipReader.cpp
  ${WL_WEB_DIR}/StbImage.cpp)
wl_expose(wl_platform_archive platform/web ZipReader.h)
target_link_libraries(wl_platform_archive PUBLIC wl_platform)

file(GLOB WL_WEB_SOURCES CONFIGURE_DEPENDS ${WL_WEB_DIR}/*.cpp)
list(REMOVE_ITEM WL_WEB_SOURCES ${WL_WEB_DIR}/WebArchive.cpp ${WL_WEB_DIR}/ZipReader.cpp ${WL_WEB_DIR}/StbImage.cpp)
add_library(wl_platform_web STATIC ${WL_WEB_SOURCES})
wl_expose(wl_platform_web platform/web)
target_link_libraries(wl_platform_web PUBLIC wl_platform wl_platform_archive)
