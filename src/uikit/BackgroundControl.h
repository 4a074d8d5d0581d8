#pragma once
// The picture behind the views: the current series' scene (its "bgimg"), under a light wash so
// cards and text read on it. Views ask for the series they show; an unknown or missing picture
// leaves a soft gradient in the series colour.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class Image;
class RoundedRect;
class WordSeries;

class BackgroundControl : public Component {
  public:
    // `picture` and `wash` are the layer's two graphics (the picture fills the frame).
    BackgroundControl(Image* picture, RoundedRect* wash);
    void SetBackgrounImage(const std::shared_ptr<WordSeries>& series, Color seriesColor);
    // "Sprites/bg/meadow" for a series whose bgimg is "meadow.png"; empty when it has none.
    static std::string SpritePath(const WordSeries& series);
    const std::string& shown() const { return shown_; }

  private:
    Image* picture_;
    RoundedRect* wash_;
    std::string shown_;
};

}  // namespace wl
