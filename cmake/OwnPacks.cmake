# A pack made from a small text with wordlamp-tool pack, played to its end with wordlamp --pack.
if(WORDLAMP_BUILD_TESTS AND WORDLAMP_BUILD_CONTENT)
  add_test(NAME own-pack COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/own_pack.sh ${CMAKE_BINARY_DIR})
endif()
