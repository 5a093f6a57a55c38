// Textures, their pixel store and the texture cache.
#include "vel/Texture.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "CpuFeatures.hpp"
#include "TextureStore.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Placeholder.hpp"

namespace vel {

// ---- pixel conversions --------------------------------------------------------------------

namespace pix {

// Keeps pictures as premultiplied 32-bit ARGB pixels and hands them out by name. The pix functions
// convert pixels on the way in and out, with fast paths for opaque blocks. A texture's Store owns
// the pixels, a pixman image over them, and derived copies (tinted, faded, padded, row spans) that
// hold only while its generation is unchanged, so whoever rewrites the pixels must raise it. A
// texture may instead hold a maker that produces its pixels later. TextureCache tries its own map,
// then the file, then a placeholder.
Color4B unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    // A clear pixel has no colour to recover, and the divisions below need a nonzero alpha.
    if (a == 0) return {0, 0, 0, 0};
    std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a != 255) {
        // Adding a / 2 rounds to nearest: with r = 64 and a = 128, (16320 + 64) / 128 = 128. The
        // limit of 255 catches a channel larger than its alpha, which would otherwise wrap in the
        // cast to a byte.
        r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

namespace {

// Opaque premultiplied pixels are their own straight colours: blocks of them are copied (or
// have R and B swapped) instead of divided.
constexpr std::size_t kBlock = 8;

std::uint32_t straightArgb(std::uint32_t p) {
    if ((p >> 24) == 0xffu) return p;
    const Color4B c = unpremultiply(p);
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
           c.b;
}

void storeRgba(std::uint32_t argb, std::uint8_t* rgba) {
    // Written byte by byte, so memory holds R, G, B, A whatever the byte order of the machine.
    rgba[0] = static_cast<std::uint8_t>(argb >> 16);
    rgba[1] = static_cast<std::uint8_t>(argb >> 8);
    rgba[2] = static_cast<std::uint8_t>(argb);
    rgba[3] = static_cast<std::uint8_t>(argb >> 24);
}

#if defined(__SSE2__)
inline __m128i load4(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Whether the block's eight pixels are all opaque; they are left in `a` and `b`.
inline bool blockOpaque(const std::uint32_t* px, __m128i& a, __m128i& b) {
    a = load4(px);
    b = load4(px + 4);
    // Each lane joins pixel k with pixel k + 4, and its top byte stays 0xff only if both alphas
    // are 0xff. One comparison of four lanes thus covers eight pixels.
    const __m128i alpha = _mm_srli_epi32(_mm_and_si128(a, b), 24);
    // The mask has one bit for each of the 16 bytes, so 0xffff means that all four lanes matched.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(0xff))) == 0xffff;
}

// 0xAARRGGBB -> 0xAABBGGRR (the bytes R, G, B, A in memory).
inline __m128i swapRedBlue(__m128i p) {
    // Alpha and green stay in place while red and blue trade places: 0x80112233 becomes
    // 0x80332211. The masks after the shifts remove the neighbouring channels that moved along.
    const __m128i ag = _mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff00ff00u)));
    const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), _mm_set1_epi32(0xff));
    const __m128i b = _mm_and_si128(_mm_slli_epi32(p, 16), _mm_set1_epi32(0x00ff0000));
    return _mm_or_si128(ag, _mm_or_si128(r, b));
}
#endif

}  // namespace

