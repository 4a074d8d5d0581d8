/*
 * Draws coloured, textured triangles with WebGL 1, gathering them in vertices_ and indices_ to
 * save draw calls. DrawTriangles appends while the texture stays the same; a new texture, a new
 * clip, a readback or EndFrame goes through Flush, which uploads the batch and draws it.
 * BeginFrame has to come first, as it binds the buffers and enables the attributes Flush relies
 * on. Callers know textures by their id in textures_; id 0 means no picture, drawn with the white
 * texel.
 */
#include "platform/web/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>

#include "platform/Log.h"

namespace wl {

namespace {

// Positions are pixels from the top-left corner, while GL's y points up. In an 800x600 viewport, x
// 200 becomes 200 / 800 * 2 - 1 = -0.5 and y 150 becomes 1 - 150 / 600 * 2 = 0.5.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 colour;
attribute vec2 uv;
uniform vec2 viewport;
varying vec4 vColour;
varying vec2 vUv;
void main() {
    vColour = colour;
    vUv = uv;
    gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
})";

// The vertex colour tints the picture, alpha included; opaque white shows it unchanged.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec4 vColour;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColour;
})";

// A batch may hold this many vertices: 16-bit indices, as WebGL 1 draws without an extension.
constexpr std::size_t kMaxBatchVertices = 65535;

// Returns 0 when compiling fails, with the log written and the shader deleted; otherwise the
// caller has to delete it.
unsigned Shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogError(std::string("renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlesRenderer::GlesRenderer(const std::string& canvasSelector) : canvas_(canvasSelector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // The canvas is opaque, so the page behind it does not show through whatever alpha the
    // blending leaves.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // The browser may clear the buffer once it has been presented, so ReadPixels belongs in the
    // same task as the drawing.
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
    if (ctx <= 0) {
        LogError("renderer: this browser gives the page no WebGL (error " + std::to_string(ctx) + ")");
        return;
    }
    context_ = static_cast<int>(ctx);
    emscripten_webgl_make_context_current(ctx);
    // The context is kept in context_ even then, so the destructor still destroys it.
    if (!Compile()) return;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Plain colour draws sample a white texel, so one shader does both.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Rows are tightly packed, with no padding at their ends.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlesRenderer::~GlesRenderer() {
    if (context_ <= 0) return;
    // GL objects are deleted while their context still exists.
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.gl);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
    emscripten_webgl_destroy_context(context_);
}

bool GlesRenderer::Compile() {
    GLuint vs = Shader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Shader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations take effect at linking, so they are bound before it. BeginFrame and Flush use 0, 1
    // and 2 directly and must stay in step with these.
    glBindAttribLocation(p, 0, "position");
    glBindAttribLocation(p, 1, "colour");
    glBindAttribLocation(p, 2, "uv");
    glLinkProgram(p);
    // Attached shaders are merely marked here; they go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        LogError("renderer: the shader program does not link");
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    viewportUniform_ = glGetUniformLocation(p, "viewport");
    glUseProgram(p);
    // The sampler reads texture unit 0, which BeginFrame makes active.
    glUniform1i(glGetUniformLocation(p, "picture"), 0);
    return true;
}

// Measures the canvas's drawing buffer, which can differ from the CSS size it is shown at.
int GlesRenderer::OutputWidth() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    return w;
}

int GlesRenderer::OutputHeight() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &w, &h);
    return h;
}

TextureId GlesRenderer::CreateTexture(const RgbaImage& image, bool smooth) {
    if (!Ok()) return 0;
    // glTexImage2D reads width * height * 4 bytes without knowing how many there are, so the count
    // must match exactly: 24 for a 2x3 image.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        LogError("renderer: texture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " with " + std::to_string(image.pixels.size()) + " bytes refused");
        return 0;
    }
    Flush();
    Texture t{0, image.width, image.height};
    glGenTextures(1, &t.gl);
    glBindTexture(GL_TEXTURE_2D, t.gl);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Pictures of any size: WebGL 1 allows those only clamped and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No glGetError here: in a browser it waits for the GPU process, a frame's worth for each
    // picture. A texture WebGL has no room for draws as nothing; the context-lost case is the
    // browser's to report.
    const TextureId id = next_++;
    textures_[id] = t;
    return id;
}

void GlesRenderer::UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !rgba) return;
    const Texture& t = it->second;
    // The area may touch the edge: in a texture 64 wide, x 60 with w 4 passes and w 5 is refused.
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.x + area.w > t.width ||
        area.y + area.h > t.height) {
        LogError("renderer: update outside texture " + std::to_string(id) + " refused");
        return;
    }
    // Triangles already gathered must see the texture as it was when they were drawn.
    if (batchTexture_ == id) Flush();
    glBindTexture(GL_TEXTURE_2D, t.gl);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlesRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Flush finds the texture by id; once it was erased, triangles already gathered would be drawn
    // with the white texel.
    if (batchTexture_ == id) Flush();
    glDeleteTextures(1, &it->second.gl);
    textures_.erase(it);
}

