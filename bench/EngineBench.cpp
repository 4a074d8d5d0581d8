// One frame of the engine on a large interface, and the layout of a scripture passage.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Tweening.h"
#include "platform/sdl/SdlGlyphRasterizer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/NullRenderer.h"

namespace wl {
namespace {

// Four words stand inside colour tags, so the layout is given markup as well as plain prose. Both
// font benchmarks use this same string, which keeps their figures comparable.
const char* kPassage =
    "In the <color=#E0533D>beginning</color> was the <color=#2E8B57>Word</color>, and the Word was with "
    "God, and the Word was God. The same was in the beginning with God. All things were made by him; and "
    "without him was not any thing made that was made. In him was <color=#1E63D6>life</color>; and the life "
    "was the <color=#B8860B>light</color> of men. And the light shineth in darkness.";

class Spinner : public Component {
  protected:
    void Update(float dt) override { node()->SetLocalRotation(node()->localRotation() + 90 * dt); }
};

// The platform holds plain pointers to the members above it. The stage is declared last so that it
// is destroyed first, while the renderer, glyphs and files still exist.
struct Scene {
    MemoryFiles files;
    NullRenderer renderer{1080, 1920};
    BoxGlyphRasterizer glyphs;
    Platform platform;
    std::unique_ptr<Stage> stage;

    Scene() {
        renderer.SetKeepVertices(false);
        // The letters below ask for this font as Fonts/Box, without the extension, so the asset is
        // set before any text is made.
        files.SetAsset("Fonts/Box.ttf", "box");
        platform.renderer = &renderer;
        platform.glyphs = &glyphs;
        platform.files = &files;
        stage = std::make_unique<Stage>(platform);
        RgbaImage px;
        px.width = px.height = 16;
        px.pixels.assign(16 * 16 * 4, 255);
        SpritePtr cellSprite = stage->resources().CreateSprite("cell", px, {4, 4, 4, 4});
        Node* canvas = stage->CreateCanvas("Canvas");
        // 40 panels of 49 cells (about 2,000 nodes); a tenth of the cells carry a letter.
        for (int p = 0; p < 40; ++p) {
            Node* panel = canvas->AddChild("Panel");
            panel->SetSizeDelta({1000, 1000});
            panel->AddComponent<Image>(cellSprite)->SetType(ImageType::Sliced);
            // The 48 cells fill a grid of 7 columns except for its last place: cell 47 falls in
            // column 5, row 6, at x = 5 * 130 - 390 = 260 and y = 390.
            for (int c = 0; c < 48; ++c) {
                Node* cell = panel->AddChild("Cell");
                cell->SetAnchoredPosition(
                    {static_cast<float>(c % 7) * 130 - 390, static_cast<float>(c / 7) * 130 - 390});
                cell->SetSizeDelta({120, 120});
                cell->AddComponent<Image>(cellSprite);
                // Cells 0, 10, 20, 30 and 40 get A, K, U, E and O (30 % 26 = 4 gives E): five
                // letters a panel, 200 in all.
                if (c % 10 == 0) {
                    Node* letter = cell->AddChild("Letter");
                    letter->SetStretch();
                    letter
                        ->AddComponent<Text>("Fonts/Box", 60, std::string(1, static_cast<char>('A' + c % 26)))
                        ->SetAlignment(TextAnchor::MiddleCenter);
                }
                // Cells 0, 16 and 32 spin, which makes 120 spinners in the scene.
                if (c % 16 == 0) cell->AddComponent<Spinner>();
            }
            // With -1 loops the scaling has no end, so the panels are still moving however many
            // iterations the benchmark runs.
            DOScale(panel, 1.1f, 2)->SetLoops(-1, LoopType::Yoyo);
        }
        // The first frame and draw list are made here, so that first-time work stays out of the
        // timed loop.
        stage->Frame(1.0 / 60);
        stage->BuildDrawList();
    }
};

void BM_FrameUpdateAndDrawList(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.stage->Frame(1.0 / 60);
        scene.stage->BuildDrawList();
        benchmark::DoNotOptimize(scene.stage->drawList().used);
    }
    state.counters["batches"] = scene.stage->drawList().used;
}
BENCHMARK(BM_FrameUpdateAndDrawList)->Unit(benchmark::kMillisecond);

// The font and the result object are made once and reused, so an iteration times the layout alone.
void LayoutPassage(benchmark::State& state, GlyphRasterizer& glyphs, const std::string& fontBytes) {
    Font font("passage", fontBytes, glyphs, nullptr);
    TextSettings st;
    st.fontSize = 44;
    st.lineSpacing = 1.25f;
    TextLayoutResult out;
    LayoutText(&font, kPassage, st, {0, 0, 900, 600}, out);  // glyphs measured once, as in play
    for (auto _ : state) {
        LayoutText(&font, kPassage, st, {0, 0, 900, 600}, out);
        benchmark::DoNotOptimize(out.lineCount);
    }
    state.counters["chars"] = static_cast<double>(out.chars.size());
}

void BM_TextLayoutPassage_BoxGlyphs(benchmark::State& state) {
    BoxGlyphRasterizer glyphs;
    LayoutPassage(state, glyphs, "box");
}
BENCHMARK(BM_TextLayoutPassage_BoxGlyphs)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutPassage_NotoSerif(benchmark::State& state) {
    // Declared before the rasterizer, so SDL is up when that is built and outlives it.
    SdlSystem sdl(true);
    std::ifstream in("/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A font file that cannot be opened leaves the stream empty, so the empty string also stands
    // for a missing font.
    if (!sdl.Ok() || ss.str().empty()) {
        state.SkipWithError("SDL or the Noto Serif font is not available");
        return;
    }
    SdlGlyphRasterizer glyphs;
    LayoutPassage(state, glyphs, ss.str());
}
BENCHMARK(BM_TextLayoutPassage_NotoSerif)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
