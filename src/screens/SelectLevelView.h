#pragma once
// The level selection: the current series' name on a banner in its colour over its scene, and a
// grid of level buttons rebuilt from the series each time the screen is shown. Buttons are made
// as the largest series needs them and reused, never destroyed.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "screens/LevelSelectCell.h"

namespace wl {

class BackgroundControl;
class GridLayout;
class Image;
class LevelData;
class ScrollRect;
class Text;
class ScreenController;

class SelectLevelView : public Component {
  public:
    struct Deps {
        GameInfoHolder& info;
        LevelData& levels;
        ColorConfig& colors;
        BackgroundControl& background;  // the shared backdrop, given the series' scene
        ScreenController& screen;
    };
    struct Views {
        Image* titleBanner = nullptr;
        Text* seriesNameText = nullptr;
        Text* seriesNameShadow = nullptr;
        Node* sheet = nullptr;
        Node* LevelCellParent = nullptr;
        GridLayout* gridLayout = nullptr;
        ScrollRect* scroll = nullptr;  // scrolls the grid of a series too long for the screen
    };
    using CellTemplate = std::function<Node*(Node* parent)>;
    SelectLevelView(Deps deps, Views views, CellTemplate levelCellTemplate)
        : deps_(deps), v_(views), levelCellTemplate_(std::move(levelCellTemplate)) {}

    void SetView();
    void onViewWillAppear();
    void onViewWillDisappear();

    // The banner's colour: the colour table's for the first ten chapters, the series' own after.
    static Color BannerColor(const WordSeries& series, const ColorConfig* colors);

    std::vector<LevelSelectCell*> allCells;
    const Views& views() const { return v_; }

  protected:
    void OnCreate() override;

  private:
    void setLevelCellParent();
    Deps deps_;
    Views v_;
    CellTemplate levelCellTemplate_;
    std::vector<TimerId> cascade_;
    std::vector<Subscription> subs_;
};

}  // namespace wl
