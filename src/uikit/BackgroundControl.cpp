#include "uikit/BackgroundControl.h"

#include <string_view>

#include "base/SystemInfoAccess.h"
#include "content/WordSeries.h"
#include "engine/AspectFitter.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "uikit/DynamicBackgrounds.h"
#include "uikit/ScaleComponents.h"

namespace wl {

BackgroundControl::BackgroundControl(Image* picture, RoundedRect* wash, const DynamicBackgrounds* scenes)
    : backgroundImage(picture), wash_(wash), scenes_(scenes) {
    // The scene picture stands behind whole views: the dark theme dims it (its pale veil turns
    // dark as every pale surface does).
    if (backgroundImage) backgroundImage->SetColorRole(ColorRole::Backdrop);
}

std::string BackgroundControl::BackgroundName(const WordSeries& series) {
    std::string name = series.bgimg.substr(0, series.bgimg.find('.'));
    // Only a plain file name: the catalogue is data, not a path into the assets.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) return {};
    return name;
}

std::string BackgroundControl::SpritePath(const WordSeries& series) {
    std::string name = BackgroundName(series);
    return name.empty() ? std::string() : "Sprites/bg/" + name;
}

void BackgroundControl::Start() {
    CoverWindow();
    resized_ = stage().onResize.Subscribe([this](int, int) { CoverWindow(); });
    held_ = stage().onDecorationHeld.Subscribe([this](bool) {
        if (series_) SetBackgrounImage(series_, seriesColor_);
    });
}

void BackgroundControl::CoverWindow() {
    // The wash reaches into the letterbox bars of a window of another shape, as the picture does.
    if (wash_) StretchOverWindow(wash_->node());
    // A still picture covers the window anew (a living scene's picture does so itself).
    const SpritePtr& sprite = backgroundImage ? backgroundImage->sprite() : nullptr;
    if (sprite && !lastSeriesBackgroundObject)
        CoverFill::Cover(backgroundImage->node(), backgroundImage->GetComponent<AspectFitter>(),
                         {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

void BackgroundControl::SetBackgrounImage(const std::shared_ptr<WordSeries>& series, Color seriesColor) {
    const std::string name = series ? BackgroundName(*series) : std::string();
    if (series && name.empty())
        LogWarning("series " + series->name + " has no usable background \"" + series->bgimg + "\"");
    series_ = series;
    seriesColor_ = seriesColor;
    // The same series keeps its scene unless the device's rating no longer fits it.
    const bool living = lastSeriesBackgroundObject != nullptr;
    const bool wantLiving = SystemInfoAccess::isDeviceHighPerformance && scenes_ &&
                            scenes_->Find(DynamicBackgrounds::kFolder + name);
    if (!lastSeriesName.empty() && lastSeriesName == name && living == wantLiving) {
        Wash(seriesColor);
        return;
    }
    if (SystemInfoAccess::isDeviceHighPerformance && !name.empty()) {
        lastSeriesName = name;
        if (lastSeriesBackgroundObject) {
            lastSeriesBackgroundObject->Destroy();
            lastSeriesBackgroundObject = nullptr;
        }
        const std::string path = DynamicBackgrounds::kFolder + name;
        const DynamicBackgrounds::Template* make = scenes_ ? scenes_->Find(path) : nullptr;
        if (make && backgroundImage) {
            backgroundImage->SetSprite(nullptr);
            backgroundImage->SetColor(Color{1, 1, 1, 0});
            backgroundImage->SetEnabled(true);
            Node* scene = (*make)(backgroundImage->node());
            if (scene) {
                scene->SetLocalScale(1);
                scene->SetLocalPosition({0, 0});
            }
            lastSeriesBackgroundObject = scene;
            shown_ = path;
            Wash(seriesColor);
            return;
        }
    } else if (lastSeriesBackgroundObject) {
        // A still picture replaces a living scene (the device's rating changed).
        lastSeriesBackgroundObject->Destroy();
        lastSeriesBackgroundObject = nullptr;
    }
    ShowPicture(name);
    Wash(seriesColor);
}

void BackgroundControl::ShowPicture(const std::string& name) {
    if (!backgroundImage) return;
    auto sprite = name.empty() ? nullptr : stage().resources().LoadSprite("Sprites/bg/" + name);
    backgroundImage->SetColor(Color::White());
    backgroundImage->SetSprite(sprite);
    backgroundImage->SetEnabled(sprite != nullptr);
    shown_ = sprite ? "Sprites/bg/" + name : std::string();
    if (!sprite) return;
    auto* fitter = backgroundImage->GetComponent<AspectFitter>();
    if (!fitter) fitter = backgroundImage->node()->AddComponent<AspectFitter>();
    CoverFill::Cover(backgroundImage->node(), fitter,
                     {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

bool BackgroundControl::darkSky() const {
    // The scenes painted at night; every other one has a pale sky under its light veil.
    static constexpr std::string_view kNightScenes[] = {"starry_night"};
    const std::string_view shown = shown_;
    const size_t slash = shown.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? shown : shown.substr(slash + 1);
    for (std::string_view night : kNightScenes)
        if (name == night) return true;
    return false;
}

void BackgroundControl::Wash(Color seriesColor) {
    if (!wash_) return;
    // Over a scene a light veil; without one the series colour's own soft gradient.
    if (!shown_.empty())
        wash_->SetGradient(Color::White().WithAlpha(0.10f), Color::White().WithAlpha(0.45f));
    else
        wash_->SetGradient(Color::Lerp(seriesColor, Color::White(), 0.55f),
                           Color::Lerp(seriesColor, Color::White(), 0.9f));
}

}  // namespace wl
