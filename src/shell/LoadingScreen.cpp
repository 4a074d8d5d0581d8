/*
 * Builds the loading view under a given canvas and keeps it running until the configuration is
 * ready, then hands over through a callback. The builder lays out background, title, bar and
 * caption, attaches the component and gives it the bar. Control then passes from the component's
 * start, through the configuration's completion event and a short delay, to the bar's tween
 * sequence, whose end calls the callback. A flag keeps that last stretch from running twice.
 */
#include "shell/LoadingScreen.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "services/AnalyticsSink.h"
#include "uikit/Layout.h"
#include "uikit/ScaleComponents.h"

namespace wl {

Loading::Loading(GameConfig& config, PrefStore& prefs, Random& random, AnalyticsSink* analytics,
                 std::function<void()> loadMainScene)
    : config_(config),
      prefs_(prefs),
      random_(random),
      analytics_(analytics),
      loadMainScene_(std::move(loadMainScene)) {}

void Loading::Start() {
    // The stored key is written on the first run, so later runs neither log the event nor set the
    // install flag.
    if (!prefs_.HasKey("IsFirstIn_Tarnwick")) {
        prefs_.SetInt("IsFirstIn_Tarnwick", 1);
        if (analytics_) analytics_->LogEvent("PageLoading");
        GameConfig::IsInstallPlay = true;
    }
    auto ready = [this] { Invoke(0.5, [this] { loadToHome(); }); };
    // Subscribing comes before the fetch, so a fetch that completes at once is still heard. A
    // configuration that is already ready starts the delay directly.
    readySub_ = config_.onInitCompleted.Subscribe(ready);
    if (config_.Ready)
        ready();
    else
        config_.TryFetchConfigFileWithInit();
}

void Loading::loadToHome() {
    // The event and the direct call can both schedule this method, so only the first call goes on.
    if (loading_) return;
    loading_ = true;
    // The random stop falls in what is left of the bar, so the fill only ever moves on.
    const float r = startFill + random_.Range(0.0f, 1.0f) * (1 - startFill);
    // With startFill 0.4 and a draw of 0.5, r is 0.4 + 0.5 * 0.6 = 0.7. The pause lengthens the
    // two half-second fills to between 1 and 1.5 s in all.
    const float d = random_.Range(0.0f, 0.5f);
    auto done = [this] {
        finished_ = true;
        if (loadMainScene_) loadMainScene_();
    };
    if (!loadingprocess) {
        done();
        return;
    }
    auto seq = stage().tweens().NewSequence();
    seq->Append(DOFillAmount(loadingprocess, r, 0.5f))
        .AppendInterval(d)
        .Append(DOFillAmount(loadingprocess, 1, 0.5f));
    seq->SetTarget(this);
    seq->OnComplete(done);
}

Loading* BuildLoadingScreen(Node* canvas, GameConfig& config, PrefStore& prefs, Random& random,
                            AnalyticsSink* analytics, const std::string& caption,
                            std::function<void()> loadMainScene, float startFill) {
    Resources& res = canvas->stage().resources();
    Node* root = AddNode(canvas, "LoadingView", Place::Fill());
    auto* bg = root->AddComponent<RoundedRect>(Color::Hex("FDF3E7"), 0);
    bg->SetGradient(Color::Hex("DCD4F2"), Color::Hex("FFE9D2"));
    bg->SetRaycastTarget(true);  // nothing under the loading screen takes touches
    // The same sky over the letterbox bars of a window of another shape.
    Node* bars = AddNode(root, "Sky", Place::Fill());
    auto* sky = bars->AddComponent<RoundedRect>(Color::Hex("FDF3E7"), 0);
    sky->SetGradient(Color::Hex("DCD4F2"), Color::Hex("FFE9D2"));
    sky->SetRaycastTarget(false);
    StretchOverWindow(bars);
    AddIcon(root, "Lamp", Place::Centre({300, 300}, {0, 280}), res, "Sprites/icons/lamp");
    auto* title = AddLabel(root, "Title", Place::Centre({900, 160}, {0, 40}), style::kDisplayFont, 128,
                           style::TitleBlue(), TextAnchor::MiddleCenter, "Wordlamp");
    title->SetWrap(false);
    // The bar: a white track with the gold fill inside it.
    Node* track = AddNode(root, "ProgressTrack", Place::Bottom({640, 44}, 420));
    auto* trackRect = track->AddComponent<RoundedRect>(Color::White().WithAlpha(0.85f), 22);
    trackRect->SetShadow(style::CardShadow(), {0, -4}, 10);
    trackRect->SetRaycastTarget(false);
    Node* fillNode = AddNode(track, "Fill", Place::Fill(6, 6, 6, 6));
    auto* fill = fillNode->AddComponent<Image>(res.LoadSprite("Sprites/ui/pill"), style::Gold());
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    // loadToHome needs this range: 1.3 becomes 1, which makes r exactly 1 and leaves the bar full.
    startFill = std::clamp(startFill, 0.0f, 1.0f);
    fill->SetFillAmount(startFill);
    fill->SetRaycastTarget(false);
    AddLabel(root, "Caption", Place::Bottom({900, 70}, 320), style::kBodyFont, 40,
             style::TitleBlue().WithAlpha(0.7f), TextAnchor::MiddleCenter, caption);
    auto* loading = root->AddComponent<Loading>(config, prefs, random, analytics, std::move(loadMainScene));
    // Both fields are first read in loadToHome, at least half a second after Start, so they can be
    // set once the component is attached.
    loading->loadingprocess = fill;
    loading->startFill = startFill;
    return loading;
}

}  // namespace wl
