#include "board/GUILinePath.h"

#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/CharLine.h"
#include "board/Direction.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/PickupedLetterHandler.h"
#include "board/TargetPointModel.h"
#include "board/WordGestureReceiver.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "play/PlayGameViewController.h"
#include "services/SoundManager.h"

namespace wl {

GUILinePath::~GUILinePath() {
    board_.Release(this);
}

void GUILinePath::Awake() {
    line_ = node()->GetComponent<RoundedRect>();
    if (!line_) line_ = node()->AddComponent<RoundedRect>(Color::White(), 0);
    line_->SetRaycastTarget(false);
    line_->SetColorRole(ColorRole::Fixed);  // in the swipe's palette colour in every theme
    node()->SetPivot({0, 0.5f});
    node()->SetAnchors({0, 1}, {0, 1});
    if (auto* events = board_.events())
        subs_.push_back(events->onFingerLeftScreen.Subscribe([this] { ResetLine(); }));
    // Held for the component's life: the line's own node is hidden between swipes.
    if (auto* gesture = board_.gesture())
        subs_.push_back(gesture->onPopupViewOnScreen.Subscribe([this] {
            ResetLine();
            ClearTapAnchor();
        }));
    if (auto* events = board_.events()) {
        subs_.push_back(events->onWordCollectCompleted.Subscribe([this] { ClearTapAnchor(); }));
        subs_.push_back(events->onLevelCompleted.Subscribe([this] { ClearTapAnchor(); }));
    }
    if (auto* view = board_.view())
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { ClearTapAnchor(); }));
    // The marker is the line's sibling, so it stays while the line hides between presses, and it
    // lies under the letters as the line does.
    if (Node* parent = node()->parent()) {
        marker_ = parent->AddChild("TapMarker");
        marker_->SetAnchors({0, 1}, {0, 1});
        markerRing_ = marker_->AddComponent<RoundedRect>(Color::White(), 0);
        markerRing_->SetRaycastTarget(false);
        markerRing_->SetColorRole(ColorRole::Fixed);
        Node* dot = marker_->AddChild("Centre");
        dot->SetStretch();
        auto* fill = dot->AddComponent<RoundedRect>(Color::White(), 0);
        fill->SetRaycastTarget(false);
        fill->SetColorRole(ColorRole::Fixed);
        marker_->SetActive(false);
    }
    node()->SetActive(false);
    float w = static_cast<float>(stage().outputWidth()), h = static_cast<float>(stage().outputHeight());
    prop = (w > 0 && h > 0) ? 1.7777778f / (h / w) : 1;
    if (auto* layout = board_.layout())
        subs_.push_back(layout->OnKeySizeChange.Subscribe([this] { SetLineSize(); }));
}

void GUILinePath::SetLineSize() {
    auto* layout = board_.layout();
    float k = layout ? layout->KeySize() : 184;
    float a = std::min(1.0f, k / 250 * prop);
    float w = static_cast<float>(stage().outputWidth()), h = static_cast<float>(stage().outputHeight());
    widthMultiplier_ = (h > 0 && w / h > 0.625f) ? a * 0.75f : a;
}

bool GUILinePath::invalidPoint(Point p) const {
    auto* layout = board_.layout();
    if (!layout) return true;
    return p.x >= layout->MaxCol() || p.y >= layout->MaxRow() || p.x < 0 || p.y < 0;
}

bool GUILinePath::lineShown() const {
    return node()->activeSelf();
}

void GUILinePath::TouchDown(Point point) {
    isFirst = false;
    StartPoint = EndPoint = point;
    Dir = 0;
    if (auto* cell = board_.GetCell(point)) cell->SelectWord();
    line_->SetColor(LineColor::GetColorNoAlpha());
    node()->SetActive(true);
    UpdateLine();
}

void GUILinePath::TouchMove(Point point) {
    if (isFirst) {
        TouchDown(point);
        return;
    }
    Point target = TargetPointModel::GetTargetPoint(StartPoint, point);
    if (target == EndPoint || invalidPoint(target)) return;
    Dir = Direction::getDirection(StartPoint, target);
    if (auto* handler = board_.letters()) handler->removeWord();
    EndPoint = target;
    auto walk = CharLine::newInstance(StartPoint, target, Dir);
    while (walk && walk->MoveNext())
        if (auto* cell = board_.FindCell(walk->Current())) cell->SelectWord();
    UpdateLine();
}

