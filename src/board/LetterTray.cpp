#include "board/LetterTray.h"

#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/LetterLayout.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "play/PlayGameViewController.h"

namespace wl {

LetterTray::LetterTray(GameData& data, GameInfoHolder& info, LetterLayout& layout, Node* letterTransform,
                       CanvasGroup* lineCanvasGroup)
    : data_(data),
      info_(info),
      layout_(layout),
      letterTransform_(letterTransform),
      lineCanvasGroup_(lineCanvasGroup) {
    PublishInstance();
}

void LetterTray::Awake() {
    Node* poolNode = node()->AddChild("CellPool");
    poolNode->SetActive(false);
    objectPool_ = std::make_unique<ObjectPoolSimple>(
        poolNode, [](Node* parent) { return WordGestureReceiver::MakeTemplate(parent)->node(); }, 0);
    if (auto* view = PlayGameViewController::Instance) {
        subs_.push_back(view->onViewWillAppear.Subscribe([this] {
            LayoutLetterAtTray();
            EnterAnim();
        }));
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { ExitAnim(); }));
    }
}

void LetterTray::OnDestroy() {
    LetterDic.clear();
    WordLetterDic.clear();
}

WordGestureReceiver* LetterTray::FindLetter(Point point) {
    auto it = LetterDic.find(point);
    return it == LetterDic.end() ? nullptr : it->second;
}

WordGestureReceiver* LetterTray::GetLetter(Point point) {
    auto* cell = FindLetter(point);
    if (!cell) LogWarning("LetterTray: no cell at " + point.ToString());
    return cell;
}

void LetterTray::GuideSetState() {
    for (auto& [p, cell] : LetterDic) cell->SetState(true);
    auto* levels = LevelData::Instance;
    auto first = levels ? levels->LevelAt(1) : nullptr;
    if (first && GuideIndex >= 0 && GuideIndex < static_cast<int>(first->puzzleItems.size())) {
        auto it = WordLetterDic.find(first->puzzleItems[GuideIndex]);
        if (it != WordLetterDic.end())
            for (auto* cell : it->second) cell->SetState(false);
    }
    ++GuideIndex;
}

void LetterTray::ReturnAllCell() {
    RandomCount = 0;
    letterTransform_->SetLocalRotation(0);
    for (auto& [p, cell] : LetterDic) objectPool_->Return(cell->node());
    RandLetterList.clear();
    WordLetterDic.clear();
    LetterDic.clear();
    FanSaveList.clear();
}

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
    n->SetAnchors({0, 1}, {0, 1});
    n->SetAnchoredPosition({k * (p.x + 0.5f), -k * (p.y + 0.5f)});
    LetterDic[p] = cell;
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
    const WayMap& ways = layout_.GetLayoutWay(level->puzzleItems);
    const bool frontier = level->order == data_.UnlockLevel();
    // Only the frontier level keeps a turned board; any other level starts upright.
    if (!frontier && LinesController::isRotated()) LinesController::SetRotated(false);
    turned_ = frontier && LinesController::isRotated();
    const float r = turned_ ? 180.0f : 0.0f;
    const float k = layout_.KeySize();
    letterTransform_->SetSizeDelta({k * layout_.MaxCol(), k * layout_.MaxRow()});

    for (const auto& [key, way] : ways) {
        const std::u16string letters = Utf8ToUtf16(way.word);
        if (way.dir >= 1 && way.dir <= 8) {
            const int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
            std::vector<WordGestureReceiver*> cells;
            for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
                Point p(way.x + i * dx, way.y + i * dy);
                if (auto* shared = FindLetter(p)) {
                    cells.push_back(shared);
                } else if (auto* cell = NewCell(letters[i], false, p, r)) {
                    cells.push_back(cell);
                }
            }
            WordLetterDic[key] = cells;
        } else {
            Point p(way.x, way.y);
            if (FindLetter(p) || letters.empty()) continue;  // word letters win
            if (auto* cell = NewCell(letters[0], true, p, r)) {
                RandLetterList.push_back(cell);
                ++RandomCount;
            }
        }
    }
    letterTransform_->SetLocalRotation(r);
    if (auto* lines = LinesController::Instance) lines->RevealLastMatchedWord();
    if (auto* matched = MatchedWordHandler::Instance) matched->RemoveUnusedWord();
    LayoutCreated();
}

void LetterTray::EnterAnim() {
    if (!lineCanvasGroup_) return;
    Node* n = lineCanvasGroup_->node();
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
    stage().tweens().Kill(lineCanvasGroup_);
    DOFade(lineCanvasGroup_, 0, 0.1f)->SetTarget(lineCanvasGroup_);
}

}  // namespace wl
