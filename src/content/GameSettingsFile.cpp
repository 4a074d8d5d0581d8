#include "content/GameSettingsFile.h"

#include "platform/Json.h"
#include "platform/Log.h"

namespace wl {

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
                std::string url = (*root)[key].String();
                if (url.size() <= kMaxAddressBytes) return url;
                LogWarning(std::string(kFileName) + ": \"" + key + "\" of " + std::to_string(url.size()) +
                           " bytes is no address, ignored: " + ClipForLog(url, 80));
                return std::string();
            };
            out.serverBaseUrl = address("server_base_url");
            out.geoUrl = address("geo_url");
        } else {
            LogError(std::string(kFileName) + " in " + from->DataDir() + " is not a JSON object, ignored " +
                     ClipForLog(error, 200));
        }
    }
    if (!overrides.serverBaseUrl.empty()) out.serverBaseUrl = overrides.serverBaseUrl;
    if (!overrides.geoUrl.empty()) out.geoUrl = overrides.geoUrl;
    return out;
}

}  // namespace wl
