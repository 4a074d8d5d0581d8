#pragma once
// One run of the game: picks the desktop or headless backends, builds the engine stage, the
// content stores and the game session on them, and runs the window's frame loop or a headless
// script at 60 frames a second of virtual time.
#include <memory>
#include <string>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "app/HeadlessScript.h"

namespace wl {

class Stage;

class GameApp : public HeadlessHost {
  public:
    GameApp(CommandLine options, BuildInfo build);
    ~GameApp() override;
    // Exit status of the process: 0, or 1 after a clear message on stderr.
    int Run();
    // For measuring start-up: builds the backends and the game without running a loop, and
    // draws one frame.
    bool Boot(std::string& error);
    void DrawFrame();

    // HeadlessHost: what a script drives.
    void Step(double seconds) override;
    void PointerDown(float x, float y) override;
    void PointerMove(float x, float y) override;
    void PointerUp(float x, float y) override;
    void Back() override;
    void Key(int code) override;
    void Pause() override;
    void Resume() override;
    bool WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                  std::string& error) override;
    bool ButtonCentre(const std::string& name, float& x, float& y, std::string& error) override;
    bool Shot(const std::string& pngPath, std::string& error) override;
    bool DumpJson(std::string& json, std::string& error) override;
    bool QuitRequested() const override;

  private:
    struct Backends;
    int RunWindowed();
    // In place of the game when it has no levels: one plain screen that says so.
    static void ShowLevelsUnreadable(Stage& stage);
    int RunHeadless();
    void Pointer(int type, float x, float y);
    void WaitForConfiguration();
    // The game is closing: waiting notifications go to what outlives it.
    void HandOverNotifications();

    CommandLine options_;
    BuildInfo build_;
    std::unique_ptr<Backends> b_;
};

}  // namespace wl
