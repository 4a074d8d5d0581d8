#pragma once
// The level's target words and the ones found so far, stored at every find so a level can be
// left and resumed at any time, and the completion test (every placed target found).
#include <set>
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class GameData;
class GameInfoHolder;

class MatchedWordHandler : public Component, public SingleInstance<MatchedWordHandler> {
  public:
    MatchedWordHandler(Board& board, GameData& data, GameInfoHolder& info)
        : board_(board), data_(data), info_(info) {
        PublishInstance();
    }
    ~MatchedWordHandler() override;

    bool Match(const std::string& word) const;  // ignoring case
    // The target in the level's spelling that `word` spells ignoring case; empty when none.
    std::string TargetFor(const std::string& word) const;
    bool isNewMatchWord(const std::string& word) const;
    bool isWordLengthWrong(int length) const;
    void AddWord(const std::string& word);
    // Complete once no placed target is left (a count would let a stale find stand in for one).
    bool levelCompleted() const { return hasLevel_ && unMatchedLevelWord.empty(); }
    // Targets the board could not place no longer count.
    void RemoveUnusedWord();
    // Reloads the found list and rebuilds the others (the saves were cleared).
    void ResetLevel();

    std::vector<std::string> levelWord;
    std::set<std::string> levelWordUpper;
    std::vector<std::string> matchedLevelWord;
    std::vector<std::string> unMatchedLevelWord;
    std::vector<int> wordLengthList;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Rebuild();
    void Store();
    Board& board_;
    GameData& data_;
    GameInfoHolder& info_;
    bool hasLevel_ = false;
    std::vector<Subscription> subs_;
};

}  // namespace wl
