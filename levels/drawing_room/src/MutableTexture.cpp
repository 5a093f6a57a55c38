// The pixel-editable texture: a kept copy of the RGBA8888 pixels and full uploads of it.
#include "MutableTexture.hpp"

#include <cstring>
#include <new>

#include "vel/GL.hpp"
#include "vel/Image.hpp"

MutableTexture* MutableTexture::create() {
    // The nothrow form turns a failed allocation into a null return, so callers must test the
    // result before using it.
    auto* t = new (std::nothrow) MutableTexture();
    if (!t) return nullptr;
    t->autorelease();
    return t;
}

bool MutableTexture::initWithImage(vel::Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        pixels_.clear();
        return false;
    }
    return initWithData(
        image->getData(), image->getDataLen(), vel::PixelFormat::RGBA8888, image->getWidth(),
        image->getHeight(),
        vel::Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())));
}

bool MutableTexture::initWithData(const void* data, std::size_t length, vel::PixelFormat format,
                                  int pixelsWide, int pixelsHigh, const vel::Size& contentSize) {
    // The old copy goes before anything can fail. A refused picture therefore leaves the texture
    // without pixels, and apply() and the pixel accessors do nothing rather than work on the
    // previous picture.
    pixels_.clear();
    bytesPerPixel_ = 0;
    // The qualified call runs the base's version; an unqualified one would call this override
    // again without end.
    if (!data ||
        !Texture2D::initWithData(data, length, format, pixelsWide, pixelsHigh, contentSize)) {
        return false;
    }
    // The base checked the size and the length.
    const std::size_t count =
        static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh);
    pixels_.resize(count);
    std::memcpy(pixels_.data(), data, count * sizeof(std::uint32_t));
    bytesPerPixel_ = 4;
    return true;
}

std::uint8_t* MutableTexture::getTexData() {
    return pixels_.empty() ? nullptr : reinterpret_cast<std::uint8_t*>(pixels_.data());
}

// Both tests must pass before the index is formed. At a width of 1024, (3.7, 2.2) truncates to
// column 3 of row 2, giving 2 * 1024 + 3 = 2051.
long MutableTexture::indexAt(vel::Vec2 position) const {
    if (pixels_.empty()) return -1;
    const vel::Size content = getContentSize();
    // Written so that a NaN coordinate is outside too.
    if (!(position.x >= 0.0f && position.x < content.width && position.y >= 0.0f &&
          position.y < content.height)) {
        return -1;
    }
    const auto x = static_cast<long>(position.x);
    const auto y = static_cast<long>(position.y);
    // The content size is given separately from the pixel size and may be larger, so this second
    // test keeps the index inside the vector.
    if (x >= getPixelsWide() || y >= getPixelsHigh()) return -1;
    return y * getPixelsWide() + x;
}

vel::Color4B MutableTexture::pixelAt(vel::Vec2 position) const {
    const long i = indexAt(position);
    return i < 0 ? vel::Color4B{0, 0, 0, 0} : colourOf(pixels_[static_cast<std::size_t>(i)]);
}

bool MutableTexture::setPixelAt(vel::Vec2 position, vel::Color4B colour) {
    const long i = indexAt(position);
    if (i < 0) return false;
    pixels_[static_cast<std::size_t>(i)] = wordOf(colour);
    return true;
}

void MutableTexture::apply() {
    if (pixels_.empty()) return;
    using namespace vel::gl;
    glBindTexture(GL_TEXTURE_2D, getName());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA), getPixelsWide(), getPixelsHigh(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // Texture 0 stays bound afterwards, so a caller that had another texture bound must bind it
    // again.
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Copying the bytes keeps them in R, G, B, A memory order on either endianness. On a little-endian
// machine {244, 73, 163, 255} becomes 0xFFA349F4, whose low 24 bits are what kRgbMask keeps.
std::uint32_t MutableTexture::wordOf(vel::Color4B c) {
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

vel::Color4B MutableTexture::colourOf(std::uint32_t word) {
    std::uint8_t b[4];
    std::memcpy(b, &word, sizeof b);
    return {b[0], b[1], b[2], b[3]};
}
