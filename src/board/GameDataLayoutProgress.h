#pragma once
// The layout generator's view of the player's progress, over the progress store and the current
// selection.
#include "board/LayoutProgress.h"

namespace wl {

class GameData;
class GameInfoHolder;
class PrefStore;

class GameDataLayoutProgress : public LayoutProgress {
  public:
    GameDataLayoutProgress(GameData& data, GameInfoHolder& info, PrefStore& prefs)
        : data_(data), info_(info), prefs_(prefs) {}

    int UnlockLevel() override;
    int CurrentLevelOrder() override;
    bool BoardIsSaved() override;  // also the verse of the day's board
    std::optional<int> SavedLevelHash() override;
    std::optional<std::string> SavedLayout() override;
    void SaveLayout(const std::string& layout, int levelHash) override;
    void ClearSaveKey() override;

  private:
    GameData& data_;
    GameInfoHolder& info_;
    PrefStore& prefs_;
};

}  // namespace wl
