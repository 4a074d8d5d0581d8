# AddressSanitizer + UndefinedBehaviorSanitizer build of everything (a build folder of its own,
# see scripts/test.sh). Any report stops the program with an error, so a test run that passes is
# a clean run. With clang the code is also instrumented for coverage, so the fuzz targets
# (cmake/Fuzz.cmake) can be built in the same folder.
option(WORDLAMP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(WORDLAMP_SANITIZE)
  set(WL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  set(WL_SANITIZE_OPT "-O1" CACHE STRING "Optimisation of the sanitizer build")
  # -O1 keeps the instrumented tests fast; -g1 keeps line numbers in reports at a fraction of the
  # compile time of full debug information.
  add_compile_options(${WL_SANITIZE_FLAGS} ${WL_SANITIZE_OPT} -g1)
  add_link_options(${WL_SANITIZE_FLAGS})
  # The libraries compile as a few large units: the instrumented build is a second build in the
  # test command, and this halves its time.
  if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
  endif()
  # Once every target and test exists (this file is included before them):
  function(wl_sanitizer_tests)
    # Test files keep helpers of the same names in anonymous namespaces: compiled one by one.
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      if(t STREQUAL "wordlamp-tests-play")
        set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
      endif()
    endforeach()
    # A property of the shipped content over 1.68 million layouts, not of memory safety: it runs
    # in the plain build only (it alone would take minutes here).
    if(TEST board)
      set_tests_properties(board PROPERTIES ENVIRONMENT "GTEST_FILTER=-ShippedPackLayoutTest.NoLevelEverLosesAWord")
    endif()
    # These start the real binary without a display or a sound card: the display, D-Bus and sound
    # libraries SDL loads and unloads again leave leaks the check cannot even name. Not the game's.
    if(TEST app)
      set_tests_properties(app PROPERTIES ENVIRONMENT "GTEST_FILTER=-WindowStart.*")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL wl_sanitizer_tests)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
