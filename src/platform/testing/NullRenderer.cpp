/*
 * Records what a frame would have drawn instead of drawing it. Draw calls collect in the current
 * frame, or in a layer between BeginLayer and EndLayer, and EndFrame copies the frame's calls,
 * areas and clear colour to the "last" members that tests read. Textures and layers share one id
 * counter and one table, and a call that names an unknown id is counted as a misuse.
 */
#include "platform/testing/NullRenderer.h"

#include "platform/Log.h"

namespace wl {

void NullRenderer::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// The pixels must be exactly 4 bytes each, so a 2 x 3 image needs 24; anything else is refused
// with id 0. Ids only count upwards, so the id of a destroyed texture stays unknown and its later
// use is noticed.
TextureId NullRenderer::CreateTexture(const RgbaImage& image, bool smooth) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        LogError("renderer: texture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " with " + std::to_string(image.pixels.size()) + " bytes refused");
        return 0;
    }
    TextureId id = nextTexture_++;
    textures_[id] = TextureInfo{image.width, image.height, smooth, 0};
    return id;
}

void NullRenderer::UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || rgba == nullptr || area.x < 0 || area.y < 0 || area.w < 0 || area.h < 0 ||
        area.x + area.w > it->second.width || area.y + area.h > it->second.height) {
        ++misuses_;
        LogError("renderer: bad update of texture " + std::to_string(id));
        return;
    }
    // Only the number of updates is kept. An area may end exactly on the texture's edge: x 8 with
    // width 2 fits a texture 10 wide.
    ++it->second.updates;
}

void NullRenderer::DestroyTexture(TextureId id) {
    textures_.erase(id);
    layerCalls_.erase(id);
}

// The pointer stays valid while other textures come and go, but not after this one is destroyed.
const NullRenderer::TextureInfo* NullRenderer::Texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

void NullRenderer::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    current_.clear();
    areas_.clear();
    covered_.clear();
    clip_.reset();
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
}

void NullRenderer::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    // Texture 0 stands for no texture and is no misuse. A call with an unknown texture is counted
    // but still recorded.
    if (texture != 0 && textures_.count(texture) == 0) ++misuses_;
    DrawCall call;
    call.texture = texture;
    call.vertexCount = vertexCount;
    call.indexCount = indexCount;
    call.clip = clip_;
    // The index of the latest area: -1 when the frame has none, 0 after the first. The cast comes
    // before the subtraction so that an empty list gives -1.
    call.area = static_cast<int>(areas_.size()) - 1;
    if (keepVertices_) {
        if (vertices && vertexCount > 0) call.vertices.assign(vertices, vertices + vertexCount);
        if (indices && indexCount > 0) call.indices.assign(indices, indices + indexCount);
    }
    if (inLayer_)
        layerCalls_[inLayer_].push_back(std::move(call));
    else
        current_.push_back(std::move(call));
}

TextureId NullRenderer::CreateLayer() {
    if (!keeps_) return 0;
    const TextureId id = nextTexture_++;
    textures_[id] = TextureInfo{width_, height_, false, 0};
    // Adds an empty call list, which BeginLayer and DrawLayer look for to tell a layer from a
    // plain texture.
    layerCalls_[id];
    return id;
}

void NullRenderer::BeginLayer(TextureId layer) {
    if (textures_.count(layer) == 0 || layerCalls_.count(layer) == 0) {
        ++misuses_;
        return;
    }
    inLayer_ = layer;
    // Building a layer again replaces its earlier calls.
    layerCalls_[layer].clear();
    ++layerBuilds_;
}

void NullRenderer::EndLayer() {
    inLayer_ = 0;
}

void NullRenderer::DrawLayer(TextureId layer) {
    if (layerCalls_.count(layer) == 0 || textures_.count(layer) == 0) ++misuses_;
    DrawCall call;
    call.texture = layer;
    call.layer = true;
    call.clip = clip_;
    call.area = static_cast<int>(areas_.size()) - 1;
    current_.push_back(std::move(call));
}

// Unlike BeginFrame, this leaves the clear colour alone; each Area sets its own.
void NullRenderer::BeginKeptFrame() {
    current_.clear();
    areas_.clear();
    covered_.clear();
    clip_.reset();
}

void NullRenderer::Area(const PixelRect& area, uint8_t r, uint8_t g, uint8_t b) {
    areas_.push_back(area);
    clip_.reset();
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
}

void NullRenderer::CoveredArea(const PixelRect& area) {
    areas_.push_back(area);
    covered_.push_back(area);
    clip_.reset();
}

void NullRenderer::EndFrame() {
    // Copied, not moved, so Calls() still shows the frame until the next one begins.
    last_ = current_;
    lastAreas_ = areas_;
    lastCovered_ = covered_;
    // KeepsFrame compares this size with the present one, so a finished frame no longer counts as
    // kept once the output size changes.
    keptW_ = width_;
    keptH_ = height_;
    for (int i = 0; i < 3; ++i) lastClear_[i] = clear_[i];
    ++frames_;
}

bool NullRenderer::ReadPixels(RgbaImage& out) {
    if (frames_ == 0) return false;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // Fills the image with the last finished frame's clear colour, opaque. If that frame had
    // several cleared areas, the last one's colour fills it all.
    for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = lastClear_[0];
        out.pixels[i + 1] = lastClear_[1];
        out.pixels[i + 2] = lastClear_[2];
        out.pixels[i + 3] = 255;
    }
    return true;
}

}  // namespace wl
