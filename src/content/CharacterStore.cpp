/*
 * Keeps one fixed string of capital letters per supported language and picks it by language type.
 */
#include "content/CharacterStore.h"

namespace wl {

const std::u16string CharacterStore::English = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::u16string CharacterStore::French = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏŒÔÛÙÜŸ";
const std::u16string CharacterStore::German = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ";
const std::u16string CharacterStore::Spain = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ";
const std::u16string CharacterStore::Portuguesa = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÃÁÀÂÇÉÊÍÕÓÔÚÜ";

// The result points to a static string: the caller does not own it and must test for nullptr
// before drawing letters. Each letter is a single char16_t, so an index picks a whole letter.
const std::u16string* CharacterStore::ForLanguage(LanguageType language) {
    switch (language) {
        case LanguageType::EN:
            return &English;
        case LanguageType::DE:
            return &German;
        case LanguageType::FR:
            return &French;
        case LanguageType::ES:
            return &Spain;
        case LanguageType::PT:
            return &Portuguesa;
        default:
            return nullptr;
    }
}

}  // namespace wl
