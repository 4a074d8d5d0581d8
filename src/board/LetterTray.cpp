/*
 * Builds the touchable board for the current level and runs its fan, shuffle, entry and exit. When
 * the play view is about to appear, the old cells go back to the pool, the generator's ways become
 * new cells, and the board's two lookups are filled before the creation event goes out. Fan and
 * shuffle requests from the view then work on those cells. The filler list, its count and the
 * saved fan points describe one state and have to change together.
 */
#include "board/LetterTray.h"

#include <algorithm>
#include <stdexcept>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/Direction.h"
#include "board/GameEventController.h"
#include "board/LetterLayout.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ColorConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "play/PlayGameViewController.h"

namespace wl {

LetterTray::LetterTray(Board& board, GameData& data, GameInfoHolder& info, PlayerCoinManager& coins,
                       LetterLayout& layout, Node* letterTransform, CanvasGroup* lineCanvasGroup)
    : board_(board),
      data_(data),
      info_(info),
      coins_(coins),
      layout_(layout),
      letterTransform_(letterTransform),
      lineCanvasGroup_(lineCanvasGroup) {
    PublishInstance();
}

LetterTray::~LetterTray() {
    // The board is still used here, so it has to outlive the tray.
    board_.Release(this);
}

void LetterTray::Awake() {
    Node* poolNode = node()->AddChild("CellPool");
    poolNode->SetActive(false);
    objectPool_ = std::make_unique<ObjectPoolSimple>(
        poolNode, [this](Node* parent) { return WordGestureReceiver::MakeTemplate(parent, board_)->node(); },
        0);
    if (auto* view = board_.view()) {
        subs_.push_back(view->onViewWillAppear.Subscribe([this] {
            LayoutLetterAtTray();
            EnterAnim();
        }));
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { ExitAnim(); }));
        subs_.push_back(view->handleFanEvent.Subscribe([this] { RemoveRandLetter(); }));
        subs_.push_back(view->handleShuffleEvent.Subscribe([this] { RearrangeLetter(); }));
    }
}

void LetterTray::OnDestroy() {
    // Both lookups hold bare cell pointers, which must not be followed once the cells are gone.
    board_.cells().clear();
    board_.wordCells().clear();
}

void LetterTray::GuideSetState(const LevelData& levels) {
    // All cells are shut first and the lesson word's cells opened afterwards; the reverse order
    // would shut them again. A GuideIndex past the word list, or a word missing from the board,
    // leaves the whole board shut.
    for (auto& [p, cell] : board_.cells()) cell->SetState(true);
    auto first = levels.LevelAt(1);
    if (first && GuideIndex >= 0 && GuideIndex < static_cast<int>(first->puzzleItems.size())) {
        auto it = board_.wordCells().find(first->puzzleItems[GuideIndex]);
        if (it != board_.wordCells().end())
            for (auto* cell : it->second) cell->SetState(false);
    }
    ++GuideIndex;
}

// Brings the board back to upright and empty, whatever was running. Tweens are stopped while the
// cells are still listed, since one left running could go on turning a cell that the pool has
// handed out again.
void LetterTray::ReturnAllCell() {
    RandomCount = 0;
    // A shuffle still turning the board ends here; the new layout sets its own turn.
    stage().tweens().Kill(letterTransform_);
    for (auto& [p, cell] : board_.cells()) stage().tweens().Kill(cell->node());
    if (shuffling_) letterTransform_->SetLocalScale(shuffleRest_);
    shuffling_ = false;
    letterTransform_->SetLocalRotation(0);
    for (auto& [p, cell] : board_.cells()) objectPool_->Return(cell->node());
    RandLetterList.clear();
    board_.wordCells().clear();
    board_.cells().clear();
    FanSaveList.clear();
}

// Takes a cell from the pool and resets what an earlier use may have left on it. It overwrites
// whatever the board holds at p, so callers look p up first. Returns null when the pool gives
// nothing.
WordGestureReceiver* LetterTray::NewCell(char16_t key, bool filler, Point p, float rotation) {
    Node* n = objectPool_->New();
    if (!n) return nullptr;
    n->SetParent(letterTransform_, false);
    n->SetAsLastSibling();
    n->SetLocalScale(1);
    n->SetLocalRotation(rotation);
    auto* cell = n->GetComponent<WordGestureReceiver>();
    cell->Init(key, filler);
    cell->SetPointXY(p);
    const float k = layout_.KeySize();
    // Measured from the tray's top-left corner, with y falling as rows go down; the added half
    // aims at the middle of the square. At a key size of 184, cell (2, 1) lies at (460, -276).
    n->SetAnchors({0, 1}, {0, 1});
    n->SetAnchoredPosition({k * (p.x + 0.5f), -k * (p.y + 0.5f)});
    board_.cells()[p] = cell;
    return cell;
}

