#pragma once
// The top of the engine: owns the canvases (root nodes), the frame clock, timers, tweens and
// resources, and runs a frame: input events and touch routing, component updates, timers and step
// sequences, tweens, layout, then the destruction of what was destroyed. Draw() renders separately
// (headless runs update without drawing). The 1080 x 1920 reference frame is fitted into the
// output, letterboxed and centred; pointer positions in output pixels (y down) map to world
// (canvas) units, y up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ColorRemap.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Event.h"
#include "engine/FrameClock.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Timers.h"
#include "engine/Tweens.h"
#include "platform/Platform.h"

namespace wl {

class DrawListBuilder;
class DrawOrder;
class PointerRouter;

class Stage {
  public:
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    // Uses the platform's window (may be null), renderer, glyphs, audio and files.
    explicit Stage(const Platform& platform);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // A root node covering the frame; it carries a CanvasScaler and a SortingOverride.
    Node* CreateCanvas(std::string name, int sortingOrder = 0);
    int canvasCount() const { return static_cast<int>(canvases_.size()); }
    Node* canvas(int index) const;

    // --- frame ---
    void Frame(double dt);
    void Draw();  // builds the draw list and renders it (no-op without a renderer)
    // Renders only when the picture differs from the one rendered last, or when `force`d (a
    // window that was uncovered lost what it showed); true when it rendered. The picture is
    // the draw list itself, the output size and the letterbox colour, so any change of any node
    // or graphic counts without the screens having to say so.
    // With a renderer that keeps its frame, only the rectangles that changed are drawn again
    // when they are a small part of it (see FrameDamage); an uncovered window (`force`), a new
    // size or letterbox colour get a full frame.
    bool DrawIfChanged(bool force = false);
    // Whether DrawIfChanged may draw parts of a kept frame (on by default).
    void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    // With a renderer that has layers, runs of batches that stayed the same for a few drawn
    // frames (a scene's sky and hills, a board's panel, a passage card) are drawn once into a
    // layer and shown from it until one of them changes (on by default; a renderer without
    // layers, as headless runs have, draws every batch).
    void SetLayerCache(bool on);
    static constexpr int kMaxLayers = 3;
    static constexpr int kLayerSettleFrames = 3;  // drawn frames a run stays the same first
    // Real seconds the window loop may wait for events before the next Frame without missing
    // anything: 0 while something moves (queued input, a running tween, a frame or condition
    // step, a picture that changed at the last draw), else the time to the next timer or timed
    // step, at most kIdleFrameSeconds. With `drawing` off (a hidden window) motion does not
    // count: only input and timers do.
    double NextWakeSeconds(bool drawing = true) const;
    // The longest idle wait: the clock counts at most maximumDeltaTime per frame, so longer waits
    // would lose time, and components that poll a condition in Update still see it soon.
    static constexpr double kIdleFrameSeconds = 0.25;
    void BuildDrawList();
    const DrawList& drawList() const { return drawList_; }
    void FlushDestroyed();  // also run at the end of every Frame

    // --- output mapping ---
    void SetOutputSize(int width, int height);  // also taken from Resize events and the renderer
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    float outputScale() const;  // output pixels per reference unit
    Vec2 outputOffset() const;  // output pixel of the reference frame's top-left corner
    // The letterboxed frame in output pixels: the game's "screen" (always 9:16).
    Vec2 screenPixels() const { return Vec2{kReferenceWidth, kReferenceHeight} * outputScale(); }
    Vec2 OutputToWorld(Vec2 pixel) const;
    Vec2 WorldToOutput(Vec2 world) const;
    void SetLetterboxColor(Color c) { letterbox_ = c; }
    void SetClearColor(Color c) { clear_ = c; }
    // The colour theme every frame is drawn through (none: colours as given). Not owned.
    void SetColorRemap(const ColorRemap* remap) { colorRemap_ = remap; }
    const ColorRemap* colorRemap() const { return colorRemap_; }
    // Less motion: what moves only to please the eye stands still or fades instead (shakes,
    // flights, a guide's moving pointer). Each such animation asks when it starts; the moments
    // its callbacks run at stay the same, so the game plays the same either way.
    void SetLessMotion(bool on) { lessMotion_ = on; }
    bool lessMotion() const { return lessMotion_; }
    // The player's text size as a factor (1: the usual size). Texts that follow it (Text.h) grow
    // by it as far as their rects allow; what lays itself out around a text hears the change.
    void SetTextScale(float scale);
    float textScale() const { return textScale_; }
    Event<float> onTextScaleChange;

