/*
 * Asks the dictionary instance, when one exists, to refetch on each enable.
 */
#include "content/AccessWordDictionary.h"

#include "content/WordDictionary.h"

namespace wl {

void AccessWordDictionary::OnEnable() {
    if (WordDictionary* dictionary = WordDictionary::Instance) dictionary->FetchLastRecordBonusWord();
}

}  // namespace wl
