#pragma once
// One letter board in play: the components it is made of and the two cell lookups they share (the
// cell at a grid position, the cells of each placed target word). The play screen makes the board
// first, then creates its components in one written order and binds each to it as it comes; a
// component reaches its neighbours through the board it was given, and finds nullptr for one that
// is absent (not made yet, gone, or left out of a board made by hand in a test).
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Point.h"

namespace wl {

class BoardKeyboard;
class GameEventController;
class GestureController;
class GUIEventHandler;
class GUILinePath;
class LetterGridLayout;
class LetterLayout;
class LetterTray;
class LinesController;
class MatchedWordHandler;
class PickupedLetterHandler;
class PlayGameViewController;
class SoundManager;
class WordGestureReceiver;

class Board {
  public:
    using CellMap = std::unordered_map<Point, WordGestureReceiver*, PointHash>;
    using WordCellMap = std::map<std::string, std::vector<WordGestureReceiver*>>;

    Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Binding: each returns what it was given, so a component is bound where it is created.
    PlayGameViewController* Bind(PlayGameViewController* view) { return view_ = view; }
    GameEventController* Bind(GameEventController* events) { return events_ = events; }
    GUIEventHandler* Bind(GUIEventHandler* hub) { return hub_ = hub; }
    SoundManager* Bind(SoundManager* sound) { return sound_ = sound; }
    LetterLayout* Bind(LetterLayout* layout) { return layout_ = layout; }
    PickupedLetterHandler* Bind(PickupedLetterHandler* letters) { return letters_ = letters; }
    LinesController* Bind(LinesController* lines) { return lines_ = lines; }
    MatchedWordHandler* Bind(MatchedWordHandler* matched) { return matched_ = matched; }
    GestureController* Bind(GestureController* gesture) { return gesture_ = gesture; }
    GUILinePath* Bind(GUILinePath* line) { return line_ = line; }
    BoardKeyboard* Bind(BoardKeyboard* keyboard) { return keyboard_ = keyboard; }
    LetterTray* Bind(LetterTray* tray) { return tray_ = tray; }
    LetterGridLayout* Bind(LetterGridLayout* grid) { return grid_ = grid; }
    // A component that ends lets go of its place (whatever still runs then finds nullptr).
    template <class T>
    void Release(T* part) {
        auto*& slot = Slot(part);
        if (slot == part) slot = nullptr;
    }

    // The play view's controller: the events the board hears from the view and its buttons.
    PlayGameViewController* view() const { return view_; }
    GameEventController* events() const { return events_; }
    // The play hub: what the board's screen asks of the rest of the game (the rate view).
    GUIEventHandler* hub() const { return hub_; }
    // The board's sounds (none: silent).
    SoundManager* sound() const { return sound_; }
    LetterLayout* layout() const { return layout_; }
    // The letter handler: the letters picked along a swipe, and their judging.
    PickupedLetterHandler* letters() const { return letters_; }
    LinesController* lines() const { return lines_; }
    MatchedWordHandler* matched() const { return matched_; }
    GestureController* gesture() const { return gesture_; }
    GUILinePath* line() const { return line_; }
    BoardKeyboard* keyboard() const { return keyboard_; }
    LetterTray* tray() const { return tray_; }
    LetterGridLayout* grid() const { return grid_; }

    // The cells of the laid-out level, filled by the tray.
    CellMap& cells() { return cells_; }
    const CellMap& cells() const { return cells_; }
    WordCellMap& wordCells() { return wordCells_; }
    const WordCellMap& wordCells() const { return wordCells_; }
    WordGestureReceiver* FindCell(Point p) const;
    WordGestureReceiver* GetCell(Point p) const;  // the same, logging a missing cell
    // The cells of a placed target word; nullptr for a word not on the board.
    const std::vector<WordGestureReceiver*>* CellsOf(const std::string& word) const;

    // The guides: while blocked, neither the board nor any of its cells takes a touch.
    void SetBlocked(bool blocked);

  private:
    PlayGameViewController*& Slot(PlayGameViewController*) { return view_; }
    GameEventController*& Slot(GameEventController*) { return events_; }
    GUIEventHandler*& Slot(GUIEventHandler*) { return hub_; }
    SoundManager*& Slot(SoundManager*) { return sound_; }
    LetterLayout*& Slot(LetterLayout*) { return layout_; }
    PickupedLetterHandler*& Slot(PickupedLetterHandler*) { return letters_; }
    LinesController*& Slot(LinesController*) { return lines_; }
    MatchedWordHandler*& Slot(MatchedWordHandler*) { return matched_; }
    GestureController*& Slot(GestureController*) { return gesture_; }
    GUILinePath*& Slot(GUILinePath*) { return line_; }
    BoardKeyboard*& Slot(BoardKeyboard*) { return keyboard_; }
    LetterTray*& Slot(LetterTray*) { return tray_; }
    LetterGridLayout*& Slot(LetterGridLayout*) { return grid_; }

    PlayGameViewController* view_ = nullptr;
    GameEventController* events_ = nullptr;
    GUIEventHandler* hub_ = nullptr;
    SoundManager* sound_ = nullptr;
    LetterLayout* layout_ = nullptr;
    PickupedLetterHandler* letters_ = nullptr;
    LinesController* lines_ = nullptr;
    MatchedWordHandler* matched_ = nullptr;
    GestureController* gesture_ = nullptr;
    GUILinePath* line_ = nullptr;
    BoardKeyboard* keyboard_ = nullptr;
    LetterTray* tray_ = nullptr;
    LetterGridLayout* grid_ = nullptr;
    CellMap cells_;
    WordCellMap wordCells_;
};

}  // namespace wl
