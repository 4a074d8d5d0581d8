#pragma once
// The verse the house ads show: one level's passage per calendar day, the same all day long.
#include "services/HouseAdClient.h"

namespace wl {

class Clock;
class LevelData;

// The passage of the level for today's local date, or the n-th one after it; empty when the pack
// is empty.
HouseVerse VerseOfTheDay(const LevelData& levels, Clock& clock, int n = 0);

}  // namespace wl
