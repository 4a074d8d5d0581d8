#pragma once
// The filler alphabets the layout generator draws free cells from, one per language that has one.
#include <string>

#include "base/LanguageType.h"

namespace wl {

class CharacterStore {
  public:
    static const std::u16string English;
    static const std::u16string French;
    static const std::u16string German;
    static const std::u16string Spain;
    static const std::u16string Portuguesa;
    // EN, DE, FR, ES, PT have an alphabet; nullptr for the other languages.
    static const std::u16string* ForLanguage(LanguageType language);
};

}  // namespace wl
