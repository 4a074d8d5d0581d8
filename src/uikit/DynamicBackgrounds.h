#pragma once
// The animated backgrounds, by name under "DynamicBG/": templates that build a living scene
// (the series' picture covering the screen, drifting clouds, bird flocks, twinkling lights)
// as a node subtree. The scenes' settings are layout data (DynamicBackgroundLayout.cpp).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Subscription.h"

namespace wl {

class Node;
class Random;
class Resources;

// One scene's decoration, in units of the 1080 x 1920 scene picture (y up from its bottom).
struct AmbientSceneLayout {
    struct Cloud {
        float y;             // the cloud's centre height
        float width;         // its width; the sprite's shape gives the height
        float speedPercent;  // of the scene's width per second; negative drifts left
        float alpha = 0.9f;
    };
    struct Flock {
        float y, height;  // the band it crosses
        int count;
        float direction;  // +1 right, -1 left
        float crossSeconds;
        Color color{1, 1, 1, 0.85f};
    };
    struct Light {
        Vec2 at;
        float size;
        const char* sprite;  // "Sprites/icons/sparkle"
        Color color;
        float startDelay, lightDuration, darkDuration, fadeDuration = 1;
        float targetAlpha = 1;
    };
    struct Ring {  // turns endlessly (rays round a sun)
        Vec2 at;
        float size;
        const char* sprite;
        Color color;
        float turnsPer10s;
    };
    struct Scroll {       // a texture drifting across a band (light on water)
        float y, height;  // the band's bottom and height
        const char* sprite;
        Color color;
        float speed;  // texture widths per second
    };
    std::vector<Ring> rings;
    std::vector<Scroll> scrolls;
    std::vector<Cloud> clouds;
    std::vector<Flock> flocks;
    std::vector<Light> lights;
    float birdInterval = 33;  // seconds between flocks, give or take a tenth
};

class DynamicBackgrounds {
  public:
    // Builds the scene under `parent` (stretched over it) and returns its root.
    using Template = std::function<Node*(Node* parent)>;
    static constexpr const char* kFolder = "DynamicBG/";

    void Add(const std::string& path, Template t) { templates_[path] = std::move(t); }
    // The template at "DynamicBG/<name>", or null when there is none.
    const Template* Find(const std::string& path) const;
    int count() const { return static_cast<int>(templates_.size()); }

  private:
    std::map<std::string, Template> templates_;
};

// The layouts of the game's scenes, by background name ("garden", "sea", ...).
const std::map<std::string, AmbientSceneLayout>& AmbientSceneLayouts();

// Builds one scene: the picture "Sprites/bg/<name>" covering the screen with the layout's
// decoration over it. `random` times the flocks and must outlive the scene.
Node* BuildAmbientScene(Node* parent, const std::string& name, const AmbientSceneLayout& layout,
                        Resources& resources, Random& random);
// Only the decoration, over a picture that is already there (it covers the picture's rect).
Node* AddAmbientDecoration(Node* picture, const AmbientSceneLayout& layout, Resources& resources,
                           Random& random);

// Keeps a picture's decoration in step with the device's rating, which low power and less motion
// lower for still backgrounds: taken away when they do, so the screen shows the plain picture as
// a start with still backgrounds does (not a scene stopped halfway), and made anew when they
// stop. `decoration` is what the picture has now (null: none yet).
class AmbientDecorationSwitch : public Component {
  public:
    AmbientDecorationSwitch(const AmbientSceneLayout& layout, Resources& resources, Random& random,
                            Node* decoration)
        : layout_(layout), resources_(resources), random_(random), decoration_(decoration) {}
    Node* decoration() const { return decoration_; }

  protected:
    void OnCreate() override;

  private:
    void Follow();
    const AmbientSceneLayout& layout_;
    Resources& resources_;
    Random& random_;
    Node* decoration_;
    Subscription held_;
};

// The library of every scene in AmbientSceneLayouts().
DynamicBackgrounds BuiltInDynamicBackgrounds(Resources& resources, Random& random);

}  // namespace wl