namespace {

// Rounded x * a / 255.
inline std::uint32_t premultiplyPixel(const std::uint8_t* rgba) {
    const std::uint32_t a = rgba[3];
    std::uint32_t r = rgba[0], g = rgba[1], b = rgba[2];
    if (a != 255) {
        auto mul = [a](std::uint32_t x) {
            // Divides by 255 without a division. For x = 200 and a = 128, t is 25728, t >> 8 is
            // 100, and (25728 + 100) >> 8 gives 100, the rounded value of 100.39.
            const std::uint32_t t = x * a + 128;
            return (t + (t >> 8)) >> 8;
        };
        r = mul(r);
        g = mul(g);
        b = mul(b);
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

// `rgba` and `out` may be the same memory (each block is read before it is written).
bool rgbaToPremultiplied(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count) {
    std::size_t i = 0;
    std::uint32_t alphas = 0xffu;  // the AND of every alpha: 0xff when all are opaque
#if defined(__SSE2__)
    // Eight opaque pixels are their own premultiplied colours, with R and B swapped; eight clear
    // ones are all zero. Only blocks with other alphas are multiplied pixel by pixel.
    const __m128i allSet = _mm_set1_epi32(0xff);
    const __m128i none = _mm_setzero_si128();
    for (; i + kBlock <= count; i += kBlock) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i * 4 + 16));
        // The smaller of two alphas is not needed, only whether both are 0xff, and the AND tells
        // that.
        const __m128i lowest = _mm_srli_epi32(_mm_and_si128(a, b), 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(lowest, allSet)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), swapRedBlue(a));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), swapRedBlue(b));
            continue;
        }
        // Some pixel in this block is not opaque, so the result must be false. The loop for the
        // remaining pixels only ANDs into alphas and cannot undo this.
        alphas = 0;
        // The OR of two alphas is zero only when both are zero. Any colour left in such clear
        // pixels is dropped, as multiplying by zero would do.
        const __m128i highest = _mm_srli_epi32(_mm_or_si128(a, b), 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(highest, none)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), none);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), none);
            continue;
        }
        for (std::size_t k = 0; k < kBlock; ++k) out[i + k] = premultiplyPixel(rgba + (i + k) * 4);
    }
#endif
    // Handles the last pixels, fewer than a block, or all of them where SSE2 is not available.
    for (; i < count; ++i) {
        alphas &= rgba[i * 4 + 3];
        out[i] = premultiplyPixel(rgba + i * 4);
    }
    // With a count of zero nothing has cleared alphas, so an empty run counts as opaque.
    return alphas == 0xffu;
}

void premultipliedToRgba(const std::uint32_t* in, std::uint8_t* rgba, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + kBlock <= count; i += kBlock) {
        __m128i a, b;
        // One pixel that is not opaque sends its whole block down the slow path, where
        // straightArgb still skips the division for the opaque ones.
        if (blockOpaque(in + i, a, b)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + i * 4), swapRedBlue(a));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba + i * 4 + 16), swapRedBlue(b));
        } else {
            for (std::size_t k = 0; k < kBlock; ++k)
                storeRgba(straightArgb(in[i + k]), rgba + (i + k) * 4);
        }
    }
#endif
    for (; i < count; ++i) storeRgba(straightArgb(in[i]), rgba + i * 4);
}

void premultipliedToArgb(const std::uint32_t* in, std::uint32_t* out, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + kBlock <= count; i += kBlock) {
        __m128i a, b;
        // Here the byte order does not change, so an opaque block is stored just as it was loaded.
        if (blockOpaque(in + i, a, b)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
        } else {
            for (std::size_t k = 0; k < kBlock; ++k) out[i + k] = straightArgb(in[i + k]);
        }
    }
#endif
    for (; i < count; ++i) out[i] = straightArgb(in[i]);
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step with one byte shuffle (SSSE3, which every x86-64 CPU since 2006 has): 16
// bytes in, 12 out, stored as 16 of which the next step overwrites the last four. Returns the
// pixels done; the last few are left to the caller, so nothing is written past the row.
// `alphas` gets the AND of the pixels done (their alpha bytes are 0xff when all are opaque).
__attribute__((target("ssse3"))) std::size_t opaqueToRgbSsse3(const std::uint32_t* in,
                                                              std::uint8_t* rgb, std::size_t count,
                                                              std::uint32_t& alphas) {
    // In memory a pixel is B, G, R, A, so 2, 1, 0 picks R, G, B and index 3, the alpha, is left
    // out. Each -1 writes a zero byte.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    __m128i all = _mm_set1_epi32(-1);
    std::size_t i = 0;
    // Each step advances four pixels but stores 16 bytes, which takes room for six pixels (18
    // bytes); five would give only 15. For a count of 10 it runs at 0 and 4 and returns 8.
    for (; i + 6 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        all = _mm_and_si128(all, p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + i * 3), _mm_shuffle_epi8(p, order));
    }
    // Folds the four lanes into the lowest one, first the upper pair onto the lower, then the
    // second lane onto the first.
    all = _mm_and_si128(all, _mm_srli_si128(all, 8));
    all = _mm_and_si128(all, _mm_srli_si128(all, 4));
    alphas &= static_cast<std::uint32_t>(_mm_cvtsi128_si32(all));
    return i;
}

