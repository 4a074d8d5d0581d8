#pragma once
// The background behind the views: the current series' scene (its "bgimg"). On a capable device
// it is the living scene of that name (DynamicBackgrounds: clouds, birds, lights); on a device
// marked low-performance, or for a scene without one, the still picture "Sprites/bg/<name>".
// Either covers the whole window, under a light wash so cards and text read on it. An unknown
// or missing picture leaves a soft gradient in the series colour. When decoration is held or let
// go (the low-power setting) the scene is chosen again for the device's rating then.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Subscription.h"

namespace wl {

class DynamicBackgrounds;
class Image;
class RoundedRect;
class WordSeries;

class BackgroundControl : public Component {
  public:
    // `picture` and `wash` are the layer's two graphics (the picture fills the frame); the
    // animated scenes come from `scenes` (none: still pictures only).
    BackgroundControl(Image* picture, RoundedRect* wash, const DynamicBackgrounds* scenes = nullptr);
    void SetBackgrounImage(const std::shared_ptr<WordSeries>& series, Color seriesColor);
    // "meadow" for a series whose bgimg is "meadow.png"; empty when it is not a plain file name.
    static std::string BackgroundName(const WordSeries& series);
    // "Sprites/bg/meadow"; empty when it has none.
    static std::string SpritePath(const WordSeries& series);
    // The picture path or animated background shown ("Sprites/bg/x" or "DynamicBG/x"), or empty.
    const std::string& shown() const { return shown_; }
    // Whether the scene shown has a dark sky at the top of the frame (the night), where text drawn
    // straight on the scene is white rather than the usual dark ink.
    bool darkSky() const;

    Image* backgroundImage;
    std::string lastSeriesName;
    Node* lastSeriesBackgroundObject = nullptr;

  protected:
    void Start() override;

  private:
    void ShowPicture(const std::string& name);
    void Wash(Color seriesColor);
    void CoverWindow();
    RoundedRect* wash_;
    const DynamicBackgrounds* scenes_;
    std::string shown_;
    Subscription resized_, held_;
    // The last series asked for, to choose again when the device's rating changes.
    std::shared_ptr<WordSeries> series_;
    Color seriesColor_;
};

}  // namespace wl
