/*
 * Keeps the box over one passage word in step with its state: blank, hinted or revealed.
 * SetContent readies a box for its word and SetSize lays it over the text; Hint then shows it in
 * the word's colour, and SetViewToFillLetter fades it and has the grid layout take the colour mark
 * out of the passage.
 */
#include "board/GamePuzzleWord.h"

#include "board/Board.h"
#include "board/LetterGridLayout.h"
#include "board/LinesController.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"

namespace wl {

GamePuzzleWord* GamePuzzleWord::MakeTemplate(Node* parent, Board* board, const std::string& font,
                                             float fontSize) {
    Node* n = parent->AddChild("PuzzleWord");
    n->SetPivot({0, 0.5f});
    Node* bg = n->AddChild("BG");
    bg->SetStretch(-8, -6, -8, -6);
    auto* rect = bg->AddComponent<RoundedRect>(Color::White(), 14);
    rect->SetRaycastTarget(false);
    rect->SetColorRole(ColorRole::Accent);  // a hint box carries its word in white
    bg->SetActive(false);
    Node* label = n->AddChild("WordText");
    label->SetStretch();
    auto* text = label->AddComponent<Text>(font, fontSize, "", Color::Clear());
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    auto* w = n->AddComponent<GamePuzzleWord>();
    w->board_ = board;
    w->BG = rect;
    w->WordText = text;
    return w;
}

void GamePuzzleWord::SetContent(const std::string& word, bool) {
    Puzzle = word;
    isReveal = isFlying = haveHint = false;
    ColorIndex = -1;
    // A fade still running from an earlier word would switch the background off under the new one.
    stage().tweens().Kill(BG);
    BG->node()->SetActive(false);
    BG->SetAlpha(1);
    WordText->SetText(word);
    WordText->SetColor(Color::Clear());
}

void GamePuzzleWord::SetSize(Vec2 leftDown, Vec2 rightUp) {
    node()->SetSizeDelta({rightUp.x - leftDown.x, rightUp.y - leftDown.y});
    // The pivot is the middle of the left edge, so y is halfway between the two corners.
    node()->SetAnchoredPosition({leftDown.x, (leftDown.y + rightUp.y) * 0.5f});
    node()->SetLocalScale(1);
    BG->SetRadius((rightUp.y - leftDown.y) * 0.35f);
}

void GamePuzzleWord::Hint() {
    BG->node()->SetActive(true);
    Color c = Color::White();
    // ColorIndex goes along with the word; the grid layout reads it after Hint to colour the
    // marker on the letters.
    if (auto* lines = board_ ? board_->lines() : nullptr) c = lines->GetColorNoAlpha(Puzzle, ColorIndex);
    BG->SetColor(c);
    BG->SetAlpha(1);
    Node* n = node();
    auto up = DOScale(n, 1.4f, 0.2f);
    up->OnComplete([n] { DOScale(n, 1.0f, 0.2f); });
    haveHint = true;
}

void GamePuzzleWord::SetViewToFillLetter() {
    // A second call for the same word does nothing, so the passage is updated once.
    if (isReveal) return;
    if (haveHint) {
        Node* bg = BG->node();
        DOFade(BG, 0, 0.5f)->SetTarget(BG).OnComplete([bg] { bg->SetActive(false); });
        haveHint = false;
    }
    isReveal = true;
    // isReveal and haveHint are already final here, whatever the grid layout then reads from the
    // box.
    if (auto* grid = board_ ? board_->grid() : nullptr) grid->UpdateContentForPuzzle(Puzzle);
}

void GamePuzzleWord::CompleteEffect() {
    // A short glow pulse in place of a particle burst.
    Node* n = node();
    stage().tweens().Kill(n);
    n->SetLocalScale(1);
    if (!stage().lessMotion()) DOPunchScale(n, {0.15f, 0.15f}, 0.35f, 4, 0.5f);
}

}  // namespace wl
