/*
 * Numbers the meanings across all items and caches the text; once it is non-empty, later changes
 * to meaningItems no longer show.
 */
#include "content/PartOfSpeechMeanings.h"

namespace wl {

const std::string& PartOfSpeechMeanings::Description() const {
    if (!_description.empty()) return _description;
    int n = 1;
    for (const auto& item : meaningItems) {
        for (const auto& meaning : item.MeaningList) {
            _description += std::to_string(n++) + ".(" + item.PartOfSpeech + ") " + meaning + "\n\n";
        }
    }
    return _description;
}

}  // namespace wl
