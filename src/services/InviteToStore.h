#pragma once
// The game's page in the store, opened by a five-star rating: the link (a setting) goes to the
// desktop's browser, and "rted" = 1 records that the page was opened for rating, once the
// desktop answers that it did. Without a link nothing opens and nothing is recorded.
#include <string>

namespace wl {

class PrefStore;
class UrlOpener;

class InviteToStore {
  public:
    static constexpr const char* kRatedKey = "rted";
    InviteToStore(UrlOpener* urls, PrefStore& prefs, std::string storeUrl)
        : urls_(urls), prefs_(prefs), storeUrl_(std::move(storeUrl)) {}
    void rtUs();

  private:
    UrlOpener* urls_;
    PrefStore& prefs_;
    std::string storeUrl_;
};

}  // namespace wl
