#include "content/GameSettingsFile.h"

#include "platform/Json.h"
#include "platform/Log.h"

namespace wl {

ConfigSources GameSettingsFile::Load(wl::Files& files, const ConfigSources& overrides) {
    ConfigSources out;
    if (auto text = files.ReadData(kFileName)) {
        std::string error;
        auto root = JsonValue::Parse(*text, &error);
        if (root && root->IsObject()) {
            out.serverBaseUrl = (*root)["server_base_url"].String();
            out.geoUrl = (*root)["geo_url"].String();
        } else {
            LogError(std::string(kFileName) + " in the data folder is not a JSON object, ignored " + error);
        }
    }
    if (!overrides.serverBaseUrl.empty()) out.serverBaseUrl = overrides.serverBaseUrl;
    if (!overrides.geoUrl.empty()) out.geoUrl = overrides.geoUrl;
    return out;
}

}  // namespace wl
