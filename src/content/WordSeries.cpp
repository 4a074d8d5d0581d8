/*
 * Resolves a series to its chapter with a linear search of the shared chapter list on each call;
 * nothing is cached here.
 */
#include "content/WordSeries.h"

#include "content/ChapterData.h"

namespace wl {

std::shared_ptr<WordChapter> WordSeries::Chapter() const {
    ChapterData* chapters = ChapterData::Instance;
    if (!chapters || chapters->allChapters.empty()) return nullptr;
    for (const auto& chapter : chapters->allChapters)
        if (chapter->package_name == wordChapterName) return chapter;
    return chapters->allChapters.front();
}

}  // namespace wl
