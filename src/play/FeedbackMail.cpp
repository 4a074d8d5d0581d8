/*
 * Gathers facts about the device and the player's progress, sets them out as plain text and hands
 * the result to the desktop as a mailto link. Send drives it all: Collect fills a FeedbackInfo,
 * Body turns that into lines, and a ToolkitManager made for this one call checks the screenshot
 * and the link opener before opening anything. The screenshot must already be in the data folder
 * when Send is called, as nothing here takes it.
 */
#include "play/FeedbackMail.h"

#include <tuple>

#include "base/LanguageService.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MailUrl.h"
#include "platform/UrlOpener.h"
#include "play/ScreenShotStep.h"

namespace wl {

const std::string FeedbackMail::kCoordinatorLeadIn = std::string(10, '\n');
const std::string FeedbackMail::kRateLeadIn = "-_-" + std::string(10, '\n');

bool ToolkitManager::SendEmailWithImage(const std::string& title, const std::string& text,
                                        const std::string& path) {
    std::vector<std::string> to;
    // An unset address leaves the list empty instead of adding a blank recipient, and
    // ContactWithImage tests for that empty list.
    if (!contactTarget.empty()) to.push_back(contactTarget);
    return ContactWithImage(path, to, title, text);
}

bool ToolkitManager::ContactWithImage(const std::string& path, const std::vector<std::string>& to,
                                      const std::string& title, const std::string& text) {
    if (!files_.DataExists(path)) {
        LogWarning("no screenshot " + path + ": the feedback mail is not started");
        return false;
    }
    if (!urls_) {
        LogInfo("no way to open links here: the feedback mail is not started");
        return false;
    }
    if (to.empty())
        LogWarning(
            "this build names no support address (WORDLAMP_SUPPORT_ADDRESS, or support_address in "
            "settings.json): the feedback mail opens with no recipient");
    urls_->OpenUrl(MailtoUrl({to, title, text}));
    // True means the link was handed to the opener, not that the player sent the mail.
    return true;
}

FeedbackInfo FeedbackMail::Collect() const {
    FeedbackInfo info;
    info.version = deps_.device.operatingSystem;
    info.model = deps_.device.model;
    info.appVersion = deps_.device.appVersion;
    // Without a screenSize callback both numbers stay 0 and the mail says "0 * 0".
    if (deps_.screenSize) std::tie(info.width, info.height) = deps_.screenSize();
    if (deps_.language) info.language = deps_.language->FolderName(deps_.language->CurrentLanguage());
    if (deps_.data) {
        info.level = deps_.data->UnlockLevel();
        // Only what the geolocation step would have accepted: the stored text is outside input.
        info.code = GameConfig::SanitizeCountryCode(deps_.data->CountryCode());
    }
    // Covers both a missing progress store and a stored code that the sanitizer emptied.
    if (info.code.empty()) info.code = "unknown";
    return info;
}

std::string FeedbackMail::Subject() const {
    return "Game Support (" + deps_.productName + ")";
}

std::string FeedbackMail::Body(const std::string& leadIn, const FeedbackInfo& i,
                               const std::string& screenshotPath) {
    const std::string nl = "\n";
    std::string b = leadIn;
    b += "Please don't delete the important info below!" + nl;
    b += "Version:" + i.version + nl;
    b += "Model:" + i.model + nl;
    b += "Resolution:" + std::to_string(i.width) + " * " + std::to_string(i.height) + nl;
    b += "Language:" + i.language + nl;
    b += "Level:" + std::to_string(i.level) + nl;
    b += "App Version:" + i.appVersion + nl;
    b += "Code:" + i.code + nl;
    b += "Screenshot:" + screenshotPath + nl;
    return b;
}

bool FeedbackMail::Send(const std::string& leadIn) {
    const std::string path = deps_.files.DataDir() + "/" + ScreenShotStep::kFileName;
    ToolkitManager toolkit(deps_.urls.get(), deps_.files, deps_.supportAddress);
    // The body gets the full path for the player to find the file, while the existence check gets
    // the bare name within the data folder.
    return toolkit.SendEmailWithImage(Subject(), Body(leadIn, Collect(), path), ScreenShotStep::kFileName);
}

}  // namespace wl
