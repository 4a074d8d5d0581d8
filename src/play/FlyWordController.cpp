/*
 * Animates a found word by sending one text node per letter from the picked cells to the matching
 * characters of the word's box. Listen ties this to the passage's flight event and tells the scene
 * flow when a flight starts and ends. AnimationWordToCell takes letters from a pool, and each
 * landing puts its letter back. The last landing lowers the flight count, runs the caller's
 * completion and then, if the level was complete when the flight began, reports that to the event
 * controller.
 */
#include "play/FlyWordController.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GameEventController.h"
#include "board/GameLine.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "uikit/ViewProtocol.h"

namespace wl {

namespace {
constexpr const char* kLetterFont = "Fonts/Comfortaa-Bold";
constexpr float kFlightSeconds = 0.8f, kLetterDelay = 0.03f;
constexpr float kFadeSeconds = 0.25f;  // with less motion, the letters' fade at their place
}  // namespace

Text* FlyWordController::TakeLetter() {
    // A pooled letter still carries the text, colour and scale of its last flight, so the caller
    // has to set all of them again.
    if (!FlyTextPool.empty()) {
        Text* t = FlyTextPool.back();
        FlyTextPool.pop_back();
        t->node()->SetActive(true);
        return t;
    }
    Node* n = flyLayer_->AddChild("FlyText");
    auto* t = n->AddComponent<Text>(kLetterFont, 100, "", Color::White());
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

void FlyWordController::Listen(LetterGridLayout& passage, SceneNavigator* scenes) {
    // The callback keeps `this` and the raw scenes pointer, so the scene flow must outlive the
    // subscription held in flightSub_.
    flightSub_ =
        passage.onWordFlight.Subscribe([this, scenes](GamePuzzleWord* box, std::function<void()> landed) {
            if (scenes) scenes->OnWordFlying();
            AnimationWordToCell(box, [scenes, landed = std::move(landed)] {
                if (scenes) scenes->OnWordStopFlying();
                if (landed) landed();
            });
        });
}

void FlyWordController::AnimationWordToCell(GamePuzzleWord* box, std::function<void()> completion) {
    box->isFlying = true;
    auto* matched = board_.matched();
    // Read before the flight, so a level completed by a later word while these letters are in the
    // air is not reported by this one.
    const bool completeAtStart = matched && matched->levelCompleted();
    std::vector<WordGestureReceiver*> cells;
    if (auto* handler = board_.letters()) cells = handler->pickupedWords;
    const float k = board_.layout() ? board_.layout()->KeySize() : 120;
    const int n = static_cast<int>(cells.size());
    GameEventController* events = board_.events();
    auto finish = [box, completion, completeAtStart, events] {
        box->isFlying = false;
        if (completion) completion();
        if (completeAtStart && events) events->OnAddWordAnimationComplete();
    };
    // With no cells there is no last landing to call finish, so the box is filled and the flight
    // ended at once, without touching flying_.
    if (n == 0) {
        box->CompleteEffect();
        box->SetViewToFillLetter();
        finish();
        return;
    }
    const auto& quads = box->WordText->CharacterQuads();
    // The letters fly in the colour of the word's capsule, so they read on the light board.
    Color tint = Color::White();
    if (auto* lines = board_.lines(); lines && !lines->lines().empty() && lines->lines().back()->image)
        tint = lines->lines().back()->image->color().WithAlpha(1);
    ++flying_;
    const bool lessMotion = stage().lessMotion();
    for (int k2 = 0; k2 < n; ++k2) {
        Text* letter = TakeLetter();
        Node* ln = letter->node();
        letter->SetText(Utf16ToUtf8(std::u16string(1, ToUpperChar(cells[k2]->character))));
        letter->SetColor(tint);
        letter->SetFontSize(cells[k2]->letterText ? cells[k2]->letterText->fontSize() : 80);
        ln->SetSizeDelta({k, k});
        ln->SetLocalScale(1);
        ln->SetLocalRotation(0);
        ln->SetPosition(cells[k2]->node()->position());
        // The target is character k2 of the box's own text; its origin when there is none.
        Vec2 target = box->WordText->node()->position();
        // The text may have fewer quads than there are letters, and the check keeps the index in
        // range.
        if (k2 < static_cast<int>(quads.size()))
            target = box->WordText->node()->LocalToWorld(quads[k2].center());
        // Starts are evenly staggered and flights equally long, so the highest index lands last.
        // With five letters it starts at 0.12 s and lands at 0.92 s.
        const bool last = k2 == n - 1;
        auto landed = [this, letter, box, last, finish] {
            // Both calls run on each landing, five times for a five-letter word, so they must bear
            // being repeated on a filled box.
            box->CompleteEffect();
            box->SetViewToFillLetter();
            letter->node()->SetActive(false);
            FlyTextPool.push_back(letter);
            if (last) {
                --flying_;
                finish();
            }
        };
        if (lessMotion) {
            // The letter shows at its place in the word and fades out there, landing when a
            // flying letter would.
            // Drawn the size of the passage's letters, over the word's own character.
            const Text* word = box->WordText;
            // The lower bounds here and on the font size keep the division below finite when the
            // layer is scaled to zero or the size is 0.
            const float parentScale = std::max(1e-6f, ln->parent()->lossyScale().x);
            const float size = std::max(1.0f, letter->fontSize());
            ln->SetPosition(target);
            // Font size ratio times world scale ratio: a word at size 40 and world scale 1, shown
            // by a size 80 letter under a parent of scale 1, gives 0.5.
            ln->SetLocalScale(word->fontSize() / size * word->node()->lossyScale().x / parentScale);
            DOFade(letter, 0.0f, kFadeSeconds)
                ->SetDelay(kFlightSeconds + k2 * kLetterDelay - kFadeSeconds)
                .OnComplete(landed);
            continue;
        }
        DOScale(ln, 0.0f, kFlightSeconds)->SetEase(Ease::InQuad);
        DOMove(ln, target, kFlightSeconds)->SetDelay(k2 * kLetterDelay).OnComplete(landed);
    }
}

}  // namespace wl
