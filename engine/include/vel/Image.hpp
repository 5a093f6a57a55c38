// Decoded pictures: 8-bit RGBA, rows from the top, stride width * 4, bytes R, G, B, A, not
// premultiplied. Decodes any PNG (palette, grey, 16-bit, with or without alpha) and encodes PNG.
// A truncated or corrupt file is an error with a log line, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vel/Files.hpp"
#include "vel/PixelMemory.hpp"
#include "vel/Ref.hpp"

namespace vel {

// How hard PNG encoding deflates: Small is libpng's defaults (its filter search, zlib's default
// level), Fast is ISA-L's fast deflate on unfiltered rows: a hundred times faster on flat
// pictures, files a few times larger. Screenshots and saved canvases are written Fast.
enum class PngDeflate { Small, Fast };

// Writes row `y` (from the top) of a picture being encoded into `out`: straight R, G, B bytes for
// an opaque picture, R, G, B, A otherwise; width * 3 or width * 4 bytes, no more. Returns false
// to stop the encoding (the row cannot be written as asked: say, a pixel of an "opaque" picture
// is not), which then gives nothing and logs nothing.
using PngRowWriter = std::function<bool(int y, std::uint8_t* out)>;

// Pictures read from files are bounded: at most this many pixels a side (the texture limit of the
// phones the game runs on, far above any picture it loads), and the pixels of all live textures
// made from such pictures at most this many bytes together. A picture over either is refused
// with a warning (its name then shows its placeholder): a small file can claim a huge picture.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kPictureBudgetBytes = std::size_t{256} << 20;
// The bytes of the live textures made from pictures read from files.
std::size_t livePictureBytes();
// The budget in force (kPictureBudgetBytes unless set: a test sets a small one).
std::size_t pictureBudget();
void setPictureBudget(std::size_t bytes);
namespace detail {
// A texture made from a decoded picture counts its bytes while it lives.
void countPictureBytes(std::size_t bytes, bool live);
}  // namespace detail

class Image : public Ref {
public:
    static Image* create();
    bool init() { return true; }

    // An asset name (through the search paths) or a path.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const std::uint8_t* data, std::size_t length);
    // Takes a copy of RGBA pixels.
    bool initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height);
    // Transparent pixels, to be drawn into through getData().
    bool initWithSize(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    std::uint8_t* getData() { return pixels_.data(); }
    const std::uint8_t* getData() const { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    // Its pixels were decoded from a file's or a buffer's PNG (not made by the program).
    bool isDecoded() const { return decoded_; }

    // PNG encoding; with `opaque` the alpha channel is dropped.
    std::vector<std::uint8_t> encodePNG(bool opaque = false,
                                        PngDeflate deflate = PngDeflate::Small) const;
    // The same for RGBA pixels held elsewhere (rows from the top, stride width * 4).
    static std::vector<std::uint8_t> encodePNG(const std::uint8_t* rgba, int width, int height,
                                               bool opaque, PngDeflate deflate);
    // Fast encoding of rows made on the way (a frame converts its own pixels row by row). Empty
    // when the writer stopped it or the encoding failed (logged).
    static std::vector<std::uint8_t> encodePNGFast(int width, int height, bool opaque,
                                                   const PngRowWriter& row);
    // Writes a PNG atomically (temporary file renamed over the target).
    bool saveToFile(const std::string& path, bool opaque = false,
                    PngDeflate deflate = PngDeflate::Small) const;
    // Writes encoded PNG bytes atomically; false (with a log line) for none or a failed write.
    static bool writePNGFile(const std::string& path, const std::vector<std::uint8_t>& png,
                             FileUtils::Sync sync = FileUtils::Sync::ToDisk);

private:
    int width_ = 0;
    int height_ = 0;
    bool decoded_ = false;
    PixelBytes pixels_;  // pixel memory: a full-screen picture is a few huge pages, used again
};

}  // namespace vel
