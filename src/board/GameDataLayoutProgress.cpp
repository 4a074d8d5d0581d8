/*
 * Links the saved board layout to the preference store and the game data. The layout text and its
 * level hash sit under separate keys, are written together and are read back one by one.
 */
#include "board/GameDataLayoutProgress.h"

#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "platform/PrefStore.h"

namespace wl {

int GameDataLayoutProgress::UnlockLevel() {
    return data_.UnlockLevel();
}

int GameDataLayoutProgress::CurrentLevelOrder() {
    const auto& level = info_.currentLevel();
    // With no current level the order is 0, and BoardIsSaved then asks about that 0.
    return level ? level->order : 0;
}

bool GameDataLayoutProgress::BoardIsSaved() {
    return data_.SavesBoardOf(CurrentLevelOrder());
}

std::optional<int> GameDataLayoutProgress::SavedLevelHash() {
    const std::string key = GameData::LevelWordHash();
    // Checking the key first keeps a stored hash of 0 distinct from no hash.
    if (!prefs_.HasKey(key)) return std::nullopt;
    return prefs_.GetInt(key, 0);
}

std::optional<std::string> GameDataLayoutProgress::SavedLayout() {
    const std::string key = GameData::SaveLayoutStr();
    if (!prefs_.HasKey(key)) return std::nullopt;
    return prefs_.GetString(key, "");
}

void GameDataLayoutProgress::SaveLayout(const std::string& layout, int levelHash) {
    // Lives until the function returns, so both writes fall within its scope.
    PrefBatch batch(prefs_);
    prefs_.SetString(GameData::SaveLayoutStr(), layout);
    prefs_.SetInt(GameData::LevelWordHash(), levelHash);
}

void GameDataLayoutProgress::ClearSaveKey() {
    data_.ClearSaveKey();
}

}  // namespace wl
