#include "services/InviteToStore.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/UrlOpener.h"

namespace wl {

void InviteToStore::rtUs() {
    if (storeUrl_.empty()) {
        LogWarning(
            "this build names no store page (WORDLAMP_STORE_URL, or store_url in settings.json): "
            "nothing is opened");
        return;
    }
    if (!urls_) {
        LogInfo("no way to open links here: the store page " + storeUrl_ + " is not shown");
        return;
    }
    // Recorded only once the desktop says the page opened; the store outlives the answer.
    PrefStore* prefs = &prefs_;
    const std::string url = storeUrl_;
    urls_->OpenUrl(url, [prefs, url](bool opened) {
        if (!opened) {
            LogWarning("the store page " + url + " could not be opened; the rating is not recorded");
            return;
        }
        // Every write is already on disk (one transaction each): nothing to force.
        prefs->SetInt(kRatedKey, 1);
    });
}

}  // namespace wl
