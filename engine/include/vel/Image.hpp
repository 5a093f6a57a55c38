// Decoded pictures: 8-bit RGBA, rows from the top, stride width * 4, bytes R, G, B, A, not
// premultiplied. Decodes any PNG (palette, grey, 16-bit, with or without alpha) and encodes PNG.
// A truncated or corrupt file is an error with a log line, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vel/Ref.hpp"

namespace vel {

// How hard PNG encoding deflates: Small for pictures that are kept (libpng's defaults), Fast for
// screenshots (zlib's fastest level, rows unfiltered: several times faster, files somewhat larger).
enum class PngDeflate { Small, Fast };

class Image : public Ref {
public:
    static Image* create();
    bool init() { return true; }

    // An asset name (through the search paths) or a path.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const std::uint8_t* data, std::size_t length);
    // Takes a copy of RGBA pixels.
    bool initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height);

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
    // Writes a PNG atomically (temporary file renamed over the target).
    bool saveToFile(const std::string& path, bool opaque = false,
                    PngDeflate deflate = PngDeflate::Small) const;
    // Writes encoded PNG bytes atomically; false (with a log line) for none or a failed write.
    static bool writePNGFile(const std::string& path, const std::vector<std::uint8_t>& png);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace vel
