/*
 * Chooses a letter set by the integer values of LanguageType, such as 7 for PT; unknown codes get
 * the English set too.
 */
#include "board/FillerAlphabet.h"

namespace wl {

const std::u16string& FillerAlphabet(int languageCode) {
    // The strings are static, so the returned reference stays valid after the call.
    static const std::u16string kEnglish = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::u16string kGerman = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ";
    static const std::u16string kFrench = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏŒÔÛÙÜŸ";
    static const std::u16string kSpain = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ";
    static const std::u16string kPortuguesa = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÃÁÀÂÇÉÊÍÕÓÔÚÜ";
    switch (languageCode) {
        case 1: return kGerman;
        case 2: return kFrench;
        case 3: return kSpain;
        case 7: return kPortuguesa;
        default: return kEnglish;
    }
}

}  // namespace wl