    // --- decoration ---
    // Ambient decoration (endless loops, the living scenes' clouds, birds, lights and rings) is
    // held still while any reason asks for it, and takes up where it was when the last lets go.
    // One switch for every reason, so each can be added without the others knowing.
    enum class DecorationHold : unsigned { Hidden = 1, LowPower = 2, LessMotion = 4 };
    void HoldDecoration(DecorationHold reason, bool hold);
    bool decorationHeld() const { return decorationHolds_ != 0; }
    Event<bool> onDecorationHeld;  // raised with the new state when it changes
    // Paced (a window), all decoration steps together every `seconds` of real time: the endless
    // tweens, and the components that take onDecorationStep in place of timers of their own, so
    // a screen whose only motion is decoration is drawn that often. 0, the default, as headless
    // runs: endless tweens step every frame and decoration keeps its own timers.
    void SetDecorationPacing(double seconds);
    double decorationPacing() const { return decorationPacing_; }
    Event<> onDecorationStep;  // paced: in the frames that are decoration steps, after the timers

    // --- input ---
    void QueueInput(const InputEvent& e);  // output pixels; handled at the start of the next Frame
    void QueuePointer(InputEvent::Type type, int pointerId, Vec2 world);  // world units
    void HandleInput(const InputEvent& e);           // now (layout is brought up to date first)
    Node* Raycast(Vec2 world) const;                 // the topmost touchable node, nullptr when none
    bool IsPointerOverControl(int pointerId) const;  // pointers held down or last seen
    bool IsPointerOverControlAt(Vec2 world) const;
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float worldUnits) { dragThreshold_ = worldUnits; }
    // The least width and height a button takes touches over, in world units (0: its own size).
    float minimumTouchSize() const { return minimumTouchSize_; }
    void SetMinimumTouchSize(float worldUnits) { minimumTouchSize_ = worldUnits < 0 ? 0 : worldUnits; }
    Event<> onBack, onPause, onResume, onQuit;
    Event<int, int> onResize;
    Event<int> onKey;  // a letter (lower-case ASCII) or a KeyCode (keyboards only; a phone has none)

    // --- services ---
    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    void SetTimeScale(float s) { clock_.timeScale = s < 0 ? 0 : s; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Resources& resources() { return *resources_; }
    const Platform& platform() const { return platform_; }

    // Layout of a root canvas (used by Node).
    void CanvasGeometry(const Node* root, Rect& rect, Affine2& world, float& scale) const;
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void NodeGone(Node* node);  // a node is being freed: kill what it owns
    void ComponentGone(Component* component);
    void UpdateLayout();  // brings every dirty node up to date

  private:
    void RunUpdates();
    void BuildForOutput();  // the draw list for the renderer's current output
    bool SameAsRendered() const;
    Color LetterboxShown() const;       // through the colour theme
    bool Render(bool partial = false);  // false: nothing needed drawing
    // The damaged rectangles when a partial frame can stand for a full one (none: nothing that
    // shows changed); nullopt: a full frame.
    std::optional<std::vector<PixelRect>> PartialAreas() const;
    // The last opaque cover over all of `area` in the list being drawn, or null.
    const OpaqueCover* TopCover(const PixelRect& area) const;
    void KeepAsRendered(Color bars);  // the list being drawn is what the frame now shows
    void LayoutTree(Node* n);
    void CollectComponents(Node* n, std::vector<Component*>& out);
    Platform platform_;
    FrameClock clock_;
    Timers timers_;
    Tweens tweens_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PointerRouter> router_;
    std::unique_ptr<DrawOrder> drawOrder_;
    std::unique_ptr<DrawListBuilder> builder_;
    std::vector<std::unique_ptr<Node>> canvases_;
    std::vector<InputEvent> queued_;
    std::vector<Node*> destroyNodes_;
    std::vector<Component*> destroyComponents_;
    std::vector<Component*> updateList_;
    DrawList drawList_;
    const ColorRemap* colorRemap_ = nullptr;
    // What the last Render() showed, to tell a still picture from a changed one.
    DrawList rendered_;
    int renderedW_ = 0, renderedH_ = 0;
    Color renderedLetterbox_;
    bool renderedAny_ = false;
    bool pictureChanged_ = true;
    bool partialRedraw_ = true;
    struct Bounds {
        float x0, y0, x1, y1;
    };
    static Bounds BatchBounds(const DrawBatch& b);
    static bool Overlaps(const Bounds& b, const PixelRect& area);
    std::vector<Bounds> batchBounds_;
    struct Layer {
        TextureId id = 0;
        int first = 0, end = 0;  // the batches it holds, of the list being drawn
        bool built = false;
        int width = 0, height = 0;
    };
    void PlanLayers();  // before a frame is drawn: follows, drops and builds layers
    void DropLayers();
    std::vector<Layer> layers_;
    std::vector<int> stillFrames_;  // per batch of the list last drawn: drawn frames unchanged
    bool layerCache_ = true;
    int outputW_ = 1080, outputH_ = 1920;
    Color letterbox_ = Color::Black(), clear_ = Color::Black();
    float dragThreshold_ = 10;
    float minimumTouchSize_ = 0;
    bool inFrame_ = false;
    unsigned decorationHolds_ = 0;
    double decorationPacing_ = 0, decorationPhase_ = 0;
    bool lessMotion_ = false;
    float textScale_ = 1;
};

}  // namespace wl
