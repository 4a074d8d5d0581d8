#pragma once
// Turns a plain text into the lines of a level pack: one passage a line, with an optional
// reference before a tab. Targets are chosen as for the shipped levels: words of 3 to 10 letters
// that mean something (they have a dictionary meaning; nouns first, then adjectives, then verbs),
// no common little word and no rude word, none inside another, each standing whole where the
// passage first writes it, and together placeable: every one keeps its place in the grid over
// many draws of the layout generator.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CustomPack.h"

namespace wl {

class PartOfSpeechMeanings;

struct PackLine {
    int sourceLine = 0;  // 1-based line of the text
    std::string name, passage;
    std::vector<std::string> words;
};

struct PackBuild {
    std::vector<PackLine> levels;
    std::vector<std::string> warnings;  // lines left out or changed, with their line number
    std::string error;                  // set when the text gives no pack at all
    // The pack text: "name#passage#word;word" a line.
    std::string Text() const;
};

class LevelPackBuilder {
  public:
    static constexpr int kMinLetters = 3, kMaxLetters = 10, kMaxTargets = 6;
    // How many layouts each level's words must survive.
    static constexpr int kPlacementDraws = 200;

    using MeaningLookup = std::function<std::optional<PartOfSpeechMeanings>(std::string_view lowerWord)>;
    explicit LevelPackBuilder(MeaningLookup meanings, int maxLevels = CustomPack::kMaxLevels)
        : meanings_(std::move(meanings)), maxLevels_(maxLevels) {}

    // Told every kProgressLines lines: the lines read so far, of how many, and the levels made.
    using Progress = std::function<void(int line, int lines, int levels)>;
    static constexpr int kProgressLines = 500;

    // `stem` names the levels of lines without a reference ("stem 1", "stem 2", ...). A pack
    // holds at most `maxLevels` levels (a game's own pack no more than CustomPack::kMaxLevels):
    // the lines after that are left out, with a warning.
    PackBuild Build(std::string_view text, const std::string& stem, const Progress& progress = {}) const;
    // The targets of one passage, in passage order.
    std::vector<std::string> Targets(const std::string& passage) const;

  private:
    double Score(const std::string& token) const;
    MeaningLookup meanings_;
    int maxLevels_;
};

}  // namespace wl
