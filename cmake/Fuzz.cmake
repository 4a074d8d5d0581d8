# libFuzzer targets: one per file of fuzz/, each fed from its seed corpus fuzz/corpus/<name>/.
# In the tests every target runs for WORDLAMP_FUZZ_SECONDS; scripts/fuzz.sh runs them for as long
# as asked. Needs clang and the sanitizer build (cmake/Sanitizers.cmake).
option(WORDLAMP_FUZZ "Build the fuzz targets of fuzz/ (clang, with WORDLAMP_SANITIZE)" OFF)
set(WORDLAMP_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs in the tests")
if(WORDLAMP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT WORDLAMP_SANITIZE)
    message(FATAL_ERROR "WORDLAMP_FUZZ needs clang and WORDLAMP_SANITIZE=ON")
  endif()
  file(GLOB WL_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src IN LISTS WL_FUZZ_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz-${name} ${src})
    target_link_libraries(fuzz-${name} PRIVATE wl_everything)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(fuzz-${name} PRIVATE
      WORDLAMP_ARCHIVE_PASSWORD="${WORDLAMP_ARCHIVE_PASSWORD}")
    if(WORDLAMP_BUILD_TESTS)
      add_test(NAME fuzz-${name} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh
        --build ${CMAKE_BINARY_DIR} --seconds ${WORDLAMP_FUZZ_SECONDS} ${name})
    endif()
  endforeach()
endif()
