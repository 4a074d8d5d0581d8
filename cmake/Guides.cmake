# The lessons' scene tests boot the whole game through the play view's test scene.
if(WORDLAMP_BUILD_TESTS AND TARGET wordlamp-tests-tutorials)
  target_sources(wordlamp-tests-tutorials PRIVATE ${CMAKE_SOURCE_DIR}/tests/play/PlayScene.cpp)
endif()
