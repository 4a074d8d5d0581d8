// The configuration: any text either leaves the values alone or gives finite values in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "content/GameConfig.h"
#include "engine/FrameClock.h"
#include "engine/Timers.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/ScriptedHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    static MemoryFiles files;
    static MemoryPrefStore prefs;
    static ScriptedHttp http;
    static FrameClock clock;
    // Takes the clock declared above it, and config below takes the timers, so the order of these
    // statics matters.
    static Timers timers(clock);
    static GameConfig config(files, prefs, http, timers, {});
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    // Refused text never reaches config, so the range checks below hold for accepted text alone.
    const bool accepted = GameConfig::ValidateConfig(text, &why);
    if (accepted) {
        // config outlives the input, so the list is emptied to keep entries of an earlier one out
        // of this parse.
        config.ReviewLevels.clear();
        fuzz::Check(config.ParseValues(text), "an accepted configuration parses");
        for (float v : {config.InitCoins, config.HintRequiredCoins, config.FanRequiredCoins,
                        config.BonusWordRewardCoins, config.VideoRewardCoins, config.ChapterRewardCoins})
            fuzz::Check(std::isfinite(v) && v >= 0 && v <= GameConfig::kMaxCoins, "coin values in range");
        // Weights have no upper bound, unlike the coins, so isfinite is what catches infinity
        // here: it would pass the test against 0.
        for (const auto& item : config.DailyReward)
            fuzz::Check(std::isfinite(item.prob) && item.prob >= 0, "daily reward weights in range");
    }
    return 0;
}
