/*
 * Drives the canvases through a frame and turns them into a picture. Frame advances the clock,
 * takes input, runs component updates, timers and tweens, then lays out the trees and frees what
 * was queued for destruction. Draw and DrawIfChanged build a draw list from the trees, compare it
 * with the copy kept from the last picture, and redraw the whole output, only the damaged areas,
 * or nothing. That kept copy also tells which batches have stood still long enough to be cached in
 * a layer. Input arrives in output pixels and is mapped to world units before it reaches the
 * pointer router.
 */
#include "engine/Stage.h"

#include <algorithm>
#include <cstring>

#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/DrawListBuilder.h"
#include "engine/DrawOrder.h"
#include "engine/FrameDamage.h"
#include "engine/Graphic.h"
#include "engine/PointerRouter.h"
#include "engine/SortingOverride.h"

namespace wl {

Stage::Stage(const Platform& platform)
    : platform_(platform),
      timers_(clock_),
      tweens_(clock_),
      resources_(std::make_unique<Resources>(platform.files, platform.renderer, platform.glyphs,
                                             platform.audio, platform.images)),
      router_(std::make_unique<PointerRouter>(*this)),
      drawOrder_(std::make_unique<DrawOrder>()),
      builder_(std::make_unique<DrawListBuilder>()) {
    // The renderer's size wins over the window's. If neither reports a width, the output size
    // keeps its initial value.
    if (platform_.renderer && platform_.renderer->OutputWidth() > 0)
        SetOutputSize(platform_.renderer->OutputWidth(), platform_.renderer->OutputHeight());
    else if (platform_.window && platform_.window->DrawableWidth() > 0)
        SetOutputSize(platform_.window->DrawableWidth(), platform_.window->DrawableHeight());
}

Stage::~Stage() {
    // Layer textures are destroyed through the renderer, so they go first, independent of the node
    // trees.
    DropLayers();
    // Components get OnDisable / OnDestroy while everything they may touch still exists.
    for (auto& c : canvases_) c->RunDestroyCallbacks();
    // Freed only after every canvas has had its callbacks, so a callback in one canvas can still
    // reach nodes of another.
    canvases_.clear();
    // What is left may point at freed nodes: dropped without callbacks.
    tweens_.Clear();
}

Node* Stage::CreateCanvas(std::string name, int sortingOrder) {
    // The root has a null parent, which is how FlushDestroyed knows to look for it in canvases_.
    // The returned pointer is not owning; it survives growth of the vector because only the
    // unique_ptrs move.
    canvases_.push_back(std::unique_ptr<Node>(new Node(this, nullptr, std::move(name))));
    Node* root = canvases_.back().get();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<SortingOverride>(sortingOrder);
    return root;
}

Node* Stage::canvas(int index) const {
    if (index < 0 || index >= canvasCount()) return nullptr;
    return canvases_[index].get();
}

// --- output mapping ---

void Stage::SetOutputSize(int width, int height) {
    // A size without area is ignored and the last one stays, because outputScale would become 0
    // and OutputToWorld divides by it.
    if (width <= 0 || height <= 0) return;
    outputW_ = width;
    outputH_ = height;
}

// The smaller ratio wins, so the whole reference frame fits and the rest becomes bars. With a
// reference of 1000 x 2000 and an output of 1000 x 1000 the ratios are 1 and 0.5: the scale is
// 0.5, the picture 500 wide, and outputOffset gives 250 on the left.
float Stage::outputScale() const {
    return std::min(static_cast<float>(outputW_) / kReferenceWidth,
                    static_cast<float>(outputH_) / kReferenceHeight);
}

Vec2 Stage::outputOffset() const {
    float s = outputScale();
    return {(static_cast<float>(outputW_) - kReferenceWidth * s) * 0.5f,
            (static_cast<float>(outputH_) - kReferenceHeight * s) * 0.5f};
}

// Output y grows downwards and world y upwards, hence the subtraction from the reference height:
// the picture's top pixel row maps to kReferenceHeight, its bottom edge to 0.
Vec2 Stage::OutputToWorld(Vec2 pixel) const {
    float s = outputScale();
    Vec2 off = outputOffset();
    return {(pixel.x - off.x) / s, kReferenceHeight - (pixel.y - off.y) / s};
}

// The inverse of OutputToWorld at the same output size; QueuePointer relies on the pair cancelling
// out.
Vec2 Stage::WorldToOutput(Vec2 world) const {
    float s = outputScale();
    Vec2 off = outputOffset();
    return {off.x + world.x * s, off.y + (kReferenceHeight - world.y) * s};
}

// The rect is in canvas units around the origin, and world scales it up and moves it to the middle
// of the frame. For a 1000-wide frame at scale 2 the rect is 500 wide, from -250 to 250, and its
// right edge lands at 500 + 250 * 2 = 1000.
void Stage::CanvasGeometry(const Node* root, Rect& rect, Affine2& world, float& scale) const {
    const Vec2 frame{kReferenceWidth, kReferenceHeight};
    auto* scaler = root->GetComponent<CanvasScaler>();
    scale = scaler ? scaler->ScaleFactor(frame) : 1;
    // The frame is divided by the scale next, so zero or less falls back to 1.
    if (scale <= 0) scale = 1;
    Vec2 size = frame / scale;
    rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    world = Affine2::Trs(frame * 0.5f, 0, {scale, scale});
}

// --- frame ---

void Stage::Frame(double dt) {
    inFrame_ = true;
    clock_.Advance(dt);
    // Taken before any input, because HandleInput maps pixels with the current output size.
    if (platform_.renderer && platform_.renderer->OutputWidth() > 0)
        SetOutputSize(platform_.renderer->OutputWidth(), platform_.renderer->OutputHeight());
    if (platform_.window) {
        InputEvent e;
        while (platform_.window->PollEvent(e)) HandleInput(e);
    }
    // Moved to a local first: a handler may queue more input while this loop runs, and that then
    // waits for the next frame instead of changing the vector being walked.
    std::vector<InputEvent> queued = std::move(queued_);
    queued_.clear();
    for (const InputEvent& e : queued) HandleInput(e);
    // A paced decoration step is due once the interval has gone by (a little early counts, so
    // the frames' jitter does not skip one).
    bool decorationStep = false;
    // While decoration is held the phase does not grow. With a pacing of 0.1 a step is due from
    // 0.09 on; at 0.12 the phase carries 0.02 over, at 0.095 it restarts from 0. After a stall of
    // 3 seconds the carry is capped at 0.05, so one step follows rather than a burst.
    if (decorationPacing_ > 0 && !decorationHeld()) {
        decorationPhase_ += clock_.unscaledDeltaTime;
        if (decorationPhase_ >= decorationPacing_ * 0.9) {
            decorationStep = true;
            decorationPhase_ = std::clamp(decorationPhase_ - decorationPacing_, 0.0, decorationPacing_ * 0.5);
        }
    }
    RunUpdates();
    timers_.Tick();
    if (decorationStep) onDecorationStep.Raise();
    tweens_.Update(decorationStep);
    // Comes after updates, timers and tweens so that it settles whatever they moved this frame.
    UpdateLayout();
    // Last, since the passes above hold raw pointers to nodes and components that were queued for
    // destruction on the way.
    FlushDestroyed();
    inFrame_ = false;
}

// Depth first, a node's components before its children's. An inactive or destroyed node cuts off
// its whole subtree.
void Stage::CollectComponents(Node* n, std::vector<Component*>& out) {
    if (!n->activeInHierarchy() || n->destroyed()) return;
    for (int i = 0; i < n->componentCount(); ++i) {
        Component* c = n->component(i);
        if (c->liveEnabled_ && !c->destroyPending_) out.push_back(c);
    }
    for (int i = 0; i < n->childCount(); ++i) CollectComponents(n->child(i), out);
}

void Stage::RunUpdates() {
    updateList_.clear();
    // The list is a snapshot: a component added during the pass gets its Start and first Update
    // next frame.
    for (auto& c : canvases_) CollectComponents(c.get(), updateList_);
    float dt = clock_.deltaTime;
    // Destruction is deferred, so the pointers stay valid for the whole pass.
    for (Component* c : updateList_) {
        // Checked again at its turn, because an earlier component's Start or Update may have
        // disabled or destroyed this one.
        if (!c->liveEnabled_ || c->destroyPending_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start itself may disable or destroy the component, which then gets no Update.
            if (!c->liveEnabled_ || c->destroyPending_) continue;
        }
        c->Update(dt);
    }
    // A second pass, so each LateUpdate sees the results of all Updates. The started_ test leaves
    // out a component that was disabled at its turn above and enabled again later in the pass: it
    // has not had its Start.
    for (Component* c : updateList_)
        if (c->liveEnabled_ && !c->destroyPending_ && c->started_) c->LateUpdate(dt);
}

void Stage::LayoutTree(Node* n) {
    if (!n->activeInHierarchy() || n->destroyPending_) return;
    // The kinds_ mask spares nodes without layout components the loop. Indices and a fresh size
    // each round, rather than iterators, keep the walk valid if ApplyLayout adds components.
    for (std::size_t i = 0; (n->kinds_ & Node::kLayout) && i < n->components_.size(); ++i) {
        Component* c = n->components_[i].get();
        if (c->liveEnabled_ && !c->destroyPending_ && c->wantsLayout()) c->ApplyLayout();
    }
    // The node is settled before its children are visited, so they are laid out against its final
    // state.
    n->EnsureLayout();
    for (std::size_t i = 0; i < n->children_.size(); ++i) LayoutTree(n->children_[i].get());
}

void Stage::UpdateLayout() {
    for (auto& c : canvases_) {
        Node* root = c.get();
        Rect rect;
        Affine2 world;
        float scale;
        CanvasGeometry(root, rect, world, scale);
        // CanvasGeometry uses no rotation and one scale for both axes, so a, tx and ty are enough
        // to tell two of its transforms apart. An unchanged root is not marked, which keeps a
        // still canvas from being laid out anew.
        if (!root->dirty_ && !(rect == root->rect_ && world.a == root->world_.a &&
                               world.tx == root->world_.tx && world.ty == root->world_.ty)) {
            root->MarkDirty();
        }
        LayoutTree(root);
    }
}

// Needs a renderer; Draw and DrawIfChanged check for it before calling.
void Stage::BuildForOutput() {
    Renderer& r = *platform_.renderer;
    if (r.OutputWidth() > 0) SetOutputSize(r.OutputWidth(), r.OutputHeight());
    BuildDrawList();
}

void Stage::Draw() {
    if (!platform_.renderer) return;
    BuildForOutput();
    // Decided before Render, which reads the flag to know whether the kept copy has to be
    // replaced.
    pictureChanged_ = !SameAsRendered();
    Render();
}

// Returns whether a frame was drawn: false without a renderer, for an unchanged picture, or when
// Render finds the change hidden. With force the whole frame is drawn even if nothing changed.
bool Stage::DrawIfChanged(bool force) {
    if (!platform_.renderer) return false;
    BuildForOutput();
    pictureChanged_ = !SameAsRendered();
    if (!pictureChanged_ && !force) return false;
    return Render(!force);
}

// No value means the whole frame must be drawn; an empty list means nothing visible changed. Parts
// can be redrawn only over a frame that the renderer keeps and that was drawn at this size with
// these bar colours.
std::optional<std::vector<PixelRect>> Stage::PartialAreas() const {
    const Renderer& r = *platform_.renderer;
    if (!partialRedraw_ || !r.KeepsFrame() || !renderedAny_ || renderedW_ != outputW_ ||
        renderedH_ != outputH_ || !(renderedLetterbox_ == LetterboxShown()))
        return std::nullopt;
    FrameDamage damage = DamageBetween(rendered_, drawList_, outputW_, outputH_);
    // Past about half the frame, redrawing parts saves little over drawing it whole.
    if (damage.Area() > 0.5 * outputW_ * outputH_) return std::nullopt;
    return std::move(damage.rects);
}

namespace {

// Exact, not approximate: vertices and indices are compared byte by byte. Two floats equal in
// value but not in bits, such as 0 and -0, count as a change, which costs only a redraw.
bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    static_assert(sizeof(Vertex) == 5 * sizeof(float), "vertices are compared as bytes: no padding");
    if (a.texture != b.texture || a.clip.has_value() != b.clip.has_value()) return false;
    if (a.clip && (a.clip->x != b.clip->x || a.clip->y != b.clip->y || a.clip->w != b.clip->w ||
                   a.clip->h != b.clip->h))
        return false;
    // The sizes must match before the memcmp below, which reads as many elements from b as a has.
    if (a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size()) return false;
    return std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(int)) == 0;
}

