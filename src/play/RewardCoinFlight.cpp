/*
 * Sends a handful of short-lived coin images along a curve to the counter, each with one sequence
 * for its movement and one for its fade. The coins start a little apart and remove themselves
 * after landing, so the caller has nothing to clean up. An optional trail object flies the same
 * kind of curve but is reused, so it is hidden and put back instead of destroyed.
 */
#include "play/RewardCoinFlight.h"

#include <algorithm>
#include <vector>

#include "board/GUIBezierPathTool.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/CoinSoundControl.h"

namespace wl {

namespace {

// The control point is the straight line's midpoint pulled 40% of the way to the corner with the
// smaller x and y. From (100, 0) to (0, 200) that corner is (0, 0) and the midpoint (50, 100), so
// the path bends through a control point at (30, 60).
std::vector<Vec2> SwingPath(Vec2 s, Vec2 e) {
    const Vec2 low{std::min(s.x, e.x), std::min(s.y, e.y)};
    const Vec2 c = Vec2::Lerp(low, (s + e) * 0.5f, 0.6f);
    return GUIBezierPathTool::bezierPathForPoints({s, c, e}, 5);
}

}  // namespace

int FlyRewardCoins(const RewardCoinFlight& f) {
    if (!f.parent || !f.target) {
        LogWarning("reward coins: no coin counter to fly to");
        return 0;
    }
    Stage& stage = f.parent->stage();
    Tweens& tweens = stage.tweens();
    const Vec2 home = f.place ? f.place->anchoredPosition() : Vec2{};
    // Half the place's width is used for the scatter on both axes: a place 160 wide spreads the
    // coins up to 80 each way.
    const float w = f.place ? f.place->size().x * 0.5f : 0;
    // By default 0.5 seconds split into 0.4 of fading in and 0.1 of fading out, so a coin vanishes
    // just as it lands.
    const float fadeIn = f.duration * f.fadeInShare, fadeOut = f.duration - fadeIn;
    // With less motion each coin shows at the counter and fades there, arriving when a flying
    // coin would.
    const bool still = stage.lessMotion();
    for (int i = 0; i < RewardCoinFlight::kCoins; ++i) {
        const float d = static_cast<float>(i) * RewardCoinFlight::kDelayStep;
        Node* coin = f.parent->AddChild("RewardCoin");
        if (f.place) {
            coin->SetAnchors(f.place->anchorMin(), f.place->anchorMax());
            coin->SetPivot({0.5f, 0.5f});
        }
        coin->SetSizeDelta({RewardCoinFlight::kSize, RewardCoinFlight::kSize});
        auto* image = coin->AddComponent<Image>(stage.resources().LoadSprite("Sprites/icons/coin"));
        image->SetRaycastTarget(false);
        image->SetAlpha(0);
        coin->SetLocalScale(f.random ? f.random->Range(0.7692308f, 0.7769231f) : 0.773f);
        Vec2 at = home;
        if (f.random) at += Vec2{f.random->Range(-w, w), f.random->Range(-w, w)};
        coin->SetAnchoredPosition(at);

        // Taken after the scattered position is set, and in world coordinates, because coin and
        // counter may have different parents.
        const std::vector<Vec2> points = SwingPath(coin->position(), f.target->position());
        auto move = tweens.NewSequence();
        move->AppendInterval(d);
        AppendStepsOrLand(*move, coin, points, f.duration, still);
        // Copied out because the callback runs after this function has returned, when the caller's
        // f may be gone.
        CoinSoundControl* sound = f.sound;
        move->AppendCallback([sound] {
            if (sound) sound->PlayCoinDoneSound(0);
        });
        move->AppendInterval(0.1f);
        move->AppendCallback([coin] { coin->Destroy(); });
        move->SetTarget(coin);
        auto fade = tweens.NewSequence();
        // Waits the same d as the movement, which keeps the two sequences of a coin together.
        fade->AppendInterval(d).Append(DOFade(image, 1, fadeIn)).Append(DOFade(image, 0, fadeOut));
        fade->SetTarget(coin);
        if (sound) sound->PlayCoinSound(d);
    }
    if (Node* trail = still ? nullptr : f.trail) {
        trail->SetActive(true);
        const std::vector<Vec2> points = SwingPath(trail->position(), f.target->position());
        // Equal time per point adds up to the full duration; the max avoids a division by zero for
        // an empty path.
        const float step = f.duration / static_cast<float>(std::max<size_t>(1, points.size()));
        auto move = tweens.NewSequence();
        for (Vec2 p : points) move->Append(DOMove(trail, p, step)->SetEase(Ease::Linear));
        move->AppendCallback([trail] {
            // Back to its parent's origin, which is where the next flight will start from.
            trail->SetActive(false);
            trail->SetLocalPosition({});
        });
        move->SetTarget(trail);
    }
    return RewardCoinFlight::kCoins;
}

}  // namespace wl
