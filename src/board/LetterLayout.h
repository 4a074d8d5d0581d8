#pragma once
// Decides where a level's target words lie in the letter grid: picks the grid size, places each
// word by a greedy weighted search (spread apart, diagonals favoured, at most one shared cell per
// pair), fills the rest with random letters and keeps the frontier level's grid across visits.
// One instance describes the level currently on the board; Instance() reaches it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/GridCleaner.h"
#include "board/WayMap.h"
#include "engine/Event.h"
#include "platform/Random.h"

namespace wl {

class LayoutProgress;

class LetterLayout {
  public:
    explicit LetterLayout(Random& random);
    ~LetterLayout();
    static LetterLayout* Instance();

    // Where the progress lives (none: nothing is loaded or saved) and what the screen is like.
    void SetProgress(LayoutProgress* progress) { progress_ = progress; }
    void SetTallScreen(bool tall) { tallScreen_ = tall; }
    void SetLanguage(int languageCode) { language_ = languageCode; }
    // The language of the level's words, whose alphabet fills the free cells (the Bible's, not
    // the interface's).
    void SetWordLanguage(int languageCode) { wordLanguage_ = languageCode; }
    // Whether chance words are cleared from new grids (on by default; the tools compare both).
    void SetCleanGrids(bool on) { cleanGrids_ = on; }
    // Asked before each new grid: a seed answered draws the grid from it alone rather than from
    // the game's random source (the verse of the day: the same grid for every player).
    void SetSeedSource(std::function<std::optional<uint64_t>()> source) { seedSource_ = std::move(source); }
    void SetBannerPolicy(std::function<bool()> shouldShowBannerAD) {
        shouldShowBanner_ = std::move(shouldShowBannerAD);
    }

    // The tutorial layout for a fresh English player without banner (when the words fit it),
    // else Generate.
    const WayMap& GetLayoutWay(const std::vector<std::string>& words);
    // Restores the frontier level's saved layout, or places the words anew and saves them.
    void Generate(const std::vector<std::string>& wordArray);
    // The fixed layout of the first tutorial level (nothing loaded or saved).
    void GuideLayout(const std::vector<std::string>& words);
    // Whether the words fit the tutorial's fixed places (at least three, crossing cleanly).
    static bool GuideLayoutFits(const std::vector<std::string>& words);

    int GetLevelHash() const;
    float KeySize() const { return keySize_; }
    int LineSizeIndex() const;
    int MaxRow() const { return maxRow_; }
    int MaxCol() const { return maxCol_; }
    bool isRect() const { return isRect_; }
    const WayMap& BackWays() const { return backWays_; }
    const std::vector<std::string>& words() const { return words_; }
    // The saved-layout string of the current result.
    std::string LayoutString() const;
    // The grid letters, row by row ('.' for a cell without letter).
    std::vector<std::string> GridRows() const;

    // Raised with true when the new grid is square.
    Event<bool> OnLayoutChange;
    // Raised once the cell size of a new layout is known (the swipe line's width follows it).
    Event<> OnKeySizeChange;

    // Steps of Generate, public for the tools and tests.
    static void LengthSort(std::vector<std::string>& words);
    void CalcPanelSize(const std::vector<std::string>& words);

  private:
    struct Candidate {
        int x, y, dir;
        float score;
    };
    bool LoadLayout();
    bool ParseLayout(const std::string& text);
    bool SavedLayoutFits() const;
    void SaveLayout();
    void ResetGrid();
    void PlaceWord(const std::string& word);
    void TraversePosition(const std::u16string& w);
    void TraverseDir(const std::u16string& w, int x, int y, int d);
    void Confirm(const std::string& word, const std::u16string& w);
    void CalcWeight(int cx, int cy, char16_t key);
    void RefreshCellScores();
    void FillEmpty();
    void CleanFillers(std::vector<char16_t>& drawn, const std::u16string& alphabet);
    Random& Draws() { return fixedSeed_ ? fixedRandom_ : random_; }

    Random& random_;
    LayoutProgress* progress_ = nullptr;
    std::function<bool()> shouldShowBanner_;
    bool tallScreen_ = true;
    int language_ = 0;
    int wordLanguage_ = 0;
    bool cleanGrids_ = true;
    GridCleaner cleaner_;
    // Redraws come from a stream of their own so that the placements and first fillers stay the
    // draws they always were.
    Random cleanRandom_;
    std::function<std::optional<uint64_t>()> seedSource_;
    std::optional<uint64_t> fixedSeed_;
    Random fixedRandom_;

    int maxRow_ = 5, maxCol_ = 5;
    bool isRect_ = false;
    float keySize_ = 184;
    std::vector<std::string> words_;
    WayMap backWays_;
    // Row-major grid state of the search: letter, crowding weight, and per cell the sum of its own
    // weight and its four neighbour terms, which is what every candidate adds up.
    std::vector<char16_t> key_;
    std::vector<float> weight_;
    std::vector<float> cellScore_;
    std::vector<Candidate> ties_;
};

}  // namespace wl
