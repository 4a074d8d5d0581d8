/*
 * Places and colours the capsule round a word, flashes its outline, lays marks over it and flies
 * it to a target point. Init and RevealInit fetch the colour, then Place sets size, angle and
 * position, and ShowPattern comes last because it reads that size. In the flight CompleteAnim
 * drops the capsule, Spiral winds it towards the target and Arrive ends it with a glow, each
 * leading to the next. Size, offset and marks scale with key(), the side of a cell.
 */
#include "board/GameLine.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/Direction.h"
#include "board/GUILinePath.h"
#include "board/LetterLayout.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Random.h"

namespace wl {

GameLine* GameLine::MakeTemplate(Node* parent, Board* board) {
    Node* n = parent->AddChild("Line");
    n->SetAnchors({0, 1}, {0, 1});
    // The pivot is the middle of the left end, so the capsule turns and lengthens from its start;
    // Place and Hint compute positions for that point.
    n->SetPivot({0, 0.5f});
    Node* border = n->AddChild("Border");
    border->SetStretch();
    // A ring: the colour's alpha fades the outline, so it must stay opaque until the fade.
    auto* b = border->AddComponent<RoundedRect>(Color::White(), 0);
    b->SetFillCenter(false);
    b->SetRaycastTarget(false);
    b->SetColorRole(ColorRole::Fixed);  // the capsule palettes are the same in every theme
    Node* img = n->AddChild("Image");
    img->SetStretch();
    auto* i = img->AddComponent<RoundedRect>(Color::White(), 0);
    i->SetRaycastTarget(false);
    i->SetColorRole(ColorRole::Fixed);
    auto* line = n->AddComponent<GameLine>();
    line->board_ = board;
    line->image = i;
    line->Border = b;
    border->SetActive(false);
    return line;
}

LinesController* GameLine::lines() const {
    return board_ ? board_->lines() : nullptr;
}

float GameLine::key() const {
    if (!board_) return flightKey_;
    const LetterLayout* layout = board_->layout();
    return layout ? layout->KeySize() : kDefaultKey;
}

// The straight width is the distance between the first and last letters' centres plus 0.35 of a
// cell at each end; diagonal steps are longer by the root of two. With cells of 100, five letters
// give 470 by 70 straight and about 640 by 70 diagonally. Counting in UTF-16 makes an accented
// letter one letter, though it takes several UTF-8 bytes.
Vec2 GameLine::CalcSize(const std::string& w, int d) const {
    const float k = key();
    const float len = static_cast<float>(Utf8ToUtf16(w).size());
    float width = d > 4 ? k * len * 1.4142f - 0.67f * k : k * len - 0.3f * k;
    return {width, 0.7f * k};
}

// Steps back from the first letter's centre, against the word's direction, so that the round end
// encloses the letter. The diagonal cases move 0.27 on both axes, about 0.38 of a cell along the
// diagonal.
Vec2 GameLine::LenOffset(int d) const {
    const float k = key();
    switch (d) {
        case 1:
            return {-0.35f * k, 0};
        case 2:
            return {0, 0.35f * k};
        case 3:
            return {0.35f * k, 0};
        case 4:
            return {0, -0.35f * k};
        case 5:
            return {-0.27f * k, 0.27f * k};
        case 6:
            return {-0.27f * k, -0.27f * k};
        case 7:
            return {0.27f * k, 0.27f * k};
        case 8:
            return {0.27f * k, -0.27f * k};
        default:
            return {0, 0};
    }
}

// The size comes from the field `word`, so callers set that first.
void GameLine::Place(Point first, int d, bool) {
    const float k = key();
    Vec2 size = CalcSize(word, d);
    node()->SetSizeDelta(size);
    image->SetRadius(size.y * 0.5f);
    Border->SetRadius(size.y * 0.5f);
    // The lines root turns with the board, so the upright angle is the right one in its frame.
    node()->SetLocalRotation(static_cast<float>(Direction::GetDirAngle(d, false)));
    // Rows count downwards while positions grow upwards, hence the minus. With cells of 100, cell
    // (2, 1) has its centre at (250, -150), and direction 1 puts the pivot at (215, -150).
    node()->SetAnchoredPosition(Vec2{k * (first.x + 0.5f), -k * (first.y + 0.5f)} + LenOffset(d));
    image->node()->SetLocalScale(1);
    image->SetColor(image->color());
}

// The capsule's colour, and in `index` the palette index behind it.
static Color WordCapsuleColor(LinesController* lines, const std::string& word, int& index) {
    // A word that has a colour keeps it: Hint registers one, so the capsule drawn later matches
    // the marker.
    if (lines && lines->HasWordColor(word)) {
        index = lines->WordColorOf(word);
        return lines->GetColor(word);
    }
    // The index is recorded before GetColorAndRegain runs, since that call may move it on.
    index = LineColor::ColorIndex;
    if (lines) lines->AddColor(word, LineColor::ColorIndex);
    return LineColor::GetColorAndRegain();
}

void GameLine::ClearPattern() {
    if (!pattern_) return;
    // Hidden at once, or the old marks would show among new ones until the frame ends.
    pattern_->SetActive(false);
    pattern_->Destroy();  // at the end of the frame; a new one is made when one is needed
    pattern_ = nullptr;
}

void GameLine::ShowPattern(int index) {
    ClearPattern();
    if (!LineColor::ColorBlindPalette || index < 0) return;
    pattern_ = image->node()->AddChild("Pattern");
    pattern_->SetStretch();
    const float k = key();
    const Vec2 size = node()->sizeDelta();
    const float h = size.y;
    // Marks run along the straight middle of the capsule, between the centres of its round ends.
    const float from = h * 0.5f, to = size.x - h * 0.5f;
    // A capsule no longer than it is high has no straight middle to mark; pattern_ then stays an
    // empty node.
    if (to <= from) return;
    const LineColor::Pattern kind = LineColor::PatternOf(index);
    const float step = kind == LineColor::Pattern::Dots         ? 0.28f * k
                       : kind == LineColor::Pattern::CrossHatch ? 0.42f * k
                       : kind == LineColor::Pattern::Rings      ? 0.36f * k
                                                                : 0.24f * k;
    // The marks that fit are centred and the rest is split between both ends. With cells of 100
    // and a capsule of 470 by 70, the middle runs from 35 to 435; stripes 24 apart give 17 marks
    // spanning 384, from 43 to 427.
    const int n = std::max(1, static_cast<int>((to - from) / step) + 1);
    const float used = (n - 1) * step;
    const Color ink = Color{1, 1, 1, 0.72f};
    auto mark = [&](float x, Vec2 markSize, float angle, float radius, bool hollow) {
        Node* m = pattern_->AddChild("Mark");
        m->SetAnchors({0, 0.5f}, {0, 0.5f});
        m->SetSizeDelta(markSize);
        m->SetAnchoredPosition({x, 0});
        m->SetLocalRotation(angle);
        // A ring shows through its outline, which already carries the ink's alpha; a translucent
        // base colour would fade it a second time.
        auto* r = m->AddComponent<RoundedRect>(hollow ? Color::White() : ink, radius);
        r->SetRaycastTarget(false);
        r->SetColorRole(ColorRole::Fixed);
        if (hollow) {
            r->SetFillCenter(false);
            r->SetOutline(std::max(3.0f, 0.035f * k), ink);
        }
    };
    for (int i = 0; i < n; ++i) {
        const float x = from + (to - from - used) * 0.5f + i * step;
        switch (kind) {
            case LineColor::Pattern::Stripes:
                mark(x, {0.06f * k, h * 0.8f}, -35, 0.03f * k, false);
                break;
            case LineColor::Pattern::Dots:
                mark(x, {0.13f * k, 0.13f * k}, 0, 0.065f * k, false);
                break;
            case LineColor::Pattern::CrossHatch:
                mark(x, {0.05f * k, h * 0.75f}, 45, 0.025f * k, false);
                mark(x, {0.05f * k, h * 0.75f}, -45, 0.025f * k, false);
                break;
            case LineColor::Pattern::Rings:
                mark(x, {0.22f * k, 0.22f * k}, 0, 0.11f * k, true);
                break;
        }
    }
}

void GameLine::Recolour() {
    if (colorIndex < 0 || !node()->activeSelf()) return;
    if (hintMarker_) {
        image->SetColor(LineColor::ColorArrayNoAlpha(colorIndex));
        return;
    }
    // The hue follows the palette while the alpha shown now is kept.
    image->SetColor(LineColor::ColorArray(colorIndex).WithAlpha(image->color().a));
    ShowPattern(colorIndex);
}

// Start and direction come from the board's line path, so this has to run while the path still
// describes this word.
void GameLine::Init(const std::string& w, bool isRotated) {
    word = w;
    arrived_ = false;
    GUILinePath* line = board_ ? board_->line() : nullptr;
    Point first = line ? line->StartPoint : Point();
    dir = line ? line->Dir : 0;
    hintMarker_ = false;
    Color c = WordCapsuleColor(lines(), w, colorIndex);
    image->SetColor(c);
    Place(first, dir, isRotated);
    ShowPattern(colorIndex);
    Node* b = Border->node();
    // Capsules are reused, and an earlier fade would hide the new ring when it completes. The
    // scale runs on the node and the fade on the Border component, so both targets are killed.
    stage().tweens().Kill(b);
    stage().tweens().Kill(Border);
    b->SetActive(true);
    b->SetLocalScale(1);
    Border->SetColor(Color::White());
    Border->SetOutline(6, c.WithAlpha(1));
    DOScale(b, Vec2{BorderScale.x, BorderScale.y}, 0.7f);
    DOFade(Border, 0, 0.7f)->SetTarget(Border).OnComplete([b] { b->SetActive(false); });
}

// The place comes from the layout's `way` instead of the swipe, and the outline does not flash.
void GameLine::RevealInit(const std::string& w, const PutWay& way) {
    word = w;
    arrived_ = false;
    dir = way.dir;
    hintMarker_ = false;
    image->SetColor(WordCapsuleColor(lines(), w, colorIndex));
    Border->node()->SetActive(false);
    Place(Point(way.x, way.y), dir, lines() && lines()->isRotated());
    ShowPattern(colorIndex);
}

void GameLine::Hint(const std::string& w, bool, int colorIndex) {
    word = w;
    dir = 0;
    const float k = key();
    // Without cells for the word, the marker's size and place stay as they were; the colour still
    // changes.
    if (const auto* cells = board_ ? board_->CellsOf(w) : nullptr) {
        WordGestureReceiver* first = cells->front();
        first->HintColorIndex = colorIndex;
        if (auto* lines = this->lines()) lines->AddColor(w, colorIndex);
        node()->SetSizeDelta({0.7f * k, 0.7f * k});
        image->SetRadius(0.35f * k);
        node()->SetLocalRotation(0);
        // The marker is 0.7 of a cell wide with its pivot at the left, so half that width centres
        // it on the letter.
        node()->SetAnchoredPosition(Vec2{k * (first->point.x + 0.5f), -k * (first->point.y + 0.5f)} -
                                    Vec2{0.35f * k, 0});
    }
    image->SetColor(LineColor::ColorArrayNoAlpha(colorIndex));
    Border->node()->SetActive(false);
    this->colorIndex = colorIndex;
    hintMarker_ = true;
    ShowPattern(-1);
}

GameLine* GameLine::MakeFlightCopy(Node* layer) const {
    Node* from = node();
    GameLine* copy = MakeTemplate(from->parent(), nullptr);  // a copy only flies
    Node* n = copy->node();
    // Anchors and anchored position mean the same place only under the same parent, so they are
    // copied before the move to `layer`.
    n->SetName("FlightLine");
    n->SetAnchors(from->anchorMin(), from->anchorMax());
    n->SetPivot(from->pivot());
    n->SetSizeDelta(from->sizeDelta());
    n->SetAnchoredPosition(from->anchoredPosition());
    n->SetLocalRotation(from->localRotation());
    n->SetLocalScale(from->localScale());
    copy->word = word;
    copy->dir = dir;
    copy->flightKey_ = key();
    copy->image->SetColor(image->color());
    copy->image->SetRadius(image->radius());
    copy->image->node()->SetLocalScale(image->node()->localScale());
    copy->Border->SetRadius(Border->radius());
    n->SetParent(layer, true);
    return copy;
}

void GameLine::CompleteAnim(std::function<Vec2()> target, bool isLast, std::function<void(bool)> arrived) {
    // The delay is shared by all capsules: launched together, they each reset it before the first
    // drop ends, and then each Spiral adds m_sDelayAdd. With 0.1 the waits are 0.1, 0.2, 0.3
    // seconds.
    m_sDelay = 0;
    arrived_ = false;
    onArrived_ = std::move(arrived);
    Random& rnd = *stage().platform().random;
    Node* n = node();
    // At full size, the capsule turns into a square drop of light.
    n->SetLocalScale(1);
    float c = std::clamp(n->sizeDelta().y, 0.0f, 115.0f);
    float s = rnd.Range(c - 30, c);
    DOSizeDelta(n, {s, s}, 0.7f);
    image->SetRadius(s * 0.5f);
    Border->SetRadius(s * 0.5f);
    DOColor(image, LineColor::SunColor, 0.7f)->SetDelay(rnd.Range(0.3f, 0.6f));
    float y = n->localPosition().y;
    float r = static_cast<float>(rnd.Range(-100, 200));
    // The start height cancels out: the drop ends at a local y of -500 + r, so roughly between
    // -600 and -300, with x unchanged.
    DOLocalMove(n, n->localPosition() + Vec2{0, -500 - y + r}, 0.7f)
        ->OnComplete(
            [this, target = std::move(target), isLast] { Spiral(target ? target() : Vec2{}, isLast); });
}

void GameLine::Spiral(Vec2 target, bool isLast) {
    Vec2 pos = node()->position();
    Vec2 d0 = pos - target;
    float d = d0.Length();
    std::vector<Vec2> path;
    float a = d;
    // Each point turns 13 degrees further round the target and keeps 0.77 of the distance. From
    // 1000 away the distances are 1000, 770, 593, 457, 352 and 271, the last at 65 degrees. A
    // distance of zero skips the division and puts every point on the target.
    for (int i = 0; i < 6; ++i) {
        float ang = 13.0f * i * kDegToRad;
        Vec2 rot{d0.x * std::cos(ang) - d0.y * std::sin(ang), d0.x * std::sin(ang) + d0.y * std::cos(ang)};
        path.push_back(target + (d > 0 ? rot * (a / d) : Vec2{}));
        a *= 0.77f;
    }
    // The six winding points stop about a quarter of the way short of the sun; the flight ends in it.
    path.push_back(target);
    m_sDelay += m_sDelayAdd;
    // Arrival counts from 1.5 units away; the completion callback catches a flight in which no
    // update fell that close, and arrived_ keeps it to one arrival.
    auto check = [this, target, isLast] {
        if (!arrived_ && (node()->position() - target).Length() <= 1.5f) Arrive(isLast);
    };
    DOPath(node(), path, 1.0f, PathType::CatmullRom)
        ->SetEase(Ease::InQuad)
        .SetDelay(m_sDelay)
        .OnUpdate(check)
        .OnComplete([this, isLast] {
            if (!arrived_) Arrive(isLast);
        });
    // Just the image shrinks, so the ring that Arrive shows under the same node is not scaled down
    // with it.
    DOScale(image->node(), 0.23f, 1.0f)->SetEase(Ease::InQuad).SetDelay(m_sDelay);
}

void GameLine::Arrive(bool isLast) {
    arrived_ = true;
    stage().tweens().Kill(node());
    stage().tweens().Kill(image->node());
    DOScale(image->node(), 0.23f, 0.25f);
    // The glow: a ring in the capsule's colour that fades while it grows; then the capsule goes.
    Node* glow = Border->node();
    stage().tweens().Kill(glow);
    stage().tweens().Kill(Border);
    glow->SetActive(true);
    glow->SetLocalScale(1);
    Border->SetColor(Color::White());
    Border->SetOutline(6, image->color().WithAlpha(1));
    DOScale(glow, 1.5f, 0.5f)->SetEase(Ease::InQuad);
    DOFade(Border, 0, 0.5f)->SetTarget(Border).SetEase(Ease::InQuad).OnComplete([this] {
        node()->SetActive(false);
        node()->Destroy();
    });
    // The callback runs while the glow is still fading, half a second before the node is
    // destroyed.
    if (onArrived_) onArrived_(isLast);
}

}  // namespace wl
