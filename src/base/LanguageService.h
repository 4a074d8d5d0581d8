#pragma once
// The one language service of the run: the current interface language (stored under "language"),
// its texts loaded from "Localization/<Name>/*.json", the two-letter code that per-language keys
// and resources carry, and ChangeLanguageEvent, raised after a new language's texts are loaded.
// Content stores subscribe when they are created, the catalogue and selection when they start,
// so on a change the levels rebuild before the catalogue and the catalogue before the selection.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/LanguageType.h"
#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "platform/Files.h"
#include "platform/PrefStore.h"

namespace wl {

class LanguageService : public SingleInstance<LanguageService> {
  public:
    // Reads "LocalizationConfig", then applies the stored language (English when none is stored).
    LanguageService(wl::Files& files, PrefStore& prefs);

    int CurrentLanguage() const { return currentLanguage_; }
    // Applies language v: stores it, reloads the texts and raises ChangeLanguageEvent, unless v
    // is already the language in use.
    void SetCurrentLanguage(int v);
    void SetCurrentLanguage(LanguageType v) { SetCurrentLanguage(static_cast<int>(v)); }
    // "en", "de", ... for the current language; "en" for a value outside 0..15.
    std::string GetLanguageName() const { return LanguageCode(currentLanguage_); }
    static std::string LanguageCode(int language);
    // A per-language key or resource name with "{0}" replaced by the current code.
    std::string Format(std::string_view pattern) const;
    // The language's folder (display) name, or "" when the config has none for it.
    std::string FolderName(int language) const;

    std::string GetStringByKey(std::string_view key, std::string_view fallback) const;
    std::string GetFromFile(std::string_view groupId, std::string_view key, std::string_view fallback) const;

    std::vector<std::string> LanguageNames;
    std::vector<std::string> Files;  // text file names of the current language, load order
    std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> GetValueByFile;
    std::unordered_map<std::string, std::string> LanguageKeyValue;
    Event<> ChangeLanguageEvent;
    bool isFirstIn = true;

  private:
    void ReloadTexts();
    wl::Files& files_;
    PrefStore& prefs_;
    int currentLanguage_ = 0;
};

}  // namespace wl