void GlesRenderer::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    if (!Ok()) return;
    // Taken once per frame, so that the viewport, SetClip and ReadPixels agree even if the canvas
    // is resized in between.
    width_ = OutputWidth();
    height_ = OutputHeight();
    vertices_.clear();
    indices_.clear();
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box, so a clip left from the last frame would keep part of the old
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Colours are not premultiplied: 200 with alpha 0.5 over 100 gives 150. Alpha has its own
    // source factor, ONE, so that it is not multiplied by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // An empty canvas counts as 1 pixel, which keeps the shader from dividing by zero.
    glUniform2f(viewportUniform_, static_cast<float>(width_ > 0 ? width_ : 1),
                static_cast<float>(height_ > 0 ? height_ : 1));
    // Flush uploads into whatever is bound here and does not bind the buffers itself.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glActiveTexture(GL_TEXTURE0);
}

void GlesRenderer::SetClip(std::optional<PixelRect> clip) {
    if (!Ok()) return;
    // Triangles gathered so far belong to the old clip.
    Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // An empty rectangle clips everything away; GL's scissor box has its origin bottom-left.
    glEnable(GL_SCISSOR_TEST);
    // glScissor refuses a negative size and would keep the previous box. With a height of 600, y
    // 10 and h 100 put the box's bottom at 600 - 10 - 100 = 490.
    const int w = clip->w > 0 ? clip->w : 0, h = clip->h > 0 ? clip->h : 0;
    glScissor(clip->x, height_ - clip->y - h, w, h);
}

void GlesRenderer::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) {
    if (!Ok() || !vertices || vertexCount <= 0) return;
    if (texture != 0 && textures_.find(texture) == textures_.end()) return;
    if (indices) {
        // Checked before anything is gathered, so one bad index drops the whole call and leaves
        // the batch as it was.
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                LogError("renderer: triangle index " + std::to_string(indices[i]) + " out of range");
                return;
            }
        }
    }
    const int count = indices ? indexCount : vertexCount;
    // One draw call samples one texture. Flush must run before batchTexture_ is overwritten, or
    // the older triangles would get the new picture.
    if (texture != batchTexture_ || vertices_.size() + static_cast<std::size_t>(count) > kMaxBatchVertices)
        Flush();
    batchTexture_ = texture;
    if (static_cast<std::size_t>(vertexCount) > kMaxBatchVertices ||
        static_cast<std::size_t>(count) > kMaxBatchVertices) {
        // Too many for 16-bit indices in one batch: drawn in pieces of whole triangles.
        for (int start = 0; start + 2 < count; start += 3 * 20000) {
            // 60000 is a multiple of three below the limit, so no triangle is split: 150000
            // corners go out as 60000, 60000 and 30000.
            const int n = std::min(count - start, 3 * 20000);
            vertices_.clear();
            indices_.clear();
            for (int i = 0; i < n; ++i) {
                // Indices are resolved here: a shared vertex is copied for each use, and the
                // piece's own indices just count from 0 to n - 1.
                vertices_.push_back(vertices[indices ? indices[start + i] : start + i]);
                indices_.push_back(static_cast<uint16_t>(i));
            }
            Flush();
            batchTexture_ = texture;
        }
        return;
    }
    // A call's indices count from its own first vertex, so they are shifted past those already
    // gathered: with 4 in the batch, 0 1 2 become 4 5 6.
    const uint16_t base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) indices_.push_back(static_cast<uint16_t>(base + indices[i]));
    } else {
        for (int i = 0; i < vertexCount; ++i) indices_.push_back(static_cast<uint16_t>(base + i));
    }
}

void GlesRenderer::Flush() {
    // A call with an index count of 0 still adds its vertices; they are dropped here, as nothing
    // refers to them.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    GLuint gl = white_;
    if (batchTexture_ != 0) {
        auto it = textures_.find(batchTexture_);
        if (it != textures_.end()) gl = it->second.gl;
    }
    glBindTexture(GL_TEXTURE_2D, gl);
    // Each batch gets fresh storage, so the driver need not wait for draws still reading the
    // previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // With a buffer bound, the pointer is a byte offset into it, here that of the field within
    // Vertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    // Four bytes from r onwards, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // The null is offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
    indices_.clear();
}

void GlesRenderer::EndFrame() {
    if (!Ok()) return;
    // The browser presents the canvas when this task returns to it.
    Flush();
}

bool GlesRenderer::ReadPixels(RgbaImage& out) {
    if (!Ok() || width_ <= 0 || height_ <= 0) return false;
    // Without this, triangles still gathered would be missing from the picture.
    Flush();
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // GL's rows run bottom to top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in: of 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = out.pixels.data() + y * row;
        uint8_t* b = out.pixels.data() + (height_ - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    // On an error the result is false, though out has already been resized and written to.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace wl
