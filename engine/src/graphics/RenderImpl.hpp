// Internals of the software renderer: drawing targets and the recorded draw commands.
//
// Nodes record commands while they are visited; a target executes them when the pass ends (the
// frame, or a render texture's end()). Commands run in recording order, except that nodes with a
// global z run after (above) those with a lower one: the list is stably sorted by global z.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "TextureStore.hpp"
#include "vel/Renderer.hpp"

namespace vel {

// How a blend-factor pair is carried out on premultiplied pixels.
enum class CompositeOp {
    Over,        // (ONE | SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
    Add,         // (SRC_ALPHA | ONE, ONE)
    OutReverse,  // (ZERO, ONE_MINUS_SRC_ALPHA): dst *= 1 - src alpha
    Source,      // (ONE, ZERO): replaces the pixels under the quad's box
    ClearQuad,   // (ZERO, ONE_MINUS_DST_ALPHA | ZERO): clears the pixels the quad covers
    Multiply,    // (DST_COLOR, *)
    Screen,      // (ONE_MINUS_DST_COLOR, ONE) / (ONE, ONE_MINUS_SRC_COLOR)
};
CompositeOp compositeOpFor(const BlendFunc& blend);

struct ClipBox {
    int x1, y1, x2, y2;  // device pixels, x2/y2 exclusive
};

struct DrawCommand {
    enum class Kind { Texture, Fill };
    Kind kind = Kind::Texture;
    RefPtr<Texture2D> texture;
    // An extra source image (already premultiplied ARGB) used instead of the texture's pixels.
    pixman_image_t* image = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle, pixels from the top-left
    // Source rectangle pixels (origin at its top-left) -> device pixels (Fill: unit square).
    Affine toDevice;
    std::uint8_t opacity = 255;
    Color3B tint;
    // Tint through a component-alpha mask instead of a tinted copy of the texture (particles,
    // whose colours change every frame; exact for additive blending).
    bool tintByMask = false;
    Color4B fill;  // straight colour of a Fill
    CompositeOp op = CompositeOp::Over;
    ClipBox clip{};
    float globalZ = 0.0f;
};

struct Renderer::Target {
    pixman_image_t* dest = nullptr;
    int width = 0;
    int height = 0;
    // World (or canvas) points -> device pixels, y flipped.
    Affine worldToDevice;
    std::vector<ClipBox> clips;
    std::vector<DrawCommand> commands;
    bool anyGlobalZ = false;
    float globalZ = 0.0f;
    // Bumped when commands were executed into the target (a canvas's texture generation).
    std::uint64_t* generation = nullptr;
    // Cleared when drawn into (a canvas's texture is no longer known to be opaque).
    bool* opaque = nullptr;
    // A frame's clear still owed: the first flush does it, unless the first command drawn copies
    // an opaque picture over the whole target anyway.
    FrameBuffer* pendingClear = nullptr;
    Color4B clearColor;

    ClipBox currentClip() const {
        return clips.empty() ? ClipBox{0, 0, width, height} : clips.back();
    }
};

struct FrameBuffer::Impl {
    PixelWords bits;
    pixman_image_t* image = nullptr;
};

// Executes and clears the target's commands.
void flushTarget(Renderer::Target& target);

// Records a texture quad: `texToLocal` maps source-rectangle pixels to the node's local space.
void recordTexture(Renderer& renderer, Texture2D* texture, pixman_image_t* image, int sx, int sy,
                   int sw, int sh, const Affine& texToLocal, const Affine& nodeToWorld,
                   std::uint8_t opacity, Color3B tint, const BlendFunc& blend,
                   bool tintByMask = false);

}  // namespace vel