// A batch's triangles from index `from` on, under its clip.
void DrawBatchFrom(Renderer& r, const DrawBatch& b, int from) {
    r.SetClip(b.clip);
    // All vertices are passed whatever `from` is, because the indices count from the start of the
    // batch's vertex array.
    r.DrawTriangles(b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                    b.indices.data() + from, static_cast<int>(b.indices.size()) - from);
}

}  // namespace

Stage::Bounds Stage::BatchBounds(const DrawBatch& b) {
    // Starts inside out, so a batch without vertices keeps a box that Overlaps rejects for any
    // area.
    Bounds box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vertex& v : b.vertices) {
        box.x0 = std::min(box.x0, v.x), box.y0 = std::min(box.y0, v.y);
        box.x1 = std::max(box.x1, v.x), box.y1 = std::max(box.y1, v.y);
    }
    return box;
}

// Strict comparisons: a box that only touches the area does not count. For an area from x 10 to
// 15, a box ending at 10 is outside.
bool Stage::Overlaps(const Bounds& b, const PixelRect& area) {
    return b.x0 < static_cast<float>(area.x + area.w) && b.x1 > static_cast<float>(area.x) &&
           b.y0 < static_cast<float>(area.y + area.h) && b.y1 > static_cast<float>(area.y);
}