#endif

}  // namespace

bool opaqueToRgb(const std::uint32_t* in, std::uint8_t* rgb, std::size_t count) {
    std::size_t i = 0;
    std::uint32_t alphas = 0xffffffffu;
#if defined(__x86_64__) || defined(__i386__)
    // Checked at run time, because the function is compiled for SSSE3 whatever the rest of the
    // build targets. Without it i stays 0 and the loop below does the whole row.
    if (cpu::hasSsse3()) i = opaqueToRgbSsse3(in, rgb, count, alphas);
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = in[i];
        alphas &= p;
        rgb[i * 3] = static_cast<std::uint8_t>(p >> 16);
        rgb[i * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgb[i * 3 + 2] = static_cast<std::uint8_t>(p);
    }
    // The colours were copied without dividing by alpha, so the output holds straight colours only
    // when this is true. On false the caller has to convert the row another way.
    return (alphas >> 24) == 0xffu;
}

bool allOpaque(const std::uint32_t* px, std::size_t count) {
    // In blocks, so that a picture with a transparent corner is known at once.
    constexpr std::size_t kRun = 64;
    std::size_t i = 0;
    for (; i + kRun <= count; i += kRun) {
        std::uint32_t all = 0xff000000u;
        for (std::size_t k = 0; k < kRun; ++k) all &= px[i + k];
        // Only whole runs can return early; the pixels left over are tested once at the end. A
        // count of zero gives true.
        if ((all & 0xff000000u) != 0xff000000u) return false;
    }
    std::uint32_t all = 0xff000000u;
    for (; i < count; ++i) all &= px[i];
    return (all & 0xff000000u) == 0xff000000u;
}

}  // namespace pix

// ---- store --------------------------------------------------------------------------------

namespace {
// Each store takes the next number, so an id tells stores apart even when a new one reuses the
// memory of an old one.
std::uint64_t nextStoreId = 1;
}  // namespace

Texture2D::Store::Store(int w, int h, bool zeroed) : width(w), height(h), id(nextStoreId++) {
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    bits.resize(count);
    // The fill is skipped when the memory is reported to be zero already. A caller that passes
    // false for zeroed must write every pixel itself.
    if (zeroed && !pixmem::arrivedZeroed(bits.data(), count * 4))
        std::fill(bits.begin(), bits.end(), 0u);
    // pixman uses this memory without copying or owning it, so bits must not be resized while the
    // image exists. The stride is in bytes, four to a pixel.
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits.data(), w * 4);
}

Texture2D::Store::~Store() {
    // This body runs before the members are destroyed, so the images are released before the pixel
    // vectors they point into.
    if (faded_) pixman_image_unref(faded_);
    if (tinted_) pixman_image_unref(tinted_);
    if (image) pixman_image_unref(image);
}

const PaddedPicture& Texture2D::Store::padded(int sx, int sy, int sw, int sh, int pad) {
    // The copy is reused only for the same rectangle, padding and generation. The sizes are
    // compared with those in padded_ itself; the origin and generation are kept beside it.
    if (paddedGeneration_ != generation || paddedX_ != sx || paddedY_ != sy || padded_.sw != sw ||
        padded_.sh != sh || padded_.pad != pad) {
        // Widened before the multiplication. The pointer is to the rectangle's first pixel: in a
        // picture 100 wide, (5, 2) is pixel 205, and the full width remains the row step.
        padPicture(bits.data() + static_cast<std::ptrdiff_t>(sy) * width + sx, width, sw, sh, pad,
                   padded_);
        paddedX_ = sx;
        paddedY_ = sy;
        paddedGeneration_ = generation;
    }
    return padded_;
}

