// Render textures: an off-screen RGBA8888 canvas that nodes are drawn into and erased from, shown
// by a sprite where the render texture stands. Drawing happens at once: when end() returns, the
// canvas holds the result. Canvas space is the drawn node's parent space with the canvas's
// lower-left corner at its origin; the running scene's scale (the banner strip) plays no part.
// The canvas has one pixel per design point (a window-sized canvas is 1024 x 768 pixels whatever
// the window's pixel size), so pixel reads do not depend on the window. The node itself has no
// content size; its sprite child is centred on the node's position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vel/Node.hpp"
#include "vel/Texture.hpp"

namespace vel {

class Image;
class Sprite;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    bool init(int width, int height, PixelFormat format);

    // Starts drawing into the canvas without clearing it.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws `node` and its subtree with its own transform (ancestors ignored); a node in no tree
    // is drawn with its own position, scale and rotation. Same as node->visit() between begin
    // and end.
    void drawNode(Node* node);
    // Finishes drawing; the canvas is complete when this returns.
    void end();
    // Clears to a colour (components 0-1) at once.
    void clear(float r, float g, float b, float a);

    // The sprite that shows the canvas (a child of this node).
    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;
    // Straight RGBA of a canvas pixel; (0, 0) is the lower-left pixel.
    Color4B readPixel(int x, int y) const;
    // A new image of the canvas (autoreleased), rows from the top.
    Image* newImage() const;
    // Saves a PNG under the writable path (or at an absolute path), atomically.
    bool saveToFile(const std::string& name, bool opaque = false) const;

    std::string pictureName() const override { return "<render texture>"; }

    // The render texture between begin() and end(), if any (what Node::visit() draws into).
    static RenderTexture* drawing();

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    Sprite* sprite_ = nullptr;
    struct Canvas;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace vel