Color Stage::LetterboxShown() const {
    // The bars frame the scene, so they dim with the scene pictures.
    return colorRemap_ ? colorRemap_->Map(letterbox_, ColorRole::Backdrop, GraphicKind::Fill) : letterbox_;
}

// The cheap comparisons come first. Only the first `used` batches count; the vector may hold
// leftovers beyond them.
bool Stage::SameAsRendered() const {
    if (!renderedAny_ || renderedW_ != outputW_ || renderedH_ != outputH_ ||
        drawList_.used != rendered_.used || !(renderedLetterbox_ == LetterboxShown()))
        return false;
    for (int i = 0; i < drawList_.used; ++i)
        if (!SameBatch(drawList_.batches[i], rendered_.batches[i])) return false;
    return true;
}

bool Stage::Render(bool partial) {
    Renderer& r = *platform_.renderer;
    // Clamps and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const Color bars = LetterboxShown();
    // Has to be worked out before KeepAsRendered below, as it compares the new list with the kept
    // one.
    const std::optional<std::vector<PixelRect>> areas =
        partial ? PartialAreas() : std::optional<std::vector<PixelRect>>();
    batchBounds_.resize(static_cast<std::size_t>(drawList_.used));
    for (int i = 0; i < drawList_.used; ++i) batchBounds_[i] = BatchBounds(drawList_.batches[i]);
    // Needs the kept list of the last picture too, and draws into layers of its own, so it runs
    // before the frame is begun.
    PlanLayers();
    // Bottom to top, a built layer in place of its batches; within an area only what reaches it,
    // from the last opaque cover over all of it up (a window's frame only: headless pictures stay
    // drawn as they always were).
    const bool skipHidden = r.KeepsFrame();
    auto drawAll = [&](const PixelRect* area) {
        const PixelRect whole{0, 0, outputW_, outputH_};
        const OpaqueCover* top = skipHidden ? TopCover(area ? *area : whole) : nullptr;
        // Without a cover drawing starts at the first triangle of batch 0. With one at batch 3,
        // index 12, batches 0 to 2 are skipped and batch 3 starts at its fifth triangle.
        const OpaqueCover start = top ? *top : OpaqueCover{whole, 0, 0};
        for (int i = 0; i < drawList_.used;) {
            const Layer* layer = nullptr;
            for (const Layer& l : layers_)
                if (l.built && l.first == i) layer = &l;
            if (layer) {
                // A layer wholly under the cover is skipped, one it lies in is shown whole; and one
                // none of whose batches reach the area (its bounds may span the frame, a card at
                // the top and a button at the bottom) is not copied there for nothing.
                bool reaches = !area;
                for (int k = layer->first; k < layer->end && !reaches; ++k)
                    reaches = Overlaps(batchBounds_[k], *area);
                if (layer->end > start.batch && reaches) r.DrawLayer(layer->id);
                // The layer stands for its whole range, so the walk jumps past it even when it was
                // not drawn.
                i = layer->end;
                continue;
            }
            if (i >= start.batch && (!area || Overlaps(batchBounds_[i], *area)))
                DrawBatchFrom(r, drawList_.batches[i], i == start.batch ? start.index : 0);
            ++i;
        }
    };
    if (!areas) {
        r.BeginFrame(byte(bars.r), byte(bars.g), byte(bars.b));
        drawAll(nullptr);
    } else if (areas->empty()) {
        // What changed is all hidden under something opaque: the kept frame already shows the new
        // picture.
        KeepAsRendered(bars);
        // The new list is kept although nothing was drawn, so the next comparison starts from it
        // and the hidden change is not found again.
        return false;
    } else {
        // Each area from its background up.
        r.BeginKeptFrame();
        for (const PixelRect& area : *areas) {
            // Under an opaque cover the clear would only be painted over.
            if (TopCover(area))
                r.CoveredArea(area);
            else
                r.Area(area, byte(bars.r), byte(bars.g), byte(bars.b));
            drawAll(&area);
        }
    }
    // The last batch's clip must not carry over to what is drawn next.
    r.SetClip(std::nullopt);
    r.EndFrame();
    // An unchanged picture equals the kept one already, so the copy is saved.
    if (pictureChanged_) KeepAsRendered(bars);
    return true;
}

