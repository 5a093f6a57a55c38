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
    PixelBytes pixels_;  // pixel memory: a full-screen picture is a few huge pages, used again
};

}  // namespace vel
