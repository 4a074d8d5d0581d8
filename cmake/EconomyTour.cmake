# The coins and what they buy, played by the real binary headless (scripts/economy-tour.sh).
if(WORDLAMP_BUILD_TESTS AND WORDLAMP_BUILD_CONTENT)
  add_test(NAME economy-tour COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/economy-tour.sh ${CMAKE_BINARY_DIR})
endif()
