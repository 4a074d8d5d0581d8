/*
 * Holds each button down in a fresh scene and samples its highlight and scale at chosen moments,
 * so the order of Down, Run, Up and Run is what places each check on the timeline.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/Graphic.h"
#include "engine/Stage.h"

// Press feedback on the game's pill and round buttons, through the pointer path: no shrink while
// held, a highlight after 0.3 s of holding, and a 1.25x bounce on the click.

namespace wl {
namespace {

using testing::PlayScene;

// Depth-first, first match wins. An inactive node ends the search of its whole branch, so a
// same-named button on a hidden page is not picked.
Node* FindActive(Node* n, const std::string& name) {
    if (!n->activeInHierarchy()) return nullptr;
    if (n->name() == name) return n;
    for (int i = 0; i < n->childCount(); ++i)
        if (Node* hit = FindActive(n->child(i), name)) return hit;
    return nullptr;
}

Node* FindActive(PlayScene& s, const std::string& name) {
    for (int i = 0; i < s.stage->canvasCount(); ++i)
        if (Node* n = FindActive(s.stage->canvas(i), name)) return n;
    return nullptr;
}

// A missing highlight node or graphic counts as unlit, so the checks before the hold time also
// pass if the highlight does not exist yet.
bool Lit(Node* button) {
    Node* lit = button->Find("PressHighlight");
    return lit && lit->graphic() && lit->graphic()->enabled();
}

TEST(PressFeedbackTest, PillsAndRoundButtonsLightWhenHeldAndBounceOnClick) {
    struct Case {
        const char* button;
        bool play;  // on the play view, else on home
    };
    for (const Case& c : {Case{"SettingsButton", false}, Case{"HintButton", true},
                          Case{"BonusWordButton", true}, Case{"BackButton", true}}) {
        SCOPED_TRACE(c.button);
        PlayScene scene;
        if (c.play)
            testing::BootEconomy(scene, 2, 2);
        else
            scene.BootHome(testing::kEconomyPack, 1, 1);
        scene.Run(1.0);
        Node* button = FindActive(scene, c.button);
        ASSERT_TRUE(button);
        float x, y;
        std::string error;
        ASSERT_TRUE(scene.probe().ButtonCentre(c.button, x, y, error)) << error;
        // The probe answers in output coordinates, while the pointer is given world ones.
        const Vec2 at = scene.stage->OutputToWorld({x, y});
        const float rest = button->localScale().x;
        scene.Down(at);
        scene.Run(0.2);
        EXPECT_FALSE(Lit(button)) << "not yet at 0.2 s";
        EXPECT_FLOAT_EQ(button->localScale().x, rest) << "no press shrink";
        // 0.2 + 0.15 = 0.35 s held, just past the 0.3 s threshold.
        scene.Run(0.15);
        EXPECT_TRUE(Lit(button)) << "lit after 0.3 s";
        scene.Up(at);
        EXPECT_FALSE(Lit(button));
        // The limit of 1.2 sits under the 1.25 peak, so the sample need not hit the exact top of
        // the bounce.
        scene.Run(0.28);
        EXPECT_GT(button->localScale().x, 1.2f) << "the bounce";
        scene.Run(0.4);
        EXPECT_NEAR(button->localScale().x, 1, 1e-3f);
    }
}

}  // namespace
}  // namespace wl
