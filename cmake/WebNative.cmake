# The parts of the browser backend that need no browser (the ZIP reader, the preference store on a
# string storage, the files), built natively so the desktop tests check them; and the browser test
# (tests/web/play_in_browser.py), run by scripts/test.sh when the web toolchain is installed. Only
# the tests use them, so a build without tests needs no stb.
if(NOT WORDLAMP_BUILD_TESTS)
  return()
endif()
set(WL_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set_source_files_properties(${WL_WEB_DIR}/StbImage.cpp PROPERTIES COMPILE_OPTIONS -w)
add_library(wl_platform_web_portable STATIC ${WL_WEB_DIR}/ZipReader.cpp ${WL_WEB_DIR}/StbImage.cpp
  ${WL_WEB_DIR}/WebPrefStore.cpp ${WL_WEB_DIR}/WebFiles.cpp)
wl_expose(wl_platform_web_portable platform/web ZipReader.h StringStorage.h WebPrefStore.h WebFiles.h)
target_link_libraries(wl_platform_web_portable PUBLIC wl_platform)
if(TARGET wordlamp-tests-web)
  target_link_libraries(wordlamp-tests-web PRIVATE wl_platform_web_portable)
endif()
