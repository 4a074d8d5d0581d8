/*
 * Stands in for stored progress: tests set the public fields to arrange a saved state, then read
 * them and the two counters to see what was written.
 */
#pragma once
// Progress double for the layout generator: the frontier level and its saves in memory.
#include <optional>
#include <string>

#include "board/LayoutProgress.h"

namespace wl::testing {

class MemoryLayoutProgress : public LayoutProgress {
  public:
    int unlock = 5;
    int current = 5;
    // An empty optional means nothing is saved; SaveLayout and ClearSaveKey change hash and layout
    // together.
    std::optional<int> hash;
    std::optional<std::string> layout;
    int clears = 0;
    int saves = 0;

    int UnlockLevel() override { return unlock; }
    int CurrentLevelOrder() override { return current; }
    std::optional<int> SavedLevelHash() override { return hash; }
    std::optional<std::string> SavedLayout() override { return layout; }
    void SaveLayout(const std::string& l, int h) override {
        layout = l;
        hash = h;
        ++saves;
    }
    void ClearSaveKey() override {
        layout.reset();
        hash.reset();
        ++clears;
    }
};

}  // namespace wl::testing
