/*
 * Lays out the completion screen's nodes and returns pointers to the ones that the builder has to
 * animate, fill or connect. Under an active root lies one view, and in it four staged parts that
 * start hidden: header, sun, series progress and next button. The last two each hold two
 * alternative faces in the same place, of which other code picks one. Nothing here sets the
 * level's texts or starts an animation.
 */
#include "play/CompleteScreenLayout.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/SortingOverride.h"
#include "engine/Text.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

constexpr float kHeaderTop = 200;  // below the shared buttons
constexpr float kSunY = 170;       // above the canvas centre
constexpr float kSunSide = 440;
// The progress card is 220 tall, so it reaches from -440 to -220 about the centre. The sun, 440
// tall at 170, ends at -50, which leaves 170 between them.
constexpr float kProgressY = -330;  // below the centre
// With its height of 170 the button reaches up to 430 above the bottom edge.
constexpr float kNextBottom = 260;  // above the bottom strip and clear of its round buttons

// The element is switched off before it gets children or animations, so a play-on-enable animation
// added while the screen is built waits for the element's first showing.
Node* Staged(Node* parent, const char* name, const Place& place) {
    Node* n = AddNode(parent, name, place);
    n->SetActive(false);  // each element shows in its turn
    return n;
}

}  // namespace

CompleteScreenNodes BuildCompleteScreenLayout(Node* canvas, Resources& resources) {
    CompleteScreenNodes v;
    v.root = AddNode(canvas, "CompleteLevelScreen", Place::Fill());
    v.sorting = v.root->AddComponent<SortingOverride>(0);
    v.view = AddNode(v.root, "CompleteGameView", Place::Fill());
    v.viewGroup = v.view->AddComponent<CanvasGroup>();

    // 0: the level that was finished, and the points it brought.
    Node* header = v.header = Staged(v.view, "Header", Place::Top({900, 330}, kHeaderTop));
    // The header is 330 tall: 200 for this card at the top and 96 for the points card at the
    // bottom leave a gap of 34.
    Node* title = AddCard(header, "TitleCard", Place::Top({840, 200}))->node();
    v.levelText =
        AddLabel(title, "LevelText", Place::TopStrip(84, 30), style::kDisplayFont, 68, style::TitleBlue());
    v.referenceText =
        AddLabel(title, "ReferenceText", Place::TopStrip(56, 116), style::kBodyFont, 40, style::BodyText());
    Announced(v.levelText);
    // A long reference may shrink from 40 down to 36, but no further.
    v.referenceText->SetBestFit(true, 36, 40);
    Announced(v.referenceText);
    Node* points = AddCard(header, "Points", Place::Bottom({300, 96}), Color::White(), 48)->node();
    AddIcon(points, "SunIcon", Place::At({0, 0.5f}, {76, 76}, {14, 0}), resources, "Sprites/icons/sun");
    // The icon ends at 14 + 76 = 90 from the left, so the text's inset of 96 keeps the number
    // clear of it. The "0" stands until the points component writes its own text.
    v.pointText = AddLabel(points, "PointText", Place::Fill(96, 0, 24, 0), style::kDisplayFont, 48,
                           style::TitleBlue(), TextAnchor::MiddleCenter, "0");

    // 1: the sun the found words fly into; its glow and face pulse, the element itself grows.
    Node* sun = v.sun = Staged(v.view, "Sun", Place::Centre({kSunSide, kSunSide}, {0, kSunY}));
    v.sunPulse = AddNode(sun, "SunPulse", Place::Fill());
    // At 1.6 times the sun's side the glow is 704 wide. It is added before the face so that it is
    // drawn behind it.
    AddIcon(v.sunPulse, "Glow", Place::Centre({kSunSide * 1.6f, kSunSide * 1.6f}), resources,
            "Sprites/icons/glow", Color::Hex("FFF3C4"));
    AddIcon(v.sunPulse, "SunFace", Place::Fill(), resources, "Sprites/icons/sun_large");

    // 2: the series progress, "Psalms 3/12" over a bar, or the series-complete line.
    Node* progress = v.progress =
        Staged(v.view, "SeriesProgress", Place::Centre({840, 220}, {0, kProgressY}));
    // The builder's fade-in looks this group up on the node, so it has to be here before that
    // animation is added.
    progress->AddComponent<CanvasGroup>();
    AddCard(progress, "Card", Place::Fill());
    v.progressObject = AddNode(progress, "ProgressObject", Place::Fill());
    v.seriesNameProgressText = AddLabel(v.progressObject, "SeriesNameProgressText", Place::TopStrip(72, 34),
                                        style::kDisplayFont, 52, style::TitleBlue());
    v.seriesNameProgressText->SetBestFit(true, 36, 52);
    v.progressTrack =
        AddCard(v.progressObject, "ProgressBar", Place::Bottom({720, 44}, 44), Color::Hex("E6ECF5"), 22);
    v.progressTrack->ClearShadow();
    Place fill = Place::Fill();
    // With the right anchor at 0 the bar starts empty. Since that anchor is the fill amount, 3 of
    // 12 levels puts it at 0.25, which is 180 of the track's 720.
    fill.anchorMax = {0, 1};
    v.progressFill = AddCard(v.progressTrack->node(), "ProgressFill", fill, style::ButtonGreen(), 22);
    v.progressFill->ClearShadow();
    v.seriesCompletedObject = AddNode(progress, "SeriesCompletedObject", Place::Fill());
    AddIcon(v.seriesCompletedObject, "Star", Place::At({0.5f, 1}, {84, 84}, {0, -22}), resources,
            "Sprites/icons/star");
    v.seriesCompletedText =
        AddLabel(v.seriesCompletedObject, "SeriesCompletedText", Place::Fill(40, 24, 40, 100),
                 style::kDisplayFont, 54, style::TitleBlue());
    v.seriesCompletedText->SetBestFit(true, 36, 54);
    // Both faces start off, so neither flashes up before the progress component has chosen between
    // the bar and the completed line.
    v.progressObject->SetActive(false);
    v.seriesCompletedObject->SetActive(false);

    // 3: the next button, a big green pill; its collect face carries a coin.
    Node* holder = v.nextHolder = Staged(v.view, "NextButtonHolder", Place::Bottom({600, 170}, kNextBottom));
    v.next = AddPillButton(holder, "NextButton", Place::Centre({600, 170}), style::ButtonGreen());
    // This relies on AddPillButton making a child named "Edge"; renaming that child there breaks
    // this line.
    v.nextEdge = v.next.node->Find("Edge")->graphic();
    v.nextText =
        AddLabel(v.next.node, "NextText", Place::Fill(24, 8, 24, 0), style::kDisplayFont, 76, Color::White());
    v.nextTextObj = v.nextText->node();
    v.collectObj = AddNode(v.next.node, "CollectObj", Place::Fill());
    AddIcon(v.collectObj, "Coin", Place::At({0, 0.5f}, {104, 104}, {40, 4}), resources, "Sprites/icons/coin");
    v.collectText = AddLabel(v.collectObj, "CollectText", Place::Fill(150, 8, 36, 0), style::kDisplayFont, 64,
                             Color::White());
    // Without wrapping, a long amount shrinks towards 36 on one line instead of breaking into two.
    v.collectText->SetWrap(false);
    v.collectText->SetBestFit(true, 36, 64);
    // The button therefore starts on its plain "next" face, with the collect face lying hidden
    // over the same area.
    v.collectObj->SetActive(false);
    // An area without a picture of its own, 220 by 110 in the middle of the button, which the
    // builder hands to NextBtn.
    v.coinGeneratePlace = AddNode(v.next.node, "CoinGeneratePlace", Place::Centre({220, 110}));

    return v;
}

}  // namespace wl
