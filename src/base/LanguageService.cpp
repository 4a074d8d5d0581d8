/*
 * Loads the interface texts of one language at a time and answers lookups from memory. The
 * constructor reads the folder names first, because applying a language needs its folder to find
 * the files. SetCurrentLanguage is the single path for a change: it checks the number, stores it,
 * reloads the texts and then raises the event, so handlers already read the new texts. Each reload
 * fills two indexes, one by file and key and one by key alone, and a lookup that misses logs a
 * warning and returns the caller's fallback.
 */
#include "base/LanguageService.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

namespace {
// The groups of interface texts the game reads (GetFromFile), each a file per language.
constexpr const char* kEnglishTextFiles[] = {"Chapters",  "Common", "Complete",  "Daily",
                                             "FreeCoins", "Guide",  "Home",      "Notification",
                                             "Play",      "Rate",   "Scripture", "Settings"};
constexpr const char* kLanguageKey = "language";
// Indexed by the LanguageType value, so 8 gives "pl". A language added without its code here would
// leave a null pointer for LanguageCode to turn into a string.
constexpr const char* kCodes[kLanguageCount] = {"en", "de", "fr", "es", "it", "nl", "da", "pt",
                                                "pl", "se", "cs", "hu", "jp", "fi", "no", "ru"};

// "Home.json" becomes "Home"; a name whose only dot comes first is kept whole.
std::string WithoutExtension(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}  // namespace

LanguageService::LanguageService(wl::Files& files, PrefStore& prefs) : files_(files), prefs_(prefs) {
    PublishInstance();
    if (auto text = LoadResource(files_, "LocalizationConfig")) {
        std::string error;
        auto root = JsonValue::Parse(*text, &error);
        if (root && root->IsObject()) {
            // A name's position becomes its language number in FolderName, so the order Keys()
            // yields must match LanguageType.
            for (const auto& key : root->Keys()) LanguageNames.push_back((*root)[key].String());
        } else {
            LogError("LocalizationConfig is not a JSON object: " + error);
        }
    }
    if (prefs_.HasKey(kLanguageKey)) {
        SetCurrentLanguage(prefs_.GetInt(kLanguageKey));
    } else {
        SetCurrentLanguage(LanguageType::EN);
    }
}

std::string LanguageService::LanguageCode(int language) {
    if (language < 0 || language >= kLanguageCount) return "en";
    return kCodes[language];
}

std::string LanguageService::Format(std::string_view pattern) const {
    std::string out(pattern);
    std::string code = GetLanguageName();
    // The search resumes behind the inserted code: with "de", "a{0}b{0}" becomes "adeb{0}", is
    // searched on from 3 and ends as "adebde".
    for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + code.size()))
        out.replace(at, 3, code);
    return out;
}

std::string LanguageService::FolderName(int language) const {
    // The bound is the number of names loaded, not kLanguageCount, so without a usable config
    // every language gets "".
    if (language < 0 || static_cast<std::size_t>(language) >= LanguageNames.size()) return {};
    return LanguageNames[static_cast<std::size_t>(language)];
}

void LanguageService::SetCurrentLanguage(int v) {
    if (v < 0 || v >= kLanguageCount) {
        // A damaged store must not leave the game without texts or read progress under a key
        // of no language.
        LogWarning("language " + std::to_string(v) + " is no language; English is used");
        v = static_cast<int>(LanguageType::EN);
        // With English already in use the early return below would skip the write, so the damaged
        // value is replaced here. In the other cases the normal path stores it.
        if (!isFirstIn && v == currentLanguage_) prefs_.SetInt(kLanguageKey, v);
    }
    // isFirstIn lets the constructor's call through: currentLanguage_ starts at 0, which is
    // English, and its texts would otherwise never load.
    if (v == currentLanguage_ && !isFirstIn) return;
    isFirstIn = false;
    currentLanguage_ = v;
    prefs_.SetInt(kLanguageKey, v);
    ReloadTexts();
    ChangeLanguageEvent.Raise();
}

// Clearing comes first, so texts of two languages never mix. If no file is found the indexes stay
// empty and lookups return their fallbacks.
void LanguageService::ReloadTexts() {
    Files.clear();
    GetValueByFile.clear();
    LanguageKeyValue.clear();
    std::string folder = "Localization/" + FolderName(currentLanguage_);
    std::vector<std::string> names;
    if (!FolderName(currentLanguage_).empty()) names = files_.ListAssets(folder);
    // ".json" has five characters, so the length test drops a file with nothing before the
    // extension.
    std::erase_if(names, [](const std::string& n) { return n.size() < 6 || !n.ends_with(".json"); });
    if (names.empty()) {
        LogError("Localization Files Not Found : " + folder);
        return;
    }
    // Every language has the English set of files; one missing shows the English fallbacks.
    if (currentLanguage_ != static_cast<int>(LanguageType::EN)) {
        // This comparison only logs; no English text is loaded in place of a missing file.
        const std::string english = "Localization/" + FolderName(static_cast<int>(LanguageType::EN));
        for (const auto& name : files_.ListAssets(english))
            if (name.ends_with(".json") && std::find(names.begin(), names.end(), name) == names.end())
                LogWarning("Localization file " + folder + "/" + name + " is missing; its texts fall back");
    } else {
        // The English texts are every other language's fallback: a missing file is said plainly.
        for (const char* name : kEnglishTextFiles)
            if (std::find(names.begin(), names.end(), std::string(name) + ".json") == names.end())
                LogWarning("Localization file " + folder + "/" + name + ".json (English texts) is missing");
    }
    for (const auto& name : names) {
        auto text = files_.ReadAsset(folder + "/" + name);
        std::string error;
        auto root = text ? JsonValue::Parse(*text, &error) : std::nullopt;
        // An unreadable or malformed file is skipped alone, and the remaining ones still load.
        if (!root || !root->IsObject()) {
            LogError("Localization file " + folder + "/" + name + " is not a JSON object " + error);
            continue;
        }
        std::string file = WithoutExtension(name);
        Files.push_back(file);
        auto& group = GetValueByFile[file];
        for (const auto& key : root->Keys()) {
            std::string value = (*root)[key].String();
            group[key] = value;
            // emplace keeps the first value: if "Title" is in Common and then Home, GetStringByKey
            // returns Common's, while GetFromFile still finds each file's own.
            if (!LanguageKeyValue.emplace(key, value).second)
                LogWarning("Duplicate string : " + file + " : " + key);
        }
    }
}

std::string LanguageService::GetStringByKey(std::string_view key, std::string_view fallback) const {
    if (auto it = LanguageKeyValue.find(std::string(key)); it != LanguageKeyValue.end()) return it->second;
    LogWarning("Localization Key Not Found " + FolderName(currentLanguage_) + " : " + std::string(key) + " ");
    return std::string(fallback);
}

std::string LanguageService::GetFromFile(std::string_view groupId, std::string_view key,
                                         std::string_view fallback) const {
    auto file = GetValueByFile.find(groupId);
    if (file == GetValueByFile.end()) {
        LogWarning("Localization File Not Found : " + std::string(groupId));
        return std::string(fallback);
    }
    if (auto it = file->second.find(std::string(key)); it != file->second.end()) return it->second;
    LogWarning("Localization Key Not Found : " + std::string(key));
    return std::string(fallback);
}

}  // namespace wl
