// PNG decoding and encoding through libpng's simplified API, which converts every colour type
// (palette, grey, grey + alpha, RGB, RGBA, 8 or 16 bits, tRNS transparency) to 8-bit RGBA and
// reports damaged data as an error instead of aborting.
#include "vel/Image.hpp"

#include <png.h>

#include <cstring>
#include <limits>

#include "vel/Files.hpp"
#include "vel/Log.hpp"

namespace vel {

namespace {

// Pictures larger than this are refused rather than decoded (a damaged header can claim any
// size; the game's largest pictures are a few thousand pixels wide).
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

Image* Image::create() {
    auto* img = new (std::nothrow) Image();
    if (!img) return nullptr;
    img->autorelease();
    return img;
}

bool Image::initWithImageFile(const std::string& name) {
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        logf(LogLevel::Warn, kEngineTag, "image: \"%s\" not found", name.c_str());
        return false;
    }
    auto data = FileUtils::instance().getDataFromFile(path);
    if (!data) {
        logf(LogLevel::Warn, kEngineTag, "image: cannot read \"%s\"", path.c_str());
        return false;
    }
    if (!initWithImageData(data->data(), data->size())) {
        logf(LogLevel::Warn, kEngineTag, "image: \"%s\" is not a readable PNG", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length) {
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logLine(LogLevel::Warn, kEngineTag, "image: data is not a PNG");
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, length)) {
        logf(LogLevel::Warn, kEngineTag, "image: bad PNG header: %s", img.message);
        png_image_free(&img);
        return false;
    }
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        logf(LogLevel::Warn, kEngineTag, "image: PNG size %ux%u refused", img.width, img.height);
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        logf(LogLevel::Warn, kEngineTag, "image: damaged PNG data: %s", img.message);
        png_image_free(&img);
        return false;
    }
    width_ = static_cast<int>(img.width);
    height_ = static_cast<int>(img.height);
    pixels_ = std::move(pixels);
    png_image_free(&img);
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > static_cast<int>(kMaxSide) ||
        height > static_cast<int>(kMaxSide)) {
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (length < need) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + need);
    return true;
}

std::vector<std::uint8_t> Image::encodePNG(bool opaque) const {
    if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width_);
    img.height = static_cast<png_uint_32>(height_);
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgb;
    const void* src = pixels_.data();
    if (opaque) {
        img.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
        for (std::size_t i = 0, j = 0; i < pixels_.size(); i += 4, j += 3) {
            rgb[j] = pixels_[i];
            rgb[j + 1] = pixels_[i + 1];
            rgb[j + 2] = pixels_[i + 2];
        }
        src = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) {
        logf(LogLevel::Error, kEngineTag, "image: PNG encoding failed: %s", img.message);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) {
        logf(LogLevel::Error, kEngineTag, "image: PNG encoding failed: %s", img.message);
        return {};
    }
    out.resize(size);
    return out;
}

bool Image::saveToFile(const std::string& path, bool opaque) const {
    const auto png = encodePNG(opaque);
    if (png.empty()) return false;
    if (!FileUtils::writeFileAtomically(path, png.data(), png.size())) {
        logf(LogLevel::Error, kEngineTag, "image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vel
