// A window's frame is drawn again only where it changed: the damage between two draw lists, and
// the stage drawing those parts into the frame its renderer keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/FrameDamage.h"
#include "engine/Image.h"
#include "engine/RoundedRect.h"
#include "engine/Tweening.h"

namespace wl::test {
namespace {

// A draw list of solid quads, one batch each unless `sharedBatch`.
struct Quad {
    float x, y, w, h;
    uint8_t alpha = 255;
    TextureId texture = 0;
    bool cover = false;  // claims to paint its rectangle opaque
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
        if (q.cover)
            list.covers.push_back(
                {{static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(q.w), static_cast<int>(q.h)},
                 list.used - 1,
                 static_cast<int>(b.indices.size())});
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

    // Ten small changes in a row across the frame: one strip costs less than ten areas.
    std::vector<Quad> a, b;
    for (int i = 0; i < 10; ++i) {
        a.push_back({i * 40.0f, 50, 10, 10});
        b.push_back({i * 40.0f + 3, 50, 10, 10});
    }
    d = DamageBetween(ListOf(a), ListOf(b), 400, 400, 4);
    ASSERT_EQ(d.rects.size(), 1u);
    EXPECT_LE(d.Area(), 400 * 14);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Covers(d.rects[0], i * 40, 50, i * 40 + 13, 60)) << "change " << i;

    // Ten changes far apart, each worth an area of its own, at most four rectangles: all still
    // covered.
    a.clear(), b.clear();
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i % 5) * 200, y = static_cast<float>(i / 5) * 200;
        a.push_back({x, y, 40, 40});
        b.push_back({x + 3, y, 40, 40});
    }
    d = DamageBetween(ListOf(a), ListOf(b), 1000, 400, 4);
    EXPECT_EQ(d.rects.size(), 4u);
    for (int i = 0; i < 10; ++i) {
        const int x = (i % 5) * 200, y = (i / 5) * 200;
        bool covered = false;
        for (const PixelRect& r : d.rects) covered = covered || Covers(r, x, y, x + 43, y + 40);
        EXPECT_TRUE(covered) << "change " << i;
    }
}

TEST(FrameDamageTest, WhatAnOpaqueCoverAboveHidesInBothPicturesIsNotDamaged) {
    const Quad backdrop{0, 0, 400, 400, 255, 0, true};
    const Quad card{40, 40, 200, 200, 255, 0, true};
    auto bird = [](float x, TextureId texture = 7) { return Quad{x, 50, 20, 20, 255, texture}; };
    struct Case {
        const char* what;
        std::vector<Quad> before, after;
        bool shared;
        int rects;
        PixelRect mustCover;  // within one of the rectangles (w 0: nothing to check)
        int maxRight;         // no rectangle reaches past this x
    };
    const Case cases[] = {
        {"a bird under a card", {backdrop, bird(50), card}, {backdrop, bird(54), card}, false, 0, {}, 400},
        {"a bird coming out from under a card's edge",
         {backdrop, bird(20), card},
         {backdrop, bird(24), card},
         false,
         1,
         {19, 49, 21, 22},
         40},
        {"a bird over the card",
         {backdrop, card, bird(50)},
         {backdrop, card, bird(54)},
         false,
         1,
         {49, 49, 26, 22},
         400},
        {"a bird under a card that fades",
         {backdrop, bird(50), card},
         {backdrop, bird(54), {40, 40, 200, 200, 128}},
         false,
         1,
         {40, 40, 200, 200},
         400},
        {"a bird under a card that moves away",
         {backdrop, bird(50), card},
         {backdrop, bird(54), {240, 40, 100, 100, 255, 0, true}},
         false,
         2,  // its old place, the bird within, and its new one
         {49, 49, 26, 22},
         400},
        {"a bird under a card that claimed no cover before",
         {backdrop, bird(50), {40, 40, 200, 200}},
         {backdrop, bird(54), card},
         false,
         1,
         {49, 49, 26, 22},
         400},
        // One batch: the cover hides what comes before it in the batch, not what comes after.
        {"a bird before the card in its batch",
         {backdrop, bird(50, 0), card},
         {backdrop, bird(54, 0), card},
         true,
         0,
         {},
         400},
        {"a bird after the card in its batch",
         {backdrop, card, bird(50, 0)},
         {backdrop, card, bird(54, 0)},
         true,
         1,
         {49, 49, 26, 22},
         400},
        // The bird's batches pair with nothing: they lie between the paired backdrop and card.
        {"a bird of another picture under a card",
         {backdrop, bird(50, 7), card},
         {backdrop, bird(54, 8), card},
         false,
         0,
         {},
         400},
    };
    for (const Case& c : cases) {
        const FrameDamage d = DamageBetween(ListOf(c.before, c.shared), ListOf(c.after, c.shared), 400, 400);
        EXPECT_EQ(static_cast<int>(d.rects.size()), c.rects) << c.what;
        for (const PixelRect& r : d.rects) EXPECT_LE(r.x + r.w, c.maxRight) << c.what;
        if (c.mustCover.w == 0) continue;
        bool covered = false;
        for (const PixelRect& r : d.rects)
            covered = covered || Covers(r, c.mustCover.x, c.mustCover.y, c.mustCover.x + c.mustCover.w,
                                        c.mustCover.y + c.mustCover.h);
        EXPECT_TRUE(covered) << c.what;
    }
}

