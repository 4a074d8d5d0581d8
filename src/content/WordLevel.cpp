#include "content/WordLevel.h"

#include "content/ChapterData.h"

namespace wl {

std::shared_ptr<WordSeries> WordLevel::Series() {
    if (m_series) return m_series;
    ChapterData* chapters = ChapterData::Instance;
    if (!chapters) return nullptr;
    if (auto found = chapters->SeriesOf(order)) {
        m_series = found;
        return found;
    }
    // No series holds the level: the first one stands in, uncached (none when empty).
    for (const auto& chapter : chapters->allChapters)
        if (!chapter->wordSeriesInChapter.empty()) return chapter->wordSeriesInChapter.front();
    return nullptr;
}

}  // namespace wl
