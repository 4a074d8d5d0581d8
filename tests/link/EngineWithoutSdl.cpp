// Links the engine with nothing but the platform interfaces and the test doubles: no SDL, no
// libzip, SQLite or libcurl. A backend for another platform (the web) links the engine this way,
// so a dependency of the engine on a desktop library fails this build.
#include <cstdio>

#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/NullRenderer.h"

int main() {
    wl::MemoryFiles files;
    wl::NullRenderer renderer(1080, 1920);
    wl::BoxGlyphRasterizer glyphs;
    wl::Platform platform;
    platform.files = &files;
    platform.renderer = &renderer;
    platform.glyphs = &glyphs;
    wl::Stage stage(platform);
    wl::Node* canvas = stage.CreateCanvas("Canvas");
    canvas->AddChild("Card")->AddComponent<wl::RoundedRect>(wl::Color::White(), 36);
    stage.Frame(1.0 / 60);
    stage.Draw();
    const bool drew = stage.drawList().used > 0;
    std::printf("engine without SDL: %s\n", drew ? "drew a frame" : "drew nothing");
    return drew ? 0 : 1;
}
