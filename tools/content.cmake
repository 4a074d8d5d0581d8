# Builds the game content from Debian packages into ${CMAKE_BINARY_DIR}/assets: the text data
# (levels, catalogue, word lists, meanings, configuration) and the media (texts, sounds, music,
# fonts, pictures). Each half reruns only when its own tools or inputs change.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(WL_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(WL_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content-data.stamp)
set(WL_MEDIA_STAMP ${CMAKE_BINARY_DIR}/content-media.stamp)

file(GLOB WL_DATA_TOOL_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/*.py ${CMAKE_SOURCE_DIR}/tools/wlcontent/*.py
  ${CMAKE_SOURCE_DIR}/tools/scenes.txt ${CMAKE_SOURCE_DIR}/assets-src/data/*)
file(GLOB_RECURSE WL_MEDIA_TOOL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/media/*.py
  ${CMAKE_SOURCE_DIR}/assets-src/localization/* ${CMAKE_SOURCE_DIR}/assets-src/art/*)

# The main files are outputs too, so that a deleted asset folder is built again.
add_custom_command(
  OUTPUT ${WL_CONTENT_STAMP} ${WL_ASSETS_DIR}/Data/Bible/bible_level_en.bytes
    ${WL_ASSETS_DIR}/Data/Bible/bible_level_web.bytes ${WL_ASSETS_DIR}/Data/Bible/bible_level_rv.bytes
    ${WL_ASSETS_DIR}/Data/chapters.bytes ${WL_ASSETS_DIR}/Data/ws_config.json
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build_content.py
    --out ${WL_ASSETS_DIR} --password ${WORDLAMP_ARCHIVE_PASSWORD} --stamp ${WL_CONTENT_STAMP}
  DEPENDS ${WL_DATA_TOOL_FILES}
  COMMENT "Building levels, catalogue, word lists and meanings"
  VERBATIM)
set(WL_CONTENT_OUTPUTS ${WL_CONTENT_STAMP})

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/media/build_media.py)
  add_custom_command(
    OUTPUT ${WL_MEDIA_STAMP}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/media/build_media.py
      --out ${WL_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${WL_MEDIA_STAMP}
    DEPENDS ${WL_MEDIA_TOOL_FILES} ${CMAKE_SOURCE_DIR}/tools/scenes.txt
    COMMENT "Building interface texts, sounds, music, fonts and pictures"
    VERBATIM)
  list(APPEND WL_CONTENT_OUTPUTS ${WL_MEDIA_STAMP})
endif()

add_custom_target(content ALL DEPENDS ${WL_CONTENT_OUTPUTS})

if(WORDLAMP_BUILD_TESTS)
  enable_testing()
  add_test(NAME content-check
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_content.py
      --assets ${WL_ASSETS_DIR} --password ${WORDLAMP_ARCHIVE_PASSWORD})
  add_test(NAME content-tools
    COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/tests -t
      ${CMAKE_SOURCE_DIR}/tools)
  add_test(NAME content-media-tools
    COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/media -p test_*.py)
endif()
