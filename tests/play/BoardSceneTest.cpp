/*
 * Plays levels on the real play scene with simulated swipes, taps, several fingers and arrow keys,
 * and checks that the board, the found words, the passage, the sounds and the saves agree. A test
 * boots a level, looks up the cells of a word, sends input there and runs the clock so that the
 * letters can land. It then reads the outcome from the scene and from shared instances such as the
 * line path and the letter handler. Where a test must know how the words lie, it stores a grid of
 * its own during Boot, before the level opens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayScene.h"
#include "board/BoardKeyboard.h"
#include "board/Direction.h"
#include "board/GUILinePath.h"
#include "board/GestureController.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupLetterTextController.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "platform/Window.h"
#include "shell/ApplicationSceneManager.h"
#include "uikit/KeyboardFocus.h"

namespace wl {
namespace {

using testing::PlayScene;

// The tests name levels by their line here: 1 gets the tutorial grid, 2 has a word for each of the
// eight directions, 4 a word longer than the board is wide, and 6 is the last, with no level after
// it. Inserting or reordering lines shifts these numbers.
const std::string kPack =
    "Genesis 1:3#And GOD said, Let there be LIGHT: and there was LIGHT, a NOD of grace.#GOD;NOD;LIGHT\n"
    "Test 1:2#ABC DEF GHI JKL MNO PQR STU VWX are eight words.#ABC;DEF;GHI;JKL;MNO;PQR;STU;VWX\n"
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Long 1:1#An EXTRAORDINARILY long word, a SHORT one, and ONE more.#EXTRAORDINARILY;SHORT;ONE\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: he leadeth me beside the still "
    "WATERS.#PASTURES;WATERS;GREEN\n"
    "Test 1:3#ABC, and DEF by chance.#ABC;DEF\n";

int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// A saved grid for level 2 with one word in each of the eight directions.
std::string EightDirectionLayout(int& rows, int& cols) {
    // The 24 letters A to X occur once each, so no run of cells can spell two of the words, and Z
    // is left over for the fillers.
    const std::vector<std::string> words = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX"};
    Random r(1);
    LetterLayout sizing(r);
    sizing.CalcPanelSize(words);
    rows = sizing.MaxRow(), cols = sizing.MaxCol();
    std::vector<std::string> grid(rows, std::string(cols, '\0'));
    std::string s;
    // Word number d lies in direction d, from ABC in 1 to VWX in 8, and the test reads the
    // directions back through BackWays(). The scan goes row by row from the top left and takes the
    // first start where three free cells fit. ABC thus starts at column 0 of row 0 and is written
    // as ABC,ABC,0,0,1.
    for (int d = 1; d <= 8; ++d) {
        const std::string& w = words[d - 1];
        const int dx = Direction::DirPosArray[d][0], dy = Direction::DirPosArray[d][1];
        bool placed = false;
        for (int y = 0; y < rows && !placed; ++y)
            for (int x = 0; x < cols && !placed; ++x) {
                bool ok = true;
                for (int k = 0; k < 3 && ok; ++k) {
                    int cx = x + k * dx, cy = y + k * dy;
                    // The bounds come first in the condition, so the grid is read only for a cell
                    // on the board. A zero character marks a free cell.
                    ok = cx >= 0 && cy >= 0 && cx < cols && cy < rows && grid[cy][cx] == '\0';
                }
                if (!ok) continue;
                for (int k = 0; k < 3; ++k) grid[y + k * dy][x + k * dx] = w[k];
                s += w + "," + w + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                     std::to_string(d) + ";";
                placed = true;
            }
    }
    int n = 0;
    // The cells still free become fillers, numbered so that their names differ and given direction
    // 0. Z is in none of the words, so a filler cannot complete one by chance.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (grid[y][x] == '\0')
                s += "Empty_" + std::to_string(n++) + ",Z," + std::to_string(x) + "," + std::to_string(y) +
                     ",0;";
    // The game's own text has no separator after the last record, and the test compares the whole
    // string with LayoutString().
    s.pop_back();
    return s;
}

TEST(BoardSceneTest, PlaysAWholeLevelInEveryDirectionAndMovesOn) {
    PlayScene scene;
    int rows, cols;
    const std::string saved = EightDirectionLayout(rows, cols);
    // The callback stores the grid before the level opens, so the board takes it up instead of
    // laying out its own.
    scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetString(GameData::SaveLayoutStr(), saved); });
    ASSERT_EQ(scene.play().layout().LayoutString(), saved);
    ASSERT_EQ(static_cast<int>(scene.board().cells().size()), rows * cols);
    const std::vector<std::string> words = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX"};
    for (size_t i = 0; i < words.size(); ++i) {
        const int dir = scene.play().layout().BackWays().Find(words[i])->dir;
        EXPECT_EQ(dir, static_cast<int>(i) + 1);
        scene.SwipeWord(words[i]);
        scene.Run(1.0);  // the letters land
        EXPECT_EQ(Count(scene.Found(), words[i]), 1) << words[i] << " direction " << dir;
        EXPECT_EQ(Count(scene.Capsules(), words[i]), 1) << words[i];
        // In this passage a space follows each of the words. A word still coloured would have a
        // closing tag right after it, and the search that includes the space would not find it
        // there.
        EXPECT_EQ(scene.Passage().find(words[i]), scene.Passage().find(words[i] + " ")) << "still tagged";
        if (i + 1 < words.size()) {
            EXPECT_EQ(PickupedLetterHandler::Instance->combo(), static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(Count(scene.Sounds(), "word_right"), 8);
    EXPECT_EQ(Count(scene.Sounds(), "letter3"), 8);
    EXPECT_EQ(scene.Passage().find("<Color="), std::string::npos);
    scene.Run(2.0);
    EXPECT_EQ(Count(scene.Sounds(), "win"), 1);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
    EXPECT_EQ(scene.flow->scenes()->presentedScene(), SceneType::GameComplete);
    scene.Run(3.5);  // the staged completion view
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    EXPECT_EQ(scene.CurrentOrder(), 3);
    EXPECT_TRUE(scene.board().wordCells().count("SHEPHERD"));
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_TRUE(scene.Capsules().empty());
}

TEST(BoardSceneTest, BackwardsTapsAndDragsOffTheBoard) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    auto& cells = scene.board().wordCells().at("LORD");
    // a tap marks a letter and a second tap on it cancels: a one-letter pick, judged wrong length,
    // nothing found, combo broken
    PickupedLetterHandler::Instance->Combo();
    scene.Tap(cells.front()->point);
    scene.Tap(cells.front()->point);
    EXPECT_TRUE(scene.Found().empty());
    // The combo was raised by hand before the taps, so 0 here is a reset and not the starting
    // value.
    EXPECT_EQ(PickupedLetterHandler::Instance->combo(), 0);
    // backwards reads another string: wrong
    scene.SwipeWord("LORD", true);
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    // off the board and back again: the run follows the finger
    Vec2 a = scene.CellWorld(cells.front()->point), b = scene.CellWorld(cells.back()->point);
    scene.Down(a);
    scene.Move({a.x - 2000, a.y});  // far off the board
    scene.Move(b);
    // Read before the finger lifts: the run goes from the first cell to the finger's present
    // place, so the detour off the board leaves no gap in it.
    EXPECT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "LORD");
    scene.Up(b);
    scene.Run(0.2);
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"LORD"});
    // finding it again is "already": not added twice, combo reset
    scene.SwipeWord("LORD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"LORD"});
    EXPECT_EQ(scene.Sounds().back(), "word_already");
    EXPECT_EQ(PickupedLetterHandler::Instance->combo(), 0);
}

TEST(BoardSceneTest, PopupsBlockTouches) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    const size_t sounds = scene.Sounds().size();
    GestureController::Instance->PopupViewOnScreen();
    scene.SwipeWord("WANT");
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_EQ(scene.Sounds().size(), sounds);  // no letters picked, nothing judged
    GestureController::Instance->PopupViewClear();
    scene.SwipeWord("WANT");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"WANT"});
}

TEST(BoardSceneTest, APopupDuringASwipeUnpicksTheCellsAndHidesTheLineAndLetters) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    auto& cells = scene.board().wordCells().at("SHEPHERD");
    Vec2 a = scene.CellWorld(cells.front()->point), b = scene.CellWorld(cells[3]->point);
    scene.Down(a);
    scene.Move(b);
    ASSERT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "SHEP");
    ASSERT_TRUE(GUILinePath::Instance->lineShown());
    ASSERT_TRUE(scene.PickupDisplay()->shown());
    // Taken while the letters are highlighted, to compare with after the popup; the same colour
    // then would mean a cell left picked.
    const Color picked = cells.front()->letterText->color();

    GestureController::Instance->PopupViewOnScreen();
    EXPECT_TRUE(PickupedLetterHandler::Instance->pickupedWords.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(cells[i]->letterText->color(), picked) << "cell " << i << " still white";
    EXPECT_FALSE(GUILinePath::Instance->lineShown());
    EXPECT_FALSE(scene.PickupDisplay()->shown());
    EXPECT_EQ(scene.PickupDisplay()->pickupWord(), "");
    // the finger lifts while the popup is up: nothing is judged
    scene.Up(b);
    scene.Run(0.2);
    EXPECT_TRUE(scene.Found().empty());

    GestureController::Instance->PopupViewClear();
    scene.SwipeWord("SHEPHERD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"SHEPHERD"});
}

// Only the first finger down plays the board until it lifts: a second finger resting on a
// letter, lifting in the middle of the swipe or tapping, neither bends the run toward itself, ends
// it early, nor leaves a tap mark that would eat the next swipe.
TEST(BoardSceneTest, ASecondFingerNeitherBendsTheSwipeNorLeavesAMark) {
    // The three moments at which the second finger lifts: after the first has gone, between the
    // two halves of the swipe, or before the first has moved.
    enum class Lift { AfterTheFirst, MidSwipe, WhileTheFirstRests };
    for (Lift lift : {Lift::AfterTheFirst, Lift::MidSwipe, Lift::WhileTheFirstRests}) {
        SCOPED_TRACE(static_cast<int>(lift));
        PlayScene scene;
        scene.Boot(kPack, 3, 3);
        auto& cells = scene.board().wordCells().at("SHEPHERD");
        const Vec2 a = scene.CellWorld(cells.front()->point), b = scene.CellWorld(cells.back()->point);
        const Vec2 other = scene.CellWorld(scene.board().wordCells().at("WANT").front()->point);
        scene.Down(a);
        scene.Down(other, 1);
        if (lift == Lift::WhileTheFirstRests) scene.Up(other, 1);
        scene.Move((a + b) * 0.5f);
        scene.Move(other, 1);  // the resting finger shifts on its letter
        if (lift == Lift::MidSwipe) scene.Up(other, 1);
        scene.Move(b);
        // Finger 1 moved between the two moves of the first finger. If its place were taken for
        // the end of the run, the letters would not read SHEPHERD.
        EXPECT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "SHEPHERD");
        scene.Up(b);
        if (lift == Lift::AfterTheFirst) scene.Up(other, 1);
        scene.Run(0.2);
        EXPECT_EQ(scene.Found(), std::vector<std::string>{"SHEPHERD"});
        EXPECT_FALSE(GUILinePath::Instance->tapAnchor().has_value());
        // WANT starts on the very letter the second finger rested on, so a tap mark left there
        // would spoil this swipe.
        scene.SwipeWord("WANT");
        EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SHEPHERD", "WANT"}));
    }
}

// A finger that went down while another was held stays ignored after the first lifts; the next
// finger down plays again.
TEST(BoardSceneTest, TheFingerLeftAfterTheFirstLiftsDoesNotPlay) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    auto& lord = scene.board().wordCells().at("LORD");
    const Vec2 a = scene.CellWorld(lord.front()->point), b = scene.CellWorld(lord.back()->point);
    // The first finger goes down away from the letters and still holds the board, so finger 1 on
    // the L of LORD is ignored. Lifting the first does not hand the turn over.
    scene.Down({40, 40});
    scene.Down(a, 1);
    scene.Up({40, 40});
    scene.Move(b, 1);
    EXPECT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "");
    scene.Up(b, 1);
    scene.Run(0.2);
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_FALSE(GUILinePath::Instance->tapAnchor().has_value());
    scene.Down(a, 2);
    scene.Move(b, 2);
    scene.Up(b, 2);
    scene.Run(0.2);
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"LORD"});
}

// A saved grid for the last level: ABC placed on the top row, DEF spelled only by fillers below it.
std::string ChanceLayout() {
    const std::vector<std::string> words = {"ABC", "DEF"};
    Random r(1);
    LetterLayout sizing(r);
    sizing.CalcPanelSize(words);
    // The record of ABC covers columns 0 to 2 of the top row, which the loop skips; DEF gets no
    // record of its own.
    std::string s = "ABC,ABC,0,0,1;";
    int n = 0;
    for (int y = 0; y < sizing.MaxRow(); ++y)
        for (int x = 0; x < sizing.MaxCol(); ++x) {
            if (y == 0 && x < 3) continue;
            // In row 1, columns 0, 1 and 2 receive D, E and F as fillers, and the remaining cells
            // Z. The letters can be read on the board while the layout knows of no word DEF.
            const std::string letter = y == 1 && x < 3 ? std::string(1, "DEF"[x]) : "Z";
            s += "Empty_" + std::to_string(n++) + "," + letter + "," + std::to_string(x) + "," +
                 std::to_string(y) + ",0;";
        }
    s.pop_back();
    return s;
}

TEST(BoardSceneTest, ADroppedTargetSpelledByChanceIsNoFind) {
    PlayScene scene;
    scene.Boot(kPack, 6, 6, 1, [&] { scene.prefs.SetString(GameData::SaveLayoutStr(), ChanceLayout()); });
    ASSERT_FALSE(scene.board().wordCells().count("DEF"));
    // DEF has no placement, so it is dropped from the words to find. Were it still counted,
    // finding ABC could not complete the level further down.
    ASSERT_EQ(MatchedWordHandler::Instance->levelWord, std::vector<std::string>{"ABC"});
    scene.Swipe(Point(0, 1), Point(2, 1));
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_TRUE(scene.Capsules().empty());
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    scene.SwipeWord("ABC");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"ABC"});
    EXPECT_TRUE(MatchedWordHandler::Instance->levelCompleted());
    scene.Run(2.0);
    EXPECT_EQ(Count(scene.Sounds(), "win"), 1);
}

TEST(BoardSceneTest, TheBoardEntersBackToTheScaleItHad) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    Node* board = LetterTray::Instance->letterTransform();
    // A scale other than 1, so that an entrance ending at a fixed full size would show.
    board->SetLocalScale(0.8f);
    LetterTray::Instance->EnterAnim();
    scene.Run(0.75);                    // half-way through the scale back
    // This call finds the board at a scale between the two ends. Taking that as the scale to
    // return to would leave the board at the wrong size, so the target has to be the 0.8 from
    // before the first call.
    LetterTray::Instance->EnterAnim();  // entered again before the first one ends
    scene.Run(1.0);
    EXPECT_NEAR(board->localScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(board->localScale().y, 0.8f, 1e-4);
}

TEST(BoardSceneTest, FrontierLevelResumesWithTheSameGridCapsulesAndPassage) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3, 5);
    scene.SwipeWord("LORD");
    scene.SwipeWord("WANT");
    scene.Run(1.0);
    EXPECT_EQ(scene.prefs.GetString(GameData::MatchedWordKey()), "LORD,WANT");
    const auto grid = scene.Grid();
    const auto passage = scene.Passage();
    // The opening tag is 17 characters long: 8 up to and including the '#', 8 colour digits and
    // the closing bracket. The first tag in the passage thus stands right before SHEPHERD, which
    // means that LORD, earlier in the verse, has lost its own.
    ASSERT_EQ(passage.find("<Color=#"), passage.find("SHEPHERD") - 17);  // only SHEPHERD still coloured
    scene.Shutdown();
    // 99 in place of 5: a newly laid out grid would differ, so an equal one was read from the
    // save.
    scene.Boot(kPack, 3, 3, 99);
    EXPECT_EQ(scene.Grid(), grid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"LORD", "WANT"}));
    EXPECT_EQ(scene.Capsules(), (std::vector<std::string>{"LORD", "WANT"}));
    EXPECT_EQ(scene.Passage(), passage);
    scene.SwipeWord("SHEPHERD");
    scene.Run(2.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 4);
}

TEST(BoardSceneTest, ReplayedLevelGetsAFreshGridButKeepsItsFinds) {
    PlayScene scene;
    scene.Boot(kPack, 5, 5, 3);
    scene.stores->info().SelectLevel(3);  // replay an earlier level
    scene.Reopen();
    scene.Run(1.0);
    ASSERT_EQ(scene.CurrentOrder(), 3);
    scene.SwipeWord("LORD");
    const auto grid = scene.Grid();
    // The replay, with level 5 unlocked, leaves no layout in the preferences, while its finds are
    // stored. The next Boot therefore deals a new grid and still shows LORD.
    EXPECT_FALSE(scene.prefs.HasKey(GameData::SaveLayoutStr()));
    scene.Shutdown();
    scene.prefs.SetInt(GameData::LastPlayingOrderKey(), 3);
    scene.Boot(kPack, 3, 5, 77);
    EXPECT_NE(scene.Grid(), grid);
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"LORD"});
    EXPECT_EQ(scene.Capsules(), std::vector<std::string>{"LORD"});
    EXPECT_FALSE(LetterTray::Instance->turned());
}

TEST(BoardSceneTest, FirstLevelUsesTheTutorialLayout) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    const WayMap& ways = scene.play().layout().BackWays();
    // Column, then row, then direction: GOD runs right from column 2 of the top row, NOD up from
    // row 2 of column 4, and LIGHT down the diagonal of the 5 by 5 board.
    EXPECT_EQ(*ways.Find("GOD"), PutWay("GOD", 2, 0, Direction::East, 0));
    EXPECT_EQ(*ways.Find("NOD"), PutWay("NOD", 4, 2, Direction::North, 0));
    EXPECT_EQ(*ways.Find("LIGHT"), PutWay("LIGHT", 0, 0, Direction::Southeast, 0));
    EXPECT_EQ(scene.board().cells().size(), 25u);
    // the two short words share the corner cell
    EXPECT_EQ(scene.board().wordCells().at("GOD").back(), scene.board().wordCells().at("NOD").back());
    for (const char* w : {"GOD", "NOD", "LIGHT"}) scene.SwipeWord(w);
    scene.Run(2.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 2);
}

TEST(BoardSceneTest, TutorialStepsLetOnlyTheNextWordBeSwiped) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    // A call moves the guide on by one word. LIGHT is a target of the level as well, and is
    // refused because its turn has not come.
    scene.board().tray()->GuideSetState(scene.stores->levels());  // GOD only
    scene.SwipeWord("LIGHT");
    EXPECT_TRUE(scene.Found().empty());
    scene.SwipeWord("GOD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"GOD"});
    scene.board().tray()->GuideSetState(scene.stores->levels());  // then NOD
    scene.SwipeWord("NOD");
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"GOD", "NOD"}));
    EXPECT_EQ(scene.board().tray()->GuideIndex, 2);
}

TEST(BoardSceneTest, AWordWithNoPlacementNeverBlocksTheLevel) {
    PlayScene scene;
    scene.Boot(kPack, 4, 4);
    // Fifteen letters do not fit the ten columns, and the word gets no cells. The level has to
    // complete with the two other words, or the player would be stuck on it.
    EXPECT_FALSE(scene.board().wordCells().count("EXTRAORDINARILY"));
    EXPECT_EQ(scene.play().layout().MaxCol(), 10);
    scene.SwipeWord("SHORT");
    scene.SwipeWord("ONE");
    scene.Run(2.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 5);
}

TEST(BoardSceneTest, HeadlessQueriesAnswerFromTheBoard) {
    PlayScene scene;
    scene.Boot(kPack, 5, 5);
    float x1, y1, x2, y2;
    std::string error;
    ASSERT_TRUE(scene.probe().WordPath("pastures", x1, y1, x2, y2, error)) << error;
    EXPECT_GT(y1, 720);  // the board is below the passage (pixels, y down)
    EXPECT_LE(x1, 1080);
    EXPECT_FALSE(scene.probe().WordPath("MANNA", x1, y1, x2, y2, error));
    EXPECT_NE(error.find("MANNA"), std::string::npos);
    const std::string json = scene.probe().DumpJson();
    EXPECT_NE(json.find("\"unlockLevel\": 5"), std::string::npos);
    EXPECT_NE(json.find("\"rows\""), std::string::npos);
    EXPECT_NE(json.find("PASTURES,PASTURES,"), std::string::npos);
}

TEST(BoardSceneTest, DeveloperRevealJudgesTheFirstUnfoundWordOnRelease) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    scene.SwipeWord("LORD");
    scene.Run(1.0);
    // SHEPHERD is the first target after the LORD already found. The call sends its letters
    // flying, but the word counts once the release below has judged it.
    LetterGridLayout::Instance->RandomRevealOneWord();
    LetterGridLayout::Instance->RandomRevealOneWord();  // a second call waits for the first flight
    GestureController::Instance->PointerReleased();
    scene.Run(1.5);  // eight letters land within 0.8 s + 7 x 0.03 s
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"LORD", "SHEPHERD"}));
    EXPECT_EQ(Count(scene.Capsules(), "SHEPHERD"), 1);
    EXPECT_FALSE(LetterGridLayout::Instance->isFlying);
}

// Tap the first letter, then the last: the run between them is judged as the swipe would be.
TEST(TapToSelectTest, PlaysAWholeLevelInEveryDirectionWithTwoTapsAWord) {
    // The grid of the swipe test is played again with taps alone, so a difference between the two
    // ways of input shows up against the same results.
    PlayScene scene;
    int rows, cols;
    const std::string saved = EightDirectionLayout(rows, cols);
    scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetString(GameData::SaveLayoutStr(), saved); });
    const std::vector<std::string> words = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX"};
    for (size_t i = 0; i < words.size(); ++i) {
        auto& cells = scene.board().wordCells().at(words[i]);
        scene.Tap(cells.front()->point);
        ASSERT_TRUE(GUILinePath::Instance->tapAnchor().has_value()) << words[i];
        EXPECT_TRUE(GUILinePath::Instance->tapMarker()->activeSelf());
        // Read with no time run since the tap, so a word judged from its first letter alone would
        // be caught here.
        EXPECT_TRUE(scene.Found().size() == i) << "judged on the first tap";
        scene.Tap(cells.back()->point);
        EXPECT_FALSE(GUILinePath::Instance->tapMarker()->activeSelf());
        scene.Run(1.0);
        EXPECT_EQ(Count(scene.Found(), words[i]), 1) << words[i];
        EXPECT_EQ(Count(scene.Capsules(), words[i]), 1) << words[i];
        if (i + 1 < words.size()) {
            EXPECT_EQ(PickupedLetterHandler::Instance->combo(), static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(Count(scene.Sounds(), "word_right"), 8);
    scene.Run(2.0);
    EXPECT_EQ(Count(scene.Sounds(), "win"), 1);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
    EXPECT_EQ(scene.flow->scenes()->presentedScene(), SceneType::GameComplete);
}

TEST(TapToSelectTest, MarkerCancelSnapAndWhatLetsGoOfAMarkedLetter) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    auto& cells = scene.board().wordCells().at("SHEPHERD");
    GUILinePath& line = *GUILinePath::Instance;

    // the first tap: the letter stays picked and shown, the marker in the swipe's colour
    scene.Tap(cells.front()->point);
    ASSERT_TRUE(line.tapAnchor().has_value());
    EXPECT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "S");
    EXPECT_EQ(scene.PickupDisplay()->pickupWord(), "S");
    EXPECT_EQ(cells.front()->letterText->color(), Color::White());
    EXPECT_EQ(line.tapMarker()->child(0)->GetComponent<RoundedRect>()->color(), LineColor::GetColorNoAlpha());
    EXPECT_FALSE(line.lineShown());

    // the second tap on the same letter cancels: nothing found, the marker gone, letters restored
    PickupedLetterHandler::Instance->Combo();
    scene.Tap(cells.front()->point);
    EXPECT_FALSE(line.tapAnchor().has_value());
    EXPECT_FALSE(line.tapMarker()->activeSelf());
    EXPECT_TRUE(PickupedLetterHandler::Instance->pickupedWords.empty());
    EXPECT_NE(cells.front()->letterText->color(), Color::White());
    EXPECT_EQ(PickupedLetterHandler::Instance->combo(), 0);
    EXPECT_TRUE(scene.Found().empty());

    // a second tap off the line snaps as a drag there would: from S along the word to its 4th cell
    // and one beyond is not what is asked; the last cell of the word picks the whole word
    scene.Tap(cells.front()->point);
    // The second tap closes the run from S to the fourth cell. It is judged as SHEP and the mark
    // goes with it, so the next tap starts a new run from the last cell.
    scene.Tap(cells[3]->point);
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");  // SHEP is no word
    scene.Tap(cells.back()->point);
    scene.Tap(cells.front()->point);  // backwards reads another string
    EXPECT_TRUE(scene.Found().empty());

    // a press beside the letters lets go of the mark
    scene.Tap(cells.front()->point);
    ASSERT_TRUE(line.tapAnchor().has_value());
    scene.Down({40, 40});
    scene.Up({40, 40});
    EXPECT_FALSE(line.tapAnchor().has_value());
    EXPECT_EQ(scene.PickupDisplay()->pickupWord(), "");
    EXPECT_NE(cells.front()->letterText->color(), Color::White());

    // so does a popup; and a drag still works after it
    scene.Tap(cells.front()->point);
    GestureController::Instance->PopupViewOnScreen();
    EXPECT_FALSE(line.tapAnchor().has_value());
    EXPECT_FALSE(line.tapMarker()->activeSelf());
    GestureController::Instance->PopupViewClear();
    scene.SwipeWord("SHEPHERD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"SHEPHERD"});

    // a press on the last letter after a mark that is dragged on keeps the run from the mark
    auto& lord = scene.board().wordCells().at("LORD");
    scene.Tap(lord.front()->point);
    Vec2 mid = scene.CellWorld(lord[1]->point), end = scene.CellWorld(lord.back()->point);
    // The press lands on the O while L is marked. From the press alone the drag would read ORD;
    // the run has to start at the mark.
    scene.Down(mid);
    scene.Move(end);
    EXPECT_EQ(PickupedLetterHandler::Instance->PickedLetters(), "LORD");
    scene.Up(end);
    scene.Run(0.2);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SHEPHERD", "LORD"}));
}

// Keyboard play: the arrows walk the focus ring, Enter or Space taps the focused letter.
void Key(PlayScene& scene, int code) {
    // Goes through the stage's input queue as a real key press would, and one frame is run so that
    // the effect can be read as soon as this returns.
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = code;
    scene.stage->QueueInput(e);
    scene.stage->Frame(1.0 / 60);
}

// Columns first, then rows, reading the focus again after each key. The loops end when the focus
// arrives, so the target must be a cell of the board and the board must not be turned: there Right
// lowers the column, and the first loop would walk away from its goal.
void WalkTo(PlayScene& scene, const BoardKeyboard& keys, Point to) {
    while (keys.focus().x < to.x) Key(scene, KeyCode::Right);
    while (keys.focus().x > to.x) Key(scene, KeyCode::Left);
    while (keys.focus().y < to.y) Key(scene, KeyCode::Down);
    while (keys.focus().y > to.y) Key(scene, KeyCode::Up);
}

TEST(KeyboardPlayTest, PlaysAWholeLevelWithArrowsAndEnter) {
    PlayScene scene;
    int rows, cols;
    const std::string saved = EightDirectionLayout(rows, cols);
    scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetString(GameData::SaveLayoutStr(), saved); });
    auto* keys = scene.play().nodes().letterTrayRect->GetComponent<BoardKeyboard>();
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->ringShown());
    Key(scene, KeyCode::Right);  // the first arrow shows the ring where the focus is
    EXPECT_TRUE(keys->ringShown());
    // The first arrow has not moved the focus: it is spent on showing the ring.
    EXPECT_EQ(keys->focus(), Point(0, 0));
    // the ring stops at the edges
    for (int i = 0; i < cols + 2; ++i) Key(scene, KeyCode::Right);
    // From column 0, cols + 2 presses are more than the row has room for, so stopping at cols - 1
    // shows that the ring does not wrap round.
    EXPECT_EQ(keys->focus(), Point(cols - 1, 0));
    for (int i = 0; i < 2; ++i) Key(scene, KeyCode::Up);
    EXPECT_EQ(keys->focus(), Point(cols - 1, 0));

    const std::vector<std::string> words = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX"};
    for (size_t i = 0; i < words.size(); ++i) {
        auto& cells = scene.board().wordCells().at(words[i]);
        WalkTo(scene, *keys, cells.front()->point);
        Key(scene, i % 2 ? KeyCode::Space : KeyCode::Enter);
        EXPECT_TRUE(GUILinePath::Instance->tapAnchor().has_value()) << words[i];
        WalkTo(scene, *keys, cells.back()->point);
        Key(scene, KeyCode::Enter);
        scene.Run(1.0);
        EXPECT_EQ(Count(scene.Found(), words[i]), 1) << words[i];
    }
    scene.Run(2.0);
    EXPECT_EQ(Count(scene.Sounds(), "win"), 1);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
    EXPECT_EQ(scene.flow->scenes()->presentedScene(), SceneType::GameComplete);
}

TEST(KeyboardPlayTest, ArrowsFollowTheTurnedBoardAndPopupsTakeTheKeys) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    auto* keys = scene.play().nodes().letterTrayRect->GetComponent<BoardKeyboard>();
    Key(scene, KeyCode::Enter);  // shows the ring, picks nothing
    EXPECT_TRUE(keys->ringShown());
    EXPECT_FALSE(GUILinePath::Instance->tapAnchor().has_value());
    Key(scene, KeyCode::Right);
    Key(scene, KeyCode::Down);
    EXPECT_EQ(keys->focus(), Point(1, 1));
    scene.board().lines()->SetRotated(true);  // on screen, right is now towards column 0
    Key(scene, KeyCode::Right);
    Key(scene, KeyCode::Up);
    // From column 1, row 1 the turned board takes Right to column 0 and Up to row 2: both axes are
    // reversed.
    EXPECT_EQ(keys->focus(), Point(0, 2));
    scene.board().lines()->SetRotated(false);
    // while a popup is on screen Enter picks nothing
    GestureController::Instance->PopupViewOnScreen();
    Key(scene, KeyCode::Enter);
    EXPECT_FALSE(GUILinePath::Instance->tapAnchor().has_value());
    EXPECT_TRUE(PickupedLetterHandler::Instance->pickupedWords.empty());
    GestureController::Instance->PopupViewClear();
    // The ring is still shown from the start, so this press picks at once instead of merely
    // bringing the ring up.
    Key(scene, KeyCode::Enter);
    EXPECT_TRUE(GUILinePath::Instance->tapAnchor().has_value());
}

}  // namespace
}  // namespace wl
