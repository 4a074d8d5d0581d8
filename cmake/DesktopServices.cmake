# The desktop's ways of doing what a phone's services do: helper programs started with an
# argument list (xdg-open for links and mail, gdbus for notifications), the analytics log file and
# the machine's description. They join the desktop backends.
file(GLOB WL_DESKTOP_SERVICE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/desktop/*.cpp)
target_sources(wl_platform_desktop PRIVATE ${WL_DESKTOP_SERVICE_SOURCES})
wl_expose(wl_platform_desktop platform/desktop)

# The store page, the support address and the product name are build settings; settings.json in
# the settings folder may replace each (store_url, support_address, product_name). Neither the
# page nor the address is named unless set: without a page a five-star rating opens nothing, and
# without an address the feedback mail opens with no recipient.
set(WORDLAMP_STORE_URL "" CACHE STRING "The game's page, opened by a five-star rating (empty: none)")
set(WORDLAMP_SUPPORT_ADDRESS "" CACHE STRING "Where the feedback mail goes (empty: the player fills it in)")
set(WORDLAMP_PRODUCT_NAME "${PROJECT_NAME}" CACHE STRING "The game's name in mails and notifications")
target_compile_definitions(wl_content PRIVATE
  WORDLAMP_STORE_URL="${WORDLAMP_STORE_URL}"
  WORDLAMP_SUPPORT_ADDRESS="${WORDLAMP_SUPPORT_ADDRESS}"
  WORDLAMP_PRODUCT_NAME="${WORDLAMP_PRODUCT_NAME}")

if(WORDLAMP_BUILD_TESTS)
  add_test(NAME desktop-session COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/desktop_session.sh
    $<TARGET_FILE:wordlamp-tests-platform>)
  set_tests_properties(desktop-session PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
