#pragma once
// One level of the pack: a scripture passage, its reference and its target words.
#include <memory>
#include <string>
#include <vector>

namespace wl {

class WordSeries;

class WordLevel {
  public:
    int order = 0;                         // 1-based position in the pack; list index = order - 1
    std::string LevelName;                 // upper-cased scripture reference, shown as the title
    std::string original;                  // the passage as written in the pack
    std::vector<std::string> puzzleItems;  // target words in pack order, as written

    // The catalogue series whose level range holds `order` (cached once found); the first series
    // of the catalogue when none does; nullptr when the catalogue is empty.
    std::shared_ptr<WordSeries> Series();

    // Shared so that a level kept across a catalogue rebuild still answers its old series.
    std::shared_ptr<WordSeries> m_series;
};

}  // namespace wl