// There is one tinted copy for the store. Asking for another colour repaints the same image, so a
// pointer from an earlier call then shows the new tint.
pixman_image_t* Texture2D::Store::tinted(Color3B tint) {
    if (tinted_ && tint == tint_ && tintedGeneration_ == generation) return tinted_;
    if (!tinted_) {
        tintedBits_.resize(bits.size());  // written whole below
        tinted_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, tintedBits_.data(), width * 4);
    }
    // Each colour channel times the tint; alpha unchanged (component-alpha mask, SRC).
    const pixman_color_t c{static_cast<std::uint16_t>(tint.r * 257),
                           static_cast<std::uint16_t>(tint.g * 257),
                           static_cast<std::uint16_t>(tint.b * 257), 0xffff};
    pixman_image_t* mask = pixman_image_create_solid_fill(&c);
    // Makes pixman multiply each channel by the mask's own channel. Otherwise only the mask's
    // alpha would count, and that is full here.
    pixman_image_set_component_alpha(mask, 1);
    pixman_image_composite32(PIXMAN_OP_SRC, image, mask, tinted_, 0, 0, 0, 0, 0, 0, width, height);
    pixman_image_unref(mask);
    tint_ = tint;
    tintedGeneration_ = generation;
    return tinted_;
}

pixman_image_t* Texture2D::Store::faded(Color3B tint, std::uint8_t opacity) {
    const Fade asked{.generation = generation, .tint = tint, .opacity = opacity};
    if (faded_ && fade_ == asked) return faded_;
    // The first request for a combination is only noted and gets null; the same request again
    // builds the copy. An opacity that changes on every draw therefore never pays for a full
    // repaint, and callers must be ready to draw without one.
    if (!(askedFade_ == asked)) {
        askedFade_ = asked;
        return nullptr;
    }
    // White leaves the colours as they are, so the tinted copy is not needed.
    pixman_image_t* from = tint == Color3B::white() ? image : tinted(tint);
    if (!faded_) {
        fadedBits_.resize(bits.size());  // written whole below
        faded_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, fadedBits_.data(), width * 4);
    }
    // Each channel times the opacity, as the source of a blend through a solid mask.
    const pixman_color_t m{0, 0, 0, static_cast<std::uint16_t>(opacity * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&m);
    pixman_image_composite32(PIXMAN_OP_SRC, from, mask, faded_, 0, 0, 0, 0, 0, 0, width, height);
    pixman_image_unref(mask);
    fade_ = asked;
    return faded_;
}

// Built on the second request for a generation, like the faded copy: the first returns null. The
// pointer is to the store's own vector, which is refilled after the pixels change.
const std::vector<blend::RowSpan>* Texture2D::Store::rowSpans() {
    if (spansGeneration_ == generation) return &spans_;
    if (askedGeneration_ != generation) {
        askedGeneration_ = generation;
        return nullptr;
    }
    blend::findSpans(bits.data(), width, width, height, spans_);
    for (blend::RowSpan& span : spans_) span = blend::widened(span, width);
    spansGeneration_ = generation;
    return &spans_;
}

// ---- names for the GL layer ---------------------------------------------------------------

namespace {

// The map does not own its textures. Each one removes itself in its destructor, so a lookup does
// not find a deleted texture.
std::unordered_map<unsigned, Texture2D*>& names() {
    static std::unordered_map<unsigned, Texture2D*> map;
    return map;
}
// Starts at 1 because a name_ of 0 means that none has been given yet.
unsigned nextName = 1;
PixelFormat defaultFormat = PixelFormat::RGBA8888;

}  // namespace

Texture2D* textureForName(unsigned name) {
    auto it = names().find(name);
    return it == names().end() ? nullptr : it->second;
}

// ---- texture ------------------------------------------------------------------------------

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    if (name_ != 0) names().erase(name_);
    // Takes back what initWithImage counted; the two calls must use the same number of bytes.
    if (pictureBytes_ != 0) detail::countPictureBytes(pictureBytes_, false);
}

Texture2D* Texture2D::create() {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    // The texture is autoreleased: a caller that wants to keep it must take a reference. It has no
    // size or pixels until one of the init methods succeeds.
    t->autorelease();
    return t;
}

bool Texture2D::initWithImage(Image* image) {
    return initWithImage(image, defaultFormat);
}

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    // Pixels are kept as 8-bit RGBA whatever the format asked for; the format is recorded.
    if (!initPixels(
            image->getData(), image->getDataLen(), format, image->getWidth(), image->getHeight(),
            Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())))) {
        return false;
    }
    // Must follow initPixels, which takes back the previous count and sets the field to zero.
    // Images that were not decoded are not counted.
    pictureBytes_ = image->isDecoded() ? image->getDataLen() : 0;
    if (pictureBytes_ != 0) detail::countPictureBytes(pictureBytes_, true);
    return true;
}

