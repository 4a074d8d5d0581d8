// A board made by hand, without the play screen: a row of three cells, the selection line and
// (in one case) the gesture, bound to one Board. A tap reaches the line through the board's cell,
// and the guides' SetBlocked stops every cell and the gesture until it is lifted.
#include <gtest/gtest.h>

#include <string>

#include "../engine/EngineFixture.h"
#include "board/Board.h"
#include "board/GUILinePath.h"
#include "board/GameEventController.h"
#include "board/GameLine.h"
#include "board/GestureController.h"
#include "board/LetterLayout.h"
#include "board/WordGestureReceiver.h"
#include "engine/Node.h"
#include "platform/Random.h"

namespace wl {
namespace {

constexpr float kCell = 184;  // the cell side when no layout is bound

class HandMadeBoard : public test::StageFixture {
  protected:
    void Build(bool withGesture) {
        board.Bind(&events);
        Node* root = canvas->AddChild("Board");
        root->SetStretch();
        if (withGesture) board.Bind(root->AddComponent<GestureController>(board));
        line = board.Bind(root->AddChild("Line")->AddComponent<GUILinePath>(board));
        for (int x = 0; x < 3; ++x) {
            WordGestureReceiver* cell = WordGestureReceiver::MakeTemplate(root, board);
            cell->Init(static_cast<char16_t>(u'A' + x), false);
            cell->SetPointXY({x, 0});
            cell->node()->SetAnchoredPosition({kCell * (x + 0.5f), -kCell * 0.5f});
            board.cells()[{x, 0}] = cell;
        }
        sub = events.onAddWord.Subscribe(
            [this](WordGestureReceiver* c) { picked += static_cast<char>(c->character); });
        Frames(1);
    }
    ~HandMadeBoard() override {
        sub = {};
        stage.reset();  // the components go before the board they are bound to
    }
    void TapCell(Point p) {
        stage->UpdateLayout();
        const Vec2 at = board.FindCell(p)->node()->position();
        Down(at);
        Up(at);
        Frames(1);
    }

    GameEventController events;
    Board board;
    GUILinePath* line = nullptr;
    std::string picked;
    Subscription sub;
};

TEST_F(HandMadeBoard, ATapReachesTheLineAndSetBlockedStopsItUntilLifted) {
    for (bool withGesture : {true, false}) {
        SCOPED_TRACE(withGesture ? "with the gesture" : "cells and line alone");
        Build(withGesture);
        ASSERT_EQ(board.gesture() != nullptr, withGesture);

        TapCell({1, 0});
        EXPECT_EQ(picked, "B");
        // The release is the gesture's to hear: with it, the tap marks its cell for a second tap.
        ASSERT_EQ(line->tapAnchor().has_value(), withGesture);
        if (withGesture) {
            EXPECT_EQ(*line->tapAnchor(), Point(1, 0));
        }
        line->ClearTapAnchor();

        board.SetBlocked(true);
        for (const auto& [p, cell] : board.cells()) EXPECT_TRUE(cell->disableGesture) << p.ToString();
        if (withGesture) {
            EXPECT_TRUE(board.gesture()->disableGesture);
        }
        picked.clear();
        TapCell({2, 0});
        EXPECT_EQ(picked, "") << "a blocked board takes no tap";
        EXPECT_FALSE(line->tapAnchor().has_value());

        board.SetBlocked(false);
        TapCell({2, 0});
        EXPECT_EQ(picked, "C");
        EXPECT_EQ(line->tapAnchor().has_value(), withGesture);

        stage = std::make_unique<Stage>(platform);  // a fresh stage and board for the next case
        canvas = stage->CreateCanvas("Canvas");
        EXPECT_EQ(board.line(), nullptr) << "an ended component lets go of its place";
        board.cells().clear();
        picked.clear();
    }
}

// A capsule is as tall as 0.7 of a cell: the cell of the layout bound to its board, not of
// whichever layout was made last; a flight copy, which has no board, keeps its source's size.
TEST_F(HandMadeBoard, ACapsuleTakesItsCellSizeFromItsBoardsLayout) {
    Random random(1);
    LetterLayout bound(random);
    bound.CalcPanelSize({"SEVENTH"});
    LetterLayout later(random);  // the layout made last, apart from this board
    later.CalcPanelSize({"ONE", "TWO"});
    ASSERT_NE(bound.KeySize(), later.KeySize());
    ASSERT_NE(bound.KeySize(), kCell);

    GameLine* unbound = GameLine::MakeTemplate(canvas, &board);
    EXPECT_FLOAT_EQ(unbound->CalcSize("ABC", 0).y, 0.7f * kCell) << "no layout bound: the default cell";
    board.Bind(&bound);
    GameLine* line = GameLine::MakeTemplate(canvas, &board);
    EXPECT_FLOAT_EQ(line->CalcSize("ABC", 0).y, 0.7f * bound.KeySize());
    GameLine* flying = line->MakeFlightCopy(canvas->AddChild("Flight"));
    board.Bind(&later);
    EXPECT_FLOAT_EQ(line->CalcSize("ABC", 0).y, 0.7f * later.KeySize()) << "the board's layout now";
    EXPECT_FLOAT_EQ(flying->CalcSize("ABC", 0).y, 0.7f * bound.KeySize()) << "the copy's size stays";
    board.Bind(static_cast<LetterLayout*>(nullptr));
}

}  // namespace
}  // namespace wl
