#include "screens/ChapterScreenLayout.h"

#include "base/LanguageText.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RecyclingList.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "uikit/Layout.h"
#include "uikit/ScaleComponents.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {
constexpr float kTopBar = 176;  // the shared back button and coin counter live above the list
constexpr float kRowPictureAspect = 720.0f / 300.0f;
constexpr float kPictureWidth = 1080 - 2 * 40 - 2 * 14;  // the row less the card's and the frame's margins
const Color kMaskColor{0.06f, 0.08f, 0.2f, 0.5f};
}  // namespace

ChapterScreenNodes BuildChapterScreenLayout(Node* canvas, Resources&) {
    ChapterScreenNodes n;
    n.root = AddNode(canvas, "SelectChapterView", Place::Fill());
    n.viewGroup = n.root->AddComponent<CanvasGroup>();
    n.viewGroup->SetAlpha(0);
    // First, so idle buttons are live whenever the list binds rows (even while the screen is
    // being switched on around it).
    n.pool = AddNode(n.root, "SeriesButtonPool", Place::Centre({0, 0}));

    // The shared backdrop is hidden here: the screen has its own soft sky.
    auto* sky = AddNode(n.root, "Backdrop", Place::Fill())->AddComponent<RoundedRect>(Color::White(), 0);
    sky->SetGradient(Color::Hex("CFE6FA"), Color::Hex("FDF3E1"));
    sky->SetRaycastTarget(false);
    StretchOverWindow(sky->node());  // into the letterbox bars of a window of another shape

    Text* title = AddLabel(n.root, "Title", Place::TopStrip(120, 40), style::kDisplayFont, 64,
                           style::TitleBlue(), TextAnchor::MiddleCenter, "Chapters");
    title->node()->AddComponent<LanguageText>("Chapters", "Chapters");
    Announced(title);

    n.list = AddNode(n.root, "ChapterList", Place::Fill(0, 0, 0, kTopBar));
    n.list->AddComponent<RectMask>();
    n.scroll = n.list->AddComponent<ScrollRect>();
    n.scroll->SetVertical(true);
    n.scroll->SetHorizontal(false);
    n.scroll->SetMovementType(MovementType::Elastic);
    Node* content = AddNode(n.list, "Content", Place::TopStrip(0));
    n.scroll->SetContent(content);
    n.rows = n.list->AddComponent<RecyclingList>();

    // Over the list: swallows drags and taps while an unlock plays.
    n.blockLayer = AddNode(n.root, "BlockLayer", Place::Fill());
    n.blockLayer->AddComponent<RoundedRect>(Color::Clear(), 0)->SetRaycastTarget(true);
    n.blockLayer->SetActive(false);
    return n;
}

ChapterRowNodes BuildChapterRowLayout(Node* parent, Resources& resources) {
    ChapterRowNodes r;
    r.row = AddNode(parent, "ChapterRow", Place::TopStrip(kChapterRowHeight));
    RoundedRect* card = AddCard(r.row, "Card", Place::Fill(40, 14, 40, 14));
    // The card takes the touches that start a scroll.
    card->SetRaycastTarget(true);
    Node* c = card->node();

    Node* picture = AddNode(c, "Picture", Place::Fill(14, 14, 14, 14));
    picture->AddComponent<RectMask>();
    // The row's band of the scene (the content tools cut it from the lower part, where the scenes
    // have their landscape) covers the card's width.
    Node* image =
        AddNode(picture, "Image", Place::Centre({kPictureWidth, kPictureWidth / kRowPictureAspect}));
    r.bgImg = image->AddComponent<Image>();
    r.bgImg->SetColorRole(ColorRole::Backdrop);  // the chapter's scene dims with dark views
    r.bgImg->SetRaycastTarget(false);
    r.bgImgColorMask = AddNode(picture, "Mask", Place::Fill())->AddComponent<Image>(kMaskColor);
    r.bgImgColorMask->SetRaycastTarget(false);

    r.namePill = AddNode(c, "NamePill", Place::At({0, 1}, {560, 84}, {30, -30}));
    auto* nameBack = r.namePill->AddComponent<RoundedRect>(Color::White().WithAlpha(0.94f), 42);
    nameBack->SetShadow(style::CardShadow(), {0, -4}, 10);
    nameBack->SetRaycastTarget(false);
    r.chapterNameText = AddLabel(r.namePill, "Name", Place::Fill(28, 4, 28, 0), style::kDisplayFont, 44,
                                 style::TitleBlue(), TextAnchor::MiddleLeft);
    r.chapterNameText->SetWrap(false);
    r.chapterNameText->SetBestFit(true, 36, 44);

    r.chapterProgressTextRT = AddNode(c, "Progress", Place::At({1, 1}, {230, 72}, {-30, -36}));
    auto* progressBack =
        r.chapterProgressTextRT->AddComponent<RoundedRect>(style::TitleBlue().WithAlpha(0.88f), 36);
    progressBack->SetRaycastTarget(false);
    r.chapterProgressText = AddLabel(r.chapterProgressTextRT, "Label", Place::Fill(16, 4, 16, 0),
                                     style::kDisplayFont, 40, Color::White(), TextAnchor::MiddleCenter);
    r.chapterProgressText->SetWrap(false);
    r.chapterProgressText->SetBestFit(true, 36, 40);

    auto* tray = AddNode(c, "Tray", Place::Bottom({956, 180}, 22))
                     ->AddComponent<RoundedRect>(Color::White().WithAlpha(0.62f), 90);
    tray->SetRaycastTarget(false);
    r.wordSetTrayIMGRt = tray->node();
    r.wordsetGrid = AddNode(r.wordSetTrayIMGRt, "Grid", Place::Fill());
    auto* grid = r.wordsetGrid->AddComponent<GridLayout>();
    grid->SetCellSize({140, 180});
    grid->SetConstraint(GridConstraint::FixedRowCount, 1);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);

    // The badge keeps to the tray's full width, so a short tray leaves it further in.
    Node* badgeArea = AddNode(c, "BadgeArea", Place::Bottom({956, 180}, 22));
    r.CompletedChapterBadgeRt =
        AddNode(badgeArea, "Badge", Place::At({1, 0.5f}, {108, 108}, {-31, 66}).Pivot({0.5f, 0.5f}));
    r.chapterCompletedBadge =
        r.CompletedChapterBadgeRt->AddComponent<Image>(resources.LoadSprite("Sprites/icons/badge"));
    r.chapterCompletedBadge->SetRaycastTarget(false);

    r.CompletedChapterTextRT = AddNode(c, "CompleteCaption", Place::Centre({880, 100}, {0, 44}));
    r.CompletedChapterCanvasGroup = r.CompletedChapterTextRT->AddComponent<CanvasGroup>();
    r.CompletedChapterCanvasGroup->SetAlpha(0);
    r.CompletedChapterCanvasGroup->SetBlocksRaycasts(false);
    auto* ribbon = r.CompletedChapterTextRT->AddComponent<RoundedRect>(style::Gold(), 50);
    ribbon->SetGradient(Color::Hex("FFD766"), Color::Hex("F5AE1F"));
    ribbon->SetShadow(style::CardShadow(), {0, -6}, 14);
    ribbon->SetRaycastTarget(false);
    r.CompleteChapterText = AddLabel(r.CompletedChapterTextRT, "Label", Place::Fill(30, 4, 30, 0),
                                     style::kDisplayFont, 48, Color::White(), TextAnchor::MiddleCenter);
    r.CompleteChapterText->SetBestFit(true, 36, 48);
    return r;
}

}  // namespace wl
