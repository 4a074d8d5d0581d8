#pragma once
// The page's side of the assets left out of the packed file (web/shell.html keeps the download's
// queue, its progress line and the offline notice): a request from the page's thread goes to the
// front of the page's queue; a worker fetches with a blocking request of its own.
#include <map>
#include <string>

#include "platform/web/WebFiles.h"

namespace wl {

class PageAssets : public LaterAssets {
  public:
    // Reads the page's map of the served names (asset path to the address it is fetched from).
    PageAssets();
    void Request(const std::string& path) override;
    bool MayWait() const override;
    std::optional<std::string> FetchHere(const std::string& path) override;
    // Starts the download of what the first level needs beyond home (while the loading screen runs).
    static void StartFirstLevel();
    // Starts the background download of everything else (once home is shown).
    static void StartBackground();
    std::size_t size() const { return urls_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> urls_;  // read only after the start: any thread
};

}  // namespace wl
