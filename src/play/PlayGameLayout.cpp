#include "play/PlayGameLayout.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"

namespace wl {

namespace {

constexpr const char* kDisplayFont = "Fonts/Comfortaa-Bold";
constexpr const char* kPassageFont = "Fonts/NotoSerif-Regular";
const Color kTitleBlue = Color::Hex("162677");

Text* AddText(Node* parent, const char* name, const char* font, float size, Color color, TextAnchor align) {
    Node* n = parent->AddChild(name);
    n->SetStretch();
    auto* t = n->AddComponent<Text>(font, size, "", color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace

PlayGameNodes BuildPlayGameLayout(Node* canvas) {
    PlayGameNodes v;
    Node* root = canvas->AddChild("PlayGameView");
    root->SetStretch();
    v.root = root;
    v.viewGroup = root->AddComponent<CanvasGroup>();

    Node* bg = root->AddChild("Background");
    bg->SetStretch();
    v.background = bg->AddComponent<RoundedRect>(Color::Hex("DDF1FA"), 0);
    v.background->SetGradient(Color::Hex("BFE6F7"), Color::Hex("F4FBFE"));
    v.background->SetRaycastTarget(true);  // the touch catcher behind everything

    // Top bar: the level number between the shared back and chapter buttons, and the brilliance
    // points under it.
    Node* bar = root->AddChild("TopBar");
    bar->SetAnchors({0.5f, 1}, {0.5f, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({420, 110});
    bar->SetAnchoredPosition({-60, -40});
    v.levelText = AddText(bar, "LevelText", kDisplayFont, 52, kTitleBlue, TextAnchor::MiddleCenter);
    Node* points = bar->AddChild("Points");
    points->SetAnchors({0.5f, 0}, {0.5f, 0});
    points->SetPivot({0.5f, 1});
    points->SetSizeDelta({200, 76});
    points->SetAnchoredPosition({0, -12});
    auto* pill = points->AddComponent<RoundedRect>(Color::White().WithAlpha(0.85f), 42);
    pill->SetShadow(Color{0, 0, 0, 0.12f}, {0, -4}, 10);
    pill->SetRaycastTarget(false);
    Node* sun = points->AddChild("Sun");
    sun->SetAnchors({0, 0.5f}, {0, 0.5f});
    sun->SetSizeDelta({48, 48});
    sun->SetAnchoredPosition({46, 0});
    sun->AddComponent<RoundedRect>(Color::Hex("FFC640"), 24)->SetRaycastTarget(false);
    Node* pt = points->AddChild("PointText");
    pt->SetStretch(80, 0, 20, 0);
    v.pointText = pt->AddComponent<Text>(kDisplayFont, 40, "0", kTitleBlue);
    v.pointText->SetAlignment(TextAnchor::MiddleCenter);
    v.pointText->SetRaycastTarget(false);

    // The game panel: passage on top, board below; anchored to the bottom so a banner lifts it.
    Node* panel = root->AddChild("GamePanel");
    panel->SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({1024, 1380});
    panel->SetAnchoredPosition({0, 10});
    v.gamePanel = panel;

    Node* grid = panel->AddChild("GridLayoutRect");
    grid->SetAnchors({0.5f, 1}, {0.5f, 1});
    grid->SetPivot({0.5f, 1});
    grid->SetSizeDelta({1024, 340});
    v.gridLayoutRect = grid;
    Node* passage = grid->AddChild("Passage");
    passage->SetStretch(24, 0, 24, 0);
    v.passageRoot = passage;
    Node* card = passage->AddChild("Card");
    card->SetStretch();
    auto* cardRect = card->AddComponent<RoundedRect>(Color::White(), 36);
    cardRect->SetShadow(Color{0, 0, 0, 0.10f}, {0, -6}, 18);
    cardRect->SetRaycastTarget(false);
    // Boxes share the text's rect and draw behind it.
    Node* puzzle = passage->AddChild("PuzzleRoot");
    puzzle->SetStretch(36, 18, 36, 18);
    v.puzzleRoot = puzzle;
    Node* content = passage->AddChild("ContentText");
    content->SetStretch(36, 18, 36, 18);
    v.contentText = content->AddComponent<Text>(kPassageFont, 40, "", Color::Hex("33364A"));
    v.contentText->SetAlignment(TextAnchor::MiddleCenter);
    v.contentText->SetLineSpacing(1.2f);
    v.contentText->SetRichText(true);
    v.contentText->SetBestFit(true, 36, 44);
    v.contentText->SetRaycastTarget(false);

    // The title bar sits just above the passage card.
    Node* title = grid->AddChild("TitleBG");
    title->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->SetPivot({0.5f, 0});
    title->SetSizeDelta({640, 92});
    title->SetAnchoredPosition({0, 14});
    v.titleBG = title->AddComponent<RoundedRect>(Color::Hex("0CB0E6"), 46);
    v.titleBG->SetShadow(Color{0, 0, 0, 0.12f}, {0, -5}, 12);
    v.titleBG->SetRaycastTarget(false);
    v.titleText = AddText(title, "TitleText", kDisplayFont, 44, Color::White(), TextAnchor::MiddleCenter);
    v.titleText->SetBestFit(true, 36, 44);

    Node* tray = panel->AddChild("LetterTrayRect");
    tray->SetAnchors({0.5f, 0}, {0.5f, 0});
    tray->SetPivot({0.5f, 0});
    tray->SetSizeDelta({1024, 1024});
    v.letterTrayRect = tray;
    Node* boardPanel = tray->AddChild("BoardPanel");
    boardPanel->SetSizeDelta({964, 964});
    auto* boardRect = boardPanel->AddComponent<RoundedRect>(Color::Hex("F7F9FD"), 36);
    boardRect->SetShadow(Color{0, 0, 0, 0.10f}, {0, -6}, 18);
    boardRect->SetRaycastTarget(false);
    v.boardPanel = boardPanel;
    Node* letters = boardPanel->AddChild("LetterTransform");
    letters->SetSizeDelta({924, 924});
    v.letterTransform = letters;
    v.lineCanvasGroup = letters->AddComponent<CanvasGroup>();
    Node* lines = letters->AddChild("LinesRoot");
    lines->SetStretch();
    v.linesRoot = lines;
    v.selectionLine = letters->AddChild("SelectionLine");

    // Picked letters: a pill over the top edge of the board.
    Node* pick = tray->AddChild("PickupLetterTray");
    pick->SetAnchors({0.5f, 1}, {0.5f, 1});
    pick->SetSizeDelta({200, 96});
    pick->SetAnchoredPosition({0, 4});
    v.pickupGroup = pick->AddComponent<CanvasGroup>();
    v.pickupGroup->SetBlocksRaycasts(false);
    Node* pickBg = pick->AddChild("Background");
    pickBg->SetStretch();
    v.pickupBackground = pickBg->AddComponent<RoundedRect>(Color::White(), 48);
    v.pickupBackground->SetShadow(Color{0, 0, 0, 0.15f}, {0, -5}, 12);
    v.pickupBackground->SetRaycastTarget(false);
    v.pickupText = AddText(pick, "Letters", kDisplayFont, 56, Color::White(), TextAnchor::MiddleCenter);
    v.pickupText->SetWrap(false);
    v.pickupTray = pick;

    // Notice banner: slides down out of a masked strip at the top of the board.
    Node* strip = tray->AddChild("NoticeStrip");
    strip->SetAnchors({0.5f, 1}, {0.5f, 1});
    strip->SetPivot({0.5f, 1});
    strip->SetSizeDelta({760, 110});
    strip->SetAnchoredPosition({0, -36});
    strip->AddComponent<RectMask>();
    Node* notice = strip->AddChild("Notice");
    notice->SetAnchors({0.5f, 1}, {0.5f, 1});
    notice->SetPivot({0.5f, 1});
    notice->SetSizeDelta({720, 92});
    v.noticeImage = notice->AddComponent<RoundedRect>(Color::Hex("0CB0E6"), 46);
    v.noticeImage->SetRaycastTarget(false);
    v.noticeText = AddText(notice, "Content", kDisplayFont, 38, Color::White(), TextAnchor::MiddleCenter);
    v.notice = notice;

    // Praise ribbon, placed by its own anchors from the canvas centre.
    Node* ribbon = root->AddChild("Ribbon");
    // Twice the canvas wide, so it stays under the praise for most of its slide.
    ribbon->SetSizeDelta({2200, 150});
    auto* ribbonRect = ribbon->AddComponent<RoundedRect>(Color::Hex("FFB82E").WithAlpha(0.92f), 75);
    ribbonRect->SetRaycastTarget(false);
    v.ribbon = ribbon;
    Node* shadow = root->AddChild("EncourageShadow");
    shadow->SetSizeDelta({1000, 150});
    v.encourageShadow = shadow->AddComponent<Text>(kDisplayFont, 84, "", Color::Clear());
    v.encourageShadow->SetAlignment(TextAnchor::MiddleCenter);
    v.encourageShadow->SetRaycastTarget(false);
    Node* enc = root->AddChild("EncourageText");
    enc->SetSizeDelta({1000, 150});
    v.encourageText = enc->AddComponent<Text>(kDisplayFont, 84, "", Color::White());
    v.encourageText->SetAlignment(TextAnchor::MiddleCenter);
    v.encourageText->SetRaycastTarget(false);

    Node* complete = root->AddChild("CompleteLineRoot");
    complete->SetStretch();
    v.completeLineRoot = complete;
    Node* fly = root->AddChild("FlyLayer");
    fly->SetStretch();
    v.flyLayer = fly;
    return v;
}

}  // namespace wl
