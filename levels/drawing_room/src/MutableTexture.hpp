// A texture whose RGBA8888 pixels stay in memory so that single pixels can be read and written;
// apply() uploads the whole picture through the GL layer, and only then does a sprite showing
// the texture see the change.
//
// The texture keeps its own copy of the pixels for as long as it lives: the image it was made
// from may be re-read for another picture, or freed, at once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vel/Math.hpp"
#include "vel/Texture.hpp"

namespace vel {
class Image;
}

class MutableTexture : public vel::Texture2D {
public:
    static MutableTexture* create();

    // The engine texture from the image's pixels, and the copy kept for pixel access. False (the
    // texture then has no pixels) for a missing or empty image.
    bool initWithImage(vel::Image* image);
    // Raw RGBA8888 pixels, rows from the top; `length` must hold width * height * 4 bytes. The
    // pixels are copied; the length is not kept.
    bool initWithData(const void* data, std::size_t length, vel::PixelFormat format, int pixelsWide,
                      int pixelsHigh, const vel::Size& contentSize) override;

    // The pixel at (x, y) (truncated; row 0 is the top row); (0, 0, 0, 0) outside the content
    // size or when the texture has no pixels.
    vel::Color4B pixelAt(vel::Vec2 position) const;
    // Writes one pixel under the same bounds; false when outside or without pixels. Nothing
    // reaches the screen until apply().
    bool setPixelAt(vel::Vec2 position, vel::Color4B colour);
    // Uploads the whole picture (one full-size glTexImage2D); nothing without pixels.
    void apply();

    bool hasPixels() const { return !pixels_.empty(); }
    std::uint32_t getBytesPerPixel() const { return bytesPerPixel_; }
    // The pixel bytes (R, G, B, A per pixel, rows from the top, stride width * 4), or nullptr.
    std::uint8_t* getTexData();
    std::size_t getTexDataLength() const { return pixels_.size() * sizeof(std::uint32_t); }

    // The same pixels as one word per pixel, each word holding the four bytes in memory order.
    // The flood fill works on these.
    std::uint32_t* pixelWords() { return pixels_.data(); }
    const std::uint32_t* pixelWords() const { return pixels_.data(); }
    // The bits of a pixel word that hold red, green and blue.
    static constexpr std::uint32_t kRgbMask =
        std::endian::native == std::endian::little ? 0x00ffffffu : 0xffffff00u;
    static std::uint32_t wordOf(vel::Color4B c);
    static vel::Color4B colourOf(std::uint32_t word);

protected:
    MutableTexture() = default;
    ~MutableTexture() override = default;

private:
    // The index of the pixel at `position`, or -1 outside.
    long indexAt(vel::Vec2 position) const;

    std::vector<std::uint32_t> pixels_;
    std::uint32_t bytesPerPixel_ = 0;
};