TEST(FrameDamageTest, ChangesFarApartStayApartAndThoseCloseTogetherBecomeOne) {
    // A glow pulsing in the middle and a cloud drifting at a corner of it: one rectangle around
    // both would fill far more than the two.
    const std::vector<Quad> before = {{100, 100, 200, 200}, {40, 60, 100, 40}};
    const std::vector<Quad> after = {{98, 98, 204, 204}, {44, 60, 100, 40}};
    FrameDamage d = DamageBetween(ListOf(before), ListOf(after), 400, 400);
    ASSERT_EQ(d.rects.size(), 2u);
    EXPECT_LE(d.Area(), 206 * 206 + 106 * 42 + 1);
    // Two pulsing dots side by side: one rectangle.
    d = DamageBetween(ListOf({{100, 100, 10, 10}, {116, 100, 10, 10}}),
                      ListOf({{100, 100, 10, 10, 128}, {116, 100, 10, 10, 128}}), 400, 400);
    EXPECT_EQ(d.rects.size(), 1u);
}

// Which graphics claim to cover what lies beneath them.
class OpaqueCovers : public StageFixture {
  protected:
    OpaqueCovers() : StageFixture(540, 960) {}
    Node* Add(const std::string& name) {
        Node* n = canvas->AddChild(name);
        n->SetSizeDelta({400, 200});
        return n;
    }
    SpritePtr Picture(const std::string& name, uint8_t alpha) {
        std::vector<uint8_t> px(64, 255);
        for (std::size_t i = 3; i < px.size(); i += 4) px[i] = alpha;
        return stage->resources().CreateSprite(name, RgbaImage{4, 4, px});
    }
    // The covers the node's graphic claimed (the frame's own background is the first cover).
    std::vector<PixelRect> CoversOf() {
        stage->Frame(1.0 / 60);
        stage->BuildDrawList();
        std::vector<PixelRect> out;
        for (std::size_t i = 1; i < stage->drawList().covers.size(); ++i)
            out.push_back(stage->drawList().covers[i].rect);
        return out;
    }
};

