# The browser build (emcmake cmake, Debian's emscripten): what the desktop finds with pkg-config
# comes from the system's header-only packages or from Emscripten itself. The content is built by
# the desktop build (its tools run on this machine) and packed from WORDLAMP_WEB_ASSETS.
set(WORDLAMP_BUILD_CONTENT OFF CACHE BOOL "" FORCE)
set(WORDLAMP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(WORDLAMP_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Emscripten's sysroot must not see /usr/include as a whole (glibc's headers would win over its
# own): only the folders of the header-only libraries are linked into a folder of their own.
set(WL_WEB_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${WL_WEB_SYSTEM_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install nlohmann-json3-dev and libstb-dev")
  endif()
  if(NOT EXISTS ${WL_WEB_SYSTEM_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WL_WEB_SYSTEM_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(wl_web_nlohmann INTERFACE)
target_include_directories(wl_web_nlohmann SYSTEM INTERFACE ${WL_WEB_SYSTEM_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS wl_web_nlohmann)

# The dictionary builds its word sets on worker threads: Web Workers over shared memory, which
# the page gets when it is served cross-origin isolated (scripts/web-serve.py sends the headers).
# Exceptions are caught: the content readers use them for damaged records.
set(WL_WEB_FLAGS -pthread -fexceptions)
add_compile_options(${WL_WEB_FLAGS} -Wno-pthreads-mem-growth)
add_link_options(${WL_WEB_FLAGS} -Wno-pthreads-mem-growth)
add_library(wl_web_threads INTERFACE)
add_library(Threads::Threads ALIAS wl_web_threads)
