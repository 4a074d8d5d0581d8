#pragma once
// Small components that adapt the 1080 x 1920 layout to other screen shapes (wider tablets,
// taller phones). Each acts when it is created or starts, unless it says otherwise. "The screen"
// is the output window: the game's frame is letterboxed inside it, and the cover-filled
// backdrops reach into the bars, so a 3:4 or 9:21 window shows the scene edge to edge.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Subscription.h"

namespace wl {

class AspectFitter;
class Image;
class Particles;
class Stage;
class Text;

// The output window's size in pixels (the reference size when there is none yet).
Vec2 ScreenSize(const Stage& stage);
// The same in canvas units of the reference frame: 1080 x 1920 on a 9:16 window, wider or
// taller on other shapes, whatever the window's resolution.
Vec2 ScreenUnits(const Stage& stage);

// Stretches `rect` over its parent (a full-frame element) and on into the letterbox bars of the
// window as it is now, drawing there too: for a wash whose gradient spans the window.
void StretchOverWindow(Node* rect);
// Stretches `rect` far past its parent on every side, whatever shape the window takes: for
// uniform layers (veils, the dialogs' shades).
void StretchBeyondFrame(Node* rect);

// The screen's ratio against the reference shape: 1 on screens of 9:16 or taller, smaller on
// wider ones (0.75 on 3:4). Computed on first use and kept for the run.
class ScaleControl {
  public:
    explicit ScaleControl(Vec2 screen) : screen_(screen) {}
    static float Ratio(Vec2 screen);
    float currentRatio();

  private:
    Vec2 screen_;
    float ratio_ = -1;  // not asked yet
};

// Chooses how its canvas's scaler matches: width on narrow screens (w / h <= 0.625), else
// mostly height (0.75).
class CanvasMatch : public Component {
  public:
    static float MatchFor(Vec2 screen);

  protected:
    void OnCreate() override;
};

// Scales its element by the element's width against a designed width.
class GUIViewScaler : public Component {
  public:
    explicit GUIViewScaler(float designedWidth) : designedWidth(designedWidth) {}
    float designedWidth;
    float scaleFactor = 1;

  protected:
    void Start() override;
};

// Gives its element a fixed local scale.
class ScaleController : public Component {
  public:
    explicit ScaleController(Vec2 scale) : Scale(scale) {}
    Vec2 Scale{1, 1};

  protected:
    void Start() override;
};

// Every frame, sizes its element from a reference element: width from the reference's width
// (constraint 0) or height from its height (1), times aspectRatio plus constant.
class GUIAutoLayout : public Component {
  public:
    enum Constraint { Width = 0, Height = 1 };
    GUIAutoLayout(Node* reference, Constraint constraint, float aspectRatio, float constant)
        : ReferenceObject(reference), constraint(constraint), aspectRatio(aspectRatio), constant(constant) {}
    Node* ReferenceObject;
    Constraint constraint;
    float aspectRatio, constant;

  protected:
    void LateUpdate(float dt) override;
};

// Stretches an element over its parent with a margin.
class ExpandView : public Component {
  public:
    // Lower-left offset (left, bottom), upper-right offset (-right, -top); anchors kept.
    static void SetRect(Node* rect, float left, float top, float right, float bottom);

  protected:
    void Start() override;
};

// Makes an element cover the whole screen without distortion, cropped on the long side: the
// picture's sprite shape (AspectRatioFillView, only with a sprite) or the element's own shape
// (AspectScaleRect). Done again when the window changes shape.
class CoverFill : public Component {
  public:
    // Lays `rect` out to cover the screen with a picture of aspect w / h.
    static void Cover(Node* rect, AspectFitter* fitter, Vec2 pictureSize);

  protected:
    void Start() override;
    virtual bool PictureSize(Vec2& size) const = 0;
    void Apply();

  private:
    Subscription resized_;
};

class AspectRatioFillView : public CoverFill {
  protected:
    bool PictureSize(Vec2& size) const override;
};

class AspectScaleRect : public CoverFill {
  protected:
    void Start() override;
    bool PictureSize(Vec2& size) const override;

  private:
    Vec2 designed_{};
};

// Widens the waterfall and its spray to the screen on wide screens; a taller canvas gives the
// falling drops longer to live.
class WaterFallAdjust : public Component {
  public:
    struct Fall {
        Node* rect = nullptr;
        Particles* particles = nullptr;
    };
    WaterFallAdjust(Node* spray, std::vector<Fall> falls, Node* canvas)
        : sprayTrans(spray), waterfallTrans(std::move(falls)), waterfallCanvas(canvas) {}
    Node* sprayTrans;
    std::vector<Fall> waterfallTrans;
    Node* waterfallCanvas;

  protected:
    void Start() override;
};

// Letter spacing for its label, in canvas units per character. Logs an error when the element
// has no text.
class TextSpacing : public Component {
  public:
    explicit TextSpacing(float spacing) : _textSpacing(spacing) {}
    void SetSpacing(float spacing);
    float _textSpacing;

  protected:
    void OnCreate() override;
};

}  // namespace wl
