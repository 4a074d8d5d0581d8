#pragma once
// Creates the content single instances of a run in start-up order, starts them, and destroys
// them in reverse: language service, configuration, level store, dictionary, catalogue, colours,
// progress, selection, coins, settings, statistics, day check. The loading screen still asks the
// configuration for its download (config().TryFetchConfigFileWithInit()).
#include <memory>
#include <string>

#include "content/GameConfig.h"
#include "engine/Timers.h"
#include "platform/Platform.h"

namespace wl {

class BibleService;
class ChapterData;
class ColorConfig;
class GameData;
class GameInfoHolder;
class GameSetting;
class GUIDateTime;
class GUIStatisticalData;
class LanguageService;
class LevelData;
class PlayerCoinManager;
class WordDictionary;

// Filled by the app from its command line; empty fields fall back to the settings file.
struct ContentOptions {
    std::string serverBaseUrl, geoUrl;
};

class ContentStores {
  public:
    ContentStores(const Platform& platform, Timers& timers, const ContentOptions& options = {});
    ~ContentStores();
    // Starts the catalogue, the selection and the progress store (in that order).
    void Start();

    LanguageService& language() { return *language_; }
    BibleService& bible() { return *bible_; }
    GameConfig& config() { return *config_; }
    LevelData& levels() { return *levels_; }
    WordDictionary& dictionary() { return *dictionary_; }
    ChapterData& chapters() { return *chapters_; }
    ColorConfig& colors() { return *colors_; }
    GameInfoHolder& info() { return *info_; }
    GameData& data() { return *data_; }
    PlayerCoinManager& coins() { return *coins_; }
    GameSetting& settings() { return *settings_; }
    GUIStatisticalData& statistics() { return *statistics_; }
    GUIDateTime& dateTime() { return *dateTime_; }

  private:
    std::unique_ptr<LanguageService> language_;
    std::unique_ptr<BibleService> bible_;
    std::unique_ptr<GameConfig> config_;
    std::unique_ptr<LevelData> levels_;
    std::unique_ptr<WordDictionary> dictionary_;
    std::unique_ptr<ChapterData> chapters_;
    std::unique_ptr<ColorConfig> colors_;
    std::unique_ptr<GameInfoHolder> info_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<PlayerCoinManager> coins_;
    std::unique_ptr<GameSetting> settings_;
    std::unique_ptr<GUIStatisticalData> statistics_;
    std::unique_ptr<GUIDateTime> dateTime_;
    bool started_ = false;
};

}  // namespace wl