// Finds the last drawn cover that contains the area by itself; two covers that only together span
// it do not count. The pointer leads into drawList_, so it holds only until the list is built
// again.
const OpaqueCover* Stage::TopCover(const PixelRect& area) const {
    const OpaqueCover* top = nullptr;
    for (const OpaqueCover& c : drawList_.covers)
        if (c.rect.x <= area.x && c.rect.y <= area.y && c.rect.x + c.rect.w >= area.x + area.w &&
            c.rect.y + c.rect.h >= area.y + area.h && c.batch < drawList_.used &&
            (!top || c.batch > top->batch || (c.batch == top->batch && c.index > top->index)))
            top = &c;
    return top;
}

void Stage::KeepAsRendered(Color bars) {
    // Assignment keeps the vectors' memory, so a moving picture does not allocate every frame.
    if (rendered_.batches.size() < drawList_.batches.size())
        rendered_.batches.resize(drawList_.batches.size());
    // Only the used batches are copied; older ones beyond them stay as spare memory, with `used`
    // marking the end.
    for (int i = 0; i < drawList_.used; ++i) rendered_.batches[i] = drawList_.batches[i];
    rendered_.used = drawList_.used;
    rendered_.covers = drawList_.covers;
    renderedW_ = outputW_;
    renderedH_ = outputH_;
    renderedLetterbox_ = bars;
    renderedAny_ = true;
}

