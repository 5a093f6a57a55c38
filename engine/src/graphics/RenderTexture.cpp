// Render textures: a canvas texture that nodes are drawn into at once.
#include "vel/RenderTexture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "RenderImpl.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Renderer.hpp"
#include "vel/Sprite.hpp"

namespace vel {

// Gives a node tree an off-screen picture to be drawn into, and shows that picture through a child
// sprite. begin() makes the canvas's target the renderer's current one, so visited nodes record
// their commands there; end() executes them into the texture's pixels and puts the previous target
// back. Passes may nest, each canvas remembering what it displaced, so they must end in the
// reverse order of their begins. Clearing, reading and saving work directly on the texture's
// store, whose rows run from the top down, and reads see only commands already executed.
struct RenderTexture::Canvas {
    RefPtr<Texture2D> texture;
    Renderer::Target target;
    bool drawing = false;
    Renderer::Target* previousTarget = nullptr;
    RenderTexture* previousCanvas = nullptr;
};

namespace {
// Head of a chain linked through previousCanvas: the innermost canvas being drawn, null outside
// any pass.
RenderTexture* activeCanvas = nullptr;
}  // namespace

RenderTexture* RenderTexture::drawing() {
    return activeCanvas;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return finishCreate(new (std::nothrow) RenderTexture(),
                        [&](RenderTexture* rt) { return rt->init(width, height, format); });
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    if (!Node::init()) return false;
    // The 8192 limit is per side and inclusive.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logf(LogLevel::Warn, kEngineTag, "render texture: bad size %dx%d", width, height);
        return false;
    }
    // Another format is not an error: it is logged and the canvas is made as RGBA8888 all the
    // same.
    if (format != PixelFormat::RGBA8888 && format != PixelFormat::Default) {
        logLine(LogLevel::Info, kEngineTag, "render texture: canvases are RGBA8888");
    }
    canvas_ = std::make_unique<Canvas>();
    Texture2D* tex = Texture2D::create();
    if (!tex || !tex->initWithData(nullptr, 0, PixelFormat::RGBA8888, width, height,
                                   Size(static_cast<float>(width), static_cast<float>(height)))) {
        return false;
    }
    tex->setSourceName("<render texture>");
    // The target below borrows raw pointers into this texture's store, so the canvas must hold the
    // texture for as long as the target is used.
    canvas_->texture = tex;
    Renderer::Target& t = canvas_->target;
    t.dest = tex->store()->image;
    t.width = width;
    t.height = height;
    // Points count up from the bottom, pixel rows down from the top: with height 100, y = 0 maps
    // to device 100 and y = 100 to device 0.
    t.worldToDevice = Affine{1, 0, 0, -1, 0, static_cast<float>(height)};
    t.generation = &tex->store()->generation;
    t.opaque = &tex->store()->opaque;

    sprite_ = Sprite::createWithTexture(tex);
    if (!sprite_) return false;
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    // Otherwise the renderer and activeCanvas would keep pointing at a destroyed canvas.
    if (canvas_ && canvas_->drawing) end();
}

Texture2D* RenderTexture::getTexture() const {
    return canvas_ ? canvas_->texture.get() : nullptr;
}

