// The saved layout: any stored string is either restored as a whole board of the level's words
// or discarded for a new layout; either way every cell has exactly one letter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/LayoutProgress.h"
#include "board/LetterLayout.h"
#include "platform/Random.h"

namespace {

class FuzzProgress : public wl::LayoutProgress {
  public:
    std::optional<std::string> layout;
    int UnlockLevel() override { return 1; }
    int CurrentLevelOrder() override { return 1; }
    std::optional<int> SavedLevelHash() override { return std::nullopt; }
    std::optional<std::string> SavedLayout() override { return layout; }
    void SaveLayout(const std::string& l, int) override { layout = l; }
    void ClearSaveKey() override { layout.reset(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    static const std::vector<std::string> words = {"SHEPHERD", "WANT", "LORD", "GOD"};
    static Random random(1);
    FuzzProgress progress;
    progress.layout = std::string(reinterpret_cast<const char*>(data), size);
    LetterLayout layout(random);
    layout.SetProgress(&progress);
    layout.Generate(words);
    // Every cell is covered by an entry (GridRows cannot tell: a stored filler may be a '.').
    std::vector<bool> covered(static_cast<size_t>(layout.MaxRow() * layout.MaxCol()), false);
    for (const auto& [key, way] : layout.BackWays()) {
        const int len = way.dir == 0 ? 1 : static_cast<int>(Utf8ToUtf16(way.word).size());
        for (int k = 0; k < len; ++k) {
            const int x = way.x + k * Direction::DirPosArray[way.dir][0];
            const int y = way.y + k * Direction::DirPosArray[way.dir][1];
            fuzz::Check(x >= 0 && y >= 0 && x < layout.MaxCol() && y < layout.MaxRow(),
                        "entries lie on the grid");
            covered[static_cast<size_t>(y * layout.MaxCol() + x)] = true;
        }
    }
    for (bool c : covered) fuzz::Check(c, "every cell has a letter");
    return 0;
}
