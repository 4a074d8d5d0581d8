/*
 * Unpacks the current language's catalogue and lays its chapters and series end to end over the
 * level numbers, starting at level 1. Start builds it once and then again on each language or
 * Bible change. Every build passes through BuildFromText, which empties the list first and raises
 * onCatalogueRebuilt last, so listeners see a finished list. The lookups only read that list.
 */
#include "content/ChapterData.h"

#include "content/ArchivePassword.h"
#include "content/DecryptLevelDataTool.h"
#include "content/LevelData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

ChapterData::ChapterData(wl::Files& files, LanguageService& language, LevelData& levels, BibleService* bible)
    : files_(files), language_(language), levels_(levels), bible_(bible) {
    PublishInstance();
}

void ChapterData::Start() {
    CreaterWordChapterArray();
    languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { CreaterWordChapterArray(); });
    if (bible_) bibleSub_ = bible_->ChangeBibleEvent.Subscribe([this] { CreaterWordChapterArray(); });
}

std::optional<std::string> ChapterData::getJsonString() {
    auto bytes = LoadResource(files_, kCatalogueResource);
    if (!bytes) return std::nullopt;
    std::string entry = language_.Format("chapters_{0}.json");
    try {
        return DecryptLevelDataTool::DecryptFile(*bytes, entry, ArchivePassword());
    } catch (const ArchiveReadFailure& e) {
        LogError(std::string(e.what()) + ": " + e.cause());
        return std::nullopt;
    }
}

void ChapterData::CreaterWordChapterArray() {
    auto text = getJsonString();
    if (!text) LogWarning("no chapter catalogue for language " + language_.GetLanguageName());
    // Unreadable text still goes through the build, as an empty view: the chapters of the former
    // language are cleared and listeners are told.
    BuildFromText(text ? *text : std::string_view{}, levels_.Count());
}

void ChapterData::BuildFromText(std::string_view json, int levelCount) {
    allChapters.clear();
    std::string error;
    auto root = json.empty() ? std::nullopt : JsonValue::Parse(json, &error);
    if (!json.empty() && (!root || !root->IsArray()))
        LogError("chapter catalogue is not a JSON array " + ClipForLog(error));
    // Counts come from outside: summed wide, so no claim can wrap around into a small number.
    int64_t sum = 0;
    bool cut = false;
    std::size_t count = root && root->IsArray() ? root->Size() : 0;
    for (std::size_t a = 0; a < count && !cut; ++a) {
        JsonValue obj = (*root)[a];
        auto chapter = std::make_shared<WordChapter>();
        // The running sum counts the levels already placed: after 40 levels the next chapter
        // starts at 41.
        chapter->firstLevelAtChapter = sum + 1;
        chapter->package_name = obj["package_name"].String();
        JsonValue seriesList = obj["chapters"];
        for (std::size_t k = 0; k < seriesList.Size(); ++k) {
            JsonValue so = seriesList[k];
            auto series = std::make_shared<WordSeries>();
            series->firstLevelAtSet = static_cast<int>(sum + 1);
            series->digit_color = so["digit_color"].String();
            const int64_t levels = so["levels"].Int64(0);
            series->name = so["name"].String();
            series->bgimg = so["bgimg"].String();
            series->fill_color = so["fill_color"].String();
            // Tested before the sum moves, so lastLevelAtSet stays within the pack. With 100
            // levels and 90 placed, a claim of 10 fits and a claim of 11 cuts.
            if (levels < 0 || sum + levels > levelCount) {
                // The catalogue is cut here, never extended past the levels.
                LogWarning("chapter catalogue: series \"" + ClipForLog(series->name, 80) + "\" claims " +
                           ClipForLog(so["levels"].Dump(), 40) + " levels where " +
                           std::to_string(levelCount - sum) + " are left; the catalogue ends before it");
                cut = true;
                break;
            }
            // With 40 placed and a claim of 10, the series runs from 41 to 50. A claim of 0 is
            // accepted and leaves the last level one below the first.
            sum += levels;
            series->levels = static_cast<int>(levels);
            series->lastLevelAtSet = static_cast<int>(sum);
            series->wordChapterName = chapter->package_name;
            chapter->wordSeriesInChapter.push_back(std::move(series));
        }
        // The chapter being filled is not added, even if some of its series fitted. With 100
        // levels, a first chapter of 60 and a second claiming 30 and then 20, the catalogue ends
        // at 60.
        if (cut) break;
        chapter->indexOfAllChapter = static_cast<int>(a);
        chapter->lastLevelAtChapter = static_cast<int>(sum);
        allChapters.push_back(std::move(chapter));
    }
    if (!json.empty() && LastLevel() < 1 && levelCount > 0)
        LogWarning("chapter catalogue covers no level; progress runs over the whole level pack");
    onCatalogueRebuilt.Raise();
}

int ChapterData::LastLevel() const {
    return allChapters.empty() ? 0 : allChapters.back()->lastLevelAtChapter;
}

int ChapterData::LastLevelAtAll() const {
    // Without a usable catalogue the pack itself says where the levels end: progress must not
    // stop at level 1 because the catalogue is missing or covers nothing.
    const int last = LastLevel();
    return last >= 1 ? last : levels_.Count();
}

// Walks the catalogue and returns the first match, sharing ownership, so the series stays alive
// for the caller even after a rebuild clears the list.
std::shared_ptr<WordSeries> ChapterData::SeriesOf(int order) const {
    for (const auto& chapter : allChapters)
        for (const auto& series : chapter->wordSeriesInChapter)
            if (series->Contains(order)) return series;
    return nullptr;
}

}  // namespace wl
