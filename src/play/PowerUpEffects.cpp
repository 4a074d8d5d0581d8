/*
 * Plays the visual effects of the hint and the fan. A hint particle flies from a start point to
 * the first cell of the hinted word and asks the highlight lines to reveal the word only on
 * landing, so the effect also carries the game's action. The fan effect is decoration: a burst of
 * particles and a set of wind streaks that remove themselves. Both are built through their Create
 * functions, which set the fields the other methods rely on.
 */
#include "play/PowerUpEffects.h"

#include <algorithm>

#include "board/Board.h"
#include "board/LetterTray.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Random.h"

namespace wl {

// Creates the particle and launches it at once; the node later destroys itself, so the returned
// pointer is good only for a limited time. A negative colorIndex selects the fixed blue.
HintParticle* HintParticle::Create(Node* layer, Board& board, Vec2 startWorld, const std::string& word,
                                   int colorIndex) {
    Node* n = layer->AddChild("HintParticle");
    n->SetSizeDelta({130, 130});
    Resources& res = layer->stage().resources();
    // The dot shines in the colour the hinted word got, with a white core.
    const Color color = colorIndex >= 0 ? LineColor::ColorArrayNoAlpha(colorIndex) : Color::Hex("5AB8FF");
    auto* dot = n->AddComponent<Image>(res.LoadSprite("Sprites/icons/glow"), color);
    dot->SetRaycastTarget(false);
    Node* core = n->AddChild("Core");
    core->SetSizeDelta({44, 44});
    core->AddComponent<RoundedRect>(Color::White(), 22)->SetRaycastTarget(false);
    Node* boom = n->AddChild("BlueBoom");
    ParticleSettings burst;
    burst.sprite = res.LoadSprite("Sprites/icons/sparkle");
    burst.color = color;
    burst.size = 36;
    burst.endSizeFactor = 0.2f;
    burst.lifetime = 0.6f;
    burst.speedMin = 120;
    burst.speedMax = 360;
    burst.gravity = {0, 0};
    auto* particles = boom->AddComponent<Particles>(burst, layer->stage().platform().random->NextU64());
    particles->SetRaycastTarget(false);
    auto* p = n->AddComponent<HintParticle>(board);
    // The fields are set before Hint, because Hint can arrive immediately, and Arrive uses both of
    // them.
    p->Dot = dot;
    p->BlueBoom = particles;
    p->Hint(startWorld, word, colorIndex);
    return p;
}

std::vector<Vec2> HintParticle::FlightPath(Vec2 p0, Vec2 p2) {
    const Vec2 p1{p2.x, p0.y};
    std::vector<Vec2> points;
    float t = 0;
    for (int i = 0; i < 10; ++i) {
        // Adding 0.1f ten times can end slightly above 1; the cap makes the last point land on p2.
        t = std::min(t + 0.1f, 1.0f);
        points.push_back(Vec2::Lerp(Vec2::Lerp(p0, p1, t), Vec2::Lerp(p1, p2, t), t));
    }
    return points;
}

// Uses the straight distance, not the curve's length: 600 units take 0.6 seconds, while 100 units
// would take 0.1 and are raised to 0.25.
float HintParticle::FlightSeconds(Vec2 p0, Vec2 p2) {
    // A thousand canvas units a second (the width of the board in about a second).
    return std::max(0.25f, (p0 - p2).Length() / 1000.0f);
}

void HintParticle::Hint(Vec2 startPosition, const std::string& word, int colorIndex) {
    // A word without cells skips the flight but still arrives, so the lines are told of the hint
    // either way.
    const auto* cells = board_.CellsOf(word);
    if (!cells) {
        Arrive(word, colorIndex);
        return;
    }
    const Vec2 target = cells->front()->node()->position();
    if (Dot) Dot->SetEnabled(true);
    node()->SetPosition(startPosition);
    DOPath(node(), FlightPath(startPosition, target), FlightSeconds(startPosition, target))
        ->SetEase(Ease::Linear)
        .OnComplete([this, word, colorIndex] { Arrive(word, colorIndex); });
}

void HintParticle::Arrive(const std::string& word, int colorIndex) {
    arrived_ = true;
    if (Dot) Dot->SetEnabled(false);
    if (Node* core = node()->Find("Core")) core->SetActive(false);
    if (BlueBoom) BlueBoom->Burst(14);
    if (auto* lines = board_.lines()) lines->Hint(word, colorIndex);
    Node* n = node();
    // The dot is hidden already, but the node must outlast the burst, whose particles live 0.6
    // seconds; destroying it at once would cut them off.
    stage().tweens().DelayedCall(1.0f, [n] { n->Destroy(); })->SetTarget(n);
}

FanEffectCtrl* FanEffectCtrl::Create(Node* parent) {
    Node* n = parent->AddChild("FanEffect");
    n->SetStretch();
    Resources& res = parent->stage().resources();
    Node* leaves = n->AddChild("Leaves");
    leaves->SetAnchors({0, 0.5f}, {0, 0.5f});
    ParticleSettings gust;
    gust.sprite = res.LoadSprite("Sprites/icons/sparkle");
    gust.color = Color::Hex("BFE6F7");
    gust.size = 30;
    gust.endSizeFactor = 0.4f;
    gust.lifetime = 1.6f;
    gust.speedMin = 400;
    gust.speedMax = 900;
    gust.angleMin = -25;
    gust.angleMax = 25;
    gust.spinMin = -180;
    gust.spinMax = 180;
    gust.gravity = {0, -60};
    auto* particles = leaves->AddComponent<Particles>(gust, parent->stage().platform().random->NextU64());
    particles->SetRaycastTarget(false);
    auto* fan = n->AddComponent<FanEffectCtrl>();
    fan->particle = particles;
    fan->streaks_ = n;
    return fan;
}

// Each call adds kStreaks new streaks without touching those still flying. With delays of up to 2
// seconds and a slide of 1, a call's last streak is gone after about 3 seconds.
void FanEffectCtrl::Play() {
    if (particle) particle->Burst(24);
    Random& random = *stage().platform().random;
    Resources& res = stage().resources();
    for (int i = 0; i < kStreaks; ++i) {
        Node* s = streaks_->AddChild("WindStreak");
        s->SetAnchors({0, 0.5f}, {0, 0.5f});
        s->SetPivot({0, 0.5f});
        s->SetSizeDelta({kStreakWidth, static_cast<float>(random.Range(200, 300))});
        s->SetAnchoredPosition({0, static_cast<float>(random.Range(-400, 400))});
        // Sky blue, so the wind reads on the light board.
        auto* image =
            s->AddComponent<Image>(res.LoadSprite("Sprites/icons/wind"), Color::Hex("7CC4F2").WithAlpha(0));
        image->SetRaycastTarget(false);
        const float delay = random.Range(0.0f, 2.0f);
        DOAnchorPosX(s, kStreakWidth, 1.0f)->SetEase(Ease::Linear).SetDelay(delay).OnComplete([s] {
            s->Destroy();
        });
        // The fade shares the slide's delay and its length, 0.3 + 0.4 + 0.3 = 1 second. With a
        // delay of 1.5 the streak is brightest from 1.8 to 2.2 and gone at 2.5. A change to one
        // duration needs the same change to the other.
        auto fade = stage().tweens().NewSequence();
        fade->AppendInterval(delay)
            .Append(DOFade(image, 0.9f, 0.3f))
            .AppendInterval(0.4f)
            .Append(DOFade(image, 0, 0.3f));
        fade->SetTarget(s);
    }
}

// The streaks share their parent with the Leaves node, so they are told apart by name, which must
// match the one given in Play. Streaks marked destroyed but still listed are left out.
int FanEffectCtrl::streaksFlying() const {
    int n = 0;
    for (int i = 0; i < streaks_->childCount(); ++i)
        if (streaks_->child(i)->name() == "WindStreak" && !streaks_->child(i)->destroyed()) ++n;
    return n;
}

}  // namespace wl
