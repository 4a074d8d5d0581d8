# AddressSanitizer + UndefinedBehaviorSanitizer build of everything (a build folder of its own,
# see scripts/test.sh). Any report stops the program with an error, so a test run that passes is
# a clean run. With clang the code is also instrumented for coverage, so the fuzz targets
# (cmake/Fuzz.cmake) can be built in the same folder.
option(WORDLAMP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(WORDLAMP_SANITIZE)
  set(WL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # -O1 keeps the instrumented tests fast; -g1 keeps line numbers in reports at a fraction of the
  # compile time of full debug information.
  add_compile_options(${WL_SANITIZE_FLAGS} -O1 -g1)
  add_link_options(${WL_SANITIZE_FLAGS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
