/*
 * Moves a keyboard focus over the buttons and turns key presses into pointer events on the stage.
 * While enabled, the component receives keys in OnKey, which steps the focus, presses a button or
 * drops the focus. Whether a button counts is decided by a raycast at its centre, so covered or
 * switched-off buttons are left out. Follow draws the ring and tooltip around the focused button,
 * and LateUpdate repeats the check and the drawing each frame. Awake must have built the ring and
 * tooltip before Follow runs.
 */
#include "uikit/KeyboardFocus.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Window.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// A pointer id no finger or mouse uses: the keyboard's presses go through the touch path as it.
constexpr int kKeyboardPointer = 77;

struct Box {
    Vec2 lo, hi;
    Vec2 centre() const { return (lo + hi) * 0.5f; }
};

// Taking the minimum and maximum over the corners gives an upright box even when the node is
// rotated or mirrored.
Box WorldBox(Node* n) {
    auto c = n->WorldCorners();
    Box b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    return b;
}

// Tests the button's own state first, then whether its centre lies on the reference screen, then
// what a touch there would hit. A hit on a child, such as a pill's face, counts as the button; a
// hit on a popup above it does not.
bool TakesTouchNow(const Stage& stage, Button* b) {
    Node* n = b->node();
    if (!n->activeInHierarchy() || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
    Vec2 c = WorldBox(n).centre();
    if (c.x < 0 || c.x > Stage::kReferenceWidth || c.y < 0 || c.y > Stage::kReferenceHeight) return false;
    Node* hit = stage.Raycast(c);
    return hit && hit->IsChildOf(n);
}

void Collect(const Stage& stage, Node* n, std::vector<Button*>& out) {
    // An inactive node ends the descent, as nothing below it can be active in the hierarchy.
    if (!n->activeInHierarchy()) return;
    if (auto* b = n->GetComponent<Button>(); b && TakesTouchNow(stage, b)) out.push_back(b);
    for (int i = 0; i < n->childCount(); ++i) Collect(stage, n->child(i), out);
}

}  // namespace

void KeyboardFocus::Awake() {
    ring_ = node()->AddChild("KeyboardFocusRing");
    ring_->SetAnchors({0, 0}, {0, 0});
    ringLook_ = ring_->AddComponent<RoundedRect>(Color::White(), 0);
    ringLook_->SetFillCenter(false);
    ringLook_->SetOutline(8, style::TitleBlue());
    // The ring lies over the button's centre; if it took raycasts, TakesTouchNow would hit the
    // ring and the focus would be lost. The tooltip's parts are kept out of raycasts as well.
    ringLook_->SetRaycastTarget(false);
    ringLook_->SetColorRole(ColorRole::Line);
    ring_->SetActive(false);
    tip_ = node()->AddChild("KeyboardTooltip");
    tip_->SetAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the lower edge, so the y set in Follow is the tooltip's bottom.
    tip_->SetPivot({0.5f, 0});
    auto* face = tip_->AddComponent<RoundedRect>(style::TitleBlue(), 30);
    face->SetRaycastTarget(false);
    face->SetColorRole(ColorRole::Accent);
    tipText_ = AddLabel(tip_, "Text", Place::Fill(20, 0, 20, 0), style::kBodyFont, 40, Color::White());
    tipText_->SetRaycastTarget(false);
    tipText_->SetWrap(false);
    tip_->SetActive(false);
}

void KeyboardFocus::OnEnable() {
    subs_.push_back(stage().onKey.Subscribe([this](int key) { OnKey(key); }));
}

void KeyboardFocus::OnDisable() {
    subs_.clear();
}

bool KeyboardFocus::tooltipShown() const {
    return tip_ && tip_->activeSelf();
}