void GUILinePath::UpdateLine() {
    StartLetter = board_.FindCell(StartPoint);
    EndLetter = board_.FindCell(EndPoint);
    auto* layout = board_.layout();
    float k = layout ? layout->KeySize() : 184;
    // The line lives in the board's own frame, so cell centres are plain grid arithmetic.
    Vec2 a{k * (StartPoint.x + 0.5f), -k * (StartPoint.y + 0.5f)};
    Vec2 b{k * (EndPoint.x + 0.5f), -k * (EndPoint.y + 0.5f)};
    float width = kBaseWidth * widthMultiplier_;
    Vec2 d = b - a;
    float len = d.Length();
    float angle = len > 0 ? std::atan2(d.y, d.x) / kDegToRad : 0;
    Vec2 dir = len > 0 ? d / len : Vec2{1, 0};
    // Rounded ends reach half a width beyond both centres.
    node()->SetAnchoredPosition(a - dir * (width * 0.5f));
    node()->SetSizeDelta({len + width, width});
    node()->SetLocalRotation(angle);
    line_->SetRadius(width * 0.5f);
    int picked = board_.letters() ? static_cast<int>(board_.letters()->pickupedWords.size()) : 0;
    if (auto* sound = board_.sound()) sound->PlayAudioEffect("letter" + std::to_string(picked));
}

void GUILinePath::PressCell(Point point) {
    if (!tapAnchor_) {
        secondTap_ = false;
        TouchDown(point);
        return;
    }
    // The second tap: the run from the marked cell, in the colour chosen when it was marked.
    Point anchor = *tapAnchor_;
    tapAnchor_.reset();
    if (marker_) marker_->SetActive(false);
    secondTap_ = true;
    if (auto* handler = board_.letters()) handler->cleanWords();
    LineColor::SetIndex(anchorColor_);
    TouchDown(anchor);
    if (!(point == anchor)) TouchMove(point);
}

bool GUILinePath::HoldFirstTap() {
    if (secondTap_) {
        secondTap_ = false;
        return false;
    }
    if (isFirst || !(StartPoint == EndPoint)) return false;  // a drag, or no cell at all
    tapAnchor_ = StartPoint;
    anchorColor_ = LineColor::GetIndex();
    isFirst = true;
    node()->SetActive(false);
    // The letter stays picked (white, and shown above the board) until the second tap.
    ShowMarker(StartPoint);
    return true;
}

void GUILinePath::ClearTapAnchor() {
    secondTap_ = false;
    if (!tapAnchor_) return;
    tapAnchor_.reset();
    if (marker_) marker_->SetActive(false);
    if (auto* handler = board_.letters()) handler->removeWord();
}

void GUILinePath::ShowMarker(Point p) {
    if (!marker_) return;
    auto* layout = board_.layout();
    float k = layout ? layout->KeySize() : 184;
    // A solid disc in the swipe colour with a white ring and an outer ring in the colour: clear on
    // any letter, and unlike a capsule (translucent) or a hint marker (a plain disc).
    float d = k * 0.86f;
    marker_->SetSizeDelta({d, d});
    marker_->SetPivot({0.5f, 0.5f});
    marker_->SetAnchoredPosition({k * (p.x + 0.5f), -k * (p.y + 0.5f)});
    Color c = LineColor::GetColorNoAlpha(anchorColor_);
    markerRing_->SetRadius(d * 0.5f);
    markerRing_->SetColor(Color::White());
    markerRing_->SetFillCenter(false);
    markerRing_->SetOutline(k * 0.06f, c);
    if (marker_->childCount() > 0) {
        Node* centre = marker_->child(0);
        float inner = d - k * 0.2f;
        centre->SetStretch();
        centre->SetSizeDelta({inner - d, inner - d});
        if (auto* fill = centre->GetComponent<RoundedRect>()) {
            fill->SetRadius(inner * 0.5f);
            fill->SetColor(c);
        }
    }
    marker_->SetActive(true);
    if (auto* cell = board_.FindCell(p)) cell->Select();
}

void GUILinePath::ResetLine() {
    isFirst = true;
    node()->SetActive(false);
}

}  // namespace wl
