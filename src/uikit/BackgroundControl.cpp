#include "uikit/BackgroundControl.h"

#include "content/WordSeries.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"

namespace wl {

BackgroundControl::BackgroundControl(Image* picture, RoundedRect* wash) : picture_(picture), wash_(wash) {
    // The scene picture stands behind whole views: the dark theme dims it (its pale veil turns
    // dark as every pale surface does).
    if (picture_) picture_->SetColorRole(ColorRole::Backdrop);
}

std::string BackgroundControl::SpritePath(const WordSeries& series) {
    std::string name = series.bgimg;
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    // Only a plain file name: the catalogue is data, not a path into the assets.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    return "Sprites/bg/" + name;
}

void BackgroundControl::SetBackgrounImage(const std::shared_ptr<WordSeries>& series, Color seriesColor) {
    std::string path = series ? SpritePath(*series) : std::string();
    if (picture_) {
        if (path != shown_) {
            auto sprite = path.empty() ? nullptr : stage().resources().LoadSprite(path);
            picture_->SetSprite(sprite);
            picture_->SetEnabled(sprite != nullptr);
            shown_ = sprite ? path : std::string();
        }
    }
    if (wash_) {
        // Over a picture a light veil; without one the series colour's own soft gradient.
        if (!shown_.empty())
            wash_->SetGradient(Color::White().WithAlpha(0.10f), Color::White().WithAlpha(0.45f));
        else
            wash_->SetGradient(Color::Lerp(seriesColor, Color::White(), 0.55f),
                               Color::Lerp(seriesColor, Color::White(), 0.9f));
    }
}

}  // namespace wl
