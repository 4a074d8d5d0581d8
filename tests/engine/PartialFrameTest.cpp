// A window's frame is drawn again only where it changed: the damage between two draw lists, and
// the stage drawing those parts into the frame its renderer keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/FrameDamage.h"
#include "engine/Image.h"
#include "engine/Tweening.h"

namespace wl::test {
namespace {

// A draw list of solid quads, one batch each unless `sharedBatch`.
struct Quad {
    float x, y, w, h;
    uint8_t alpha = 255;
    TextureId texture = 0;
};

DrawList ListOf(const std::vector<Quad>& quads, bool sharedBatch = false) {
    DrawList list;
    for (const Quad& q : quads) {
        if (!sharedBatch || list.used == 0) {
            list.batches.emplace_back();
            list.batches.back().texture = q.texture;
            list.used++;
        }
        DrawBatch& b = list.batches.back();
        const int base = static_cast<int>(b.vertices.size());
        for (auto [x, y] : {std::pair{q.x, q.y}, {q.x + q.w, q.y}, {q.x + q.w, q.y + q.h}, {q.x, q.y + q.h}})
            b.vertices.push_back({x, y, 255, 255, 255, q.alpha, 0, 0});
        for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
    }
    return list;
}

bool Covers(const PixelRect& r, int x0, int y0, int x1, int y1) {
    return r.x <= x0 && r.y <= y0 && r.x + r.w >= x1 && r.y + r.h >= y1;
}

TEST(FrameDamageTest, OnlyWhatChangedIsDamagedAndEachChangeCoversItsOldAndNewPlace) {
    const std::vector<Quad> scene = {{0, 0, 400, 400}, {10, 10, 20, 20}, {300, 300, 30, 30}};
    struct Case {
        const char* what;
        std::vector<Quad> after;
        bool shared;
        int rects;
        PixelRect mustCover;  // within one of the rectangles (w 0: nothing to check)
        double maxArea;
    };
    const Case cases[] = {
        {"the same picture", scene, false, 0, {}, 0},
        {"a small quad moved",
         {{0, 0, 400, 400}, {14, 10, 20, 20}, {300, 300, 30, 30}},
         false,
         1,
         {10, 10, 24, 20},
         30 * 26},
        {"a quad faded",
         {{0, 0, 400, 400}, {10, 10, 20, 20, 128}, {300, 300, 30, 30}},
         false,
         1,
         {10, 10, 20, 20},
         24 * 24},
        {"two far apart",
         {{0, 0, 400, 400}, {12, 10, 20, 20}, {302, 300, 30, 30}},
         false,
         2,
         {300, 300, 32, 30},
         2 * 36 * 34},
        // In one batch of many quads only the changed triangles count, not the batch's bounds.
        {"one quad of a shared batch",
         {{0, 0, 400, 400}, {10, 10, 20, 20}, {305, 300, 30, 30}},
         true,
         1,
         {300, 300, 35, 30},
         40 * 34},
        // A batch that appears shifts the others: it and nothing else is damaged.
        {"a quad appears",
         {{0, 0, 400, 400}, {10, 10, 20, 20}, {200, 200, 10, 10, 255, 7}, {300, 300, 30, 30}},
         false,
         1,
         {200, 200, 10, 10},
         14 * 14},
    };
    for (const Case& c : cases) {
        const FrameDamage d = DamageBetween(ListOf(scene, c.shared), ListOf(c.after, c.shared), 400, 400);
        EXPECT_EQ(static_cast<int>(d.rects.size()), c.rects) << c.what;
        EXPECT_LE(d.Area(), c.maxArea) << c.what;
        if (c.mustCover.w == 0) continue;
        bool covered = false;
        for (const PixelRect& r : d.rects)
            covered = covered || Covers(r, c.mustCover.x, c.mustCover.y, c.mustCover.x + c.mustCover.w,
                                        c.mustCover.y + c.mustCover.h);
        EXPECT_TRUE(covered) << c.what;
    }
}

TEST(FrameDamageTest, StaysWithinTheFrameAndTheClipAndMergesPastTheLimit) {
    // A quad moving partly off the frame, inside a clip.
    DrawList before = ListOf({{-50, 100, 100, 100}}), after = ListOf({{-40, 100, 100, 100}});
    before.batches[0].clip = after.batches[0].clip = PixelRect{0, 0, 400, 150};
    FrameDamage d = DamageBetween(before, after, 400, 400);
    ASSERT_EQ(d.rects.size(), 1u);
    EXPECT_EQ(d.rects[0].x, 0);
    EXPECT_EQ(d.rects[0].y + d.rects[0].h, 150) << "the clip's bottom";

    // Ten small changes in a row across the frame, at most four rectangles: all still covered.
    std::vector<Quad> a, b;
    for (int i = 0; i < 10; ++i) {
        a.push_back({i * 40.0f, 50, 10, 10});
        b.push_back({i * 40.0f + 3, 50, 10, 10});
    }
    d = DamageBetween(ListOf(a), ListOf(b), 400, 400, 4);
    EXPECT_EQ(d.rects.size(), 4u);
    for (int i = 0; i < 10; ++i) {
        bool covered = false;
        for (const PixelRect& r : d.rects) covered = covered || Covers(r, i * 40, 50, i * 40 + 13, 60);
        EXPECT_TRUE(covered) << "change " << i;
    }
}

// The stage on a renderer that keeps its frames, as a window's does.
class PartialFrame : public StageFixture {
  protected:
    PartialFrame() : StageFixture(540, 960) {
        renderer.SetKeepsFrame(true);
        Node* back = canvas->AddChild("Backdrop");
        back->SetStretch();
        back->AddComponent<Image>(Color::Hex("A8D8F0"));
        bird = canvas->AddChild("Bird");
        bird->SetSizeDelta({60, 40});
        bird->SetAnchoredPosition({-300, 600});
        bird->AddComponent<Image>(Color::Hex("40404A"));
        stage->Frame(1.0 / 60);
        stage->DrawIfChanged();
    }
    Node* bird = nullptr;
};

TEST_F(PartialFrame, ASmallMoveRedrawsItsRectangleFromTheBackdropUpAndABigChangeTheWholeFrame) {
    ASSERT_TRUE(renderer.LastAreas().empty()) << "the first frame is whole";
    bird->SetAnchoredPosition({-290, 600});
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    ASSERT_EQ(renderer.LastAreas().size(), 1u);
    const PixelRect area = renderer.LastAreas()[0];
    // 540 / 1080: half a pixel a unit; the bird spans 60 x 40 units and moved 10.
    EXPECT_GE(area.w, 35);
    EXPECT_LE(area.w * area.h, 45 * 30);
    ASSERT_FALSE(renderer.LastFrame().empty()) << "the backdrop under it and the bird";
    for (const auto& call : renderer.LastFrame()) EXPECT_EQ(call.area, 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool force;
    };
    const Case wholes[] = {
        {"the window was uncovered", [] {}, true},
        {"the backdrop changed colour",
         [this] { canvas->Find("Backdrop")->GetComponent<Image>()->SetColor(Color::Hex("F0D8A8")); }, false},
        {"the letterbox colour changed", [this] { stage->SetLetterboxColor(Color::Hex("202020")); }, false},
        {"a new size",
         [this] {
             renderer.SetOutputSize(600, 960);
             stage->SetOutputSize(600, 960);
         },
         false},
    };
    for (const Case& c : wholes) {
        c.change();
        stage->Frame(1.0 / 60);
        ASSERT_TRUE(stage->DrawIfChanged(c.force)) << c.what;
        EXPECT_TRUE(renderer.LastAreas().empty()) << c.what;
    }
    // Shots draw the whole frame however little changed.
    bird->SetAnchoredPosition({-280, 600});
    stage->Frame(1.0 / 60);
    stage->Draw();
    EXPECT_TRUE(renderer.LastAreas().empty());
}

TEST_F(PartialFrame, ARendererThatKeepsNoFrameOrPartialRedrawTurnedOffGetsWholeFrames) {
    stage->SetPartialRedraw(false);
    bird->SetAnchoredPosition({-290, 600});
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    EXPECT_TRUE(renderer.LastAreas().empty());
    stage->SetPartialRedraw(true);
    renderer.SetKeepsFrame(false);
    bird->SetAnchoredPosition({-280, 600});
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    EXPECT_TRUE(renderer.LastAreas().empty());
}

// A still backdrop, panel and card under a bird that moves every frame.
class LayeredFrame : public PartialFrame {
  protected:
    LayeredFrame() {
        auto picture = [this](const std::string& name) {
            RgbaImage img{4, 4, std::vector<uint8_t>(64, 255)};
            return stage->resources().CreateSprite(name, img);
        };
        panel = canvas->AddChild("Panel");
        panel->SetSizeDelta({800, 600});
        panel->AddComponent<Image>(picture("Sprites/a"));
        Node* card = canvas->AddChild("Card");
        card->SetSizeDelta({600, 300});
        card->AddComponent<Image>(picture("Sprites/b"));
        bird->SetAsLastSibling();
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            bird->SetAnchoredPosition(bird->anchoredPosition() + Vec2{4, 0});
            stage->Frame(1.0 / 60);
            stage->DrawIfChanged();
        }
    }
    int LayerDraws() const {
        int n = 0;
        for (const auto& call : renderer.LastFrame()) n += call.layer ? 1 : 0;
        return n;
    }
    Node* panel = nullptr;
};

TEST_F(LayeredFrame, TheStillRunsAreDrawnOnceIntoALayerAndShownFromItUntilOneChanges) {
    Fly(Stage::kLayerSettleFrames + 1);
    ASSERT_EQ(renderer.LayerBuilds(), 1);
    Fly(10);
    EXPECT_EQ(renderer.LayerBuilds(), 1) << "built once, reused";
    EXPECT_EQ(LayerDraws(), 1);
    // The frame draws the layer and the bird: the backdrop, panel and card come from the layer.
    const TextureId layer = renderer.LastFrame().front().texture;
    EXPECT_EQ(renderer.LayerCalls(layer).size(), 3u) << "backdrop, panel, card";
    EXPECT_EQ(renderer.LastFrame().size(), 2u);
    EXPECT_FALSE(renderer.LastAreas().empty()) << "and only in the bird's rectangle";

    // The panel changes: drawn directly until it has settled again, then a layer anew.
    panel->GetComponent<Image>()->SetColor(Color::Hex("C0C0FF"));
    Fly(1);
    EXPECT_EQ(LayerDraws(), 0);
    Fly(Stage::kLayerSettleFrames + 1);
    EXPECT_EQ(renderer.LayerBuilds(), 2);
    EXPECT_EQ(LayerDraws(), 1);

    // Turned off (or on a renderer without layers): every batch, every frame.
    stage->SetLayerCache(false);
    Fly(Stage::kLayerSettleFrames + 3);
    EXPECT_EQ(renderer.LayerBuilds(), 2);
    EXPECT_EQ(LayerDraws(), 0);
    EXPECT_TRUE(renderer.Textures().size() == 2u) << "the layers are given back: two pictures are left";
}

}  // namespace
}  // namespace wl::test