void Stage::SetLayerCache(bool on) {
    layerCache_ = on;
    if (!on) DropLayers();
}

void Stage::DropLayers() {
    for (const Layer& l : layers_)
        if (l.id && platform_.renderer) platform_.renderer->DestroyTexture(l.id);
    layers_.clear();
}

// Counts for how many pictures each batch has repeated, moves or drops the built layers
// accordingly, then builds new ones from settled runs. At another output size no batch counts as
// repeated, so all counts restart at 0 and no layer holds.
void Stage::PlanLayers() {
    Renderer& r = *platform_.renderer;
    const bool sameOutput = renderedAny_ && renderedW_ == outputW_ && renderedH_ == outputH_;
    const std::vector<int> repeated = sameOutput
                                          ? RepeatedBatches(rendered_, drawList_)
                                          : std::vector<int>(static_cast<std::size_t>(drawList_.used), -1);
    std::vector<int> still(static_cast<std::size_t>(drawList_.used), 0);
    std::vector<int> now(static_cast<std::size_t>(std::max(rendered_.used, 0)),
                         -1);  // last list's index -> now
    for (int i = 0; i < drawList_.used; ++i) {
        const int was = repeated[static_cast<std::size_t>(i)];
        if (was < 0) continue;
        // The count follows the batch when its index changes: one that was at 5 with a count of 3
        // and is now at 7 gives still[7] = 4 and now[5] = 7.
        still[i] = (static_cast<std::size_t>(was) < stillFrames_.size() ? stillFrames_[was] : 0) + 1;
        now[static_cast<std::size_t>(was)] = i;
    }
    // Moved, not copied: the next frame counts on from these.
    stillFrames_ = std::move(still);
    // Counting goes on with the cache off, so layers can be built at once when it is switched on.
    if (!layerCache_) return;
    // A layer holds while every batch of it is repeated, in order; it follows them when the
    // batches around move.
    for (Layer& l : layers_) {
        if (!l.built) continue;
        // A layer over 4 to 6 whose batches are now at 6, 7 and 8 moves to first 6, end 9. If they
        // are at 6, 8 and 9, something was drawn in between and the layer is dropped.
        const int first = l.first < static_cast<int>(now.size()) ? now[l.first] : -1;
        bool holds = first >= 0 && l.width == outputW_ && l.height == outputH_;
        for (int k = 0; holds && k < l.end - l.first; ++k)
            holds = l.first + k < static_cast<int>(now.size()) && now[l.first + k] == first + k;
        if (!holds) {
            // Only the contents are given up; the texture stays for another run.
            l.built = false;
            continue;
        }
        // Set before l.first, because the length is taken from the old pair.
        l.end = first + (l.end - l.first);
        l.first = first;
    }
    // Runs of settled batches that no layer holds yet, the longest first, into free layers.
    struct Run {
        int first, end;
    };
    std::vector<Run> runs;
    for (int i = 0; i < drawList_.used;) {
        if (stillFrames_[i] < kLayerSettleFrames) {
            ++i;
            continue;
        }
        int end = i;
        while (end < drawList_.used && stillFrames_[end] >= kLayerSettleFrames) ++end;
        runs.push_back({i, end});
        i = end;
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.end - a.first > b.end - b.first; });
    for (const Run& run : runs) {
        // The runs are sorted by length, so the rest are no longer than this one. A layer for a
        // single batch would replace one draw with another.
        if (run.end - run.first < 2) break;
        bool held = false;
        // Ranges are half open: a layer over 2 to 5 and a run from 5 on do not collide. A run that
        // partly overlaps a built layer gets none, and its other batches are drawn directly.
        for (const Layer& l : layers_) held = held || (l.built && l.first < run.end && run.first < l.end);
        if (held) continue;
        Layer* slot = nullptr;
        for (Layer& l : layers_)
            if (!l.built && !slot) slot = &l;
        // A free layer is reused before another is created, up to kMaxLayers.
        if (!slot && static_cast<int>(layers_.size()) < kMaxLayers) {
            const TextureId id = r.CreateLayer();
            if (!id) return;  // the renderer has no layers
            layers_.push_back({id, 0, 0, false, outputW_, outputH_});
            slot = &layers_.back();
        }
        if (!slot) break;
        // A layer made for another output size cannot take this picture, so its texture is
        // replaced.
        if (slot->width != outputW_ || slot->height != outputH_) {
            r.DestroyTexture(slot->id);
            slot->id = r.CreateLayer();
            slot->width = outputW_, slot->height = outputH_;
            if (!slot->id) return;
        }
        slot->first = run.first;
        slot->end = run.end;
        r.BeginLayer(slot->id);
        // Batches go in complete, from index 0: the layer may be shown in later frames in which
        // other covers apply.
        for (int i = run.first; i < run.end; ++i) DrawBatchFrom(r, drawList_.batches[i], 0);
        r.EndLayer();
        slot->built = true;
    }
}

