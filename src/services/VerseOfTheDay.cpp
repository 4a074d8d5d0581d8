#include "services/VerseOfTheDay.h"

#include "content/DailyVerse.h"
#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "platform/Clock.h"

namespace wl {

HouseVerse VerseOfTheDay(const LevelData& levels, Clock& clock, int n) {
    // The same draw as the verse-of-the-day level, so the banner always shows the day's passage.
    const int order = DailyLevelOrder(LocalDayNumber(clock) + n, levels.Count());
    if (order <= 0) return {};
    auto level = levels.LevelAt(order);
    if (!level) return {};
    return {level->LevelName, level->original};
}

}  // namespace wl
