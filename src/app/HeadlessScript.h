#pragma once
// The headless script language: one command a line; blank lines and lines starting with '#' are
// skipped. Coordinates are pixels of the frame, origin top-left, y downwards.
#include <optional>
#include <string>
#include <vector>

namespace wl {

// Bounds of what a script may ask for: a day of virtual time per command, and coordinates well
// past any frame but far from where float and int conversions go wrong.
constexpr double kMaxScriptSeconds = 86400;
constexpr double kMaxScriptCoordinate = 100000;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Back, Pause, Resume, Swipe, Press, Shot, Dump, Quit, Key };
    Kind kind = Kind::Wait;
    int line = 0;        // 1-based line in the script
    double seconds = 0;  // wait; drag duration
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string argument;  // swipe word, button name, shot name, dump file
    int key = 0;           // key: its code (platform/Window.h)
};

// Parses the whole script up front so that a typo fails before anything runs.
std::optional<std::vector<ScriptCommand>> ParseHeadlessScript(const std::string& text, std::string& error);

// What the runner drives; the game app implements it, tests fake it.
class HeadlessHost {
  public:
    virtual ~HeadlessHost() = default;
    virtual void Step(double seconds) = 0;  // advance the game by one frame of virtual time
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void Back() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Key(int code) = 0;  // a key pressed on the keyboard (letter or KeyCode)
    // Frame-pixel ends of a target word's cells; false with `error` when there is no board.
    virtual bool WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                          std::string& error) = 0;
    // Frame-pixel centre of the visible button of that name that takes touches now; false with
    // `error` when there is none.
    virtual bool ButtonCentre(const std::string& name, float& x, float& y, std::string& error) = 0;
    virtual bool Shot(const std::string& pngPath, std::string& error) = 0;
    // The game's state as JSON; false with `error` ("no board") while there is no board.
    virtual bool DumpJson(std::string& json, std::string& error) = 0;
    // The game asked to close (back on home, as in the window) or a stop signal came: the script
    // ends there.
    virtual bool QuitRequested() const = 0;
};

// Runs the commands at 60 frames a second of virtual time, until the last one or the game's own
// quit. Returns 0, or 1 after printing a clear error naming the line.
int RunHeadlessScript(const std::vector<ScriptCommand>& commands, HeadlessHost& host,
                      const std::string& shotsDir, std::string& error);

}  // namespace wl
