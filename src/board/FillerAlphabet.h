#pragma once
// The letters that fill the grid cells no word occupies, by language code.
#include <string>

namespace wl {

// English, German, French, Spanish and Portuguese have their own; other languages use English.
const std::u16string& FillerAlphabet(int languageCode);

}  // namespace wl