std::vector<Button*> KeyboardFocus::FocusableButtons() const {
    // The boxes and raycasts below read node positions, so the layout is brought up to date first.
    // The cast is needed because this method is const.
    const_cast<Stage&>(stage()).UpdateLayout();
    std::vector<Button*> out;
    for (int i = 0; i < stage().canvasCount(); ++i) Collect(stage(), stage().canvas(i), out);
    // Reading order: rows (centres within 40 units count as one row) from the top, then left to right.
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        Vec2 ca = WorldBox(a->node()).centre(), cb = WorldBox(b->node()).centre();
        if (std::fabs(ca.y - cb.y) > 40) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void KeyboardFocus::ClearFocus() {
    focused_ = nullptr;
    if (ring_) ring_->SetActive(false);
    if (tip_) tip_->SetActive(false);
}

void KeyboardFocus::FocusOn(Button* button) {
    if (!button || !TakesTouchNow(stage(), button)) {
        ClearFocus();
        return;
    }
    focused_ = button;
    Follow();
}

// Returns whether the key was used here. The subscription in OnEnable drops this result, so it
// matters to direct callers.
bool KeyboardFocus::OnKey(int key) {
    switch (key) {
        case KeyCode::Tab:
            Step(1);
            return true;
        case KeyCode::ShiftTab:
            Step(-1);
            return true;
        case KeyCode::Enter:
        case KeyCode::Space:
            if (!focused_) return false;
            // Checked again at the press, since the button may have been covered or disabled after
            // the last LateUpdate.
            if (!TakesTouchNow(stage(), focused_)) {
                ClearFocus();
                return false;
            }
            Press(focused_);
            return true;
        case KeyCode::Up:
        case KeyCode::Down:
        case KeyCode::Left:
        case KeyCode::Right:
            // The arrows belong to the board; leaving the buttons with them drops the ring.
            ClearFocus();
            return false;
        default:
            break;
    }
    if (key < 'a' || key > 'z') return false;
    // The first match in reading order wins when two buttons share a letter. The press leaves the
    // focus where it was.
    for (Button* b : FocusableButtons())
        if (auto* shortcut = b->node()->GetComponent<KeyShortcut>(); shortcut && shortcut->key == key) {
            Press(b);
            return true;
        }
    return false;
}

void KeyboardFocus::Step(int delta) {
    std::vector<Button*> buttons = FocusableButtons();
    if (buttons.empty()) {
        ClearFocus();
        return;
    }
    auto it = std::find(buttons.begin(), buttons.end(), focused_);
    int n = static_cast<int>(buttons.size());
    // With no focus in the list, Tab starts at the first button and Shift-Tab at the last.
    // Otherwise the index wraps: of 4 buttons, 3 forward gives (3 + 1 + 4) % 4 = 0, and 0 backward
    // gives 3. Adding n keeps the left side of % from going negative.
    int i = it == buttons.end() ? (delta > 0 ? 0 : n - 1)
                                : (static_cast<int>(it - buttons.begin()) + delta + n) % n;
    focused_ = buttons[i];
    Follow();
}

// Queues down and up at the same point, so the stage sees a complete tap under the keyboard's own
// pointer id.
void KeyboardFocus::Press(Button* button) {
    Vec2 c = WorldBox(button->node()).centre();
    stage().QueuePointer(InputEvent::Type::PointerDown, kKeyboardPointer, c);
    stage().QueuePointer(InputEvent::Type::PointerUp, kKeyboardPointer, c);
}

void KeyboardFocus::LateUpdate(float) {
    if (!focused_) return;
    // The focused button went away (a view switched, a popup covers it): so does the ring.
    if (!TakesTouchNow(stage(), focused_)) {
        ClearFocus();
        return;
    }
    Follow();
}

void KeyboardFocus::Follow() {
    Box b = WorldBox(focused_->node());
    // The ring stands 12 units out on each side: a 200 by 100 button gets a 224 by 124 ring with
    // radius 62. `focused_` must not be null here.
    Vec2 size = b.hi - b.lo + Vec2{24, 24};
    ring_->SetSizeDelta(size);
    ring_->SetAnchoredPosition(b.centre());
    ringLook_->SetRadius(std::min(size.x, size.y) * 0.5f);
    ring_->SetActive(true);
    auto* shortcut = focused_->node()->GetComponent<KeyShortcut>();
    if (!shortcut || shortcut->tooltip.empty()) {
        tip_->SetActive(false);
        return;
    }
    tipText_->SetText(shortcut->tooltip);
    // An estimated width of 24 units per byte plus 48, at least 160: "Hint (H)" has 8 bytes and
    // gets 240.
    float w = std::max(160.0f, static_cast<float>(shortcut->tooltip.size()) * 24 + 48);
    tip_->SetSizeDelta({w, 72});
    // Keeps the tooltip 8 units inside the screen's sides; at width 240 its centre stays at 128 or
    // more from the left.
    float x = std::clamp(b.centre().x, w * 0.5f + 8, Stage::kReferenceWidth - w * 0.5f - 8);
    float y = b.hi.y + 24;
    // With no room above, the tooltip goes below: 72 is its own height and 24 the gap to the
    // button.
    if (y + 72 > Stage::kReferenceHeight) y = b.lo.y - 24 - 72;
    tip_->SetAnchoredPosition({x, y});
    tip_->SetActive(true);
}

}  // namespace wl
