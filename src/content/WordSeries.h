#pragma once
// One series of the catalogue: a run of consecutive levels with its name, colours and picture.
#include <memory>
#include <string>

namespace wl {

class WordChapter;

class WordSeries {
  public:
    std::string name;
    int levels = 0;
    std::string digit_color;  // RRGGBB
    std::string bgimg;
    std::string fill_color;  // RRGGBB
    std::string wordChapterName;
    int firstLevelAtSet = 0;  // orders, 1-based
    int lastLevelAtSet = 0;

    // The first catalogue chapter named wordChapterName, else the first chapter; nullptr when
    // the catalogue is empty.
    std::shared_ptr<WordChapter> Chapter() const;
    bool Contains(int order) const { return firstLevelAtSet <= order && order <= lastLevelAtSet; }
};

}  // namespace wl
