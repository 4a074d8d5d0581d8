# Installing and packaging the game like any Linux game: `cmake --install build --prefix P` puts
# the binary in P/bin and the assets in P/share/wordlamp, where the binary finds them from its
# own folder, plus the desktop entry, the icons, the AppStream metainfo and the manual page;
# scripts/package.sh makes a .deb of the same tree through CPack.
include(GNUInstallDirs)

set(WL_APP_ID io.github.wordlamp.Wordlamp)
set(WL_DIST_SOURCE ${CMAKE_SOURCE_DIR}/dist)
set(WL_DIST_BUILD ${CMAKE_BINARY_DIR}/dist)

# --version: the commit comes from `git describe` when CMake runs. A source tree without git (a
# tarball, a missing git) says "unknown" unless WORDLAMP_COMMIT names it.
set(WORDLAMP_COMMIT "" CACHE STRING "Commit named by --version (empty: git describe of the source tree)")
set(wl_commit "${WORDLAMP_COMMIT}")
if(wl_commit STREQUAL "")
  set(wl_commit unknown)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE wl_git_rc OUTPUT_VARIABLE wl_git_top
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # Only our own repository counts, not one the unpacked sources happen to sit in.
    if(wl_git_rc EQUAL 0 AND wl_git_top)
      file(REAL_PATH "${wl_git_top}" wl_git_top)
      file(REAL_PATH "${CMAKE_SOURCE_DIR}" wl_source_real)
    endif()
    if(wl_git_rc EQUAL 0 AND wl_git_top STREQUAL wl_source_real)
      execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --abbrev=12
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE wl_git_rc OUTPUT_VARIABLE wl_described
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(wl_git_rc EQUAL 0 AND wl_described MATCHES "^[A-Za-z0-9._+-]+$")
        set(wl_commit ${wl_described})
      endif()
      # A new commit or a checkout re-runs CMake, so --version never names an older commit.
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path HEAD --git-path packed-refs
          --symbolic-full-name HEAD
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE wl_git_paths
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "\n" ";" wl_git_paths "${wl_git_paths}")
      list(LENGTH wl_git_paths wl_git_count)
      if(wl_git_count EQUAL 3)
        list(GET wl_git_paths 2 wl_head_ref)
        list(REMOVE_AT wl_git_paths 2)
        if(wl_head_ref MATCHES "^refs/")
          execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --git-path ${wl_head_ref}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE wl_ref_path
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
          list(APPEND wl_git_paths ${wl_ref_path})
        endif()
        foreach(wl_path IN LISTS wl_git_paths)
          get_filename_component(wl_path "${wl_path}" ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
          # Only files that exist: a missing one would re-run CMake on every build.
          if(EXISTS "${wl_path}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${wl_path}")
          endif()
        endforeach()
      endif()
    endif()
  endif()
endif()

# The binary looks for its assets at this path from its own folder once installed.
file(RELATIVE_PATH wl_assets_from_binary ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/wordlamp)
target_compile_definitions(wordlamp PRIVATE WORDLAMP_VERSION="${PROJECT_VERSION}"
  WORDLAMP_COMMIT="${wl_commit}" WORDLAMP_ASSETS_FROM_BINARY="${wl_assets_from_binary}")

# Where the game lives and who answers for it are the packager's to say: nothing is named unless
# set here. The metainfo and the Debian package carry what is set and leave out what is not.
set(WORDLAMP_PACKAGE_MAINTAINER "" CACHE STRING "Maintainer of the Debian package: Name <address>")
set(WORDLAMP_HOMEPAGE "" CACHE STRING "The game's home page (package and metainfo)")
set(WORDLAMP_BUG_TRACKER "" CACHE STRING "Where players report faults (metainfo)")
set(WORDLAMP_SCREENSHOT_URL "" CACHE STRING "Address of docs/screenshot.png as published (metainfo)")

include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)

# Icons at the freedesktop sizes, drawn from the game's own icon art.
set(WL_ICON_SVG ${CMAKE_SOURCE_DIR}/assets-src/art/icons/app_icon.svg)
set(WL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(WL_RSVG_CONVERT rsvg-convert)
set(wl_icon_outputs)
if(WL_RSVG_CONVERT)
  foreach(size IN LISTS WL_ICON_SIZES)
    set(png ${WL_DIST_BUILD}/icons/${size}x${size}/${WL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_DIST_BUILD}/icons/${size}x${size}
      COMMAND ${WL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${WL_ICON_SVG}
      DEPENDS ${WL_ICON_SVG} VERBATIM)
    list(APPEND wl_icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found: only the scalable icon is installed (apt-get install librsvg2-bin)")
endif()

# Manual pages are installed compressed, as Debian does.
set(WL_MAN_PAGE ${WL_DIST_BUILD}/wordlamp.6.gz)
add_custom_command(OUTPUT ${WL_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_DIST_BUILD}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${WL_DIST_SOURCE}/wordlamp.6 ${WL_MAN_PAGE}
  DEPENDS ${WL_DIST_SOURCE}/wordlamp.6 VERBATIM)
add_custom_target(desktop-files ALL DEPENDS ${wl_icon_outputs} ${WL_MAN_PAGE})

# Installed folders are world-readable whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS wordlamp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WORDLAMP_BUILD_CONTENT)
  # The build's bookkeeping (stamps) and the content report stay behind.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordlamp
    PATTERN ".*" EXCLUDE PATTERN "CONTENT.md" EXCLUDE)
endif()
install(FILES ${WL_DIST_SOURCE}/${WL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${WL_APP_ID}.svg)
install(FILES ${WL_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its library dependencies are read off the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordlamp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Wordlamp developers")
# A Debian package must name a maintainer: without one set, the developers' name stands there with
# no address to write to.
if(WORDLAMP_PACKAGE_MAINTAINER STREQUAL "")
  set(CPACK_PACKAGE_CONTACT "The Wordlamp developers")
  message(WARNING "The Debian package names no maintainer to write to "
    "(-DWORDLAMP_PACKAGE_MAINTAINER=\"Name <address>\" sets one).")
else()
  set(CPACK_PACKAGE_CONTACT "${WORDLAMP_PACKAGE_MAINTAINER}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm word-search game on Bible passages")
set(CPACK_PACKAGE_DESCRIPTION "Every level is a short passage of the King James Version shown above a
grid of letters; the passage's key words hide in the grid along eight directions.
1680 levels in chapters that follow the story of the books, in sixteen interface
languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT WORDLAMP_HOMEPAGE STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${WORDLAMP_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Links and mail open through xdg-open, notifications go through gdbus; without them the game
# logs one line and goes on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libglib2.0-bin")
# Reading the passage aloud, when one of them is there; without, the speaker button stays hidden.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher | espeak-ng")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# `make package_source` packs the sources, not build trees or git's files.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/[.]git" "/build[^/]*/" "__pycache__" "[.]pyc$")
include(CPack)

if(WORDLAMP_BUILD_TESTS)
  enable_testing()
  add_test(NAME desktop-entry
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/desktop_entry.sh ${CMAKE_SOURCE_DIR}
      ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  # The installed game needs the built content to start.
  if(WORDLAMP_BUILD_CONTENT)
    add_test(NAME install-prefix
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_prefix.sh ${CMAKE_BINARY_DIR})
    add_test(NAME package-deb
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_deb.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  endif()
  add_test(NAME setup-without-root
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/setup_without_root.sh ${CMAKE_SOURCE_DIR})
endif()
