# The scene tests of the lessons and of the scene flow boot the whole game through the play view's
# test scene.
foreach(area tutorials shell)
  if(WORDLAMP_BUILD_TESTS AND TARGET wordlamp-tests-${area})
    target_sources(wordlamp-tests-${area} PRIVATE ${CMAKE_SOURCE_DIR}/tests/play/PlayScene.cpp)
  endif()
endforeach()
