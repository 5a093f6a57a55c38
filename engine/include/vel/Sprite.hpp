// Sprites: nodes that show a picture (a texture or a sprite frame). The content size follows the
// picture. An empty sprite (no picture) has a zero size and draws nothing.
#pragma once

#include <string>

#include "vel/GL.hpp"
#include "vel/Node.hpp"

namespace vel {

class Texture2D;
class SpriteFrame;

// Source and destination factors, as GL names them. Texture pixels are premultiplied inside the
// renderer, so the normal blend is (ONE, ONE_MINUS_SRC_ALPHA); the erase blend is
// (ZERO, ONE_MINUS_SRC_ALPHA); additive particles use (SRC_ALPHA, ONE). The renderer carries the
// pairs out as compositing operators:
//   (ONE | SRC_ALPHA, ONE_MINUS_SRC_ALPHA)   normal: source over the destination
//   (SRC_ALPHA | ONE, ONE)                   additive: source added to the destination
//   (ZERO, ONE_MINUS_SRC_ALPHA)              erase: destination times one minus source alpha
//   (ZERO, ONE_MINUS_DST_ALPHA | ZERO)       clears the pixels the quad covers
//   (ONE, ZERO)                              replaces the pixels under the quad's box
//   (DST_COLOR, any) or (any, SRC_COLOR)     multiply
//   (ONE_MINUS_DST_COLOR, ONE)               screen
//   anything else: additive when the destination factor is ONE, else normal.
struct BlendFunc {
    gl::GLenum src = gl::GL_ONE;
    gl::GLenum dst = gl::GL_ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaPremultiplied() {
        return {gl::GL_ONE, gl::GL_ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {gl::GL_SRC_ALPHA, gl::GL_ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc additive() { return {gl::GL_SRC_ALPHA, gl::GL_ONE}; }
    static constexpr BlendFunc erase() { return {gl::GL_ZERO, gl::GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc disable() { return {gl::GL_ONE, gl::GL_ZERO}; }
};

class Sprite : public Node {
public:
    static Sprite* create();
    // The picture by asset name (a sprite frame of that name if a loaded sheet has one; a
    // placeholder when no asset path holds it). A full path that cannot be read gives an empty
    // sprite.
    static Sprite* create(const std::string& picture);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& picture);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Swaps the picture at run time; the content size follows it.
    void setTexture(const std::string& picture);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    std::string pictureName() const override { return picture_; }

    void draw(Renderer& renderer, const Affine& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    Sprite() = default;
    ~Sprite() override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotatedFrame_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
    std::string picture_;
    // Where the picture's pixels stand in the content (a trimmed sheet frame is smaller than its
    // content and offset inside it); the whole content otherwise.
    Rect quad_;
};

}  // namespace vel
