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
    if (urls_)
        urls_->OpenUrl(storeUrl_);
    else
        LogInfo("no way to open links here: the store page " + storeUrl_ + " is not shown");
    // Every write is already on disk (one transaction each): nothing to force.
    prefs_.SetInt(kRatedKey, 1);
}

}  // namespace wl
