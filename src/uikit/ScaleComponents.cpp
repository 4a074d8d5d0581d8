/*
 * Turns the stage's output size into pixels, canvas units and an aspect ratio, then uses those
 * numbers to resize, rescale or stretch nodes. The components that act in OnCreate or Start
 * measure once, so a window that changes shape later leaves them as they were. CoverFill is the
 * exception, because it subscribes to the stage's resize event and lays its element out again.
 * GUIAutoLayout does not look at the window at all and copies a reference node's size every frame.
 */
#include "uikit/ScaleComponents.h"

#include <algorithm>

#include "engine/AspectFitter.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Log.h"

namespace wl {

namespace {
constexpr float kReferenceAspect = Stage::kReferenceWidth / Stage::kReferenceHeight;  // 9:16

// A size without height counts as 9:16, so callers take the branch for the reference shape instead
// of dividing by zero.
float Aspect(Vec2 size) {
    return size.y > 0 ? size.x / size.y : kReferenceAspect;
}
}  // namespace

Vec2 ScreenSize(const Stage& stage) {
    if (stage.outputWidth() <= 0 || stage.outputHeight() <= 0)
        return {Stage::kReferenceWidth, Stage::kReferenceHeight};
    return {static_cast<float>(stage.outputWidth()), static_cast<float>(stage.outputHeight())};
}

// Dividing the pixels by the output scale removes the resolution: a 720 x 1280 window at scale 2/3
// gives 1080 x 1920.
Vec2 ScreenUnits(const Stage& stage) {
    const float scale = stage.outputScale();
    return scale > 0 ? ScreenSize(stage) / scale : Vec2{Stage::kReferenceWidth, Stage::kReferenceHeight};
}

void StretchOverWindow(Node* rect) {
    if (!rect) return;
    const Vec2 screen = ScreenUnits(rect->stage());
    // Half the surplus over the reference frame lies on each side, plus 2 units of overlap. A
    // window of 1440 x 1920 units gives x = 182 and y = 2. The max keeps an axis without bars from
    // pulling the rect inwards.
    const float x = std::max(0.0f, (screen.x - Stage::kReferenceWidth) * 0.5f) + 2;
    const float y = std::max(0.0f, (screen.y - Stage::kReferenceHeight) * 0.5f) + 2;
    rect->SetStretch(-x, -y, -x, -y);
    if (auto* g = rect->graphic()) g->SetDrawsBeyondFrame(true);
}

void StretchBeyondFrame(Node* rect) {
    if (!rect) return;
    constexpr float kBeyond = 4000;  // wider than the bars of any window shape in use
    rect->SetStretch(-kBeyond, -kBeyond, -kBeyond, -kBeyond);
    if (auto* g = rect->graphic()) g->SetDrawsBeyondFrame(true);
}

// A 10:16 screen gives 0.5625 / 0.625 = 0.9. The min caps taller screens at 1, and an empty size
// also answers 1.
float ScaleControl::Ratio(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    return std::min(1.0f, kReferenceAspect / Aspect(screen));
}

float ScaleControl::currentRatio() {
    // Ratio never returns a negative number, so a value below zero can only mean that it has not
    // been computed yet.
    if (ratio_ < 0) ratio_ = Ratio(screen_);
    return ratio_;
}

float CanvasMatch::MatchFor(Vec2 screen) {
    // The limit is inclusive: 1200 x 1920 is exactly 0.625 and still matches by width.
    return Aspect(screen) <= 0.625f ? 0.0f : 0.75f;
}

void CanvasMatch::OnCreate() {
    if (auto* scaler = GetComponent<CanvasScaler>())
        scaler->Set(scaler->referenceResolution(), MatchFor(ScreenSize(stage())));
    else
        LogWarning("CanvasMatch on " + node()->name() + ", which has no canvas scaler");
}

void GUIViewScaler::Start() {
    if (designedWidth <= 0) {
        LogWarning("GUIViewScaler on " + node()->name() + " has no designed width");
        return;
    }
    // The factor multiplies the scale already set: a node 1080 wide with a designed width of 720
    // gets 1.5, so a local scale of 2 becomes 3. Running this twice would apply the factor twice.
    scaleFactor = node()->size().x / designedWidth;
    Vec2 s = node()->localScale();
    node()->SetLocalScale(Vec2{s.x * scaleFactor, s.y * scaleFactor});
}

void ScaleController::Start() {
    node()->SetLocalScale(Scale);
}

// Only the constrained axis is written and the other keeps its size. With Width, a reference 200
// wide, aspectRatio 1.5 and constant 10 give a width of 310.
void GUIAutoLayout::LateUpdate(float) {
    if (!ReferenceObject) return;
    Vec2 own = node()->size();
    Vec2 ref = ReferenceObject->size();
    if (constraint == Width)
        node()->SetSize({ref.x * aspectRatio + constant, own.y});
    else
        node()->SetSize({own.x, ref.y * aspectRatio + constant});
}

// Converts edge margins into size delta and anchored position. With stretched anchors, margins of
// -1 on every side give offsets (-1, -1) and (1, 1), hence a size delta of (2, 2). At a centred
// pivot the position is (0, 0), so the rect reaches 1 unit past each parent edge.
void ExpandView::SetRect(Node* rect, float left, float top, float right, float bottom) {
    if (!rect) return;
    const Vec2 offsetMin{left, bottom}, offsetMax{-right, -top};
    const Vec2 size = offsetMax - offsetMin;
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offsetMin + Vec2::Scale(size, rect->pivot()));
}

