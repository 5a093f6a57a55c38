// The software renderer: draws a node tree into an RGBA frame with pixman. Inside the renderer
// pixels are premultiplied; frames and images read out straight (non-premultiplied) RGBA.
// Drawing follows the tree (children with a negative local z before their parent, the rest
// after); a node with a global z draws, with its subtree, after everything of a lower global z.
// Nothing here is called by the director's frame loop: the program renders when it wants pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vel/Math.hpp"
#include "vel/Sprite.hpp"

namespace vel {

class Node;
class Texture2D;

// A drawing target of a fixed pixel size.
class FrameBuffer {
public:
    FrameBuffer(int width, int height);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void clear(Color4B color);
    // Straight RGBA of one pixel; (0, 0) is the top-left pixel.
    Color4B pixel(int x, int y) const;
    // Straight RGBA rows from the top.
    std::vector<std::uint8_t> readPixels() const;
    // Straight ARGB words (0xAARRGGBB: the layout of ARGB8888 and XRGB8888 window surfaces and
    // textures) into rows from the top, `pitch` bytes apart. Opaque pixels are copied as they are.
    void readArgb(void* out, int pitch) const;
    bool savePNG(const std::string& path) const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    int width_, height_;
    std::unique_ptr<Impl> impl_;
};

class Renderer {
public:
    static Renderer& instance();

    // Draws `root` (normally the running scene) into `target`: world design points map to the
    // target's pixels by the design resolution (exact fit), y up.
    void renderFrame(Node* root, FrameBuffer& target, Color4B clearColor = {0, 0, 0, 255});
    // Finishes the drawing in progress. Render textures already draw at once in end(), so game
    // code that asks the renderer to render right after end() gets nothing more to wait for.
    void render();

    // ---- used by nodes while drawing ---------------------------------------------------------
    // Draws a texture rectangle (pixels of the texture) mapped by `nodeToWorld` from a local
    // rectangle of the given size at the origin.
    void drawTexture(Texture2D* texture, const Rect& texRect, Size localSize,
                     const Affine& nodeToWorld, std::uint8_t opacity, Color3B color,
                     const BlendFunc& blend, bool flipX, bool flipY);
    void fillRect(const Rect& localRect, const Affine& nodeToWorld, Color4B color,
                  std::uint8_t opacity);
    // Restricts drawing to a world-space rectangle until the matching pop (nested clips
    // intersect).
    void pushClip(const Rect& worldRect);
    void popClip();
    // The global z that drawing is recorded under (nodes set it while they are visited).
    float currentGlobalZ() const;
    void setCurrentGlobalZ(float z);

    struct Target;
    // Redirects drawing (render textures); returns the previous target.
    Target* setTarget(Target* t);
    Target* currentTarget() const { return target_; }

private:
    Target* target_ = nullptr;
};

// The current frame as a PNG (the app's screenshots).
bool saveScreenshot(Node* root, int width, int height, const std::string& path);

}  // namespace vel