void LetterTray::LayoutLetterAtTray() {
    ReturnAllCell();
    const auto& level = info_.currentLevel();
    if (!level) {
        LogError("LetterTray: no current level, nothing to lay out");
        turned_ = false;
        return;
    }
    // Must come before KeySize, MaxCol and MaxRow are read, since they describe the layout made
    // current by this call.
    const WayMap& ways = layout_.GetLayoutWay(level->puzzleItems);
    const bool frontier = data_.SavesBoardOf(level->order);
    // Only the frontier level keeps a turned board; any other level starts upright.
    LinesController* lines = board_.lines();
    if (!frontier && lines && lines->isRotated()) lines->SetRotated(false);
    turned_ = frontier && lines && lines->isRotated();
    // Cells on a turned tray get the same 180 degrees; the two add up to 360, so the letters stand
    // upright.
    const float r = turned_ ? 180.0f : 0.0f;
    const float k = layout_.KeySize();
    letterTransform_->SetSizeDelta({k * layout_.MaxCol(), k * layout_.MaxRow()});

    for (const auto& [key, way] : ways) {
        const std::u16string letters = Utf8ToUtf16(way.word);
        // Directions 1 to 8 mark a word running from its start by a fixed step: from (2, 3) with
        // step (1, 0) its letters lie at (2, 3), (3, 3), (4, 3). Any other value marks a single
        // filler letter.
        if (way.dir >= 1 && way.dir <= 8) {
            const int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
            std::vector<WordGestureReceiver*> cells;
            for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
                Point p(way.x + i * dx, way.y + i * dy);
                // Where two words cross, the later one takes the existing cell, which then stands
                // in both words' lists.
                if (auto* shared = board_.FindCell(p)) {
                    cells.push_back(shared);
                } else if (auto* cell = NewCell(letters[i], false, p, r)) {
                    cells.push_back(cell);
                }
            }
            board_.wordCells()[key] = cells;
        } else {
            Point p(way.x, way.y);
            if (board_.FindCell(p) || letters.empty()) continue;  // word letters win
            if (auto* cell = NewCell(letters[0], true, p, r)) {
                RandLetterList.push_back(cell);
                ++RandomCount;
            }
        }
    }
    letterTransform_->SetLocalRotation(r);
    // Bonus words pay at the level's end: a stored one that lies nowhere on this grid was never found.
    if (frontier)
        if (auto* dictionary = WordDictionary::Instance)
            dictionary->KeepFoundWordsWhere([this](std::string_view word) { return LiesOnGrid(word); });
    if (auto* lines = board_.lines()) lines->RevealLastMatchedWord();
    if (auto* matched = board_.matched()) matched->RemoveUnusedWord();
    // Possible only now, because LoadFanSave matches the saved points against the fillers just
    // created.
    if (frontier && stage().platform().prefs->HasKey(GameData::FanWordSaveKey())) LoadFanSave();
    // Raised last, so listeners find the lookups filled and the saved greys restored.
    LayoutCreated();
}

// Starts at each cell holding the word's first letter and walks all eight directions until a
// letter differs or the grid ends. A one-letter word matches as soon as its letter is present; an
// empty one never does.
bool LetterTray::LiesOnGrid(std::string_view upperWord) const {
    const std::u16string word = Utf8ToUtf16(upperWord);
    if (word.empty()) return false;
    std::unordered_map<Point, char16_t, PointHash> upper;
    for (const auto& [p, cell] : board_.cells()) {
        if (!cell) continue;
        const std::u16string up = Utf8ToUtf16(ToUpperUtf8(Utf16ToUtf8(std::u16string(1, cell->character))));
        // An upper case form that is not exactly one UTF-16 unit cannot be compared cell by cell,
        // so the cell's own character is kept.
        upper[p] = up.size() == 1 ? up[0] : cell->character;
    }
    for (const auto& [start, letter] : upper) {
        if (letter != word[0]) continue;
        for (int dir = 1; dir <= 8; ++dir) {
            std::size_t i = 1;
            for (; i < word.size(); ++i) {
                Point p(start.x + static_cast<int>(i) * Direction::DirPosArray[dir][0],
                        start.y + static_cast<int>(i) * Direction::DirPosArray[dir][1]);
                auto it = upper.find(p);
                if (it == upper.end() || it->second != word[i]) break;
            }
            if (i == word.size()) return true;
        }
    }
    return false;
}

