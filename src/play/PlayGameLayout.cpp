#include "play/PlayGameLayout.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// Labels of this view fill their element and never take touches.
Text* Label(Node* parent, const char* name, const Place& place, const char* font, float size, Color color) {
    return AddLabel(parent, name, place, font, size, color, TextAnchor::MiddleCenter);
}

// A pill with the small shadow of the view's bars and badges (the radius is clamped to half the
// short side, so a large one makes round ends at any size).
RoundedRect* Pill(Node* parent, const char* name, const Place& place, Color color) {
    auto* pill = AddNode(parent, name, place)->AddComponent<RoundedRect>(color, 1000.0f);
    pill->SetShadow(style::CardShadow(), {0, -5}, 12);
    pill->SetRaycastTarget(false);
    pill->SetColorRole(ColorRole::Accent);  // the view's bars carry white text
    return pill;
}

}  // namespace

PlayGameNodes BuildPlayGameLayout(Node* canvas) {
    using style::kDisplayFont;
    using style::kPassageFont;
    Resources& res = canvas->stage().resources();
    PlayGameNodes v;
    Node* root = AddNode(canvas, "PlayGameView", Place::Fill());
    v.root = root;
    v.viewGroup = root->AddComponent<CanvasGroup>();

    // The background is also the touch catcher behind everything.
    v.background =
        AddNode(root, "Background", Place::Fill())->AddComponent<RoundedRect>(Color::Hex("DDF1FA"), 0);
    v.background->SetGradient(Color::Hex("BFE6F7"), Color::Hex("F4FBFE"));
    v.background->SetRaycastTarget(true);
    v.background->SetColorRole(ColorRole::Backdrop);

    // Top bar: the level number between the shared back and chapter buttons (left) and the coins
    // (right); the brilliance points under the back button, clear of the passage's title.
    Node* bar = AddNode(root, "TopBar", Place::Top({360, 110}, 36));
    v.levelText = Label(bar, "LevelText", Place::Fill(), kDisplayFont, 52, style::TitleBlue());
    v.levelText->SetBestFit(true, 36, 52);
    Node* points = AddNode(root, "Points", Place::At({0, 1}, {150, 64}, {30, -170}));
    Pill(points, "Pill", Place::Fill(), Color::White().WithAlpha(0.85f));
    AddIcon(points, "Sun", Place::At({0, 0.5f}, {40, 40}, {14, 0}), res, "Sprites/icons/sun");
    v.pointText = Label(points, "PointText", Place::Fill(58, 0, 12, 0), kDisplayFont, 38, style::TitleBlue());
    v.pointText->SetText("0");

    // The game panel: passage on top, board below; anchored to the bottom so a banner lifts it.
    v.gamePanel = AddNode(root, "GamePanel", Place::Bottom({1024, 1380}, 10));
    v.gridLayoutRect = AddNode(v.gamePanel, "GridLayoutRect", Place::Top({1024, 340}));
    v.passageRoot = AddNode(v.gridLayoutRect, "Passage", Place::Fill(24, 0, 24, 0));
    AddCard(v.passageRoot, "Card", Place::Fill());
    v.passageViewport = AddNode(v.passageRoot, "PassageViewport", Place::Fill(36, 18, 36, 18));
    v.passageViewport->AddComponent<RectMask>()->SetEnabled(false);
    auto* catcher = v.passageViewport->AddComponent<Image>(Color::Clear());
    catcher->SetRaycastTarget(true);
    catcher->SetEnabled(false);
    auto* scroll = v.passageViewport->AddComponent<ScrollRect>();
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetEnabled(false);
    v.passageContent = AddNode(v.passageViewport, "PassageContent", Place::Fill());
    scroll->SetContent(v.passageContent);
    // Boxes share the text's rect and draw behind it.
    v.puzzleRoot = AddNode(v.passageContent, "PuzzleRoot", Place::Fill());
    v.contentText =
        AddLabel(v.passageContent, "ContentText", Place::Fill(), kPassageFont, 40, style::BodyText());
    for (bool below : {false, true}) {
        Node* edge = AddNode(v.passageViewport, below ? "MoreBelow" : "MoreAbove", Place::Fill());
        const float side = below ? 0.0f : 1.0f;
        edge->SetAnchors({0, side}, {1, side});
        edge->SetPivot({0.5f, side});
        edge->SetSizeDelta({0, 56});
        edge->SetAnchoredPosition({0, 0});
        auto* fade = edge->AddComponent<RoundedRect>(Color::White(), 0);
        fade->SetGradient(below ? Color::White().WithAlpha(0) : Color::White(),
                          below ? Color::White() : Color::White().WithAlpha(0));
        fade->SetRaycastTarget(false);
        // A small chevron pointing the way the rest of the passage lies.
        Image* chevron = AddIcon(edge, "Chevron", Place::At({0.5f, side}, {44, 44}), res,
                                 "Sprites/icons/back", style::TitleBlue().WithAlpha(0.7f));
        chevron->node()->SetPivot({0.5f, 0.5f});
        chevron->node()->SetAnchoredPosition({0, below ? 24.0f : -24.0f});
        chevron->node()->SetLocalRotation(below ? 90.0f : -90.0f);
        edge->SetActive(false);
        (below ? v.passageMoreBelow : v.passageMoreAbove) = edge;
    }
    v.contentText->SetLineSpacing(1.2f);
    v.contentText->SetRichText(true);
    v.contentText->SetBestFit(true, 36, 44);
    // The title bar sits just above the passage card, leaving room at its right for the speaker
    // beside it and the dictionary button above that.
    v.titleBG = Pill(v.gridLayoutRect, "TitleBG", Place::At({0.5f, 1}, {520, 92}, {0, 14}).Pivot({0.5f, 0}),
                     Color::Hex("0CB0E6"));
    v.titleText = Label(v.titleBG->node(), "TitleText", Place::Fill(), kDisplayFont, 44, Color::White());
    v.titleText->SetBestFit(true, 36, 44);
    // The book button at the title's left (the dictionary button takes the right, under the coins):
    // the passages collected from this level's book.
    PillButton book =
        AddPillButton(v.gridLayoutRect, "BookButton", Place::At({0, 1}, {96, 96}, {40, 64}).Pivot({0, 0.5f}),
                      Color::Hex("E8A33D"), {}, 0, &res, "Sprites/icons/scroll");
    v.bookButton = book.button;

    v.letterTrayRect = AddNode(v.gamePanel, "LetterTrayRect", Place::Bottom({1024, 1024}));
    v.boardPanel =
        AddCard(v.letterTrayRect, "BoardPanel", Place::Centre({964, 964}), Color::Hex("F7F9FD"))->node();
    v.letterTransform = AddNode(v.boardPanel, "LetterTransform", Place::Centre({924, 924}));
    v.lineCanvasGroup = v.letterTransform->AddComponent<CanvasGroup>();
    v.linesRoot = AddNode(v.letterTransform, "LinesRoot", Place::Fill());
    v.selectionLine = v.letterTransform->AddChild("SelectionLine");

    // Picked letters: a pill over the top edge of the board.
    v.pickupTray = AddNode(v.letterTrayRect, "PickupLetterTray",
                           Place::At({0.5f, 1}, {200, 96}, {0, 4}).Pivot({0.5f, 0.5f}));
    v.pickupGroup = v.pickupTray->AddComponent<CanvasGroup>();
    v.pickupGroup->SetBlocksRaycasts(false);
    v.pickupBackground = Pill(v.pickupTray, "Background", Place::Fill(), Color::White());
    v.pickupText = Label(v.pickupTray, "Letters", Place::Fill(), kDisplayFont, 56, Color::White());
    v.pickupText->SetWrap(false);

    // Notice banner: slides down out of a masked strip at the top of the board.
    Node* strip = AddNode(v.letterTrayRect, "NoticeStrip", Place::Top({760, 110}, 36));
    strip->AddComponent<RectMask>();
    v.notice = AddNode(strip, "Notice", Place::Top({720, 92}));
    v.noticeImage = v.notice->AddComponent<RoundedRect>(Color::Hex("0CB0E6"), 46);
    v.noticeImage->SetRaycastTarget(false);
    v.noticeImage->SetColorRole(ColorRole::Accent);
    v.noticeText = Label(v.notice, "Content", Place::Fill(), kDisplayFont, 38, Color::White());

    // Praise ribbon, placed by its own anchors from the canvas centre; twice the canvas wide, so it
    // stays under the praise for most of its slide.
    v.ribbon = AddNode(root, "Ribbon", Place::Centre({2200, 150}));
    auto* ribbonFace = v.ribbon->AddComponent<RoundedRect>(Color::Hex("FFB82E").WithAlpha(0.92f), 75);
    ribbonFace->SetRaycastTarget(false);
    ribbonFace->SetColorRole(ColorRole::Accent);
    v.encourageShadow =
        Label(root, "EncourageShadow", Place::Centre({1000, 150}), kDisplayFont, 84, Color::Clear());
    v.encourageText =
        Label(root, "EncourageText", Place::Centre({1000, 150}), kDisplayFont, 84, Color::White());

    v.completeLineRoot = AddNode(root, "CompleteLineRoot", Place::Fill());
    v.flyLayer = AddNode(root, "FlyLayer", Place::Fill());
    return v;
}

}  // namespace wl
