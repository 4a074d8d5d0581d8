#pragma once
// What the layout generator reads and writes of the player's progress: whether the level on the
// board is the frontier level, and that level's saved layout and word hash.
#include <optional>
#include <string>

namespace wl {

class LayoutProgress {
  public:
    virtual ~LayoutProgress() = default;
    virtual int UnlockLevel() = 0;
    virtual int CurrentLevelOrder() = 0;  // 0 when there is no current level
    // Whether the level on the board keeps its layout across visits: the frontier level does.
    virtual bool BoardIsSaved() { return CurrentLevelOrder() == UnlockLevel(); }
    virtual std::optional<int> SavedLevelHash() = 0;
    virtual std::optional<std::string> SavedLayout() = 0;
    virtual void SaveLayout(const std::string& layout, int levelHash) = 0;
    // Drops every per-level board save (the saved layout no longer belongs to the level).
    virtual void ClearSaveKey() = 0;
};

}  // namespace wl