// How long the caller may sleep before the next Frame: 0 if input waits or the drawn picture is
// moving, otherwise until the next timer or decoration step, at most kIdleFrameSeconds.
double Stage::NextWakeSeconds(bool drawing) const {
    if (!queued_.empty()) return 0;
    if (drawing && (pictureChanged_ || tweens_.Running())) return 0;
    double next = timers_.SecondsToNext();
    // Uses the same 0.9 as Frame, so the wake falls where the step is due. With a pacing of 0.1
    // and a phase of 0.03, that is 0.06 seconds away.
    if (drawing && decorationPacing_ > 0 && !decorationHeld() &&
        (!onDecorationStep.Empty() || tweens_.DecorationPlaying()))
        next = std::min(next, std::max(0.0, decorationPacing_ * 0.9 - decorationPhase_));
    return std::clamp(next, 0.0, kIdleFrameSeconds);
}

void Stage::SetDecorationPacing(double seconds) {
    decorationPacing_ = seconds > 0 ? seconds : 0;
    // The phase restarts, so a new pacing does not inherit time gathered under the old one.
    decorationPhase_ = 0;
    tweens_.SetDecorationPaced(decorationPacing_ > 0);
}

void Stage::HoldDecoration(DecorationHold reason, bool hold) {
    const bool was = decorationHeld();
    const unsigned bit = static_cast<unsigned>(reason);
    // Reasons are kept as bits, so releasing one leaves the others in force. The event is raised
    // only when the overall state flips: a second hold, or releasing one of two, is silent.
    decorationHolds_ = hold ? decorationHolds_ | bit : decorationHolds_ & ~bit;
    tweens_.SetDecorationHeld(decorationHeld());
    if (decorationHeld() != was) onDecorationHeld.Raise(decorationHeld());
}

