#pragma once
// The desktop's light or dark preference on Linux, asked the standard ways in turn: the
// freedesktop settings portal ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light,
// 0 none), then GNOME's "color-scheme" setting, then a GTK_THEME naming a dark variant. The
// programs (gdbus, gsettings) are started with argument lists and a time-out. Less motion is
// GNOME's "enable-animations" turned off; the text scaling GNOME's "text-scaling-factor".
#include <optional>
#include <string>

#include "platform/DesktopAppearance.h"
#include "platform/ProcessLauncher.h"

namespace wl {

// What `gdbus call ... org.freedesktop.portal.Settings.Read` printed, e.g. "(<<uint32 1>>,)".
std::optional<bool> ParsePortalColorScheme(const std::string& output);
// What `gsettings get org.gnome.desktop.interface color-scheme` printed, e.g. "'prefer-dark'".
std::optional<bool> ParseGsettingsColorScheme(const std::string& output);
// What `gsettings get org.gnome.desktop.interface enable-animations` printed ("false" asks for
// less motion).
std::optional<bool> ParseGsettingsLessMotion(const std::string& output);
// What `gsettings get org.gnome.desktop.interface text-scaling-factor` printed, e.g. "1.25"; a
// factor outside what a desktop offers (not above 0, or beyond 4) is no answer.
std::optional<double> ParseGsettingsTextScaling(const std::string& output);
// A GTK_THEME value such as "Adwaita:dark" or "Yaru-dark".
std::optional<bool> GtkThemePrefersDark(const std::string& value);

class PortalAppearance : public DesktopAppearance {
  public:
    // `gtkTheme`: the GTK_THEME of the environment (empty when unset).
    PortalAppearance(ProcessLauncher& launcher, std::string gtkTheme)
        : launcher_(launcher), gtkTheme_(std::move(gtkTheme)) {}
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override;
    void QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) override;
    void QueryTextScaling(std::function<void(std::optional<double>)> done) override;

  private:
    ProcessLauncher& launcher_;
    std::string gtkTheme_;
};

}  // namespace wl
