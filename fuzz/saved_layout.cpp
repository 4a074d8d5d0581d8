// The saved layout: any stored string is either restored as a whole board of the level's words
// or discarded for a new layout; either way every cell has exactly one letter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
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
    for (const auto& row : layout.GridRows())
        fuzz::Check(row.find('.') == std::string::npos, "every cell has a letter");
    return 0;
}
