// The living scenes of the series backgrounds: what each scene's clouds, flocks and lights are,
// in units of its 1080 x 1920 picture (y up from the bottom), and the template that builds them.
#include <memory>

#include "base/SystemInfoAccess.h"
#include "engine/AspectFitter.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "uikit/AmbientDecoration.h"
#include "uikit/DynamicBackgrounds.h"
#include "uikit/ScaleComponents.h"

namespace wl {

namespace {

constexpr const char* kSparkle = "Sprites/icons/sparkle";
constexpr const char* kGlow = "Sprites/icons/glow";
const Color kSunlight = Color::Hex("FFF3C4");
const Color kWhite = Color::White();
const Color kLamp = Color::Hex("FFCF7A");
const Color kNightCloud{0.78f, 0.74f, 0.92f, 1};

using L = AmbientSceneLayout;

// Sparkles round a sun at `sun` (y up), timed apart so they never all shine at once.
std::vector<L::Light> SunGlints(Vec2 sun, float reach) {
    // For the garden's sun at (860, 1620) with reach 150 the three sit at (710, 1680), (980, 1545)
    // and (890, 1770). Their dark times differ as well as their delays, so they keep drifting out
    // of step.
    return {{{sun.x - reach, sun.y + reach * 0.4f}, 56, kSparkle, kSunlight, 0.0f, 1.2f, 2.6f},
            {{sun.x + reach * 0.8f, sun.y - reach * 0.5f}, 44, kSparkle, kWhite, 1.3f, 0.9f, 3.1f},
            {{sun.x + reach * 0.2f, sun.y + reach}, 36, kSparkle, kSunlight, 2.4f, 1.0f, 3.6f}};
}

// Each key is used twice: as the scene's name under "DynamicBG/" and as its picture's name under
// "Sprites/bg/", so renaming one here means renaming the picture. Values left off the end of an
// entry take the struct's defaults, such as 0.9 for a cloud's alpha.
std::map<std::string, AmbientSceneLayout> MakeLayouts() {
    std::map<std::string, AmbientSceneLayout> m;
    {
        L& s = m["garden"];
        s.clouds = {{1700, 300, 0.018f}, {1460, 220, -0.013f, 0.8f}, {1250, 260, 0.024f, 0.7f}};
        s.flocks = {{1150, 240, 5, 1, 16}, {1300, 200, 3, -1, 13}};
        s.lights = SunGlints({860, 1620}, 150);
        s.lights.push_back({{320, 640}, 40, kSparkle, kWhite, 0.6f, 0.8f, 4.0f});
        s.lights.push_back({{760, 560}, 36, kSparkle, kWhite, 2.9f, 0.8f, 3.4f});
    }
    {
        L& s = m["desert"];
        // The rays turn about the same point as the glints below, (300, 1580); if the sun moves in
        // the picture, change both.
        s.rings = {{{300, 1580}, 640, "Sprites/fx/rays", Color::Hex("FFF6D8").WithAlpha(0.4f), 0.06f}};
        s.clouds = {{1720, 260, -0.014f, 0.75f}, {1380, 320, 0.012f, 0.6f}};
        s.flocks = {{1250, 220, 3, 1, 18}};
        s.lights = SunGlints({300, 1580}, 190);
    }
    {
        L& s = m["sea"];
        // The shimmer fills heights 0 to 540, and the four lights below, at 250 to 520, lie within
        // it.
        s.scrolls = {{0, 540, "Sprites/fx/shimmer", Color::White().WithAlpha(0.5f), 0.012f}};
        s.clouds = {{1760, 340, 0.016f}, {1520, 240, 0.022f, 0.8f}, {1300, 280, -0.012f, 0.7f}};
        s.flocks = {{1200, 260, 6, -1, 15}, {1380, 200, 4, 1, 14}};
        // Light on the water under the low sun.
        s.lights = {{{700, 520}, 48, kSparkle, kWhite, 0.0f, 0.7f, 2.2f},
                    {{860, 430}, 40, kSparkle, kSunlight, 0.9f, 0.7f, 2.6f},
                    {{640, 330}, 44, kSparkle, kWhite, 1.8f, 0.7f, 2.4f},
                    {{930, 250}, 36, kSparkle, kSunlight, 2.6f, 0.7f, 3.0f}};
    }
    {
        L& s = m["mountain"];
        s.clouds = {{1500, 380, -0.011f, 0.85f}, {1250, 300, 0.015f, 0.75f}, {1740, 240, 0.02f, 0.8f}};
        s.flocks = {{1350, 220, 4, -1, 17}};
        s.lights = SunGlints({820, 1590}, 140);
    }
    {
        L& s = m["temple"];
        s.clouds = {{1740, 300, 0.014f, 0.85f}, {1450, 260, -0.018f, 0.75f}};
        s.flocks = {{1280, 220, 5, 1, 16}};
        s.lights = SunGlints({540, 1590}, 230);
    }
    {
        L& s = m["river"];
        s.scrolls = {{0, 560, "Sprites/fx/shimmer", Color::White().WithAlpha(0.25f), -0.01f}};
        s.clouds = {{1720, 280, -0.016f}, {1480, 320, 0.013f, 0.75f}, {1280, 220, 0.021f, 0.7f}};
        s.flocks = {{1150, 240, 5, 1, 15}};
        s.lights = SunGlints({260, 1600}, 150);
        s.lights.push_back({{560, 420}, 40, kSparkle, kWhite, 1.1f, 0.7f, 2.8f});
        s.lights.push_back({{420, 300}, 36, kSparkle, kWhite, 2.2f, 0.7f, 3.2f});
    }
    {
        L& s = m["hills"];
        s.clouds = {{1700, 340, 0.015f, 0.85f}, {1420, 260, -0.02f, 0.8f}, {1200, 300, 0.011f, 0.65f}};
        s.flocks = {{1250, 240, 5, -1, 16}, {1400, 200, 3, 1, 12}};
        s.lights = {{{220, 1500}, 44, kSparkle, kWhite, 0.4f, 1.0f, 3.4f},
                    {{880, 1380}, 40, kSparkle, kWhite, 1.9f, 1.0f, 3.0f}};
    }
    {
        L& s = m["starry_night"];
        // Thin night clouds, no birds; the stars and the lit windows twinkle.
        s.clouds = {{1500, 360, 0.009f, 0.22f}, {1150, 300, -0.007f, 0.18f}};
        const Vec2 stars[] = {{120, 1740}, {380, 1780}, {620, 1800}, {260, 1600}, {520, 1660},
                              {160, 1400}, {440, 1360}, {980, 1320}, {90, 1100},  {940, 1020}};
        float delay = 0;
        for (Vec2 at : stars) {
            // Each star starts 0.55 s after the one before and also stays dark a little longer:
            // the first has delay 0 and dark time 2.2 s, the tenth 4.95 s and about 3.69 s. With
            // unequal cycles the sky does not settle into a repeating wave.
            s.lights.push_back({at, 40, kSparkle, kWhite, delay, 0.6f, 2.2f + delay * 0.3f, 0.8f});
            delay += 0.55f;
        }
        // A lit window rather than a star: larger, lamp coloured, and bright for longer (2.4 s)
        // than it is dark (1.6 s).
        s.lights.push_back({{782, 311}, 90, kGlow, kLamp, 0.3f, 2.4f, 1.6f, 1.2f, 0.8f});
    }
    {
        L& s = m["city"];
        s.clouds = {{1640, 300, 0.013f, 0.8f}, {1400, 240, -0.017f, 0.7f}};
        s.flocks = {{1500, 220, 4, 1, 15}};
        s.lights = SunGlints({800, 1560}, 150);
    }
    {
        L& s = m["dawn"];
        s.clouds = {{1500, 320, 0.012f, 0.75f}, {1280, 260, -0.016f, 0.7f}, {1700, 240, 0.02f, 0.65f}};
        // Below the home screen's title, above its play button.
        s.flocks = {{860, 200, 5, 1, 17}, {980, 160, 3, -1, 14}};
        // The sun rises behind the hills: its glints stay in the sky above them.
        s.lights = {{{300, 760}, 52, kSparkle, kSunlight, 0.0f, 1.2f, 2.8f},
                    {{790, 700}, 44, kSparkle, kWhite, 1.4f, 1.0f, 3.2f},
                    {{560, 980}, 38, kSparkle, kSunlight, 2.5f, 1.0f, 3.6f}};
    }
    return m;
}

// Everything hangs under the one returned layer, so destroying that node takes the whole
// decoration away and leaves the picture as it was.
Node* AddDecoration(Node* host, const AmbientSceneLayout& layout, Resources& res, Random& random) {
    // The layer covers the picture; positions are fractions of the picture's 1080 x 1920.
    Node* layer = host->AddChild("Ambient");
    layer->SetStretch();
    // As anchors, these fractions keep each thing on its spot of the picture at whatever size the
    // host has: (540, 1590) becomes (0.5, 0.828). Sizes are not converted and stay in layout
    // units.
    auto frac = [](Vec2 at) { return Vec2{at.x / 1080.0f, at.y / 1920.0f}; };

    // Rings and drifting textures lie on the scene itself, under the sky's moving things.
    for (size_t i = 0; i < layout.rings.size(); ++i) {
        const auto& r = layout.rings[i];
        Node* n = layer->AddChild("Ring_" + std::to_string(i + 1));
        const Vec2 a = frac(r.at);
        n->SetAnchors(a, a);
        n->SetSizeDelta({r.size, r.size});
        auto* img = n->AddComponent<Image>(res.LoadSprite(r.sprite), r.color);
        img->SetColorRole(ColorRole::Backdrop);
        img->SetRaycastTarget(false);
        img->SetDrawsBeyondFrame(true);
        n->AddComponent<LoopRotate>(r.turnsPer10s);
    }
    for (size_t i = 0; i < layout.scrolls.size(); ++i) {
        const auto& sc = layout.scrolls[i];
        Node* n = layer->AddChild("Scroll_" + std::to_string(i + 1));
        n->SetAnchors({0, sc.y / 1920.0f}, {1, sc.y / 1920.0f});
        // With the pivot at the bottom edge the band grows upwards from sc.y, as the layout means
        // it. The anchors span the host's width, so a size delta of 0 across makes the band
        // exactly as wide.
        n->SetPivot({0.5f, 0});
        n->SetSizeDelta({0, sc.height});
        auto* scroll = n->AddComponent<ScrollImage>(res.LoadSprite(sc.sprite), sc.color);
        scroll->scrollSpeed = sc.speed;
        scroll->SetRaycastTarget(false);
        scroll->SetDrawsBeyondFrame(true);
    }

    SpritePtr cloud = res.LoadSprite("Sprites/icons/cloud_soft");
    Node* clouds = layer->AddChild("Clouds");
    clouds->SetStretch();
    for (size_t i = 0; i < layout.clouds.size(); ++i) {
        const auto& c = layout.clouds[i];
        Node* n = clouds->AddChild("Cloud_" + std::to_string(i + 1));
        const float y = c.y / 1920.0f;
        // The layout gives clouds a height but no place across; each is anchored at the middle,
        // and sideways movement is left to DynamicCloud.
        n->SetAnchors({0.5f, y}, {0.5f, y});
        // The sprite's proportions set the height: a 300 wide cloud from a 2:1 sprite is 150 high.
        // A missing sprite, or one of zero width, falls back to half the width, which also avoids
        // dividing by zero.
        const float h = cloud && cloud->width > 0 ? c.width * static_cast<float>(cloud->height) / cloud->width
                                                  : c.width / 2;
        n->SetSizeDelta({c.width, h});
        // The cloud fades itself in to full opacity; its group keeps it as soft as the scene's own.
        n->AddComponent<CanvasGroup>()->SetAlpha(c.alpha);
        auto* img = n->AddComponent<Image>(cloud);
        img->SetColorRole(ColorRole::Backdrop);
        img->SetRaycastTarget(false);
        img->SetDrawsBeyondFrame(true);
        n->AddComponent<DynamicCloud>(c.speedPercent);
    }

    // A scene without flocks, such as the starry night, gets no Birds node and no controller, and
    // the bird sprite is not loaded for it.
    if (!layout.flocks.empty()) {
        SpritePtr bird = res.LoadSprite("Sprites/icons/bird");
        Node* birds = layer->AddChild("Birds");
        birds->SetStretch();
        std::vector<BirdFlock*> crowd;
        for (size_t i = 0; i < layout.flocks.size(); ++i) {
            const auto& f = layout.flocks[i];
            Node* band = birds->AddChild("Flock_" + std::to_string(i + 1));
            band->SetAnchors({0, f.y / 1920.0f}, {1, f.y / 1920.0f});
            band->SetSizeDelta({0, f.height});
            BirdFlock::Settings s;
            s.sprite = bird;
            s.count = f.count;
            s.direction = f.direction;
            s.crossSeconds = f.crossSeconds;
            // Each flock gets its own seed drawn from the shared generator, so building a scene
            // advances `random` for whoever uses it next.
            auto* flock = band->AddComponent<BirdFlock>(s, random.NextU64());
            flock->SetColor(f.color);
            flock->SetDrawsBeyondFrame(true);
            crowd.push_back(flock);
        }
        // Comes after the loop because it is handed the finished list of flocks.
        auto* controller = birds->AddComponent<DynamicBirdController>(crowd, random);
        controller->playInterval = layout.birdInterval;
    }

    Node* lights = layer->AddChild("Lights");
    lights->SetStretch();
    for (size_t i = 0; i < layout.lights.size(); ++i) {
        const auto& l = layout.lights[i];
        Node* n = lights->AddChild("Light_" + std::to_string(i + 1));
        const Vec2 a = frac(l.at);
        n->SetAnchors(a, a);
        n->SetSizeDelta({l.size, l.size});
        // Starts fully transparent, so a light is not seen at full strength before its start delay
        // has run; TwinkleLight takes the alpha from there towards targetAlpha.
        auto* img = n->AddComponent<Image>(res.LoadSprite(l.sprite), l.color.WithAlpha(0));
        img->SetRaycastTarget(false);
        auto* twinkle = n->AddComponent<TwinkleLight>();
        twinkle->image = img;
        twinkle->startDelay = l.startDelay;
        twinkle->lightDuration = l.lightDuration;
        twinkle->darkDuration = l.darkDuration;
        twinkle->fadeDuration = l.fadeDuration;
        twinkle->targetAlpha = l.targetAlpha;
    }
    return layer;
}

}  // namespace

// Expects the full path, "DynamicBG/sea" and not "sea". The pointer leads into the library's own
// map: adding other scenes leaves it valid, but it must not be kept longer than the library.
const DynamicBackgrounds::Template* DynamicBackgrounds::Find(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

const std::map<std::string, AmbientSceneLayout>& AmbientSceneLayouts() {
    // Built on the first call and kept until the program ends. The templates and
    // AmbientDecorationSwitch hold on to single layouts by address or reference, so this must not
    // become a map returned by value.
    static const std::map<std::string, AmbientSceneLayout> layouts = MakeLayouts();
    return layouts;
}

Node* AddAmbientDecoration(Node* picture, const AmbientSceneLayout& layout, Resources& resources,
                           Random& random) {
    return picture ? AddDecoration(picture, layout, resources, random) : nullptr;
}

// Only listens; it does not compare the rating at once. Until the first event the picture keeps
// the decoration, or the lack of one, that the constructor was given.
void AmbientDecorationSwitch::OnCreate() {
    // The rating changes before the hold is raised (or let go), so the event finds it new.
    held_ = stage().onDecorationHeld.Subscribe([this](bool) { Follow(); });
}

// Compares the rating with what is there and acts only when they disagree, so repeated events
// neither build a second layer nor destroy one twice. The event's own flag is ignored because the
// rating decides.
void AmbientDecorationSwitch::Follow() {
    const bool living = SystemInfoAccess::isDeviceHighPerformance;
    if (!living && decoration_) {
        decoration_->Destroy();
        // Cleared so that the next high rating builds a new layer and the destroyed node is not
        // touched again.
        decoration_ = nullptr;
    } else if (living && !decoration_) {
        decoration_ = AddAmbientDecoration(node(), layout_, resources_, random_);
    }
}

// Makes two levels: a root stretched over the parent, and inside it the "Scene" node that carries
// the picture and is fitted to cover the screen. A missing picture is logged but does not stop the
// build, so the caller still gets a root with the decoration in it.
Node* BuildAmbientScene(Node* parent, const std::string& name, const AmbientSceneLayout& layout,
                        Resources& resources, Random& random) {
    Node* root = parent->AddChild(std::string(DynamicBackgrounds::kFolder) + name);
    root->SetStretch();
    SpritePtr sprite = resources.LoadSprite("Sprites/bg/" + name);
    if (!sprite) LogWarning("animated background " + name + " has no picture Sprites/bg/" + name);
    Node* scene = root->AddChild("Scene");
    scene->SetStretch();
    auto* picture = scene->AddComponent<Image>(sprite);
    // The scene stands behind whole views: the dark theme dims it as it does a still picture,
    // or the light texts of the dark look would sit on a bright sky.
    picture->SetColorRole(ColorRole::Backdrop);
    picture->SetRaycastTarget(false);
    scene->AddComponent<AspectFitter>();
    scene->AddComponent<AspectRatioFillView>();
    // Goes on the scene node and not the root, so that its fractions are measured on the fitted
    // picture. On the root, glints would slip off the sun whenever the picture is larger than the
    // window.
    AddDecoration(scene, layout, resources, random);
    return root;
}

// Only registers the templates; no picture is loaded and no node made until one is called with a
// parent. Each template keeps references to `resources` and `random`, so both must outlive the
// library and its copies.
DynamicBackgrounds BuiltInDynamicBackgrounds(Resources& resources, Random& random) {
    DynamicBackgrounds library;
    for (const auto& [name, layout] : AmbientSceneLayouts()) {
        const std::string n = name;
        // The address stays good after the loop because the layouts live in the static map behind
        // AmbientSceneLayouts(); the name is copied into the template instead.
        const AmbientSceneLayout* l = &layout;
        library.Add(DynamicBackgrounds::kFolder + n, [n, l, &resources, &random](Node* parent) {
            return BuildAmbientScene(parent, n, *l, resources, random);
        });
    }
    return library;
}

}  // namespace wl
