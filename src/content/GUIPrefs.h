#pragma once
// Value codings over the preference store: booleans as 1 / 0 (true exactly when 1), dates in the
// "en-US" general pattern ("12/3/2026 4:05:06 PM", local time), timer moments as .NET-style
// tick counts (100 ns since 0001-01-01 local midnight).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class GUIPrefs {
  public:
    static void SetString(PrefStore& p, std::string_view key, std::string_view value);
    static std::string GetString(PrefStore& p, std::string_view key, std::string_view fallback = {});
    static void SetInt(PrefStore& p, std::string_view key, int value);
    static int GetInt(PrefStore& p, std::string_view key, int fallback = 0);
    static void SetBool(PrefStore& p, std::string_view key, bool value);
    static bool GetBool(PrefStore& p, std::string_view key, bool fallback = false);
    static void SetDate(PrefStore& p, std::string_view key, const LocalDateTime& value);
    // The stored date, or `fallback` when the key is absent, empty or unreadable.
    static LocalDateTime GetDate(PrefStore& p, std::string_view key, const LocalDateTime& fallback);
    static bool HasKey(PrefStore& p, std::string_view key);

    static std::string FormatGeneralDate(const LocalDateTime& t);
    static std::optional<LocalDateTime> ParseGeneralDate(std::string_view text);
    static int64_t Ticks(const LocalDateTime& t);
    static LocalDateTime FromTicks(int64_t ticks);
};

}  // namespace wl
