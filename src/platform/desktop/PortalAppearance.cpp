/*
 * Turns what gdbus and gsettings print into optional preferences, where nullopt means the desktop
 * gave no usable answer. The parsers depend on their string alone; the query methods start a
 * program through the ProcessLauncher and parse its output in the completion callback. The light
 * or dark query is a chain: the second program is started from the first one's callback, and the
 * theme name is read after both. The callbacks hold copies or a launcher reference, not this
 * object, so it is the launcher that must outlive a running query.
 */
#include "platform/desktop/PortalAppearance.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>

#include "platform/Log.h"

namespace wl {

namespace {
constexpr double kTimeout = 2.0;  // a desktop that does not answer by then has no say

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

std::optional<bool> ParsePortalColorScheme(const std::string& output) {
    static const std::regex value(R"(uint32\s+(\d+))");
    std::smatch m;
    if (!std::regex_search(output, m, value)) return std::nullopt;
    const std::string v = m[1].str();
    // Compared as text, so a long run of digits cannot overflow; 0 or an unknown number gives no
    // answer and lets the next source speak.
    if (v == "1") return true;
    if (v == "2") return false;
    return std::nullopt;
}

std::optional<bool> ParseGsettingsColorScheme(const std::string& output) {
    // Searching inside the text makes the quotes and the line end that gsettings prints harmless;
    // 'default' matches neither word.
    const std::string v = Lower(output);
    if (v.find("prefer-dark") != std::string::npos) return true;
    if (v.find("prefer-light") != std::string::npos) return false;
    return std::nullopt;
}

std::optional<bool> ParseGsettingsLessMotion(const std::string& output) {
    const std::string v = Lower(output);
    if (v.find("false") != std::string::npos) return true;
    if (v.find("true") != std::string::npos) return false;
    return std::nullopt;
}

std::optional<double> ParseGsettingsTextScaling(const std::string& output) {
    // gsettings prints a double in the C locale ("1.25", "1.0", "2"); anything else is no answer.
    // Read by hand, so the process's locale cannot turn the point into something else.
    static const std::regex number(R"(^\s*([0-9]{1,3})(\.([0-9]{1,20}))?\s*$)");
    std::smatch m;
    if (!std::regex_match(output, m, number)) return std::nullopt;
    // Three digits at most, so stoi can neither overflow nor throw.
    double factor = std::stoi(m[1].str());
    double unit = 0.1;
    // For "1.25" this adds 2 * 0.1 and 5 * 0.01 to 1; without a fraction the group is empty and
    // the loop does not run.
    for (char c : m[3].str()) {
        factor += (c - '0') * unit;
        unit /= 10;
    }
    if (!(factor > 0) || factor > 4) return std::nullopt;
    return factor;
}

std::optional<bool> GtkThemePrefersDark(const std::string& value) {
    if (value.empty()) return std::nullopt;
    const std::string v = Lower(value);
    // The size test comes first, as size() - 5 would wrap round for a shorter name. A named theme
    // without the suffix ("Adwaita") counts as light, not as unknown.
    const bool dark = v.size() >= 5 &&
                      (v.compare(v.size() - 5, 5, ":dark") == 0 || v.compare(v.size() - 5, 5, "-dark") == 0);
    return dark;
}

void PortalAppearance::QueryPrefersDark(std::function<void(std::optional<bool>)> done) {
    // Shared, because both callbacks below need the one function; each path through them calls it
    // once.
    auto finish = std::make_shared<std::function<void(std::optional<bool>)>>(std::move(done));
    ProcessOptions options;
    options.timeoutSeconds = kTimeout;
    const std::string gtk = gtkTheme_;
    ProcessLauncher& launcher = launcher_;
    launcher_.Start(
        {"gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
         "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.Settings.Read",
         "org.freedesktop.appearance", "color-scheme"},
        [finish, gtk, &launcher, options](const ProcessResult& portal) {
            if (portal.ok())
                if (auto dark = ParsePortalColorScheme(portal.output)) return (*finish)(dark);
            // The same options give this second program its own time-out, so the answer may take
            // about twice kTimeout.
            launcher.Start(
                {"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"},
                [finish, gtk](const ProcessResult& gnome) {
                    if (gnome.ok())
                        if (auto dark = ParseGsettingsColorScheme(gnome.output)) return (*finish)(dark);
                    auto dark = GtkThemePrefersDark(gtk);
                    if (!dark) LogInfo("appearance: the desktop states no light or dark preference");
                    (*finish)(dark);
                },
                options);
        },
        options);
}

void PortalAppearance::QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) {
    ProcessOptions options;
    options.timeoutSeconds = kTimeout;
    launcher_.Start(
        {"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"},
        [done = std::move(done)](const ProcessResult& gnome) {
            // A failed program gives nullopt, not false: "not known" stays apart from "wants
            // motion".
            done(gnome.ok() ? ParseGsettingsLessMotion(gnome.output) : std::nullopt);
        },
        options);
}

void PortalAppearance::QueryTextScaling(std::function<void(std::optional<double>)> done) {
    ProcessOptions options;
    options.timeoutSeconds = kTimeout;
    launcher_.Start(
        {"gsettings", "get", "org.gnome.desktop.interface", "text-scaling-factor"},
        [done = std::move(done)](const ProcessResult& gnome) {
            std::optional<double> factor =
                gnome.ok() ? ParseGsettingsTextScaling(gnome.output) : std::nullopt;
            if (gnome.ok() && !factor) LogInfo("appearance: the desktop's text scaling reads as no factor");
            done(factor);
        },
        options);
}

}  // namespace wl
