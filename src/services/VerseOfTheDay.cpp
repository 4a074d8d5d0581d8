/*
 * Maps the local calendar day to a level number, cycling through the pack one level a day.
 */
#include "services/VerseOfTheDay.h"

#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "platform/Clock.h"

namespace wl {

HouseVerse VerseOfTheDay(const LevelData& levels, Clock& clock, int n) {
    const int count = levels.Count();
    if (count <= 0) return {};
    const int64_t now = clock.NowUnixMs();
    const int64_t day = (now + clock.UtcOffsetSeconds(now) * 1000) / 86'400'000;
    // The second modulo keeps a negative sum in range: with count 10, -3 becomes 7, so level 8.
    const int64_t index = ((day + n) % count + count) % count;
    auto level = levels.LevelAt(static_cast<int>(index) + 1);
    if (!level) return {};
    return {level->LevelName, level->original};
}

}  // namespace wl
