// Textures and the texture cache. A texture is picture pixels that sprites draw; the cache loads
// pictures by asset name and, for a name that no asset path holds, generates a placeholder (see
// vel/Placeholder.hpp). Textures are reference counted: removing them from the cache keeps them
// valid for the sprites and objects that still hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vel/Math.hpp"
#include "vel/Ref.hpp"

namespace vel {

class Image;

enum class PixelFormat { Default, RGBA8888, RGB888, RGBA4444, RGB5A1, RGB565, A8 };

class Texture2D : public Ref {
public:
    static Texture2D* create();
    bool init() { return true; }

    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    // Raw RGBA8888 pixels, rows from the top; `length` must be at least width * height * 4.
    virtual bool initWithData(const void* data, std::size_t length, PixelFormat format,
                              int pixelsWide, int pixelsHigh, const Size& contentSize);
    // Writes every pixel of the texture's size, rows from the top, into `argb` as premultiplied
    // ARGB words (0xAARRGGBB, the texture's own layout); false when they cannot be made (the
    // texture is then transparent).
    using PixelMaker = std::function<bool(std::uint32_t* argb)>;
    // A texture of a known size whose pixels are made when first drawn or read (placeholders:
    // a run that draws nothing needs only their sizes).
    bool initDeferred(int pixelsWide, int pixelsHigh, PixelMaker makePixels);
    // Whether the pixels are still to be made.
    bool pixelsDeferred() const { return static_cast<bool>(makePixels_); }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return contentSize_; }
    PixelFormat getPixelFormat() const { return format_; }
    // The GL-shaped name that vel::gl calls address.
    unsigned getName() const { return name_; }
    // The asset name it was loaded from (or generated for).
    const std::string& getSourceName() const { return source_; }
    void setSourceName(const std::string& s) { source_ = s; }
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }

    // Replaces the pixels (RGBA8888, straight alpha, rows from the top, the texture's size).
    void updatePixels(const std::uint8_t* rgba);

    static void setDefaultAlphaPixelFormat(PixelFormat f);
    static PixelFormat getDefaultAlphaPixelFormat();

    // The renderer's copy of the pixels (premultiplied); opaque to game code. Deferred pixels
    // are made here.
    struct Store;
    Store* store() const {
        if (makePixels_) makeDeferredPixels();
        return store_.get();
    }

protected:
    Texture2D();
    ~Texture2D() override;

private:
    // Shared by initWithImage and initWithData (which subclasses override).
    bool initPixels(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                    int pixelsHigh, const Size& contentSize);
    bool checkSize(int pixelsWide, int pixelsHigh) const;
    void setSize(int pixelsWide, int pixelsHigh, const Size& contentSize, PixelFormat format);
    void makeDeferredPixels() const;

    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    unsigned name_ = 0;
    std::string source_;
    bool placeholder_ = false;
    std::size_t pictureBytes_ = 0;  // counted against the pictures' budget while it lives
    // The pixels, and what makes them while they are deferred (made on first use).
    mutable std::unique_ptr<Store> store_;
    mutable PixelMaker makePixels_;
};

class TextureCache {
public:
    static TextureCache& instance();

    // Loads (or generates) the picture; the same texture for the same name while cached.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    void removeTexture(Texture2D* texture);
    std::size_t count() const { return textures_.size(); }

    // Generated placeholders outlive purges of the cache (level select empties it on every
    // visit), up to a memory budget, least recently used first out; so a missing picture costs
    // its generation once, not on every visit. Forgotten when the size table is reloaded.
    static constexpr std::size_t kPlaceholderBudgetBytes = 96u << 20;
    void forgetPlaceholders();
    std::size_t keptPlaceholderBytes() const { return placeholderBytes_; }

private:
    Texture2D* keptPlaceholder(const std::string& name);
    void keepPlaceholder(const std::string& name, Texture2D* texture);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::list<std::pair<std::string, RefPtr<Texture2D>>> placeholders_;  // most recent first
    std::size_t placeholderBytes_ = 0;
};

}  // namespace vel
