/*
 * Plays the part of an ad provider inside the game, drawing a banner, an interstitial and a
 * rewarded "video" made of Bible verses on a canvas of its own. A load is a timer that sets a
 * loaded flag and raises the listener's event; a show uses the flag up and builds the nodes; a
 * dismissal destroys them and raises OnDismiss. The node pointers double as state: a null banner_,
 * interstitial_ or video_ means that ad does not exist. The full-screen ads exclude each other,
 * and initialize() must come first, because loads do nothing without the canvas.
 */
#include "services/HouseAdClient.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace wl {

namespace {

constexpr const char* kDisplayFont = "Fonts/Comfortaa-Bold";
constexpr const char* kPassageFont = "Fonts/NotoSerif-Regular";
constexpr const char* kBodyFont = "Fonts/NotoSans-Regular";
const Color kTitleBlue = Color::Hex("162677");
const Color kGold = Color::Hex("FFC640");

// Where the anchors span the parent, `size` is added to the span instead of being the size itself:
// -120 across a 900-wide card gives 780.
Node* Child(Node* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 at) {
    Node* n = parent->AddChild(name);
    n->SetAnchors(anchorMin, anchorMax);
    n->SetPivot(pivot);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(at);
    return n;
}

Node* Centred(Node* parent, const char* name, Vec2 size, Vec2 at = {}) {
    return Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
}

// Labels let touches through, so text lying on a button does not block it.
Text* Label(Node* n, const char* font, float size, Color color, const std::string& text,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = n->AddComponent<Text>(font, size, text, color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

// The passage's opening, cut at a word, for a one-line banner.
std::string Opening(const std::string& text, std::size_t maxChars) {
    // Lengths here are bytes, not characters, so text with accents is cut after fewer letters.
    if (text.size() <= maxChars) return text;
    // A 48-byte limit cuts "Thy word is a lamp unto my feet, and a light unto my path." at the
    // space before "unto", giving "...and a light...". If the last space lies in the first half,
    // the cut is made at the limit itself, so one long word does not leave the line nearly empty.
    std::size_t cut = text.rfind(' ', maxChars);
    if (cut == std::string::npos || cut < maxChars / 2) cut = maxChars;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Any run of spaces or line breaks separates words, so the breaks of the passage are lost when the
// video joins the words again.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Starts from the defaults and overwrites what is present and valid, so a broken file or a bad
// value costs no more than that setting. loadSeconds and retrySeconds are not read here.
HouseAdSettings HouseAdSettings::FromJson(const std::string& text) {
    HouseAdSettings s;
    auto root = JsonValue::Parse(text);
    if (!root || !root->IsObject()) return s;
    JsonValue ads = (*root)["house_ads"];
    if (ads.IsNull()) return s;
    if (!ads.IsObject()) {
        LogWarning("settings.json: \"house_ads\" is not an object, ignored");
        return s;
    }
    if (ads.Has("fill")) s.fill = ads["fill"].Bool(true);
    if (ads.Has("fail_show")) s.failShow = ads["fail_show"].Bool(false);
    auto seconds = [&ads](const char* key, float& into, float low, float high) {
        if (!ads.Has(key)) return;
        // The -1 lies below both lower limits in use, so when it comes back the value is refused
        // like any other out of range.
        double v = ads[key].Double(-1);
        if (!std::isfinite(v) || v < low || v > high) {
            LogWarning(std::string("settings.json: house_ads.") + key + " must be " + std::to_string(low) +
                       " to " + std::to_string(high) + " seconds, ignored");
            return;
        }
        into = static_cast<float>(v);
    };
    seconds("video_seconds", s.videoSeconds, 0.5f, 120);
    seconds("close_after_seconds", s.closeAfterSeconds, 0, 60);
    return s;
}

HouseAdSettings HouseAdSettings::Load(wl::Files& files) {
    auto text = files.ReadData("settings.json");
    return text ? FromJson(*text) : HouseAdSettings{};
}

HouseAdClient::HouseAdClient(Stage& stage, HouseAdSettings settings, std::function<HouseVerse(int)> verse)
    : stage_(stage), settings_(settings), verse_(std::move(verse)) {}

HouseAdClient::~HouseAdClient() {
    CleanUp();
}

// Number 0 serves the banner and the interstitial, 1 upwards the videos. Without a source, or when
// its text is empty, text and reference are replaced together so that they still match.
HouseVerse HouseAdClient::Verse(int n) const {
    HouseVerse v = verse_ ? verse_(n) : HouseVerse{};
    if (v.text.empty()) v = {"Psalm 119:105", "Thy word is a lamp unto my feet, and a light unto my path."};
    return v;
}

void HouseAdClient::SetPreferedBannerSize(BannerSize size) {
    if (initialized_) {
        LogError("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
        return;
    }
    bannerSize_ = size;
}

// The height in canvas units; Smart is treated like Height50.
float HouseAdClient::bannerHeight() const {
    return (bannerSize_ == BannerSize::Height90 ? 90.0f : 50.0f) * kDpScale;
}

// Repeated calls do nothing, and CleanUp leaves initialized_ set, so a client that was cleaned up
// does not get a new canvas.
void HouseAdClient::initialize() {
    if (initialized_) return;
    initialized_ = true;
    canvas_ = stage_.CreateCanvas("AdCanvas", kCanvasOrder);
}

// --- banner ---

void HouseAdClient::ShowBanner(int, BannerPosition position) {
    // Stored before loading because BuildBanner places the banner by it. A banner that already
    // exists is moved by ForceUpdateBannerPosition, not by this call.
    bannerPosition_ = position;
    bannerRequested_ = true;
    LoadBanner();
}

void HouseAdClient::LoadBanner() {
    if (!canvas_ || banner_) return;
    stage_.timers().After(
        this, settings_.loadSeconds,
        [this] {
            // Checked again when the timer fires: two ShowBanner calls in quick succession start
            // two timers, and the second must not build another banner over the first.
            if (!bannerRequested_ || banner_) return;
            if (!settings_.fill) {
                bannerListener.OnFailure();
                // A banner slot asks again, as an ad SDK's banner view does.
                stage_.timers().After(
                    this, settings_.retrySeconds, [this] { LoadBanner(); }, true);
                return;
            }
            BuildBanner();
            bannerListener.OnSuccess();
            // A banner loaded while hidden reports success but no show.
            if (bannerVisible_) bannerListener.OnShow();
        },
        true);
}

// Everything scales with the height. For h = 150 the lamp is 93 wide and centred at 82.5, and the
// text starts at 165 and is 180 narrower than the banner, leaving 15 free on the right.
void HouseAdClient::BuildBanner() {
    const HouseVerse v = Verse(0);
    const float h = bannerHeight();
    banner_ = Child(canvas_, "BannerAd", {0, 0}, {1, 0}, {0.5f, 0}, {0, h}, {});
    auto* face = banner_->AddComponent<RoundedRect>(Color::Hex("FFF8E6"), 0);
    face->SetGradient(Color::White(), Color::Hex("FFF1CC"));
    // The face takes touches across the whole strip, so they do not reach the game behind it and
    // the button gets its clicks.
    face->SetRaycastTarget(true);
    Node* edge = Child(banner_, "Edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 4}, {});
    edge->AddComponent<RoundedRect>(kGold, 0)->SetRaycastTarget(false);
    Node* icon =
        Child(banner_, "Lamp", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {h * 0.62f, h * 0.62f}, {h * 0.55f, 0});
    icon->AddComponent<Image>(stage_.resources().LoadSprite("Sprites/icons/lamp"))->SetRaycastTarget(false);
    Node* title = Child(banner_, "Reference", {0, 0.5f}, {1, 1}, {0, 0.5f}, {-h * 1.2f, 0}, {h * 1.1f, 0});
    Label(title, kDisplayFont, 40, kTitleBlue, "Verse of the day: " + v.reference, TextAnchor::MiddleLeft)
        ->SetBestFit(true, 36, 40);
    Node* line = Child(banner_, "Verse", {0, 0}, {1, 0.5f}, {0, 0.5f}, {-h * 1.2f, 0}, {h * 1.1f, 0});
    auto* text =
        Label(line, kPassageFont, 36, Color::Hex("33364A"), Opening(v.text, 48), TextAnchor::MiddleLeft);
    text->SetWrap(false);
    auto* button = banner_->AddComponent<Button>();
    button->onClick.Add([this] { bannerListener.OnClick(); });
    // The nodes were laid out for the bottom edge; this applies the requested edge and visibility.
    PlaceBanner();
}

void HouseAdClient::PlaceBanner() {
    if (!banner_) return;
    const bool top = bannerPosition_ == BannerPosition::Top;
    // Anchors and pivot move to the same edge, so at position zero the banner lies just inside the
    // canvas at the top or the bottom.
    banner_->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    banner_->SetPivot({0.5f, top ? 1.0f : 0.0f});
    banner_->SetAnchoredPosition({});
    banner_->SetActive(bannerVisible_);
}

void HouseAdClient::SetBannerVisibility(bool show) {
    // Remembered even when no banner exists yet; PlaceBanner applies it once one is built.
    bannerVisible_ = show;
    if (banner_) banner_->SetActive(show);
}

void HouseAdClient::ForceUpdateBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    PlaceBanner();
}

// --- interstitial ---

void HouseAdClient::LoadInterstitial() {
    // One interstitial is held at a time: a request while one is loaded or loading is dropped.
    if (interstitialLoaded_ || interstitialLoading_ || !canvas_) return;
    interstitialLoading_ = true;
    stage_.timers().After(
        this, settings_.loadSeconds,
        [this] {
            // Cleared before the outcome is handled, otherwise the guard above would turn the
            // later retry away.
            interstitialLoading_ = false;
            if (!settings_.fill) {
                interstitialListener.OnFailure();
                stage_.timers().After(
                    this, settings_.retrySeconds, [this] { LoadInterstitial(); }, true);
                return;
            }
            interstitialLoaded_ = true;
            interstitialListener.OnSuccess();
        },
        true);
}

bool HouseAdClient::IsInterstitialLoaded(int) {
    return interstitialLoaded_;
}

bool HouseAdClient::ShowInterstitial(int) {
    // A refused show leaves the loaded flag alone, so an ad that was ready can be tried again
    // later.
    if (!interstitialLoaded_ || interstitial_ || video_ || settings_.failShow) {
        interstitialListener.OnFailure();
        return false;
    }
    // Used up here: the next one is requested when this one is dismissed.
    interstitialLoaded_ = false;
    BuildInterstitial();
    interstitialListener.OnShow();
    return true;
}

// `position` is measured from the parent's top right corner to the button's centre. A radius of 56
// on a 112 square makes it a circle, and the icon ignores touches so that the button behind it
// gets them.
Node* HouseAdClient::AddCloseButton(Node* parent, Vec2 position, std::function<void()> onClose) {
    Node* close = Child(parent, "AdCloseButton", {1, 1}, {1, 1}, {0.5f, 0.5f}, {112, 112}, position);
    auto* face = close->AddComponent<RoundedRect>(Color{0, 0, 0, 0.45f}, 56);
    face->SetRaycastTarget(true);
    Node* icon = Centred(close, "Icon", {64, 64});
    icon->AddComponent<Image>(stage_.resources().LoadSprite("Sprites/icons/close"))->SetRaycastTarget(false);
    auto* button = close->AddComponent<Button>();
    button->SetPressScale(0.92f);
    button->onClick.Add(std::move(onClose));
    return close;
}

// Builds the card from fixed offsets, then starts the countdown that swaps the number for the
// close button.
void HouseAdClient::BuildInterstitial() {
    const HouseVerse v = Verse(0);
    interstitial_ = Child(canvas_, "InterstitialAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* group = interstitial_->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    // The tweens are unscaled so that the ad keeps moving while the game's own time is slowed or
    // stopped.
    DOFade(group, 1, 0.3f)->SetUnscaled();
    // The shade takes every touch: nothing of the game under the ad can be reached.
    auto* shade = Child(interstitial_, "Shade", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                      ->AddComponent<RoundedRect>(Color{0.05f, 0.07f, 0.16f, 0.9f}, 0);
    shade->SetRaycastTarget(true);
    Node* card = Centred(interstitial_, "VerseCard", {900, 1240});
    auto* face = card->AddComponent<RoundedRect>(Color::White(), 36);
    face->SetGradient(Color::White(), Color::Hex("FFF6DC"));
    face->SetShadow(Color{0, 0, 0, 0.25f}, {0, -10}, 30);
    face->SetRaycastTarget(false);
    Label(Child(card, "Heading", {0, 1}, {1, 1}, {0.5f, 1}, {-120, 80}, {0, -70}), kDisplayFont, 44,
          Color::Hex("B8860B"), "VERSE OF THE DAY");
    Node* lamp = Child(card, "Lamp", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {170, 170}, {0, -260});
    lamp->AddComponent<Image>(stage_.resources().LoadSprite("Sprites/icons/lamp"))->SetRaycastTarget(false);
    DOScale(lamp, 1.08f, 1.2f)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
    Label(Child(card, "Reference", {0, 1}, {1, 1}, {0.5f, 1}, {-120, 90}, {0, -380}), kDisplayFont, 60,
          kTitleBlue, v.reference)
        ->SetBestFit(true, 36, 60);
    // On the 1240-high card this leaves 1240 - 760 = 480, centred 130 below the middle, from 250
    // to 730 above the bottom edge. The reference ends at 770 and the footer at 120, so a change
    // to one offset must respect the others.
    auto* passage = Label(Child(card, "Passage", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-140, -760}, {0, -130}),
                          kPassageFont, 54, Color::Hex("33364A"), v.text);
    passage->SetLineSpacing(1.25f);
    passage->SetBestFit(true, 36, 54);
    Label(Child(card, "Footer", {0, 0}, {1, 0}, {0.5f, 0}, {-120, 70}, {0, 50}), kBodyFont, 36,
          Color::Hex("7A7F99"), "A word from Wordlamp");

    // With 0 seconds the ad can be closed at once: total is 0, the countdown stays hidden and the
    // loop below starts no timers.
    interstitialClosable_ = settings_.closeAfterSeconds <= 0;
    interstitialClose_ = AddCloseButton(card, {-30, -30}, [this] { DismissInterstitial(); });
    interstitialClose_->SetActive(interstitialClosable_);
    Node* wait = Child(card, "AdCountdown", {1, 1}, {1, 1}, {0.5f, 0.5f}, {112, 112}, {-30, -30});
    wait->AddComponent<RoundedRect>(Color{0, 0, 0, 0.3f}, 56)->SetRaycastTarget(false);
    const int total = static_cast<int>(std::ceil(settings_.closeAfterSeconds));
    countdown_ =
        Label(Centred(wait, "Seconds", {112, 112}), kDisplayFont, 48, Color::White(), std::to_string(total));
    wait->SetActive(!interstitialClosable_);
    for (int s = 1; s <= total; ++s) {
        // Steps are counted back from the end, so a fraction shortens the first number. For 2.5
        // seconds total is 3: "3" shows until 0.5, "2" until 1.5, "1" until 2.5, and then the
        // close button appears.
        const double at = std::max(0.0, static_cast<double>(settings_.closeAfterSeconds) - (total - s));
        stage_.timers().After(
            this, at,
            [this, wait, left = total - s] {
                // Once the ad is gone its nodes are too, so this test must come before `wait` or
                // countdown_ is touched.
                if (!interstitial_) return;
                if (left > 0) {
                    countdown_->SetText(std::to_string(left));
                    return;
                }
                wait->SetActive(false);
                interstitialClose_->SetActive(true);
                interstitialClosable_ = true;
            },
            true);
    }
}

void HouseAdClient::DismissInterstitial() {
    if (!interstitial_) return;
    interstitial_->Destroy();
    // The pointers are cleared before OnDismiss, so a listener that asks AdOnScreen or shows
    // another ad no longer finds this one.
    interstitial_ = nullptr;
    interstitialClose_ = nullptr;
    countdown_ = nullptr;
    interstitialClosable_ = false;
    interstitialListener.OnDismiss();
    // The next one loads at once, as an ad SDK keeps one ready.
    LoadInterstitial();
}

// --- rewarded video ---

void HouseAdClient::LoadRewardVideo() {
    // Unlike the other two ads, a failed load is not repeated here: the caller has to ask again,
    // as ADClient does through its polling.
    if (rewardLoaded_ || rewardLoading_ || !canvas_) return;
    rewardLoading_ = true;
    stage_.timers().After(
        this, settings_.loadSeconds,
        [this] {
            rewardLoading_ = false;
            if (!settings_.fill) {
                rewardedListener.OnFailure();
                return;
            }
            rewardLoaded_ = true;
            rewardedListener.OnSuccess();
        },
        true);
}

void HouseAdClient::IsRewardLoadedCo(std::function<void(bool)> callback) {
    stage_.timers().After(
        this, 0,
        [this, callback = std::move(callback)] {
            // The flag is read when the timer fires, so a load that finishes in the meantime
            // already counts.
            if (callback) callback(rewardLoaded_);
        },
        true);
}

bool HouseAdClient::ShowRewardAd() {
    if (!rewardLoaded_ || video_ || interstitial_ || settings_.failShow) {
        rewardedListener.OnFailure();
        return false;
    }
    rewardLoaded_ = false;
    // Reset for the new video, because FinishVideo grants nothing while this flag is set.
    rewardEarned_ = false;
    BuildVideo();
    rewardedListener.OnShow();
    return true;
}

// Stages the video with tweens and timers set up in advance: the words, the seconds left and the
// reward at the end. Closing it is a separate step left to the player.
void HouseAdClient::BuildVideo() {
    // The counter moves on with each video, so the first shows verse 1 and the second verse 2.
    const HouseVerse v = Verse(1 + videosShown_++);
    const float seconds = settings_.videoSeconds;
    video_ = Child(canvas_, "RewardedAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* group = video_->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    DOFade(group, 1, 0.3f)->SetUnscaled();
    auto* sky = Child(video_, "Sky", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})
                    ->AddComponent<RoundedRect>(Color::White(), 0);
    sky->SetGradient(Color::Hex("1B2A6B"), Color::Hex("E9A15B"));
    sky->SetRaycastTarget(true);
    // A sun rising slowly over the whole passage, and a glow that breathes.
    Node* sun = Child(video_, "Sun", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {420, 420}, {0, 200});
    sun->AddComponent<Image>(stage_.resources().LoadSprite("Sprites/icons/sun_large"))
        ->SetRaycastTarget(false);
    DOAnchorPosY(sun, 560, seconds)->SetEase(Ease::OutSine).SetUnscaled();
    DOScale(sun, 1.1f, 1.5f)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
    Label(Child(video_, "Reference", {0, 1}, {1, 1}, {0.5f, 1}, {-160, 100}, {0, -300}), kDisplayFont, 64,
          Color::White(), v.reference)
        ->SetBestFit(true, 36, 64);
    videoText_ = Label(Child(video_, "Passage", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-160, 900}, {0, 180}),
                       kPassageFont, 60, Color::White(), "");
    videoText_->SetLineSpacing(1.3f);
    videoText_->SetBestFit(true, 36, 60);

    Node* pill = Child(video_, "AdBadge", {0, 1}, {0, 1}, {0, 1}, {430, 84}, {40, -48});
    pill->AddComponent<RoundedRect>(Color{0, 0, 0, 0.35f}, 42)->SetRaycastTarget(false);
    videoTimeLeft_ = Label(Centred(pill, "AdTimeLeft", {400, 84}), kDisplayFont, 40, Color::White(), "");
    // Present from the first moment: the player may leave early, and the dismissal then comes
    // without OnFinishWithReward, which ADClient reports as an interrupted video.
    AddCloseButton(video_, {-96, -90}, [this] { DismissVideo(); });

    Node* track = Child(video_, "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {880, 28}, {0, 110});
    track->AddComponent<RoundedRect>(Color{1, 1, 1, 0.3f}, 14)->SetRaycastTarget(false);
    Node* fill = Child(track, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {});
    fill->AddComponent<RoundedRect>(kGold, 14)->SetRaycastTarget(false);
    // The bar grows from 0 to the track's full 880 at an even pace, so it is full just when the
    // reward falls due.
    DOSizeDelta(fill, {880, 0}, seconds)->SetEase(Ease::Linear).SetUnscaled();

    // The passage comes word by word over the first four fifths of the video.
    const std::vector<std::string> words = Words(v.text);
    // With 30 seconds and 12 words the step is 30 * 0.8 / 12 = 2: words appear at 0, 2 and so on
    // up to 22, leaving the last 8 seconds to read the whole. The test for no words avoids a
    // division by zero.
    const double step = words.empty() ? seconds : seconds * 0.8 / static_cast<double>(words.size());
    for (std::size_t k = 1; k <= words.size(); ++k) {
        stage_.timers().After(
            this, step * static_cast<double>(k - 1),
            [this, words, k] {
                // After a dismissal videoText_ is null, so without an open video the word is
                // dropped.
                if (!video_) return;
                std::string shown;
                // The text is rebuilt from the first k words instead of appended to, so the result
                // does not depend on what was shown before. The lambda keeps its own copy of the
                // list, which is local to BuildVideo.
                for (std::size_t i = 0; i < k; ++i) shown += (i ? " " : "") + words[i];
                videoText_->SetText(shown);
            },
            true);
    }
    const int whole = static_cast<int>(std::ceil(seconds));
    // For a 15-second video "Reward in 15" appears at 0 and "Reward in 1" at 14; FinishVideo
    // follows at 15.
    for (int left = whole; left >= 1; --left)
        stage_.timers().After(
            this, seconds - left,
            [this, left] {
                if (video_ && !rewardEarned_) videoTimeLeft_->SetText("Reward in " + std::to_string(left));
            },
            true);
    stage_.timers().After(
        this, seconds, [this] { FinishVideo(); }, true);
}

// Grants the reward at most once per video and leaves it on screen. The event therefore comes
// before OnDismiss, the order ADClient needs to tell a watched video from an interrupted one.
void HouseAdClient::FinishVideo() {
    if (!video_ || rewardEarned_) return;
    rewardEarned_ = true;
    videoTimeLeft_->SetText("Reward earned");
    rewardedListener.OnFinishWithReward();
}

// Serves both early and late closing; rewardEarned_ is not consulted, since the reward has its own
// event. No new video is loaded from here.
void HouseAdClient::DismissVideo() {
    if (!video_) return;
    video_->Destroy();
    video_ = nullptr;
    videoText_ = nullptr;
    videoTimeLeft_ = nullptr;
    rewardedListener.OnDismiss();
}

// --- the rest ---

bool HouseAdClient::CloseFullScreenAd() {
    // A video may be closed at any time, an interstitial not before its countdown has ended; false
    // means that nothing was closed.
    if (video_) {
        DismissVideo();
        return true;
    }
    if (interstitial_ && interstitialClosable_) {
        DismissInterstitial();
        return true;
    }
    return false;
}

bool HouseAdClient::OnBackKey() {
    if (!video_ && !interstitial_) return false;
    // An interstitial that cannot be closed yet still swallows the key.
    CloseFullScreenAd();
    return true;
}

std::string HouseAdClient::AdOnScreen() const {
    // The full-screen ads are asked first because they cover the banner. A banner that exists but
    // is hidden does not count.
    if (video_) return "rewarded";
    if (interstitial_) return "interstitial";
    if (banner_ && banner_->activeInHierarchy()) return "banner";
    return "none";
}

void HouseAdClient::CleanUp() {
    // The timers go first, since their callbacks use the nodes destroyed below.
    stage_.timers().CancelOwner(this);
    if (canvas_) {
        canvas_->Destroy();
        // Carries out the destruction now instead of leaving it pending, so the nodes do not
        // outlive the client whose callbacks they hold.
        stage_.FlushDestroyed();
    }
    // Every node pointer kept here belonged to the canvas. With them null and the flags cleared, a
    // second call, such as the destructor's after ADClient's, finds nothing left to destroy, and
    // later loads stop at the missing canvas.
    canvas_ = banner_ = interstitial_ = video_ = nullptr;
    videoText_ = videoTimeLeft_ = countdown_ = nullptr;
    interstitialClose_ = nullptr;
    bannerRequested_ = interstitialLoaded_ = interstitialLoading_ = rewardLoaded_ = rewardLoading_ = false;
}

}  // namespace wl