void RenderTexture::begin() {
    if (!canvas_) return;
    if (canvas_->drawing) {
        logLine(LogLevel::Warn, kEngineTag, "render texture: begin() while drawing; ignored");
        return;
    }
    canvas_->drawing = true;
    // A clip left pushed, or a global z left set, in an earlier pass must not affect this one.
    canvas_->target.clips.clear();
    canvas_->target.globalZ = 0.0f;
    canvas_->previousTarget = Renderer::instance().setTarget(&canvas_->target);
    canvas_->previousCanvas = activeCanvas;
    activeCanvas = this;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

// Outside a pass the node gets one of its own and its pixels are ready on return; inside one its
// commands wait for the flush. The visit starts from identity at full opacity, so the transforms
// of the node's parents play no part.
void RenderTexture::drawNode(Node* node) {
    if (!canvas_ || !node) return;
    const bool implicit = !canvas_->drawing;
    if (implicit) begin();
    node->visit(Renderer::instance(), Affine::identity(), 255);
    if (implicit) end();
}

void RenderTexture::end() {
    if (!canvas_ || !canvas_->drawing) return;
    flushTarget(canvas_->target);
    Renderer::instance().setTarget(canvas_->previousTarget);
    activeCanvas = canvas_->previousCanvas;
    canvas_->previousTarget = nullptr;
    canvas_->previousCanvas = nullptr;
    canvas_->drawing = false;
}

// Works in or out of a pass and fills the whole canvas, ignoring any clip. For example (1, 0, 0,
// 0.5) becomes bytes 255, 0, 0, 128, stored premultiplied as 0x80800000.
void RenderTexture::clear(float r, float g, float b, float a) {
    if (!canvas_) return;
    // Drawing recorded before the clear is done first, so the clear lands in order.
    flushTarget(canvas_->target);
    auto unit = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t rgba[4] = {unit(r), unit(g), unit(b), unit(a)};
    std::uint32_t p = 0;
    pix::rgbaToPremultiplied(rgba, &p, 1);
    Texture2D::Store* store = canvas_->texture->store();
    std::fill(store->bits.begin(), store->bits.end(), p);
    // Set after the flush, which marks the canvas as not opaque whenever it executes commands.
    store->opaque = (p >> 24) == 0xff;
    // The generation is part of the quad cache's key, so boxes kept from the old pixels no longer
    // match.
    ++store->generation;
}

Color4B RenderTexture::readPixel(int x, int y) const {
    if (!canvas_) return {};
    const Texture2D::Store* store = canvas_->texture->store();
    if (x < 0 || y < 0 || x >= store->width || y >= store->height) return {};
    // y counts from the bottom: on a canvas 100 high, y = 0 reads stored row 99. Outside the
    // canvas the result is a default colour.
    return pix::unpremultiply(
        store->bits[static_cast<std::size_t>(store->height - 1 - y) * store->width + x]);
}

Image* RenderTexture::newImage() const {
    if (!canvas_) return nullptr;
    const Texture2D::Store* store = canvas_->texture->store();
    std::vector<std::uint8_t> rgba(store->bits.size() * 4);
    pix::premultipliedToRgba(store->bits.data(), rgba.data(), store->bits.size());
    auto* image = Image::create();
    if (!image || !image->initWithRawData(rgba.data(), rgba.size(), store->width, store->height))
        return nullptr;
    return image;
}

bool RenderTexture::saveToFile(const std::string& name, bool opaque) const {
    if (name.empty()) return false;
    const std::string path =
        name.front() == '/' ? name : FileUtils::instance().getWritablePath() + name;
    // Converted a row at a time as the encoder takes them, and deflated fast (see Image.hpp): a
    // canvas is mostly flat colour, which the fast deflate packs well, where libpng's filter
    // search and zlib's default level take a hundred times as long. The file is kept: synced.
    const Texture2D::Store* store = canvas_ ? canvas_->texture->store() : nullptr;
    std::vector<std::uint8_t> png;
    if (store) {
        const std::uint32_t* bits = store->bits.data();
        const auto w = static_cast<std::size_t>(store->width);
        // Scratch for one row, reused by each callback; only the opaque case needs it, as its
        // output has three bytes a pixel, not four.
        std::vector<std::uint8_t> rgba(w * 4);
        png = Image::encodePNGFast(
            store->width, store->height, opaque, [&](int y, std::uint8_t* out) {
                const std::uint32_t* row = bits + static_cast<std::size_t>(y) * w;
                if (!opaque) {
                    pix::premultipliedToRgba(row, out, w);
                    return true;
                }
                pix::premultipliedToRgba(row, rgba.data(), w);  // then the alpha is dropped
                for (std::size_t x = 0; x < w; ++x) std::memcpy(out + x * 3, &rgba[x * 4], 3);
                return true;
            });
    }
    if (!Image::writePNGFile(path, png, FileUtils::Sync::ToDisk)) {
        logf(LogLevel::Error, kEngineTag, "render texture: saving \"%s\" failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vel
