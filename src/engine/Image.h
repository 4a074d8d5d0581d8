#pragma once
// A sprite or a plain colour filling the node's rect: simple, nine-sliced (the sprite's border
// keeps its size while the middle stretches) or filled (horizontal, vertical or radial 360,
// by fill amount). The colour tints the sprite; its alpha fades it.
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace wl {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right; Vertical: Bottom, Top; Radial360: Bottom, Right, Top, Left.
enum class FillOrigin {
    Left = 0,
    Right = 1,
    Bottom = 0,
    Top = 1,
    RadialBottom = 0,
    RadialRight = 1,
    RadialTop = 2,
    RadialLeft = 3
};

class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(Color color) { color_ = color; }
    explicit Image(SpritePtr sprite, Color color = Color::White());

    void SetSprite(SpritePtr sprite);
    const SpritePtr& sprite() const { return sprite_; }
    void SetType(ImageType type) { type_ = type; }
    ImageType type() const { return type_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = static_cast<int>(o); }
    void SetFillClockwise(bool cw) { clockwise_ = cw; }
    void SetFillAmount(float amount);  // clamped to 0..1
    float fillAmount() const { return fillAmount_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Multiplies the sprite's border for slicing (e.g. 0.5 draws the corners at half size).
    void SetPixelsPerUnitMultiplier(float m) { borderScale_ = m > 0 ? 1 / m : 1; }
    void SetNativeSize();  // node size = sprite size

    void Populate(MeshSink& sink) override;
    GraphicKind kind() const override { return sprite_ ? GraphicKind::Picture : GraphicKind::Fill; }

  private:
    Rect DrawRect() const;
    void PopulateSliced(MeshSink& sink, Rect r, Color c);
    static void NoteMissingBorder(const std::string& name);
    void PopulateFilled(MeshSink& sink, Rect r, Color c);
    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool clockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
};

}  // namespace wl