void Stage::BuildDrawList() {
    // Laid out again because nodes may have changed since the last Frame; the order and the
    // batches below are both taken from the result.
    UpdateLayout();
    drawOrder_->Collect(*this);
    builder_->Build(*this, *drawOrder_, clear_, drawList_);
}

// --- input ---

void Stage::QueueInput(const InputEvent& e) {
    queued_.push_back(e);
}

void Stage::QueuePointer(InputEvent::Type type, int pointerId, Vec2 world) {
    // Converted to pixels so that queued pointers take the same path through HandleInput as the
    // window's own events.
    Vec2 px = WorldToOutput(world);
    InputEvent e;
    e.type = type;
    e.pointerId = pointerId;
    e.x = px.x;
    e.y = px.y;
    queued_.push_back(e);
}

void Stage::HandleInput(const InputEvent& e) {
    Vec2 world = OutputToWorld({e.x, e.y});
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            router_->Down(e.pointerId, world);
            break;
        case InputEvent::Type::PointerMove:
            router_->Move(e.pointerId, world);
            break;
        case InputEvent::Type::PointerUp:
            router_->Up(e.pointerId, world);
            break;
        case InputEvent::Type::Back:
            onBack.Raise();
            break;
        case InputEvent::Type::Pause:
            onPause.Raise();
            break;
        case InputEvent::Type::Resume:
            onResume.Raise();
            break;
        case InputEvent::Type::Resize:
            // Applied before the event, so listeners already see the new output size.
            SetOutputSize(e.width, e.height);
            onResize.Raise(e.width, e.height);
            break;
        case InputEvent::Type::Quit:
            onQuit.Raise();
            break;
        case InputEvent::Type::Key:
            onKey.Raise(e.key);
            break;
        case InputEvent::Type::Wheel:
            router_->Scroll(world, e.wheel);
            break;
    }
}

