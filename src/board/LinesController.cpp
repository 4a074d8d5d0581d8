/*
 * Keeps a capsule for each found word and a marker for each hinted one, driven by the view, letter
 * and settings events wired up in Awake. A line object moves between three lists: markers, shown
 * capsules and idle lines. GetLine takes an idle one or makes one, Creat turns a word's marker
 * into its capsule, and LoseLine sends everything back to the idle list. Word colours are kept as
 * pairs of word and palette index, saved at each addition and claimed in LineColor, whose state is
 * static and so shared. Leaving a completed level goes through Complete instead of LoseLine.
 */
#include "board/LinesController.h"

#include <algorithm>

#include "board/Board.h"
#include "board/GameLine.h"
#include "board/LetterLayout.h"
#include "board/LineColor.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupedLetterHandler.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Tweening.h"
#include "platform/PrefStore.h"
#include "play/PlayGameViewController.h"

namespace wl {

LinesController::LinesController(Board& board, GameData& data, GameInfoHolder& info, PrefStore& prefs,
                                 Random& random, Node* linesRoot, GameSetting* settings)
    : board_(board),
      data_(data),
      info_(info),
      prefs_(prefs),
      random_(random),
      settings_(settings),
      linesRoot_(linesRoot) {
    PublishInstance();
    LineColor::SetRandom(&random);
}

LinesController::~LinesController() {
    board_.Release(this);
    // The class-wide pointers must not outlive the objects they point at.
    if (LineColor::random() == &random_) LineColor::SetRandom(nullptr);
    // The flag is static, so it would otherwise stay on after this controller and keep every later
    // palette lookup on the five colours.
    LineColor::ColorBlindPalette = false;
}

void LinesController::Awake() {
    if (auto* view = board_.view()) {
        subs_.push_back(view->onViewWillAppear.Subscribe([] { LineColor::OnLevelInit(); }));
        subs_.push_back(view->onViewWillAppear.Subscribe([this] { LoseLine(); }));
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { Complete(); }));
        subs_.push_back(view->handleShuffleEvent.Subscribe([this] { RearrangeLetter(); }));
    }
    if (auto* handler = board_.letters())
        subs_.push_back(handler->onPickupNewLevelWord.Subscribe([this](const std::string& w) { Creat(w); }));
    // The claims in LineColor and the word colours go together: clearing only one would keep
    // colours reserved for words that no longer have them.
    subs_.push_back(data_.onMatchedWordReset.Subscribe([this] {
        LineColor::Reset();
        WordColorClear();
        SetRotated(false);
    }));
    // The colour-blind capsules: a change shows at once on every capsule and marker on the board.
    if (GameSetting* settings = settings_) {
        LineColor::ColorBlindPalette = settings->ColorBlindOn();
        subs_.push_back(settings->SettingChange.Subscribe([this](const std::string& name, bool on) {
            if (name != "ColorBlind") return;
            // Set before the loops, so that a colour asked of LineColor while recolouring already
            // comes from the new palette. The stored indexes do not change.
            LineColor::ColorBlindPalette = on;
            for (GameLine* line : LineList) line->Recolour();
            for (auto& [word, marker] : HintLineDic) marker->Recolour();
        }));
    }
    _isRotated = prefs_.GetInt(GameData::RotateSaveKey(), 0) == 1;
    // AddUsing does not touch the free list, so the colours claimed by LoadColor leave the draw at
    // the next OnLevelInit, which the view's appearing triggers.
    LineColor::OnLevelInit();
    LoadColor();
}

// Gates both AddColor and LoadColor, so a level whose board is not saved neither overwrites nor
// picks up the stored colours. False when there is no current level.
bool LinesController::IsFrontier() {
    const auto& level = info_.currentLevel();
    return level && data_.SavesBoardOf(level->order);
}

void LinesController::SetRotated(bool on) {
    _isRotated = on;
    prefs_.SetInt(GameData::RotateSaveKey(), on ? 1 : 0);
}

bool LinesController::HasWordColor(const std::string& word) const {
    return WordColorOf(word) >= 0;
}

int LinesController::WordColorOf(const std::string& word) const {
    for (const auto& [w, i] : WordColor)
        if (w == word) return i;
    return -1;
}

// The first colour of a word stays: a later call for the same word changes nothing. The whole list
// is written again each time, for example "CAT,3;DOG,7".
void LinesController::AddColor(const std::string& word, int colorIndex) {
    if (!IsFrontier() || HasWordColor(word)) return;
    LineColor::AddUsing(colorIndex);
    WordColor.emplace_back(word, colorIndex);
    std::string s;
    for (const auto& [w, i] : WordColor) {
        if (!s.empty()) s += ';';
        s += w + "," + std::to_string(i);
    }
    prefs_.SetString(GameData::WordColorSaveKey(), s);
}

