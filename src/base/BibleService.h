#pragma once
// Which Bible the player reads: the King James Version (the default), the World English Bible or
// the Reina-Valera 1909. Stored under "bible", apart from the interface language. The
// translation decides the level pack, the letters that fill the grid, the bonus-word list and
// the prefix of the per-level saves; ChangeBibleEvent is raised after a new choice is stored.
// The content stores subscribe in the same order as to a language change: levels first, then
// the bonus list; the catalogue and the selection when they start.
#include <string>
#include <string_view>

#include "base/LanguageType.h"
#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "platform/PrefStore.h"

namespace wl {

enum class Bible { KJV = 0, WEB = 1, RV = 2 };
inline constexpr int kBibleCount = 3;

class BibleService : public SingleInstance<BibleService> {
  public:
    static constexpr const char* kBibleKey = "bible";
    // Present once the game has offered the Reina-Valera to a player who chose Spanish.
    static constexpr const char* kOfferedKey = "bible_rv_offered";

    // Reads the stored choice; a store without one (or with a damaged one) reads the KJV.
    explicit BibleService(PrefStore& prefs);

    Bible Current() const { return current_; }
    // Stores the choice and raises ChangeBibleEvent, unless it is the Bible in use.
    void SetCurrent(Bible bible);

    // The pack of the Bible in use, e.g. "Data/Bible/bible_level_web".
    std::string PackResource() const { return PackResource(current_); }
    static std::string PackResource(Bible bible);
    // The language of its words: its grid letters and its bonus-word list.
    LanguageType WordLanguage() const { return WordLanguage(current_); }
    static LanguageType WordLanguage(Bible bible);
    // What a per-level save key carries before the language code: "" for the KJV (its keys
    // stay as they always were), "web_" or "rv_".
    std::string KeyPrefix() const { return KeyPrefix(current_); }
    static std::string KeyPrefix(Bible bible);
    static std::string_view DisplayName(Bible bible);
    // "kjv", "web" or "rv": what the headless dump and the logs call it.
    static std::string_view Code(Bible bible);
    static Bible FromInt(int value);

    // True the first time it is asked once the interface is Spanish and another Bible is read;
    // remembers the offer so it is made once.
    bool TakeReinaValeraOffer(int interfaceLanguage);

    Event<> ChangeBibleEvent;

  private:
    PrefStore& prefs_;
    Bible current_ = Bible::KJV;
};

}  // namespace wl
