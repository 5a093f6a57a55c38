// PNG decoding and encoding with libpng. Every colour type (palette, grey, grey + alpha, RGB, RGBA,
// 1 to 16 bits, tRNS transparency) decodes to 8-bit RGBA; damaged data is an error, never a crash.
#include "vel/Image.hpp"

#include <isa-l/igzip_lib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "vel/Files.hpp"
#include "vel/Log.hpp"
#include "vel/PixelMemory.hpp"

namespace vel {

namespace {

// Pictures the program makes (a canvas, a frame) may be this large; those read from files are
// bounded by kMaxPictureSide.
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

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > r->size - r->pos) png_error(png, "the file ends early");
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Decodes with libpng's transformations to 8-bit RGBA: palettes and tRNS expanded, grey made
// RGB, 16-bit samples scaled (no gamma conversion: values are taken as stored), alpha added
// where the file has none. The rows' storage is made before the error jump point, so a jump
// out of libpng leaves nothing half-built.
bool decodePng(const std::uint8_t* data, std::size_t length, PixelBytes& pixels, png_uint_32& width,
               png_uint_32& height, std::string& error) {
    Reader reader{data, length, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The size a PNG's header claims, before anything is decoded; false when it has no header (the
// decoder then says what is wrong).
bool claimedSize(const std::uint8_t* data, std::size_t length, std::uint32_t& w, std::uint32_t& h) {
    if (length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    w = bigEndian32(data + 16);
    h = bigEndian32(data + 20);
    return true;
}

std::atomic<std::size_t>& pictureBytes() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
}

}  // namespace

static std::atomic<std::size_t>& budgetBytes() {
    static std::atomic<std::size_t> bytes{kPictureBudgetBytes};
    return bytes;
}

std::size_t livePictureBytes() {
    return pictureBytes().load(std::memory_order_relaxed);
}

std::size_t pictureBudget() {
    return budgetBytes().load(std::memory_order_relaxed);
}

void setPictureBudget(std::size_t bytes) {
    budgetBytes().store(bytes, std::memory_order_relaxed);
}

namespace detail {

void countPictureBytes(std::size_t bytes, bool live) {
    if (live) {
        pictureBytes().fetch_add(bytes, std::memory_order_relaxed);
    } else {
        pictureBytes().fetch_sub(bytes, std::memory_order_relaxed);
    }
}

}  // namespace detail

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length) {
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        logLine(LogLevel::Warn, kEngineTag, "image: data is not a PNG");
        return false;
    }
    std::uint32_t claimedW = 0, claimedH = 0;
    if (claimedSize(data, length, claimedW, claimedH)) {
        const auto side = static_cast<std::uint32_t>(kMaxPictureSide);
        if (claimedW > side || claimedH > side) {
            logf(LogLevel::Warn, kEngineTag, "image: a %ux%u picture is larger than %d a side",
                 claimedW, claimedH, kMaxPictureSide);
            return false;
        }
        const std::size_t bytes = std::size_t{claimedW} * claimedH * 4;
        if (livePictureBytes() + bytes > pictureBudget()) {
            logf(LogLevel::Warn, kEngineTag,
                 "image: a %ux%u picture would take the live pictures past their %zu bytes",
                 claimedW, claimedH, pictureBudget());
            return false;
        }
    }
    PixelBytes pixels;
    png_uint_32 w = 0, h = 0;
    std::string error;
    if (!decodePng(data, length, pixels, w, h, error) || w == 0 || h == 0) {
        logf(LogLevel::Warn, kEngineTag, "image: damaged PNG: %s",
             error.empty() ? "cannot decode" : error.c_str());
        return false;
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    pixels_ = std::move(pixels);
    decoded_ = true;
    return true;
}

bool Image::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxSide) ||
        height > static_cast<int>(kMaxSide)) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    PixelBytes pixels;
    pixels.resize(bytes);
    if (!pixmem::arrivedZeroed(pixels.data(), bytes)) std::fill(pixels.begin(), pixels.end(), 0);
    width_ = width;
    height_ = height;
    decoded_ = false;
    pixels_ = std::move(pixels);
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
    decoded_ = false;
    pixels_.assign(rgba, rgba + need);
    return true;
}

