#pragma once
// The feedback mail, the same from the rating view and from the settings' support button: to the
// support address, subject "Game Support (<product>)", a lead-in and the block of information the
// support needs, and the screenshot in the data folder named at the end (a mailto: link cannot
// carry a file). It opens in the desktop's mail client through a mailto: link; with no support
// address set it opens with no recipient, for the player to name one.
#include <functional>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "platform/DeviceDescription.h"

namespace wl {

class Files;
class GameData;
class LanguageService;
class UrlOpener;

// What the information block says.
struct FeedbackInfo {
    std::string version;  // the operating system
    std::string model;
    int width = 0, height = 0;  // of the screen, in pixels
    std::string language;       // the language's display name
    int level = 0;              // the highest unlocked level
    std::string appVersion;
    std::string code;  // the country code: two letters, or "unknown"
};

// Sends a prepared mail with the picture at `path` (a name in the data folder); created for each mail.
class ToolkitManager {
  public:
    ToolkitManager(UrlOpener* urls, Files& files, std::string contactTarget)
        : urls_(urls), files_(files), contactTarget(std::move(contactTarget)) {}
    bool SendEmailWithImage(const std::string& title, const std::string& text, const std::string& path);
    // Nothing is sent when the picture is not there.
    bool ContactWithImage(const std::string& path, const std::vector<std::string>& to,
                          const std::string& title, const std::string& text);

  private:
    UrlOpener* urls_;
    Files& files_;
    std::string contactTarget;
};

class FeedbackMail {
  public:
    static const std::string kRateLeadIn;         // "-_-" and ten line breaks
    static const std::string kCoordinatorLeadIn;  // ten line breaks

    struct Deps {
        OptionalRef<UrlOpener> urls = {};  // none: the mail cannot be opened (said in the log)
        Files& files;
        OptionalRef<GameData> data = {};             // none: no level or country in the mail
        OptionalRef<LanguageService> language = {};  // none: no language in the mail
        DeviceDescription device = {};
        std::string supportAddress = {}, productName = {};
        std::function<std::pair<int, int>()> screenSize = {};  // pixels
    };
    explicit FeedbackMail(Deps deps) : deps_(std::move(deps)) {}

    FeedbackInfo Collect() const;
    std::string Subject() const;
    static std::string Body(const std::string& leadIn, const FeedbackInfo& info,
                            const std::string& screenshotPath);
    // Builds the mail with the screenshot "ScreenShot.png" of the data folder and opens it.
    bool Send(const std::string& leadIn);

  private:
    Deps deps_;
};

}  // namespace wl
