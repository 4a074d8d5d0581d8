#pragma once
// The meanings of one word grouped by part of speech, and the numbered text the views show.
#include <string>
#include <vector>

namespace wl {

struct PartOfSpeechMeaningItem {
    std::string PartOfSpeech;
    std::vector<std::string> MeaningList;
};

class PartOfSpeechMeanings {
  public:
    std::vector<PartOfSpeechMeaningItem> meaningItems;
    // "1.(noun) ...\n\n2.(verb) ...\n\n": numbered over all items; built once.
    const std::string& Description() const;

  private:
    mutable std::string _description;
};

}  // namespace wl