namespace {

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void onFlush(png_structp) {}

// libpng's simplified writer, which picks the filters and deflates at zlib's default level.
bool encodeSmall(const std::uint8_t* rgba, int width, int height, bool opaque,
                 std::vector<std::uint8_t>& out, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgb;
    const void* src = rgba;
    if (opaque) {
        img.format = PNG_FORMAT_RGB;
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            rgb[i * 3] = rgba[i * 4];
            rgb[i * 3 + 1] = rgba[i * 4 + 1];
            rgb[i * 3 + 2] = rgba[i * 4 + 2];
        }
        src = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) {
        error = img.message;
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, src, 0, nullptr)) {
        error = img.message;
        return false;
    }
    out.resize(size);
    return true;
}

// The zlib stream of unfiltered rows, deflated by ISA-L's igzip at its fast level (many times
// faster than zlib's fastest, at about the same size). The rows are made and deflated a few at a
// time, each piece as blocks of their own (byte-aligned, so pieces simply follow each other), so
// the picture is never held whole in its PNG form; the zlib header and checksum wrap them.
// `stopped` tells a stop by the writer from a failure.
bool deflateRows(int width, int height, bool opaque, const PngRowWriter& row, PixelBytes& packed,
                 bool& stopped, std::string& error) {
    const std::size_t stride = 1 + static_cast<std::size_t>(width) * (opaque ? 3 : 4);
    constexpr std::size_t kPieceBytes = 256 << 10;  // stays in the cache while it is deflated
    const int rowsPerPiece =
        static_cast<int>(std::clamp<std::size_t>(kPieceBytes / stride, 1, height));
    const std::size_t pieceBytes = stride * static_cast<std::size_t>(rowsPerPiece);
    // The most deflate adds to a piece: stored blocks' headers, and the end of a block.
    const std::size_t pieceBound = pieceBytes + pieceBytes / 64 + 1024;
    if (pieceBound > std::numeric_limits<std::uint32_t>::max()) {
        error = "picture too wide";
        return false;
    }
    // The piece in pixel memory: used again from one picture to the next, not fresh pages.
    PixelBytes pieceBuffer;
    pieceBuffer.resize(pieceBytes);
    std::uint8_t* const pieceStart = pieceBuffer.data();
    // The deflater's tables too (some 280 KB: from the heap they would be fresh pages each time).
    PixelBytes levelBuf;
    levelBuf.resize(ISAL_DEF_LVL1_DEFAULT);
    std::unique_ptr<isal_zstream> stream(new (std::nothrow) isal_zstream);
    if (!stream) return false;

    packed.reserve(2 * pieceBound);  // most pictures pack into this
    packed.resize(2);
    packed[0] = 0x78;  // deflate, 32 KB window
    packed[1] = 0x01;  // fastest level; the header's check bits
    std::uint32_t adler = 1;
    isal_deflate_stateless_init(stream.get());
    for (int y0 = 0; y0 < height; y0 += rowsPerPiece) {
        const int rows = std::min(rowsPerPiece, height - y0);
        const bool last = y0 + rows == height;
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* line = pieceStart + static_cast<std::size_t>(y) * stride;
            line[0] = 0;  // filter type: none
            if (!row(y0 + y, line + 1)) {
                stopped = true;
                return false;
            }
        }
        const std::size_t bytes = stride * static_cast<std::size_t>(rows);
        adler = isal_adler32(adler, pieceStart, bytes);
        const std::size_t used = packed.size();
        packed.resize(used + pieceBound);
        stream->level = 1;
        stream->level_buf = levelBuf.data();
        stream->level_buf_size = ISAL_DEF_LVL1_DEFAULT;
        stream->gzip_flag = IGZIP_DEFLATE;
        stream->end_of_stream = last ? 1 : 0;
        stream->flush = last ? NO_FLUSH : FULL_FLUSH;
        stream->next_in = pieceStart;
        stream->avail_in = static_cast<std::uint32_t>(bytes);
        stream->next_out = packed.data() + used;
        stream->avail_out = static_cast<std::uint32_t>(pieceBound);
        if (const int status = isal_deflate_stateless(stream.get()); status != COMP_OK) {
            error = "deflate failed (" + std::to_string(status) + ")";
            return false;
        }
        packed.resize(packed.size() - stream->avail_out);
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        packed.push_back(static_cast<std::uint8_t>(adler >> shift));  // big-endian checksum
    return true;
}

