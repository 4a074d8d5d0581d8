# The AppStream metainfo from dist/<id>.metainfo.xml.in, with the addresses that are set and no
# element for those that are not. Included, it writes the build's from the WORDLAMP_ settings; run
# as a script (-P) it writes WL_OUT from WL_IN with WL_HOMEPAGE, WL_BUG_TRACKER and
# WL_SCREENSHOT_URL, as the install checks do.
function(wl_xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(wl_write_metainfo in out homepage bug_tracker screenshot)
  set(WL_METAINFO_URLS "")
  if(NOT homepage STREQUAL "")
    wl_xml_escape(url "${homepage}")
    string(APPEND WL_METAINFO_URLS "  <url type=\"homepage\">${url}</url>\n")
  endif()
  if(NOT bug_tracker STREQUAL "")
    wl_xml_escape(url "${bug_tracker}")
    string(APPEND WL_METAINFO_URLS "  <url type=\"bugtracker\">${url}</url>\n")
  endif()
  set(WL_METAINFO_SCREENSHOTS "")
  if(NOT screenshot STREQUAL "")
    wl_xml_escape(url "${screenshot}")
    string(APPEND WL_METAINFO_SCREENSHOTS "  <screenshots>\n    <screenshot type=\"default\">\n"
      "      <caption>A 10 x 10 level in play: three words found, two to go</caption>\n"
      "      <image>${url}</image>\n    </screenshot>\n  </screenshots>\n")
  endif()
  configure_file(${in} ${out} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  wl_write_metainfo("${WL_IN}" "${WL_OUT}" "${WL_HOMEPAGE}" "${WL_BUG_TRACKER}" "${WL_SCREENSHOT_URL}")
  return()
endif()

set(WL_METAINFO ${WL_DIST_BUILD}/${WL_APP_ID}.metainfo.xml)
wl_write_metainfo(${WL_DIST_SOURCE}/${WL_APP_ID}.metainfo.xml.in ${WL_METAINFO} "${WORDLAMP_HOMEPAGE}"
  "${WORDLAMP_BUG_TRACKER}" "${WORDLAMP_SCREENSHOT_URL}")
