/*
 * Builds the content stores over the platform's services, handing each one references to those
 * made before it, and takes them down in reverse. Construction only wires them together; Start
 * must follow, as it builds the catalogue and starts the selection and the progress store.
 */
#include "content/ContentStores.h"

#include "base/BibleService.h"
#include "base/GUIDateTime.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/GUIStatisticalData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/GameSettingsFile.h"
#include "content/LevelData.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"

namespace wl {

ContentStores::ContentStores(const Platform& p, Timers& timers, const ContentOptions& options) {
    // A platform without separate settings files reads the settings from its ordinary ones.
    wl::Files& settingsFiles = p.settingsFiles ? *p.settingsFiles : *p.files;
    ConfigSources sources =
        GameSettingsFile::Load(settingsFiles, {options.serverBaseUrl, options.geoUrl}, p.files);
    // Creation order is subscription order for ChangeLanguageEvent: levels, then the bonus list;
    // the catalogue and the selection subscribe when they start.
    language_ = std::make_unique<LanguageService>(*p.files, *p.prefs);
    bible_ = std::make_unique<BibleService>(*p.prefs);
    config_ = std::make_unique<GameConfig>(*p.files, *p.prefs, *p.http, timers, sources, p.cacheFiles);
    levels_ = std::make_unique<LevelData>(*p.files, *language_, bible_.get());
    dictionary_ = std::make_unique<WordDictionary>(*p.files, *p.prefs, *language_, bible_.get());
    chapters_ = std::make_unique<ChapterData>(*p.files, *language_, *levels_, bible_.get());
    colors_ = std::make_unique<ColorConfig>(*chapters_);
    data_ = std::make_unique<GameData>(*p.prefs, *p.clock, timers, *language_, *config_, *chapters_);
    info_ = std::make_unique<GameInfoHolder>(*data_, *levels_, *chapters_, *language_, bible_.get());
    coins_ = std::make_unique<PlayerCoinManager>(*data_, *config_);
    settings_ = std::make_unique<GameSetting>(*p.prefs);
    statistics_ = std::make_unique<GUIStatisticalData>(*p.prefs, *p.clock);
    dateTime_ = std::make_unique<GUIDateTime>(*p.prefs, *p.clock);
}

ContentStores::~ContentStores() {
    // Spelled out because the member order would not do: info_ is declared before data_, so by
    // default data_ would be destroyed first, while info_ was built on a reference to it.
    dateTime_.reset();
    statistics_.reset();
    settings_.reset();
    coins_.reset();
    info_.reset();
    data_.reset();
    colors_.reset();
    chapters_.reset();
    dictionary_.reset();
    levels_.reset();
    config_.reset();
    bible_.reset();
    language_.reset();
}

void ContentStores::Start() {
    // A second run would build the catalogue again and renew its subscriptions.
    if (started_) return;
    started_ = true;
    // First, since the other two were built over the catalogue. The colours have subscribed in
    // their constructor, so this first build also fills their maps.
    chapters_->Start();
    info_->Start();
    data_->Start();
}

}  // namespace wl
