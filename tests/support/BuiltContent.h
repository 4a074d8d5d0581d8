#pragma once
// Tests of the built content (the level pack, the word lists, the archives) skip where it has
// not been built. The test command builds it and says so (WORDLAMP_CONTENT_BUILT=1): there, content
// that is missing is a fault of the build, and the test fails instead of passing unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace wl::test {

inline bool ContentIsBuilt() {
    const char* v = std::getenv("WORDLAMP_CONTENT_BUILT");
    return v && std::string_view(v) == "1";
}

}  // namespace wl::test

// Ends the test (or its set-up) for missing content: a skip, or a failure where the content was
// built.
#define WL_CONTENT_MISSING(message)                                       \
    do {                                                                  \
        if (::wl::test::ContentIsBuilt()) {                               \
            FAIL() << message << " (the test command built the content)"; \
        } else {                                                          \
            GTEST_SKIP() << message;                                      \
        }                                                                 \
    } while (0)