// Reads back what AddColor wrote. From "CAT,3;DOG,x;SUN,25" only CAT is kept: "x" makes stoi
// throw, and 25 lies outside 0 to 19.
void LinesController::LoadColor() {
    WordColor.clear();
    if (!IsFrontier()) return;
    std::string s = prefs_.GetString(GameData::WordColorSaveKey(), "");
    if (s.empty()) return;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(';', start);
        std::string rec = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Splits at the last comma, because the index comes last in the record; a record without a
        // word before it is passed over.
        size_t comma = rec.rfind(',');
        if (comma != std::string::npos && comma > 0) {
            try {
                int idx = std::stoi(rec.substr(comma + 1));
                if (idx >= 0 && idx < LineColor::kCount && !HasWordColor(rec.substr(0, comma))) {
                    LineColor::AddUsing(idx);
                    WordColor.emplace_back(rec.substr(0, comma), idx);
                }
            } catch (const std::exception&) {
                // A damaged record is skipped; the word simply gets a new colour.
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void LinesController::WordColorClear() {
    WordColor.clear();
    prefs_.DeleteKey(GameData::WordColorSaveKey());
}

// A word without a colour gives -1, which LineColor clamps to index 0. The call also draws the
// next swipe colour.
Color LinesController::GetColor(const std::string& word) {
    return LineColor::GetColorByIndexDup(WordColorOf(word));
}

Color LinesController::GetColorNoAlpha(const std::string& word, int& index) {
    int c = WordColorOf(word);
    if (c >= 0) {
        index = c;
        return LineColor::GetColorByIndexDupNoAlpha(c);
    }
    // Read the index first: the next call returns this colour but moves ColorIndex on, and the
    // caller would get the number of the following one. Nothing is recorded here; that is left to
    // AddColor.
    index = LineColor::ColorIndex;
    return LineColor::GetColorAndRegainNoAlpha();
}

GameLine* LinesController::GetLine() {
    GameLine* line;
    if (!GLinePoor.empty()) {
        line = GLinePoor.back();
        GLinePoor.pop_back();
        line->node()->SetParent(linesRoot_, false);
        line->node()->SetAsLastSibling();
        if (line->image) line->image->node()->SetLocalScale(1);
        // A reused line may have been shrunk to 0 by Complete on a replayed level and would stay
        // invisible without this.
        line->node()->SetLocalScale(1);
    } else {
        line = GameLine::MakeTemplate(linesRoot_, &board_);
    }
    line->node()->SetActive(true);
    return line;
}

void LinesController::Creat(const std::string& word) {
    GameLine* line = nullptr;
    for (auto it = HintLineDic.begin(); it != HintLineDic.end(); ++it)
        if (it->first == word) {
            line = it->second;
            // The line must leave the markers as it joins LineList; held in both, LoseLine would
            // put it in the idle list twice and two words could share it.
            HintLineDic.erase(it);
            break;
        }
    if (!line) line = GetLine();
    line->Init(word, _isRotated);
    LineList.push_back(line);
}

void LinesController::Hint(const std::string& word, int colorIndex) {
    GameLine* line = GetLine();
    line->Hint(word, _isRotated, colorIndex);
    HintLineDic.emplace_back(word, line);
}

// Restores capsules for words already found. It only appends, so lines still shown from before
// must have been released by LoseLine, or a word gets two.
void LinesController::RevealLastMatchedWord() {
    auto* matched = board_.matched();
    auto* layout = board_.layout();
    if (!matched || !layout) return;
    for (const auto& word : matched->matchedLevelWord) {
        const PutWay* way = layout->BackWays().Find(word);
        // A found word without a usable place in the current layout gets no capsule.
        if (!way || way->dir == 0) continue;
        GameLine* line = GetLine();
        line->RevealInit(word, *way);
        LineList.push_back(line);
    }
}

void LinesController::LoseLine() {
    // A completed level keeps its capsules, as Complete still needs them when the view leaves.
    // They are released at an appearance where the handler holds an unfinished level.
    if (auto* matched = board_.matched(); matched && matched->levelCompleted()) return;
    for (GameLine* l : LineList) {
        l->node()->SetActive(false);
        GLinePoor.push_back(l);
    }
    for (auto& [w, l] : HintLineDic) {
        l->node()->SetActive(false);
        GLinePoor.push_back(l);
    }
    LineList.clear();
    HintLineDic.clear();
}

void LinesController::Complete() {
    auto* matched = board_.matched();
    if (!matched || !matched->levelCompleted()) return;
    const auto& done = info_.completedLevel;
    // Only the newest unlocked level flies its capsules, and only until the all-levels key exists;
    // otherwise they shrink where they are and stay in LineList for LoseLine.
    bool first = done && done->order == info_.lastUnlockLevel && !prefs_.HasKey(data_.IsAllLevelComplete());
    if (!first || !flightLayer_) {
        for (GameLine* l : LineList) DOScale(l->node(), 0.0f, 0.5f);
        return;
    }
    // Capsules already sent off (the view left twice) do not fly again.
    std::vector<GameLine*> shown;
    for (GameLine* l : LineList)
        if (l->node()->activeSelf()) shown.push_back(l);
    const int n = static_cast<int>(shown.size());
    if (n == 0) return;
    // Both totals stay the same however many words there are: with 5 capsules the sun grows by 0.1
    // for each and the delay step is 0.14. The return above keeps n from being 0 here.
    SunScale = 0.5f / n;
    GameLine::m_sDelayAdd = 0.7f / n;
    std::function<Vec2()> sun = sunWorldPosition_;
    if (!sun) sun = [layer = flightLayer_] { return layer->position(); };
    std::weak_ptr<LinesController*> self = self_;
    auto arrived = [self](bool isLast) {
        if (auto alive = self.lock()) (*alive)->OnLineMoveOver(isLast);
    };
    for (int i = 0; i < n; ++i) {
        // The play view fades out and the next level takes the capsules back: copies fly.
        GameLine* flying = shown[i]->MakeFlightCopy(flightLayer_);
        // Hiding the original also marks it as sent, since a second call collects only active
        // nodes.
        shown[i]->node()->SetActive(false);
        flying->CompleteAnim(sun, i == n - 1, arrived);
    }
    // The delay is static, shared by all lines, so the next flight has to start from 0 again.
    GameLine::m_sDelay = 0;
}

}  // namespace wl
