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
            out.serverBaseUrl = (*root)["server_base_url"].String();
            out.geoUrl = (*root)["geo_url"].String();
        } else {
            LogError(std::string(kFileName) + " in " + from->DataDir() + " is not a JSON object, ignored " +
                     error);
        }
    }
    if (!overrides.serverBaseUrl.empty()) out.serverBaseUrl = overrides.serverBaseUrl;
    if (!overrides.geoUrl.empty()) out.geoUrl = overrides.geoUrl;
    return out;
}

}  // namespace wl