TEST_F(OpaqueCovers, OnlyOpaqueUnturnedUnfadedGraphicsClaimAndOnlyWithinTheirPixels) {
    // 540 / 1080: the 400 x 200 node is 200 x 100 pixels around the frame's centre.
    const PixelRect pixels{170, 430, 200, 100};
    ASSERT_EQ(stage->drawList().covers.size(), 0u);
    struct Case {
        const char* what;
        std::function<void(Node*)> make;
        int covers;
    };
    const Case cases[] = {
        {"a solid colour", [](Node* n) { n->AddComponent<Image>(Color::Hex("336699")); }, 1},
        {"a see-through colour",
         [](Node* n) { n->AddComponent<Image>(Color::Hex("336699").WithAlpha(0.9f)); }, 0},
        {"an opaque picture", [this](Node* n) { n->AddComponent<Image>(Picture("Sprites/sky", 255)); }, 1},
        {"a picture with soft edges",
         [this](Node* n) { n->AddComponent<Image>(Picture("Sprites/puff", 200)); }, 0},
        {"a card with rounded corners", [](Node* n) { n->AddComponent<RoundedRect>(Color::White(), 36); }, 3},
        {"a faded card",
         [](Node* n) {
             n->AddComponent<RoundedRect>(Color::White(), 36);
             n->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
         },
         0},
        {"a tilted card",
         [](Node* n) {
             n->AddComponent<RoundedRect>(Color::White(), 36);
             n->SetLocalRotation(10);
         },
         0},
        {"a ring", [](Node* n) { n->AddComponent<RoundedRect>(Color::White(), 36)->SetFillCenter(false); },
         0},
    };
    int k = 0;
    for (const Case& c : cases) {
        Node* n = Add("Graphic" + std::to_string(k++));
        c.make(n);
        const std::vector<PixelRect> covers = CoversOf();
        EXPECT_EQ(static_cast<int>(covers.size()), c.covers) << c.what;
        for (const PixelRect& r : covers)
            EXPECT_TRUE(r.x >= pixels.x && r.y >= pixels.y && r.x + r.w <= pixels.x + pixels.w &&
                        r.y + r.h <= pixels.y + pixels.h)
                << c.what;
        if (c.covers == 1) {
            EXPECT_TRUE(Covers(covers[0], pixels.x, pixels.y, pixels.x + pixels.w, pixels.y + pixels.h))
                << c.what;
        }
        n->Destroy();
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

TEST_F(PartialFrame, WhatMovesUnderACardIsNotDrawnAndWhatChangesOnItIsDrawnFromTheCardUp) {
    Node* card = canvas->AddChild("Card");
    card->SetSizeDelta({800, 1000});
    card->SetAnchoredPosition({0, 300});
    card->AddComponent<RoundedRect>(Color::White(), 36);
    Node* dot = card->AddChild("Dot");
    dot->SetSizeDelta({40, 40});
    dot->AddComponent<Image>(Color::Hex("E04040"));
    bird->SetAnchoredPosition({-100, 600});
    bird->SetAsFirstSibling();
    canvas->Find("Backdrop")->SetAsFirstSibling();
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    const int frames = renderer.FramesFinished();

    // Under the card: nothing shows, nothing is drawn, and the wait for the next frame stays 0.
    bird->SetAnchoredPosition({-90, 600});
    stage->Frame(1.0 / 60);
    EXPECT_FALSE(stage->DrawIfChanged());
    EXPECT_EQ(renderer.FramesFinished(), frames);
    bird->SetAnchoredPosition({-80, 600});
    stage->Frame(1.0 / 60);
    EXPECT_FALSE(stage->DrawIfChanged());

    // The dot on the card changes colour: its area starts at the card, the backdrop and the
    // bird beneath are not drawn there.
    dot->GetComponent<Image>()->SetColor(Color::Hex("40E040"));
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    ASSERT_EQ(renderer.LastAreas().size(), 1u);
    EXPECT_LE(renderer.LastAreas()[0].w, 24);
    EXPECT_EQ(renderer.LastCoveredAreas().size(), 1u) << "not cleared first: the card paints it all";
    ASSERT_FALSE(renderer.LastFrame().empty());
    for (const auto& call : renderer.LastFrame()) {
        for (int i : call.indices) {
            const Vertex& v = call.vertices[static_cast<std::size_t>(i)];
            ASSERT_FALSE(v.r == 0xA8 && v.g == 0xD8 && v.b == 0xF0) << "the backdrop";
            ASSERT_FALSE(v.r == 0x40 && v.g == 0x40 && v.b == 0x4A) << "the bird";
        }
    }

    // Out from under the card's left edge (the card starts at 70 pixels): only the part beside it
    // is drawn; the bird's hidden places do not count.
    bird->SetAnchoredPosition({-450, 600});
    stage->Frame(1.0 / 60);
    ASSERT_TRUE(stage->DrawIfChanged());
    ASSERT_EQ(renderer.LastAreas().size(), 1u);
    EXPECT_LE(renderer.LastAreas()[0].x + renderer.LastAreas()[0].w, 72);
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

TEST_F(PartialFrame, ALayerIsShownOnlyInTheAreasItsBatchesReach) {
    // A badge at the top and one at the bottom, still, over a bird that flies between them: one
    // layer whose bounds span the frame, and nothing of it where the bird is.
    // Soft-edged pictures: nothing hides beneath them.
    auto picture = [this](const std::string& name) {
        RgbaImage img{4, 4, std::vector<uint8_t>(64, 200)};
        return stage->resources().CreateSprite(name, img);
    };
    bird->SetActive(false);
    Node* flyer = canvas->AddChild("Flyer");
    flyer->SetSizeDelta({60, 40});
    flyer->SetAnchoredPosition({0, 0});
    flyer->AddComponent<Image>(picture("Sprites/bird"));
    for (auto [name, y] : {std::pair{"Top", 1800.0f}, {"Bottom", 100.0f}}) {
        Node* badge = canvas->AddChild(name);
        badge->SetAnchors({0.5f, 0}, {0.5f, 0});
        badge->SetSizeDelta({200, 100});
        badge->SetAnchoredPosition({0, y});
        badge->AddComponent<Image>(picture(std::string("Sprites/") + name));
    }
    for (int i = 0; i < Stage::kLayerSettleFrames + 3; ++i) {
        flyer->SetAnchoredPosition(flyer->anchoredPosition() + Vec2{4, 0});
        stage->Frame(1.0 / 60);
        stage->DrawIfChanged();
    }
    ASSERT_EQ(renderer.LayerBuilds(), 1);
    ASSERT_FALSE(renderer.LastAreas().empty());
    for (const auto& call : renderer.LastFrame()) EXPECT_FALSE(call.layer) << "the badges' layer";
    // Where the bird reaches a badge, the layer is shown.
    flyer->SetAnchoredPosition({0, 850});
    stage->Frame(1.0 / 60);
    stage->DrawIfChanged();
    int layers = 0;
    for (const auto& call : renderer.LastFrame()) layers += call.layer ? 1 : 0;
    EXPECT_GE(layers, 1);
}

}  // namespace
}  // namespace wl::test