// A PNG of the given zlib stream of rows, framed by libpng's chunk writer. No object with a
// destructor lives here beside the error jump point; the output vector is made before it.
bool framePng(int width, int height, bool opaque, const std::uint8_t* packed, std::size_t size,
              std::vector<std::uint8_t>& out, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, onWrite, onFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);  // signature and header
    // A chunk holds less than 2 GB; readers join the data of consecutive ones.
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (std::size_t at = 0; at < size; at += kChunk) {
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), packed + at,
                        std::min(kChunk, size - at));
    }
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Screenshots: the rows deflated fast, then framed.
bool encodeFast(int width, int height, bool opaque, const PngRowWriter& row,
                std::vector<std::uint8_t>& out, bool& stopped, std::string& error) {
    PixelBytes packed;
    if (!deflateRows(width, height, opaque, row, packed, stopped, error)) return false;
    out.reserve(packed.size() + 128);
    return framePng(width, height, opaque, packed.data(), packed.size(), out, error);
}

std::vector<std::uint8_t> encodeOrLog(bool ok, std::vector<std::uint8_t>& out,
                                      const std::string& error) {
    if (ok) return std::move(out);
    logf(LogLevel::Error, kEngineTag, "image: PNG encoding failed: %s",
         error.empty() ? "out of memory" : error.c_str());
    return {};
}

}  // namespace

std::vector<std::uint8_t> Image::encodePNG(const std::uint8_t* rgba, int width, int height,
                                           bool opaque, PngDeflate deflate) {
    if (!rgba || width <= 0 || height <= 0) return {};
    if (deflate == PngDeflate::Fast) {
        const std::size_t w = static_cast<std::size_t>(width);
        return encodePNGFast(width, height, opaque, [&](int y, std::uint8_t* line) {
            const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * w * 4;
            if (!opaque) {
                std::memcpy(line, in, w * 4);
                return true;
            }
            for (std::size_t x = 0; x < w; ++x, in += 4, line += 3) std::memcpy(line, in, 3);
            return true;
        });
    }
    std::vector<std::uint8_t> out;
    std::string error;
    const bool ok = encodeSmall(rgba, width, height, opaque, out, error);
    return encodeOrLog(ok, out, error);
}

std::vector<std::uint8_t> Image::encodePNGFast(int width, int height, bool opaque,
                                               const PngRowWriter& row) {
    if (width <= 0 || height <= 0 || !row) return {};
    std::vector<std::uint8_t> out;
    std::string error;
    bool stopped = false;
    const bool ok = encodeFast(width, height, opaque, row, out, stopped, error);
    if (stopped) return {};
    return encodeOrLog(ok, out, error);
}

std::vector<std::uint8_t> Image::encodePNG(bool opaque, PngDeflate deflate) const {
    if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return {};
    return encodePNG(pixels_.data(), width_, height_, opaque, deflate);
}

bool Image::saveToFile(const std::string& path, bool opaque, PngDeflate deflate) const {
    return writePNGFile(path, encodePNG(opaque, deflate));
}

bool Image::writePNGFile(const std::string& path, const std::vector<std::uint8_t>& png,
                         FileUtils::Sync sync) {
    if (png.empty()) return false;
    if (!FileUtils::writeFileAtomically(path, png.data(), png.size(), sync)) {
        logf(LogLevel::Error, kEngineTag, "image: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vel
