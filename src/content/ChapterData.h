#pragma once
// The chapter catalogue of the current language ("chapters_{code}.json" in "Data/chapters"):
// chapters of series laid over the level list in order. Built when started and on every
// language change; a series reaching past the levels cuts the catalogue there.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "base/SingleInstance.h"
#include "content/LevelData.h"
#include "content/WordChapter.h"
#include "engine/Event.h"
#include "platform/Files.h"

namespace wl {

class ChapterData : public SingleInstance<ChapterData> {
  public:
    static constexpr const char* kCatalogueResource = "Data/chapters";

    ChapterData(wl::Files& files, LanguageService& language, LevelData& levels,
                BibleService* bible = nullptr);
    // Builds the catalogue and subscribes to language changes (and changes of Bible: the levels
    // it lays its series over are new).
    void Start();

    void CreaterWordChapterArray();
    // The catalogue text; nullopt when the entry is missing or the archive cannot be read.
    std::optional<std::string> getJsonString();
    // Builds from catalogue text against `levelCount` levels.
    void BuildFromText(std::string_view json, int levelCount);
    // The last level the catalogue covers (0 when it covers none).
    int LastLevel() const;
    // The highest level order progress may reach: the catalogue's last level, or the number of
    // levels of the pack when the catalogue covers none.
    int LastLevelAtAll() const;
    // The series holding `order` (chapters, then series, in catalogue order) or nullptr.
    std::shared_ptr<WordSeries> SeriesOf(int order) const;

    std::vector<std::shared_ptr<WordChapter>> allChapters;
    // Raised after every rebuild, so colour maps follow the new series names.
    Event<> onCatalogueRebuilt;

  private:
    wl::Files& files_;
    LanguageService& language_;
    LevelData& levels_;
    BibleService* bible_;
    Subscription languageSub_;
    Subscription bibleSub_;
};

}  // namespace wl
