// Sprites: a picture (texture rectangle or sheet frame) drawn over the node's content.
#include "vel/Sprite.hpp"

#include <new>

#include "RenderImpl.hpp"
#include "vel/Renderer.hpp"
#include "vel/SpriteFrame.hpp"
#include "vel/Texture.hpp"

namespace vel {

// Turns a texture rectangle or a sheet frame into a node's content size and draws it there. Each
// create function runs one init routine on a new object. The picture ends up in setTextureRect or
// setSpriteFrame, which set three things together: rect_ (the source pixels), quad_ (where they
// land in local space) and the content size. draw only reads that state, builds a matrix from
// source pixels to local space and passes it to recordTexture. Names are looked up among the
// sprite frames first and in the texture cache second.
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return finishCreate(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& picture) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithFile(picture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return finishCreate(new (std::nothrow) Sprite(),
                        [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return finishCreate(new (std::nothrow) Sprite(), [&](Sprite* s) {
        // The lookup falls back to an image of that name, so a name absent from the sheets can
        // still give a sprite. Only when both fail is f null and the create fails.
        SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
        return f && s->initWithSpriteFrame(f);
    });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& picture) {
    if (picture.empty()) return false;
    // A cached frame wins over an image file of the same name. findSpriteFrame only looks, so a
    // miss here loads nothing.
    if (SpriteFrame* f = SpriteFrameCache::instance().findSpriteFrame(picture))
        return initWithSpriteFrame(f);
    Texture2D* tex = TextureCache::instance().addImage(picture);
    if (!tex) {
        // A file named by its full path (a saved picture) that cannot be read leaves the sprite
        // empty rather than failing, so callers that show it need no special case.
        if (picture.front() != '/' || !Sprite::init()) return false;
        picture_ = picture;
        return true;
    }
    if (!initWithTexture(tex)) return false;
    // initWithTexture has just put the texture's source name here; the name asked for replaces it.
    picture_ = picture;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                         static_cast<float>(texture->getPixelsHigh())));
}

// The init* routines set the sprite up with Sprite::init itself, never through the virtual init,
// so a subclass whose init() calls one of them does not recurse.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    if (!Sprite::init()) return false;
    texture_ = texture;
    picture_ = texture ? texture->getSourceName() : std::string();
    // draw swaps the sides of rect_ when this is set, so a plain rectangle must clear what an
    // earlier frame left.
    rotatedFrame_ = false;
    setTextureRect(rectInPixels);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& picture) {
    if (SpriteFrame* f = SpriteFrameCache::instance().findSpriteFrame(picture)) {
        setSpriteFrame(f);
        return;
    }
    setTexture(TextureCache::instance().addImage(picture));
    // Set after the call, which overwrites picture_, so the name asked for is kept even when no
    // texture was found.
    picture_ = picture;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    picture_ = texture ? texture->getSourceName() : std::string();
    rotatedFrame_ = false;
    if (texture) {
        setTextureRect(Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh())));
    } else {
        setTextureRect(Rect());
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds a reference until the method returns, so the frame outlives anything the assignments
    // below release.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    // A frame without a name reports its texture's source name instead.
    picture_ = frame->getName().empty() && texture_ ? texture_->getSourceName() : frame->getName();
    rotatedFrame_ = frame->isRotated();
    rect_ = frame->getRect();
    const Size original = frame->getOriginalSize();
    const Size size = rect_.size;
    // The trimmed picture is centred in its original size, then moved by the offset. With an
    // original of 100x80, a frame of 60x40 and an offset of (5, -3), the quad starts at (20 + 5,
    // 20 - 3) = (25, 17).
    quad_ =
        Rect((original.width - size.width) / 2 + frame->getOffset().x,
             (original.height - size.height) / 2 + frame->getOffset().y, size.width, size.height);
    // The untrimmed size, so trimming the transparent border in a sheet does not change the node's
    // layout.
    setContentSize(original);
}

void Sprite::setSpriteFrame(const std::string& name) {
    // If the lookup gives null, the call does nothing and the sprite keeps its present picture.
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    rect_ = rectInPixels;
    quad_ = Rect(0, 0, rectInPixels.size.width, rectInPixels.size.height);
    setContentSize(rectInPixels.size);
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld, std::uint8_t displayedOpacity) {
    if (!texture_ || quad_.isEmpty()) return;
    const float qw = quad_.size.width, qh = quad_.size.height;
    // Source pixels (y down) -> the quad in local space (y up). A rotated sheet frame is stored
    // turned a quarter clockwise, so its source rectangle has the frame's height as its width.
    int sw, sh;
    Affine texToLocal;
    if (rotatedFrame_) {
        // Adding a half before the cast rounds to the nearest whole pixel.
        sw = static_cast<int>(rect_.size.height + 0.5f);
        sh = static_cast<int>(rect_.size.width + 0.5f);
        // Source x runs up the quad and source y runs across it. For a frame 30 wide and 50 high,
        // sw is 50 and sh is 30: source (0, 0) lands at the quad's bottom left, (50, 0) at its top
        // left and (50, 30) at its top right.
        texToLocal = Affine{0, qh / static_cast<float>(sw), qw / static_cast<float>(sh), 0, 0, 0};
    } else {
        sw = static_cast<int>(rect_.size.width + 0.5f);
        sh = static_cast<int>(rect_.size.height + 0.5f);
        // Source row 0 lands at height qh and row sh at 0, which turns the y axis over.
        texToLocal = Affine{qw / static_cast<float>(sw), 0, 0, -qh / static_cast<float>(sh), 0, qh};
    }
    // Maps x to qw - x. Both flips come before the translation, so they mirror about the quad's
    // own middle and it stays in place.
    if (flipX_) texToLocal = Affine{-1, 0, 0, 1, qw, 0} * texToLocal;
    if (flipY_) texToLocal = Affine{1, 0, 0, -1, 0, qh} * texToLocal;
    texToLocal = Affine::translation(quad_.origin.x, quad_.origin.y) * texToLocal;
    recordTexture(renderer, texture_.get(), nullptr, static_cast<int>(rect_.origin.x + 0.5f),
                  static_cast<int>(rect_.origin.y + 0.5f), sw, sh, texToLocal, nodeToWorld,
                  displayedOpacity, getColor(), blend_);
}

}  // namespace vel
