#include "content/ChapterData.h"

#include "content/ArchivePassword.h"
#include "content/DecryptLevelDataTool.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

ChapterData::ChapterData(wl::Files& files, LanguageService& language, LevelData& levels)
    : files_(files), language_(language), levels_(levels) {
    PublishInstance();
}

void ChapterData::Start() {
    CreaterWordChapterArray();
    languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { CreaterWordChapterArray(); });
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
    if (!text) LogDebug("no chapter catalogue for language " + language_.GetLanguageName());
    BuildFromText(text ? *text : std::string_view{}, levels_.Count());
}

void ChapterData::BuildFromText(std::string_view json, int levelCount) {
    allChapters.clear();
    std::string error;
    auto root = json.empty() ? std::nullopt : JsonValue::Parse(json, &error);
    if (!json.empty() && (!root || !root->IsArray()))
        LogError("chapter catalogue is not a JSON array " + error);
    int sum = 0;
    bool cut = false;
    std::size_t count = root && root->IsArray() ? root->Size() : 0;
    for (std::size_t a = 0; a < count && !cut; ++a) {
        JsonValue obj = (*root)[a];
        auto chapter = std::make_shared<WordChapter>();
        chapter->firstLevelAtChapter = sum + 1;
        chapter->package_name = obj["package_name"].String();
        JsonValue seriesList = obj["chapters"];
        for (std::size_t k = 0; k < seriesList.Size(); ++k) {
            JsonValue so = seriesList[k];
            auto series = std::make_shared<WordSeries>();
            series->firstLevelAtSet = sum + 1;
            series->digit_color = so["digit_color"].String();
            series->levels = so["levels"].Int();
            series->name = so["name"].String();
            series->bgimg = so["bgimg"].String();
            series->fill_color = so["fill_color"].String();
            sum += series->levels;
            series->lastLevelAtSet = sum;
            if (series->lastLevelAtSet > levelCount || series->levels < 0) {
                // The catalogue is cut here, never extended past the levels.
                if (series->levels < 0)
                    LogError("chapter catalogue: negative level count in " + series->name);
                cut = true;
                break;
            }
            series->wordChapterName = chapter->package_name;
            chapter->wordSeriesInChapter.push_back(std::move(series));
        }
        if (cut) break;
        chapter->indexOfAllChapter = static_cast<int>(a);
        chapter->lastLevelAtChapter = sum;
        allChapters.push_back(std::move(chapter));
    }
    onCatalogueRebuilt.Raise();
}

std::shared_ptr<WordSeries> ChapterData::SeriesOf(int order) const {
    for (const auto& chapter : allChapters)
        for (const auto& series : chapter->wordSeriesInChapter)
            if (series->Contains(order)) return series;
    return nullptr;
}

}  // namespace wl
