#pragma once
// One chapter of the catalogue: a named group of series.
#include <memory>
#include <string>
#include <vector>

#include "content/WordSeries.h"

namespace wl {

class WordChapter {
  public:
    std::string package_name;
    std::vector<std::shared_ptr<WordSeries>> wordSeriesInChapter;
    int indexOfAllChapter = 0;
    int firstLevelAtChapter = 0;
    int lastLevelAtChapter = 0;
};

}  // namespace wl