bool LetterTray::IsFrontier() const {
    const auto& level = info_.currentLevel();
    return level && data_.SavesBoardOf(level->order);
}

// Nothing is spent on an early return: the fan is charged at the very end. With seven fillers
// left, one fan takes five and the next the last two.
void LetterTray::RemoveRandLetter() {
    auto* matched = board_.matched();
    if (RandomCount <= 0 || RandLetterList.empty() || (matched && matched->levelCompleted())) return;
    if (!coins_.FreeFan && data_.CoinBalance() < GameData::priceForFan()) {
        if (auto* events = board_.events()) events->FailToFan();
        return;
    }
    if (fanEffect) fanEffect();
    Random& random = *stage().platform().random;
    for (int i = 0; i < kFanLetters && !RandLetterList.empty(); ++i) {
        const int at = random.Range(0, static_cast<int>(RandLetterList.size()));
        WordGestureReceiver* cell = RandLetterList[static_cast<size_t>(at)];
        RandLetterList.erase(RandLetterList.begin() + at);
        cell->SetUnusedState();
        BlowAway(cell);
        FanSaveList.push_back(cell->point);
        if (--RandomCount <= 0) {
            // Listeners run before the save and the payment below, so they cannot count on either
            // yet.
            onFanUsedUp();
            break;
        }
    }
    SaveFanWordPiece();
    coins_.PlayerUseAFan();
}

// The copy is unknown to the board's lookups, so ReturnAllCell never hands it to the pool; it
// destroys itself when its two-second turn ends, together with the move.
void LetterTray::BlowAway(WordGestureReceiver* cell) {
    // A copy of the letter leaves with the wind; the grey cell stays and can still be picked.
    Node* n = letterTransform_->AddChild("FanLetter");
    n->SetAnchors(cell->node()->anchorMin(), cell->node()->anchorMax());
    n->SetSizeDelta(cell->node()->sizeDelta());
    n->SetAnchoredPosition(cell->node()->anchoredPosition());
    n->SetLocalRotation(cell->node()->localRotation());
    const Text* letter = cell->letterText;
    auto* text = n->AddComponent<Text>(letter ? letter->fontPath() : std::string("Fonts/Comfortaa-Bold"),
                                       letter ? letter->fontSize() : 100.0f, letter ? letter->text() : "",
                                       ColorConfig::gray);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    Random& random = *stage().platform().random;
    const float drift = static_cast<float>(random.Range(0, 200));
    const float angle = static_cast<float>(random.Range(-90, 90));
    DOScale(n, 1.5f, 0.75f);
    DOLocalMove(n, n->localPosition() + Vec2{1200, drift}, 2.0f)->SetEase(Ease::InQuart);
    DORotate(n, n->localRotation() + angle, 2.0f, RotateMode::FastBeyond360)->OnComplete([n] {
        n->Destroy();
    });
}

// Rewrites the whole record each time as x,y pairs, such as "3,4;0,2". Points restored by
// LoadFanSave are already in the list, so a later fan adds to them instead of replacing them.
void LetterTray::SaveFanWordPiece() {
    if (!IsFrontier() || FanSaveList.empty()) return;
    std::string s;
    for (const Point& p : FanSaveList) {
        if (!s.empty()) s += ';';
        s += std::to_string(p.x) + "," + std::to_string(p.y);
    }
    stage().platform().prefs->SetString(GameData::FanWordSaveKey(), s);
}

