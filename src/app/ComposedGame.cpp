/*
 * Builds the game's parts one after another, each on references to those before it, and takes them
 * down in the reverse order. That order is the rule to keep: a part must not outlive what it
 * refers to.
 */
#include "app/ComposedGame.h"

#include "app/HeadlessProbe.h"
#include "content/LevelData.h"
#include "engine/Stage.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "services/ADClient.h"
#include "services/HouseAdClient.h"
#include "services/VerseOfTheDay.h"
#include "shell/SceneFlow.h"

namespace wl {

ComposedGame::ComposedGame(const Platform& platform, const ComposedGameOptions& options) {
    stage_ = std::make_unique<Stage>(platform);
    stage_->SetOutputSize(options.outputWidth, options.outputHeight);
    if (options.decorationSeconds > 0) stage_->SetDecorationPacing(options.decorationSeconds);
    stores_ = std::make_unique<ContentStores>(platform, stage_->timers(), options.content);
    stores_->Start();
    // Leaves flow_ and probe_ null, which is what playable() reports; the stage and the stores
    // remain usable.
    if (stores_->levels().Count() == 0) return;
    // The ads are house ads of our own, drawn in the game; their settings sit beside the others.
    LevelData& levels = stores_->levels();
    Clock& clock = *platform.clock;
    // Settings come from settingsFiles where the platform has one, else from files. The lambda
    // keeps references to the levels and the clock, so stores_ and the platform must outlive
    // houseAds_.
    houseAds_ = std::make_unique<HouseAdClient>(
        *stage_, HouseAdSettings::Load(platform.settingsFiles ? *platform.settingsFiles : *platform.files),
        [&levels, &clock](int n) { return VerseOfTheDay(levels, clock, n); });
    ads_ = std::make_unique<ADClient>(*houseAds_, *stage_, stores_->data(), stores_->config(),
                                      *platform.prefs, clock);
    flow_ = std::make_unique<SceneFlow>(
        *stage_, *stores_, platform,
        GameServices{.ads = ads_.get(),
                     .developer = options.developer,
                     .stillBackgrounds = options.stillBackgrounds,
                     .buildViewsOnceConfigured = options.buildViewsOnceConfigured});
    probe_ = std::make_unique<HeadlessProbe>(*stage_, *flow_);
}

// After an early return in the constructor some pointers are null, and resetting those does
// nothing.
ComposedGame::~ComposedGame() {
    // The game first, then its content, then the engine.
    probe_.reset();
    flow_.reset();
    ads_.reset();
    houseAds_.reset();
    stores_.reset();
    stage_.reset();
}

}  // namespace wl