bool Texture2D::initWithData(const void* data, std::size_t length, PixelFormat format,
                             int pixelsWide, int pixelsHigh, const Size& contentSize) {
    return initPixels(data, length, format, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::checkSize(int pixelsWide, int pixelsHigh) const {
    // The limit also keeps the sums in int small: a row of 16384 pixels is 65536 bytes.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384) {
        logf(LogLevel::Warn, kEngineTag, "texture: bad size %dx%d", pixelsWide, pixelsHigh);
        return false;
    }
    return true;
}

void Texture2D::setSize(int pixelsWide, int pixelsHigh, const Size& contentSize,
                        PixelFormat format) {
    width_ = pixelsWide;
    height_ = pixelsHigh;
    contentSize_ = contentSize;
    // Default is replaced by the setting of the moment; changing that setting later does not
    // affect this texture.
    format_ = format == PixelFormat::Default ? defaultFormat : format;
    // The name is given once and survives a later init, so users of the name see the new pixels.
    if (name_ == 0) {
        name_ = nextName++;
        names()[name_] = this;
    }
}

bool Texture2D::initPixels(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                           int pixelsHigh, const Size& contentSize) {
    // New pixels: what a picture's counted no longer lives here.
    if (pictureBytes_ != 0) detail::countPictureBytes(pictureBytes_, false);
    pictureBytes_ = 0;
    if (!checkSize(pixelsWide, pixelsHigh)) return false;
    const std::size_t count =
        static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh);
    // Four bytes a pixel are required whatever the format says: 10x10 needs 400. Null data skips
    // the test and asks for a clear texture.
    if (data && length < count * 4) {
        logf(LogLevel::Warn, kEngineTag, "texture: %zu bytes given for %dx%d pixels", length,
             pixelsWide, pixelsHigh);
        return false;
    }
    auto store = std::make_unique<Store>(pixelsWide, pixelsHigh, data == nullptr);
    // The new store is built aside and moved in only when complete, so a failure up to here leaves
    // the old pixels in place.
    if (!store->image) return false;
    if (data) {
        store->opaque = pix::rgbaToPremultiplied(static_cast<const std::uint8_t*>(data),
                                                 store->bits.data(), count);
    }
    store_ = std::move(store);
    // Drops a maker left by initDeferred, whose pixels would otherwise replace these.
    makePixels_ = nullptr;
    setSize(pixelsWide, pixelsHigh, contentSize, format);
    return true;
}

bool Texture2D::initDeferred(int pixelsWide, int pixelsHigh, PixelMaker makePixels) {
    if (!checkSize(pixelsWide, pixelsHigh) || !makePixels) return false;
    // The old pixels go at once, while the size and name below are set now, so the texture can be
    // measured before it is drawn.
    store_.reset();
    makePixels_ = std::move(makePixels);
    setSize(pixelsWide, pixelsHigh,
            Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)),
            PixelFormat::RGBA8888);
    return true;
}

void Texture2D::makeDeferredPixels() const {
    // Taken out and cleared before it runs, so the maker is called at most once, even when it
    // fails.
    const PixelMaker make = std::move(makePixels_);
    makePixels_ = nullptr;
    auto store = std::make_unique<Store>(width_, height_, false);
    if (!store->image) return;
    const std::size_t count = store->bits.size();
    if (make(store->bits.data())) {
        // The maker writes premultiplied pixels straight into the store, so nothing is converted
        // and opacity has to be found by a scan.
        store->opaque = pix::allOpaque(store->bits.data(), count);
    } else {
        logf(LogLevel::Warn, kEngineTag, "texture: the pixels of \"%s\" could not be made",
             source_.c_str());
        // Clears whatever a failed maker wrote, and the texture then shows as transparent. The
        // maker is gone, so it is not tried again.
        std::fill(store->bits.begin(), store->bits.end(), 0u);
    }
    store_ = std::move(store);
}

// No length is passed: rgba must hold width times height pixels of four bytes each.
void Texture2D::updatePixels(const std::uint8_t* rgba) {
    if (!rgba) return;
    if (makePixels_) {
        // The upload replaces every pixel: the deferred ones are never made.
        makePixels_ = nullptr;
        store_ = std::make_unique<Store>(width_, height_, false);
    }
    if (!store_) return;
    store_->opaque = pix::rgbaToPremultiplied(rgba, store_->bits.data(), store_->bits.size());
    // Makes the tinted, faded and padded copies and the row spans stale; each is rebuilt when next
    // asked for.
    ++store_->generation;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat f) {
    // Default is turned into a real format here, so setSize never records Default.
    defaultFormat = f == PixelFormat::Default ? PixelFormat::RGBA8888 : f;
}
PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return defaultFormat;
}

