// The renderer's side of a texture: its pixels as a pixman image, premultiplied a8r8g8b8.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "Blend.hpp"
#include "Resample.hpp"
#include "vel/Math.hpp"
#include "vel/PixelMemory.hpp"
#include "vel/Texture.hpp"

namespace vel {

struct Texture2D::Store {
    // Transparent pixels, or (`zeroed` false) pixels left for the caller to write, every one.
    Store(int w, int h, bool zeroed = true);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int width = 0;
    int height = 0;
    // Unique for the life of the process (a later store at the same address gets another).
    std::uint64_t id = 0;
    PixelWords bits;  // premultiplied ARGB, rows from the top
    pixman_image_t* image = nullptr;
    // Bumped whenever the pixels change (drawn into, uploaded), so derived copies refresh.
    std::uint64_t generation = 0;
    // Every pixel fully opaque (as uploaded; drawing into a canvas clears it). Lets normal drawing
    // copy instead of blend.
    bool opaque = false;

    // A copy multiplied by a tint colour, made on demand and kept while the tint and the pixels
    // stay the same (colour tint actions change it at most once a frame).
    pixman_image_t* tinted(Color3B tint);

    // A copy of the pixels (or of their tinted copy, for a tint other than white) times
    // opacity / 255, as normal blending at that opacity first makes its source: made once the
    // same tint and opacity are asked for twice running, and kept while they and the pixels stay
    // the same; nullptr until then (a picture fading from frame to frame never pays for one).
    pixman_image_t* faded(Color3B tint, std::uint8_t opacity);

    // The spans of each row's pixels that are not transparent, with their opaque runs, each
    // grown to whole steps of the blend within the picture's width (over transparent pixels),
    // once the same pixels are drawn a second time; nullptr before (a canvas changes between
    // draws: not worth a scan).
    const std::vector<blend::RowSpan>* rowSpans();

    // The rectangle (sx, sy, sw, sh) with a transparent border `pad` texels wide, as turned
    // drawing resamples it; made on demand and kept while the rectangle and the pixels stay the
    // same (a picture turning from frame to frame).
    const PaddedPicture& padded(int sx, int sy, int sw, int sh, int pad);

private:
    PaddedPicture padded_;
    int paddedX_ = -1, paddedY_ = -1;
    std::uint64_t paddedGeneration_ = ~0ull;
    std::vector<blend::RowSpan> spans_;
    std::uint64_t spansGeneration_ = ~0ull;
    std::uint64_t askedGeneration_ = ~0ull;
    pixman_image_t* tinted_ = nullptr;
    PixelWords tintedBits_;
    Color3B tint_;
    std::uint64_t tintedGeneration_ = ~0ull;
    // What faded() last made, and what it was last asked for.
    struct Fade {
        std::uint64_t generation = ~0ull;
        Color3B tint;
        std::uint8_t opacity = 0;
        bool operator==(const Fade&) const = default;
    };
    pixman_image_t* faded_ = nullptr;
    PixelWords fadedBits_;
    Fade fade_, askedFade_;
};

namespace pix {

// Straight RGBA bytes <-> premultiplied ARGB words. The first also tells whether every pixel is
// opaque (true for none), so that an upload needs no second pass over its pixels.
bool rgbaToPremultiplied(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count);
void premultipliedToRgba(const std::uint32_t* in, std::uint8_t* rgba, std::size_t count);
// Premultiplied ARGB -> straight ARGB words (0xAARRGGBB).
void premultipliedToArgb(const std::uint32_t* in, std::uint32_t* out, std::size_t count);
// Opaque premultiplied ARGB -> RGB bytes (alpha dropped); whether every pixel was opaque indeed
// (true for none), so that a picture taken to be opaque is checked on the way.
bool opaqueToRgb(const std::uint32_t* in, std::uint8_t* rgb, std::size_t count);
bool allOpaque(const std::uint32_t* px, std::size_t count);
Color4B unpremultiply(std::uint32_t argb);

}  // namespace pix

// Looks up a texture by its GL-shaped name (the GL layer's uploads).
Texture2D* textureForName(unsigned name);

}  // namespace vel
