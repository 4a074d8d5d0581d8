# The rude-word lists the grid cleaner checks are kept as plain text under assets-src/data/rude and
# compiled into the board library, so every board (game, tools, tests) has them without a file to
# read at run time. Run as a script (-P) it writes the source file from the lists.
if(CMAKE_SCRIPT_MODE_FILE)
  set(body "// Made at build time from assets-src/data/rude/*.txt; edit the lists, not this file.\n")
  string(APPEND body "#include \"board/RudeWords.h\"\n\nnamespace wl {\n\n")
  string(APPEND body "std::span<const RudeWordList> RudeWordLists() {\n")
  string(APPEND body "    static constexpr RudeWordList kLists[] = {\n")
  file(GLOB lists ${WL_DIR}/*.txt)
  list(SORT lists)
  foreach(file IN LISTS lists)
    get_filename_component(lang ${file} NAME_WE)
    file(READ ${file} text)
    string(APPEND body "        {\"${lang}\", R\"wl(${text})wl\"},\n")
  endforeach()
  string(APPEND body "    };\n    return kLists;\n}\n\n}  // namespace wl\n")
  file(WRITE ${WL_OUT}.tmp "${body}")
  file(COPY_FILE ${WL_OUT}.tmp ${WL_OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${WL_OUT}.tmp)
  return()
endif()

file(GLOB WL_RUDE_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/data/rude/*.txt)
list(SORT WL_RUDE_LISTS)
set(WL_RUDE_SOURCE ${CMAKE_BINARY_DIR}/generated/RudeWordLists.cpp)
add_custom_command(OUTPUT ${WL_RUDE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DWL_DIR=${CMAKE_SOURCE_DIR}/assets-src/data/rude -DWL_OUT=${WL_RUDE_SOURCE}
    -P ${CMAKE_SOURCE_DIR}/cmake/CleanGrids.cmake
  DEPENDS ${WL_RUDE_LISTS} ${CMAKE_SOURCE_DIR}/cmake/CleanGrids.cmake
  COMMENT "Embedding the rude-word lists")
target_sources(wl_board PRIVATE ${WL_RUDE_SOURCE})

# The default run sweeps the shipped pack with a few dozen seeds; the full thousand-seed sweep runs
# on its own: ctest -C sweep -L sweep.
if(WORDLAMP_BUILD_TESTS AND TARGET wordlamp-tests-board)
  add_test(NAME clean-grids-sweep CONFIGURATIONS sweep
    COMMAND wordlamp-tests-board --gtest_filter=CleanGridLayoutTest.ShippedPackOverManySeeds
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(clean-grids-sweep PROPERTIES LABELS sweep ENVIRONMENT WL_CLEAN_SWEEP_SEEDS=1000)
endif()