// ---- cache --------------------------------------------------------------------------------

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

namespace {

Texture2D* textureFromImage(Image* image, const std::string& name, bool placeholder) {
    auto* tex = Texture2D::create();
    if (!tex || !tex->initWithImage(image)) return nullptr;
    tex->setSourceName(name);
    tex->setPlaceholder(placeholder);
    return tex;
}

// A placeholder's size now, its pixels when it is first drawn.
Texture2D* placeholderTexture(const std::string& name) {
    const Size size = Placeholders::instance().announce(name);
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    auto* tex = Texture2D::create();
    // The lambda runs long after this function returns, so it captures the name and size by value.
    if (!tex || !tex->initDeferred(w, h, [name, w, h](std::uint32_t* argb) {
            return Placeholders::instance().drawPremultiplied(name, w, h, argb);
        }))
        return nullptr;
    tex->setSourceName(name);
    tex->setPlaceholder(true);
    return tex;
}

}  // namespace

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // A placeholder is stored here like any other texture, so a file that appears later is not
    // noticed until the entry is removed.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();

    Texture2D* tex = nullptr;
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) {
        auto* image = Image::create();
        // A file that exists but cannot be decoded leaves tex null and goes the same way as a
        // missing one.
        if (image && image->initWithImageFile(path)) tex = textureFromImage(image, name, false);
    }
    if (!tex) {
        // A file given by its full path (a saved picture) has no placeholder: it is there or not.
        if (!name.empty() && name.front() == '/') {
            logf(LogLevel::Warn, kEngineTag, "texture: cannot load \"%s\"", name.c_str());
            // The failure is not stored, so the next call tries the file again.
            return nullptr;
        }
        // Placeholders are also kept in a list of their own, so one dropped from textures_ can
        // return without being drawn again.
        tex = keptPlaceholder(name);
        if (!tex) {
            tex = placeholderTexture(name);
            if (tex) keepPlaceholder(name, tex);
        }
    }
    if (!tex) return nullptr;
    textures_[name] = tex;
    return tex;
}

namespace {
std::size_t textureBytes(const Texture2D* t) {
    // Worked out from the size alone, so a placeholder not yet drawn counts in full, and the
    // amount added on keeping it equals the amount taken off on dropping it.
    return static_cast<std::size_t>(t->getPixelsWide()) *
           static_cast<std::size_t>(t->getPixelsHigh()) * 4;
}
}  // namespace

Texture2D* TextureCache::keptPlaceholder(const std::string& name) {
    auto it = std::find_if(placeholders_.begin(), placeholders_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == placeholders_.end()) return nullptr;
    // Moves the entry to the front without copying it, so the list runs from most to least
    // recently used.
    placeholders_.splice(placeholders_.begin(), placeholders_, it);
    return placeholders_.front().second.get();
}

void TextureCache::keepPlaceholder(const std::string& name, Texture2D* texture) {
    const std::size_t bytes = textureBytes(texture);
    // A picture larger than the whole budget would push out everything, itself included, so it is
    // not kept.
    if (bytes > kPlaceholderBudgetBytes) return;
    placeholders_.emplace_front(name, texture);
    placeholderBytes_ += bytes;
    // Drops the least recently used entries first. The newest fits the budget by itself, so the
    // loop ends before reaching it.
    while (placeholderBytes_ > kPlaceholderBudgetBytes) {
        placeholderBytes_ -= textureBytes(placeholders_.back().second.get());
        placeholders_.pop_back();
    }
}

void TextureCache::forgetPlaceholders() {
    // Clears only the reuse list; textures_ is untouched. The byte count has to be reset with it,
    // or later entries would be dropped too early.
    placeholders_.clear();
    placeholderBytes_ = 0;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means that only this map holds the texture.
        if (it->second->referenceCount() <= 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The key is not known from the texture, so the map is searched by pointer. A texture not in
    // the map changes nothing.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

}  // namespace vel
