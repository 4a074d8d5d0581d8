// The found capsules: the border flash, the completion flight into a sun on another canvas, and
// what the controller leaves behind when it ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayScene.h"
#include "board/GameLine.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "engine/CanvasScaler.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS;LEADETH\n";

// What a graphic would draw: its triangles, in node space.
class MeshProbe : public MeshSink {
  public:
    void Add(TextureId, const MeshVertex* v, int n, const int* idx, int ni) override {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), v, v + n);
        for (int i = 0; i < ni; ++i) indices.push_back(base + idx[i]);
    }
    float pixelsPerUnit() const override { return 1; }

    float MaxAlpha() const {
        float a = 0;
        for (const auto& v : vertices) a = std::max(a, v.color.a);
        return a;
    }
    // Whether a triangle with some colour covers the point.
    bool Covers(Vec2 p) const {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const MeshVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                             &c = vertices[indices[i + 2]];
            if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) continue;
            auto side = [](Vec2 o, Vec2 u, Vec2 q) {
                return (u.x - o.x) * (q.y - o.y) - (u.y - o.y) * (q.x - o.x);
            };
            if (std::abs(side(a.pos, b.pos, c.pos)) < 1e-6f) continue;  // no area
            float s1 = side(a.pos, b.pos, p), s2 = side(b.pos, c.pos, p), s3 = side(c.pos, a.pos, p);
            bool neg = s1 < 0 || s2 < 0 || s3<0, pos = s1> 0 || s2 > 0 || s3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    }
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

MeshProbe Draw(RoundedRect* graphic) {
    MeshProbe probe;
    graphic->Populate(probe);
    return probe;
}

bool SameHue(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST(CapsuleTest, AFoundWordsBorderFlashesAsARingInItsColour) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    scene.Down(scene.CellWorld(scene.board().wordCells().at("LORD").front()->point));
    scene.Move(scene.CellWorld(scene.board().wordCells().at("LORD").back()->point));
    scene.Up(scene.CellWorld(scene.board().wordCells().at("LORD").back()->point));
    ASSERT_EQ(LinesController::Instance->lines().size(), 1u);
    GameLine* line = LinesController::Instance->lines().front();
    ASSERT_TRUE(line->Border->node()->activeInHierarchy());
    const Color capsule = line->image->color();
    MeshProbe flash = Draw(line->Border);
    EXPECT_GT(flash.MaxAlpha(), 0.9f);
    for (const auto& v : flash.vertices)
        if (v.color.a > 0) {
            EXPECT_TRUE(SameHue(v.color, capsule));
        }
    // an outline only: the capsule's middle stays as it is
    EXPECT_FALSE(flash.Covers(line->Border->node()->rect().center()));
    scene.Run(0.35);
    const float halfWay = Draw(line->Border).MaxAlpha();
    EXPECT_GT(halfWay, 0.1f);
    EXPECT_LT(halfWay, 0.9f);
    scene.Run(0.5);
    EXPECT_FALSE(line->Border->node()->activeSelf());
}

// The completion screen's sun lives on a canvas of its own; the play view fades out and the
// completion view opens while the capsules are still on their way.
TEST(CapsuleTest, EveryCapsuleFliesIntoTheSunAfterTheViewHasGone) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    Node* canvas = scene.stage->CreateCanvas("Completion", 5);
    canvas->GetComponent<CanvasScaler>()->Set({1080, 1920}, 0);
    Node* sun = canvas->AddChild("Sun");
    sun->SetAnchoredPosition({-120, 560});
    Node* flight = canvas->AddChild("Flight");
    flight->SetStretch();
    LinesController::Instance->SetCompletion(flight, [sun] { return sun->position(); });

    struct Arrival {
        int arrived;  // flying capsules new to the sun at this moment
        bool isLast;
        float distance;   // of the one that has just arrived
        float glowAlpha;  // of its glow
        SceneType view;   // the view on screen
    };
    std::vector<Arrival> arrivals;
    std::vector<GameLine*> seen;
    auto sub = LinesController::Instance->OnLineMoveOver.Subscribe([&](bool isLast) {
        Arrival a{0, isLast, 1e9f, 0, scene.flow->scenes()->presentedScene()};
        for (auto* l : flight->GetComponentsInChildren<GameLine>()) {
            if (!l->hasArrived() || std::count(seen.begin(), seen.end(), l)) continue;
            seen.push_back(l);
            ++a.arrived;
            a.distance = (l->node()->position() - sun->position()).Length();
            a.glowAlpha = Draw(l->Border).MaxAlpha();
        }
        arrivals.push_back(a);
    });
    for (const char* w : {"LORD", "SHEPHERD", "WANT"}) scene.SwipeWord(w);
    scene.Run(0.1);
    ASSERT_EQ(flight->childCount(), 0);
    scene.Run(1.3);  // the letters land, the "win", then the view leaves
    EXPECT_EQ(flight->childCount(), 3);
    LinesController::Instance->Complete();  // the view leaving again sends nothing more
    EXPECT_EQ(flight->childCount(), 3);
    EXPECT_FLOAT_EQ(scene.board().lines()->SunScale, 0.5f / 3);
    scene.Run(4.0);
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].arrived, 1) << i;
        EXPECT_EQ(arrivals[i].isLast, i == 2) << i;
        EXPECT_LE(arrivals[i].distance, 1.5f) << i;
        EXPECT_GT(arrivals[i].glowAlpha, 0.9f) << i;
        EXPECT_EQ(arrivals[i].view, SceneType::GameComplete) << "the play view has already gone";
    }
    scene.Run(0.1);
    EXPECT_EQ(flight->childCount(), 0) << "the flying copies are gone once their glow has faded";
    EXPECT_TRUE(scene.Capsules().empty());
}

TEST(CapsuleTest, AReplayedLevelsCapsulesShrinkInsteadOfFlying) {
    PlayScene scene;
    scene.Boot(kPack, 1, 2);
    Node* flight = scene.stage->CreateCanvas("Completion", 5)->AddChild("Flight");
    int arrivals = 0;
    LinesController::Instance->SetCompletion(flight, [flight] { return flight->position(); });
    auto sub = LinesController::Instance->OnLineMoveOver.Subscribe([&](bool) { ++arrivals; });
    for (const char* w : {"LORD", "SHEPHERD", "WANT"}) scene.SwipeWord(w);
    scene.Run(4.0);
    EXPECT_EQ(flight->childCount(), 0);
    EXPECT_EQ(arrivals, 0);
}

// After a restart the old store and random source are gone: nothing may still point at them. The
// turned state is the controller's own, so the next one reads it back from the store.
TEST(CapsuleTest, TheEndedControllersStoreAndRandomSourceAreNotUsed) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    ASSERT_EQ(LineColor::random(), &scene.random);
    const int before = scene.prefs.WriteCount();
    scene.board().lines()->SetRotated(true);
    EXPECT_GT(scene.prefs.WriteCount(), before) << "the turn is stored";
    scene.Shutdown();
    EXPECT_EQ(LineColor::random(), nullptr);
    const int writes = scene.prefs.WriteCount();
    scene.Boot(kPack, 1, 1);
    EXPECT_TRUE(scene.board().lines()->isRotated()) << "read back by the new controller";
    EXPECT_EQ(LineColor::random(), &scene.random);
    scene.board().lines()->SetRotated(false);
    EXPECT_GT(scene.prefs.WriteCount(), writes);
}

}  // namespace
}  // namespace wl