// Greys the saved fillers again without flying copies. For "3,4;0,2" the first pass reads "3,4"
// and moves start to 4; the second finds no further semicolon, reads "0,2" and ends the loop.
void LetterTray::LoadFanSave() {
    const std::string saved = stage().platform().prefs->GetString(GameData::FanWordSaveKey(), "");
    size_t start = 0;
    while (start < saved.size()) {
        size_t end = saved.find(';', start);
        const std::string rec =
            saved.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? saved.size() : end + 1;
        const size_t comma = rec.find(',');
        Point p;
        try {
            // Thrown so that a missing comma is logged and skipped just like a number std::stoi
            // refuses.
            if (comma == std::string::npos) throw std::invalid_argument(rec);
            p = Point(std::stoi(rec.substr(0, comma)), std::stoi(rec.substr(comma + 1)));
        } catch (const std::exception&) {
            LogWarning("LetterTray: unreadable fan record \"" + rec + "\" skipped");
            continue;
        }
        WordGestureReceiver* cell = board_.FindCell(p);
        // Only a filler still on the board is blown away again (a damaged save names others).
        auto it = std::find(RandLetterList.begin(), RandLetterList.end(), cell);
        // A point listed twice fails here the second time, as its cell has already left
        // RandLetterList.
        if (!cell || it == RandLetterList.end() || !cell->SetUnusedState()) continue;
        RandLetterList.erase(it);
        FanSaveList.push_back(p);
        --RandomCount;
    }
    if (RandLetterList.empty()) onFanUsedUp();
}

// Takes one second: 0.25 to shrink to 0.8, 0.5 to turn, 0.25 to grow back. turned_ flips at the
// start, so a second press already finds the first one's goal in it and jumps there before turning
// on.
void LetterTray::RearrangeLetter() {
    Node* tray = letterTransform_;
    Tweens& tweens = stage().tweens();
    // A shuffle still running ends at once, where it was going.
    tweens.Kill(tray);
    for (auto& [p, cell] : board_.cells()) tweens.Kill(cell->node());
    // In the middle of a shuffle the live scale is only a passing value, so the one stored by the
    // first press is kept; during an entry, the scale EnterAnim stored is used.
    if (!shuffling_) shuffleRest_ = entering_ ? enterRest_ : tray->localScale();
    shuffling_ = true;
    const float from = turned_ ? 180.0f : 0.0f;
    tray->SetLocalRotation(from);
    tray->SetLocalScale(shuffleRest_);
    for (auto& [p, cell] : board_.cells()) cell->node()->SetLocalRotation(from);
    entering_ = false;
    turned_ = !turned_;
    DOScale(tray, Vec2::Scale(shuffleRest_, {0.8f, 0.8f}), 0.25f)
        ->SetEase(Ease::Linear)
        .OnComplete([this, tray] {
            // The cells turn back by as much as the tray turns forward, both linearly and over the
            // same time, which keeps the letters upright throughout the turn.
            for (auto& [p, cell] : board_.cells())
                DORotate(cell->node(), -180, 0.5f, RotateMode::Relative)->SetEase(Ease::Linear);
            DORotate(tray, 180, 0.5f, RotateMode::Relative)->SetEase(Ease::Linear);
        });
    DOScale(tray, shuffleRest_, 0.25f)->SetEase(Ease::Linear).SetDelay(0.75f).OnComplete([this] {
        shuffling_ = false;
    });
}

void LetterTray::EnterAnim() {
    if (!lineCanvasGroup_) return;
    Node* n = lineCanvasGroup_->node();
    // The fade is tied to the canvas group through SetTarget and the scale to its node, so
    // stopping an entry takes both calls.
    stage().tweens().Kill(lineCanvasGroup_);
    stage().tweens().Kill(n);
    lineCanvasGroup_->SetAlpha(0);
    // Back to the scale the board had, not to 1; an entry cut short by another keeps the first
    // one's resting scale rather than the half-way value.
    if (!entering_) enterRest_ = n->localScale();
    entering_ = true;
    DOFade(lineCanvasGroup_, 1, 0.1f)->SetDelay(0.6f).SetTarget(lineCanvasGroup_);
    n->SetLocalScale(Vec2{1.1f, 1.1f});
    DOScale(n, enterRest_, 0.3f)->SetDelay(0.6f).OnComplete([this] { entering_ = false; });
}

void LetterTray::ExitAnim() {
    if (!lineCanvasGroup_) return;
    // When the view closes within the entry's 0.6 second delay, the waiting fade-in would
    // otherwise bring the group back.
    stage().tweens().Kill(lineCanvasGroup_);
    DOFade(lineCanvasGroup_, 0, 0.1f)->SetTarget(lineCanvasGroup_);
}

}  // namespace wl
