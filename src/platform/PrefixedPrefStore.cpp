/*
 * Answers a wipe with one error line and no call to the base store, so the caller learns of the
 * refusal only from the log.
 */
#include "platform/PrefixedPrefStore.h"

#include "platform/Log.h"

namespace wl {

void PrefixedPrefStore::DeleteAll() {
    LogError("preferences: deleting everything is refused while a collection of its own is open (" + prefix_ +
             "); nothing was deleted");
}

}  // namespace wl
