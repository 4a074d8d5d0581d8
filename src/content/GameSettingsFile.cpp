/*
 * Reads one settings file for two needs: Load takes the addresses the configuration comes from,
 * LoadLinks the store page, support address and product name. Both choose the file the same way
 * and parse it afresh, keeping no state between calls. Each value is checked by itself, so one bad
 * entry doesn't cost the others. LoadLinks starts from the build's defaults and stays silent about
 * a file it can't parse, as Load logs that; Load starts from empty addresses and applies the
 * overrides last.
 */
#include "content/GameSettingsFile.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MailUrl.h"
#include "platform/UrlOpener.h"
#include "platform/WebAddress.h"

#ifndef WORDLAMP_STORE_URL
#define WORDLAMP_STORE_URL ""
#endif
#ifndef WORDLAMP_SUPPORT_ADDRESS
#define WORDLAMP_SUPPORT_ADDRESS ""
#endif
#ifndef WORDLAMP_PRODUCT_NAME
#define WORDLAMP_PRODUCT_NAME "Wordlamp"
#endif

namespace wl {

namespace {

bool WebLink(const std::string& url) {
    return IsOpenableUrl(url) && (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) &&
           url.size() <= 2048;
}

bool ShortName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter such as é would be
    // negative, fall below 0x20 and get the whole name refused.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

GameLinks GameSettingsFile::DefaultLinks() {
    // The order must match the fields of GameLinks; all three are strings, so a swap would still
    // compile.
    return {WORDLAMP_STORE_URL, WORDLAMP_SUPPORT_ADDRESS, WORDLAMP_PRODUCT_NAME};
}

GameLinks GameSettingsFile::LoadLinks(wl::Files& files, wl::Files* earlier) {
    GameLinks links = DefaultLinks();
    wl::Files* from = &files;
    // The earlier file counts only when the new place has none: a broken file in the new place
    // still hides it.
    if (earlier && earlier != &files && !files.DataExists(kFileName) && earlier->DataExists(kFileName))
        from = earlier;
    auto text = from->ReadData(kFileName);
    if (!text) return links;
    auto root = JsonValue::Parse(*text);
    if (!root || !root->IsObject()) return links;  // Load has said so already
    auto take = [&](const char* key, std::string& into, bool (*valid)(const std::string&)) {
        const JsonValue& v = (*root)[key];
        if (v.IsNull()) return;
        std::string s = v.String();
        if (valid(s))
            into = std::move(s);
        else
            LogWarning(std::string(kFileName) + ": " + key + " is not usable; the built-in one is kept");
    };
    take("store_url", links.storeUrl, WebLink);
    take("support_address", links.supportAddress, [](const std::string& a) { return IsPlainMailAddress(a); });
    take("product_name", links.productName, ShortName);
    return links;
}

ConfigSources GameSettingsFile::Load(wl::Files& files, const ConfigSources& overrides, wl::Files* earlier) {
    ConfigSources out;
    wl::Files* from = &files;
    if (earlier && earlier != &files && !files.DataExists(kFileName) && earlier->DataExists(kFileName)) {
        LogWarning(std::string(kFileName) + " is read from " + earlier->DataDir() + "; its place is now " +
                   files.DataDir());
        from = earlier;
    }
    if (auto text = from->ReadData(kFileName)) {
        std::string error;
        auto root = JsonValue::Parse(*text, &error);
        if (root && root->IsObject()) {
            auto address = [&](const char* key) {
                const JsonValue& v = (*root)[key];
                if (v.IsNull()) return std::string();
                std::string url = v.String();
                std::string why;
                if (!v.IsString()) {
                    why = "is no text";
                } else if (url.size() > kMaxAddressBytes) {
                    why = "of " + std::to_string(url.size()) + " bytes is no address";
                } else if (!IsWebAddress(url, &why)) {
                    // The fixed words keep why non-empty even if IsWebAddress gives no reason;
                    // below, an empty why means the address is accepted.
                    why = "is no web address (" + why + ")";
                }
                if (why.empty()) return url;
                LogWarning(std::string(kFileName) + ": \"" + key + "\" " + why +
                           ", ignored: " + ClipForLog(v.IsString() ? url : v.Dump(), 80));
                return std::string();
            };
            out.serverBaseUrl = address("server_base_url");
            out.geoUrl = address("geo_url");
        } else {
            LogError(std::string(kFileName) + " in " + from->DataDir() + " is not a JSON object, ignored " +
                     ClipForLog(error, 200));
        }
    }
    // Runs with or without a file, each address by itself: with only geoUrl given, the file's
    // server address stays.
    if (!overrides.serverBaseUrl.empty()) out.serverBaseUrl = overrides.serverBaseUrl;
    if (!overrides.geoUrl.empty()) out.geoUrl = overrides.geoUrl;
    return out;
}

}  // namespace wl