void ExpandView::Start() {
    node()->SetAnchors({0, 0}, {1, 1});
    SetRect(node(), -1, -1, -1, -1);
}

void CoverFill::Cover(Node* rect, AspectFitter* fitter, Vec2 picture) {
    if (!rect || picture.x <= 0 || picture.y <= 0) return;
    Stage& stage = rect->stage();
    const Vec2 screen = ScreenSize(stage);
    const float ratio = picture.x / picture.y;
    rect->SetPivot({0.5f, 0.5f});
    // The letterbox bars of a window of another shape, in the parent's units: the picture
    // reaches over them too. Nothing on a 9:16 screen.
    float barX = 0, barY = 0;
    if (Node* parent = rect->parent()) {
        const Vec2 topLeft = parent->WorldToLocal(stage.OutputToWorld({0, 0}));
        const Vec2 bottomRight = parent->WorldToLocal(stage.OutputToWorld(screen));
        const Rect own = parent->rect();
        barX = std::max(0.0f, (std::abs(bottomRight.x - topLeft.x) - own.w) * 0.5f);
        barY = std::max(0.0f, (std::abs(topLeft.y - bottomRight.y) - own.h) * 0.5f);
    }
    // The axis on which the picture would fall short is stretched, and the other overflows. A 3:4
    // screen (0.75) with a 9:16 picture (0.5625) stretches the width, and the height grows past
    // the screen.
    const bool screenWider = Aspect(screen) >= ratio;
    if (screenWider) {
        rect->SetAnchors({0, 0.5f}, {1, 0.5f});
        // The axis that is not stretched gets a size of only 4 units here. The fitter then derives
        // its real length from the picture's ratio, so a caller that passes no fitter has to size
        // that axis itself.
        ExpandView::SetRect(rect, -2 - barX, -2, -2 - barX, -2);
    } else {
        rect->SetAnchors({0.5f, 0}, {0.5f, 1});
        ExpandView::SetRect(rect, -2, -2 - barY, -2, -2 - barY);
    }
    if (fitter) {
        fitter->SetAspectMode(screenWider ? AspectMode::WidthControlsHeight
                                          : AspectMode::HeightControlsWidth);
        fitter->SetAspectRatio(ratio);
    }
    if (auto* g = rect->graphic()) g->SetDrawsBeyondFrame(true);
}

void CoverFill::Start() {
    Apply();
    resized_ = stage().onResize.Subscribe([this](int, int) { Apply(); });
}

// Without a usable picture size nothing is laid out and no fitter is added, but the next resize
// tries again.
void CoverFill::Apply() {
    Vec2 picture;
    if (!PictureSize(picture)) return;
    auto* fitter = GetComponent<AspectFitter>();
    if (!fitter) fitter = node()->AddComponent<AspectFitter>();
    Cover(node(), fitter, picture);
}

bool AspectRatioFillView::PictureSize(Vec2& size) const {
    auto* image = GetComponent<Image>();
    if (!image || !image->sprite()) return false;
    size = {static_cast<float>(image->sprite()->width), static_cast<float>(image->sprite()->height)};
    return true;
}

void AspectScaleRect::Start() {
    // Its own shape as laid out, before covering changes it.
    designed_ = node()->size();
    // The base Start calls Apply at once, which reads designed_ through PictureSize, so the size
    // has to be stored before this call.
    CoverFill::Start();
}

bool AspectScaleRect::PictureSize(Vec2& size) const {
    size = designed_;
    return size.x > 0 && size.y > 0;
}

void WaterFallAdjust::Start() {
    const Vec2 screen = ScreenSize(stage());
    if (Aspect(screen) < kReferenceAspect) return;
    // The screen's width in the canvas's units.
    const float width = ScreenUnits(stage()).x / std::max(1e-6f, node()->lossyScale().x);
    if (sprayTrans) sprayTrans->SetSize({width, sprayTrans->size().y});
    // A missing canvas counts as 1920 tall, which makes the lifetime change below zero.
    const float canvasHeight = waterfallCanvas ? waterfallCanvas->size().y : Stage::kReferenceHeight;
    for (Fall& f : waterfallTrans) {
        if (f.rect) f.rect->SetSize({width, f.rect->size().y});
        if (f.particles)
            f.particles->settings().lifetime += (Stage::kReferenceHeight - canvasHeight) * 0.1f / 100.0f;
    }
}

void TextSpacing::OnCreate() {
    SetSpacing(_textSpacing);
}

void TextSpacing::SetSpacing(float spacing) {
    // Stored before the label is looked up, so the value is kept even when there is no text to
    // apply it to.
    _textSpacing = spacing;
    auto* text = GetComponent<Text>();
    if (!text) {
        LogError("Missing Text component");
        return;
    }
    text->SetLetterSpacing(spacing);
}

}  // namespace wl