Node* Stage::Raycast(Vec2 world) const {
    return router_->Raycast(world);
}
bool Stage::IsPointerOverControl(int pointerId) const {
    return router_->OverControl(pointerId);
}
bool Stage::IsPointerOverControlAt(Vec2 world) const {
    return router_->OverControl(world);
}

// --- destruction ---

void Stage::QueueDestroy(Node* node) {
    // Only noted here; the node stays alive until FlushDestroyed.
    destroyNodes_.push_back(node);
}
void Stage::QueueDestroy(Component* component) {
    destroyComponents_.push_back(component);
}

// Cuts the ties of a node and its components to timers, tweens and the pointer router, which would
// otherwise keep pointing at freed memory.
void Stage::NodeGone(Node* node) {
    timers_.CancelOwner(node);
    tweens_.Kill(node);
    for (int i = 0; i < node->componentCount(); ++i) ComponentGone(node->component(i));
    router_->Forget(node);
}

void Stage::ComponentGone(Component* c) {
    timers_.CancelOwner(c);
    tweens_.Kill(c);
}

void Stage::FlushDestroyed() {
    // Callbacks may destroy more; go on until nothing is left.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        // Taken out of the member first, so a callback that destroys something else adds to a
        // fresh list for the next round.
        std::vector<Component*> comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            Node* n = c->node_;
            if (n->destroyPending_) continue;  // goes with its node
            if (c->liveEnabled_) {
                // Cleared before the callbacks, so the component already counts as disabled while
                // they run.
                c->liveEnabled_ = false;
                timers_.CancelOwner(c);
                c->OnDisable();
            }
            if (!c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
            // After the callbacks, so timers and tweens they started for this component are
            // cancelled too.
            ComponentGone(c);
            auto it = std::find_if(n->components_.begin(), n->components_.end(),
                                   [c](auto& p) { return p.get() == c; });
            if (it == n->components_.end()) continue;
            // Ownership moves to a local, so the component is freed at the end of this round,
            // after the node's kinds and graphic no longer refer to it.
            std::unique_ptr<Component> owned = std::move(*it);
            n->components_.erase(it);
            n->RecomputeKinds();
            if (n->graphic_ == c) {
                n->graphic_ = nullptr;
                // The next remaining Graphic, in component order, takes over as the node's
                // graphic.
                for (auto& other : n->components_)
                    if (auto* g = dynamic_cast<Graphic*>(other.get())) {
                        n->graphic_ = g;
                        break;
                    }
            }
        }
        std::vector<Node*> nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        // Only the topmost of nested destroyed nodes: the others go with it.
        std::vector<Node*> tops;
        // If a panel and a button inside it are both queued, only the panel gets into tops, since
        // erasing it frees the button. The second test drops a node that was queued twice.
        for (Node* n : nodes) {
            bool nested = false;
            for (Node* p = n->parent_; p && !nested; p = p->parent_)
                nested = std::find(nodes.begin(), nodes.end(), p) != nodes.end();
            if (!nested && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
        }
        // All callbacks run before the first node is freed, so they can still reach the other
        // nodes of this batch.
        for (Node* n : tops) n->RunDestroyCallbacks();
        for (Node* n : tops) {
            // Erasing the owning pointer frees the whole subtree; a node without a parent is a
            // canvas root, owned by canvases_.
            if (Node* p = n->parent_) {
                auto it = std::find_if(p->children_.begin(), p->children_.end(),
                                       [n](auto& c) { return c.get() == n; });
                if (it != p->children_.end()) p->children_.erase(it);
            } else {
                std::erase_if(canvases_, [n](auto& c) { return c.get() == n; });
            }
        }
    }
}

void Stage::SetTextScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales. Setting
    // the current scale again raises no event.
    if (!(scale > 0) || scale == textScale_) return;
    textScale_ = scale;
    onTextScaleChange.Raise(scale);
}

}  // namespace wl
