/*
 * Splits the current level's targets into found and open ones and reports when none is left open.
 * Rebuild derives every list from the level and the stored finds; it runs when the view is about
 * to appear, when the component is enabled and when the saves are cleared. RemoveUnusedWord then
 * drops targets the board did not place, and must follow a rebuild, which would bring them back.
 * AddWord moves a word from open to found, stores both lists and raises the events.
 */
#include "board/MatchedWordHandler.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GameEventController.h"
#include "board/LetterTray.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "platform/Log.h"
#include "play/PlayGameViewController.h"

namespace wl {

bool MatchedWordHandler::Match(const std::string& word) const {
    return levelWordUpper.count(ToUpperUtf8(word)) > 0;
}

// Callers need the level's own spelling because AddWord and isNewMatchWord compare exactly, while
// Match ignores case.
std::string MatchedWordHandler::TargetFor(const std::string& word) const {
    std::string up = ToUpperUtf8(word);
    for (const auto& t : levelWord)
        if (ToUpperUtf8(t) == up) return t;
    return {};
}

bool MatchedWordHandler::isNewMatchWord(const std::string& word) const {
    return std::find(matchedLevelWord.begin(), matchedLevelWord.end(), word) == matchedLevelWord.end();
}

// The length is in UTF-16 units, as Rebuild counts it, not in bytes: "é" in its composed form
// counts 1, though it takes 2 bytes in UTF-8.
bool MatchedWordHandler::isWordLengthWrong(int length) const {
    return std::find(wordLengthList.begin(), wordLengthList.end(), length) == wordLengthList.end();
}

void MatchedWordHandler::Store() {
    data_.SetMatchLevelWordString(GameData::arrayToString(matchedLevelWord));
    data_.SetUnMatchLevelWordString(GameData::arrayToString(unMatchedLevelWord));
}

// Expects a new word in the level's spelling and checks neither: another spelling would be listed
// as found while its target stays open.
void MatchedWordHandler::AddWord(const std::string& word) {
    matchedLevelWord.push_back(word);
    unMatchedLevelWord.erase(std::remove(unMatchedLevelWord.begin(), unMatchedLevelWord.end(), word),
                             unMatchedLevelWord.end());
    // Stored before the events go out, so listeners already find the new word in the saved lists.
    Store();
    if (auto* events = board_.events()) {
        events->WordReveal();
        if (levelCompleted()) events->WordCollectCompleted();
    }
}

void MatchedWordHandler::Rebuild() {
    std::string stored = data_.MatchLevelWordString();
    matchedLevelWord = stored.empty() ? std::vector<std::string>{} : GameData::stringToList(stored);
    levelWord.clear();
    levelWordUpper.clear();
    unMatchedLevelWord.clear();
    wordLengthList.clear();
    hasLevel_ = false;
    if (const auto& level = info_.currentLevel()) {
        // With no targets the open list is empty too; this flag keeps levelCompleted from reading
        // that as a finished level.
        hasLevel_ = !level->puzzleItems.empty();
        for (const auto& w : level->puzzleItems) {
            if (std::find(levelWord.begin(), levelWord.end(), w) != levelWord.end()) continue;
            levelWord.push_back(w);
        }
    }
    // A stored word that is no target of this level is left over from another level (or from
    // another version of it): it must not count as found here.
    std::vector<std::string> found;
    // With targets CAT and SUN and stored CAT, DOG, CAT, the first CAT is kept, DOG is logged and
    // dropped, and the second CAT is dropped silently, which leaves SUN open.
    for (auto& w : matchedLevelWord) {
        bool target = std::find(levelWord.begin(), levelWord.end(), w) != levelWord.end();
        bool twice = std::find(found.begin(), found.end(), w) != found.end();
        if (target && !twice) {
            found.push_back(std::move(w));
        } else if (!target) {
            LogWarning("stored found word \"" + ClipForLog(w, 60) + "\" is no target of this level; ignored");
        }
    }
    matchedLevelWord = std::move(found);
    // Has to come after the cleaned list is in place, because isNewMatchWord reads it to decide
    // which targets are open.
    for (const auto& w : levelWord) {
        levelWordUpper.insert(ToUpperUtf8(w));
        if (isNewMatchWord(w)) unMatchedLevelWord.push_back(w);
        int len = static_cast<int>(Utf8ToUtf16(w).size());
        if (std::find(wordLengthList.begin(), wordLengthList.end(), len) == wordLengthList.end())
            wordLengthList.push_back(len);
    }
}

void MatchedWordHandler::ResetLevel() {
    Rebuild();
}

MatchedWordHandler::~MatchedWordHandler() {
    board_.Release(this);
}

void MatchedWordHandler::Awake() {
    // The targets are held for the level about to show, before the board is laid out.
    if (auto* view = board_.view()) subs_.push_back(view->onViewWillAppear.Subscribe([this] { Rebuild(); }));
    subs_.push_back(data_.onSaveKeysCleared.Subscribe([this] { ResetLevel(); }));
}

void MatchedWordHandler::OnEnable() {
    Rebuild();
    // The second delay starts inside the first, so the completion step comes 0.5 seconds after
    // enabling.
    Invoke(0.15, [this] {
        if (!levelCompleted()) return;
        if (auto* events = board_.events()) events->WordCollectCompleted();
        // A level whose last word was found before the game closed completes now.
        Invoke(0.35, [this] {
            if (auto* events = board_.events()) events->InvokeAfterAddWordAnimation();
        });
    });
}

void MatchedWordHandler::OnDisable() {
    // Stops the delayed completion steps of OnEnable from firing while the component is disabled.
    CancelAllInvokes();
}

// Needs the board laid out, since a target without cells counts as unplaced. Dropping the last
// open target makes levelCompleted true.
void MatchedWordHandler::RemoveUnusedWord() {
    const auto& placed = board_.wordCells();
    auto unused = [&](const std::string& w) { return placed.find(w) == placed.end(); };
    levelWord.erase(std::remove_if(levelWord.begin(), levelWord.end(), unused), levelWord.end());
    unMatchedLevelWord.erase(std::remove_if(unMatchedLevelWord.begin(), unMatchedLevelWord.end(), unused),
                             unMatchedLevelWord.end());
    // Matching goes by the upper-cased set: a dropped word spelled by chance elsewhere on the board
    // must not match a target that is no longer there.
    levelWordUpper.clear();
    for (const auto& w : levelWord) levelWordUpper.insert(ToUpperUtf8(w));
}

}  // namespace wl
