// The software renderer on pixman. Pixels are premultiplied ARGB inside; straight RGBA outside.
#include "vel/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Blend.hpp"
#include "QuadCache.hpp"
#include "RenderImpl.hpp"
#include "Resample.hpp"
#include "Scale.hpp"
#include "vel/Director.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Node.hpp"
#include "vel/Texture.hpp"

namespace vel {

// ---- blend mapping ------------------------------------------------------------------------

CompositeOp compositeOpFor(const BlendFunc& b) {
    using namespace gl;
    if (b.src == GL_ZERO && b.dst == GL_ONE_MINUS_SRC_ALPHA) return CompositeOp::OutReverse;
    if (b.src == GL_ZERO && (b.dst == GL_ONE_MINUS_DST_ALPHA || b.dst == GL_ZERO))
        return CompositeOp::ClearQuad;
    if (b.dst == GL_ONE && (b.src == GL_SRC_ALPHA || b.src == GL_ONE)) return CompositeOp::Add;
    if (b.src == GL_ONE && b.dst == GL_ZERO) return CompositeOp::Source;
    if (b.src == GL_DST_COLOR || b.dst == GL_SRC_COLOR) return CompositeOp::Multiply;
    if ((b.src == GL_ONE_MINUS_DST_COLOR && b.dst == GL_ONE) ||
        (b.src == GL_ONE && b.dst == GL_ONE_MINUS_SRC_COLOR))
        return CompositeOp::Screen;
    // Nearest for the rest: anything adding the destination unchanged is additive, anything else
    // is normal alpha blending.
    if (b.dst == GL_ONE) return CompositeOp::Add;
    return CompositeOp::Over;
}

namespace {

pixman_op_t pixmanOp(CompositeOp op) {
    switch (op) {
        case CompositeOp::Over:
            return PIXMAN_OP_OVER;
        case CompositeOp::Add:
            return PIXMAN_OP_ADD;
        case CompositeOp::OutReverse:
            return PIXMAN_OP_OUT_REVERSE;
        case CompositeOp::Source:
            return PIXMAN_OP_SRC;
        case CompositeOp::ClearQuad:
            return PIXMAN_OP_OUT_REVERSE;
        case CompositeOp::Multiply:
            return PIXMAN_OP_MULTIPLY;
        case CompositeOp::Screen:
            return PIXMAN_OP_SCREEN;
    }
    return PIXMAN_OP_OVER;
}

pixman_color_t pixmanColor(Color4B c, std::uint8_t opacity) {
    // Premultiplied, 16 bits a channel.
    const double a = c.a / 255.0 * opacity / 255.0;
    auto ch = [a](std::uint8_t v) {
        return static_cast<std::uint16_t>(std::lround(v / 255.0 * a * 65535.0));
    };
    return {ch(c.r), ch(c.g), ch(c.b), static_cast<std::uint16_t>(std::lround(a * 65535.0))};
}

bool near(float v, float w) {
    return std::fabs(v - w) < 1e-4f;
}

bool isIntegerTranslation(const Affine& m) {
    return near(m.a, 1) && near(m.d, 1) && near(m.b, 0) && near(m.c, 0) &&
           near(m.tx, std::round(m.tx)) && near(m.ty, std::round(m.ty));
}

pixman_fixed_t fx(double v) {
    return pixman_double_to_fixed(v);
}

// Device box of a transformed rectangle, clipped; false when nothing is left.
bool deviceBox(const Affine& m, float w, float h, const ClipBox& clip, ClipBox& out) {
    const Rect r = m.applyToRect(Rect(0, 0, w, h));
    if (!std::isfinite(r.minX()) || !std::isfinite(r.minY()) || !std::isfinite(r.maxX()) ||
        !std::isfinite(r.maxY()))
        return false;
    const auto lo = [](float v) {
        return static_cast<int>(std::clamp(std::floor(v + 1e-4f), -1e8f, 1e8f));
    };
    const auto hi = [](float v) {
        return static_cast<int>(std::clamp(std::ceil(v - 1e-4f), -1e8f, 1e8f));
    };
    out.x1 = std::max(clip.x1, lo(r.minX()));
    out.y1 = std::max(clip.y1, lo(r.minY()));
    out.x2 = std::min(clip.x2, hi(r.maxX()));
    out.y2 = std::min(clip.y2, hi(r.maxY()));
    return out.x1 < out.x2 && out.y1 < out.y2;
}

// The two triangles of a transformed w x h rectangle, in device pixels.
void quadTriangles(const Affine& m, float w, float h, pixman_triangle_t tris[2]) {
    const Vec2 p0 = m.apply({0, 0}), p1 = m.apply({w, 0}), p2 = m.apply({w, h}),
               p3 = m.apply({0, h});
    auto pt = [](Vec2 p) { return pixman_point_fixed_t{fx(p.x), fx(p.y)}; };
    tris[0] = {pt(p0), pt(p1), pt(p2)};
    tris[1] = {pt(p0), pt(p2), pt(p3)};
}

// Coverage (0-255) of n pixels along one axis by the span [lo, hi) (pixels from 0), with every
// sample of the other axis inside, exactly as pixman's rasterizer gives it for 8-bit masks: it
// samples 17 columns of a pixel (15 for each of them covered) and 15 rows (17 each). Checked
// against pixman_rasterize_trapezoid over every fraction of a pixel.
void spanCoverage(double lo, double hi, int n, bool alongX, std::uint8_t* out) {
    const std::int32_t a = fx(lo), b = fx(hi);
    const int samples = alongX ? 17 : 15, weight = alongX ? 15 : 17;
    // Samples of pixel i that lie before the position p (16.16 fixed point).
    auto before = [&](std::int32_t p, int i) {
        const std::int32_t start = i * 65536;
        if (p <= start) return 0;
        if (p >= start + 65536) return samples;
        const std::int32_t f = p - start;
        if (alongX) return (f + 1928) / 3855;
        return f <= 2185 ? 0 : std::min(15, (f - 2185 + 4368) / 4369);
    };
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(weight * (before(b, i) - before(a, i)));
}

// Each channel of p times k / 255, rounded as pixman rounds (its IN_REVERSE, OUT_REVERSE).
inline std::uint32_t scaleChannels(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Clears what an upright quad covers: each pixel times one minus its coverage, in one pass over
// the box. pixman rasterizes a rectangle as sample rows times the samples along each row, so
// its coverage is a row of x coverages times a column of y coverages: the same mask as the
// quad's triangles give (exactly), without rasterizing anything. pixman
// has no fast path for this composite (its general one costs some 20 instructions a pixel);
// here the covered middle is a fill of zeros and only the edge pixels are multiplied. The box
// lies within the target's clip.
void clearUprightQuad(pixman_image_t* dest, const Rect& quad, const ClipBox& box) {
    const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
    thread_local std::vector<std::uint8_t> across, down;
    across.resize(static_cast<std::size_t>(bw));
    down.resize(static_cast<std::size_t>(bh));
    spanCoverage(quad.minX() - box.x1, quad.maxX() - box.x1, bw, true, across.data());
    spanCoverage(quad.minY() - box.y1, quad.maxY() - box.y1, bh, false, down.data());
    // The fully covered columns are one run (only the end columns can be partly covered).
    int fullFrom = 0, fullTo = bw;
    while (fullFrom < bw && across[static_cast<std::size_t>(fullFrom)] != 255) ++fullFrom;
    while (fullTo > fullFrom && across[static_cast<std::size_t>(fullTo - 1)] != 255) --fullTo;
    std::uint32_t* bits = pixman_image_get_data(dest);
    const std::ptrdiff_t stride = pixman_image_get_stride(dest) / 4;
    for (int y = 0; y < bh; ++y) {
        const unsigned rows = down[static_cast<std::size_t>(y)];
        if (rows == 0) continue;
        std::uint32_t* line = bits + (box.y1 + y) * stride + box.x1;
        const bool fullRow = rows == 255;
        for (int x = 0; x < bw; ++x) {
            if (fullRow && x == fullFrom) {
                std::memset(line + x, 0, static_cast<std::size_t>(fullTo - fullFrom) * 4);
                x = fullTo - 1;
                continue;
            }
            // 255 * (rows inside / all rows) * (255 * columns inside / all columns) / 255.
            const unsigned covered = (across[static_cast<std::size_t>(x)] * rows + 127u) / 255u;
            if (covered == 0) continue;
            line[x] = covered == 255 ? 0u : scaleChannels(line[x], 255u - covered);
        }
    }
}

void setClip(pixman_image_t* dest, const ClipBox& c) {
    pixman_region32_t region;
    pixman_region32_init_rect(&region, c.x1, c.y1, static_cast<unsigned>(c.x2 - c.x1),
                              static_cast<unsigned>(c.y2 - c.y1));
    pixman_image_set_clip_region32(dest, &region);
    pixman_region32_fini(&region);
}

void executeFill(pixman_image_t* dest, const DrawCommand& cmd) {
    ClipBox box;
    if (!deviceBox(cmd.toDevice, 1, 1, cmd.clip, box)) return;
    const pixman_color_t color = pixmanColor(cmd.fill, cmd.opacity);
    pixman_image_t* solid = pixman_image_create_solid_fill(&color);
    const pixman_op_t op = pixmanOp(cmd.op);
    const Affine& m = cmd.toDevice;
    if (near(m.b, 0) && near(m.c, 0) && cmd.op != CompositeOp::ClearQuad) {
        pixman_image_composite32(op, solid, nullptr, dest, 0, 0, 0, 0, box.x1, box.y1,
                                 box.x2 - box.x1, box.y2 - box.y1);
    } else {
        pixman_triangle_t tris[2];
        quadTriangles(m, 1, 1, tris);
        pixman_composite_triangles(op, solid, dest, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    }
    pixman_image_unref(solid);
}

QuadCache::Key keyFor(const Texture2D::Store& store, const DrawCommand& cmd, int sx, int sy, int sw,
                      int sh, const ClipBox& box) {
    const Affine& d = cmd.toDevice;
    return {store.id, store.generation, cmd.tint, sx, sy, sw, sh, d.a, d.b, d.c, d.d, d.tx, d.ty,
            box};
}

// Whether blending by hand stands for pixman's composite of `cmd` (see Blend.hpp): normal
// blending and erasing, with no tint mask.
bool canBlend(const DrawCommand& cmd, pixman_op_t op) {
    return (op == PIXMAN_OP_OVER || op == PIXMAN_OP_OUT_REVERSE) &&
           !(cmd.tintByMask && !(cmd.tint == Color3B::white())) && blend::available();
}

// The hand blend for `op` (one canBlend() takes).
blend::Op blendOpFor(pixman_op_t op) {
    return op == PIXMAN_OP_OUT_REVERSE ? blend::Op::Erase : blend::Op::Over;
}

// Room for the jobs of a box of `rows` rows, made afresh for each box.
blend::RowJob* rowJobs(int rows) {
    thread_local std::vector<blend::RowJob> jobs;
    if (jobs.size() < static_cast<std::size_t>(rows)) jobs.resize(static_cast<std::size_t>(rows));
    return jobs.data();
}

// Blends the rows of `box` onto the target by hand as `makeRow(y, line)` makes each (row y of
// the box, into a line of the box's width; it gives the columns it wrote), each while it is in
// the cache; and packs them into `room` to be kept, when given. `op` is one canBlend() takes.
template <typename MakeRow>
void blendRowsAsMade(pixman_image_t* dest, pixman_op_t op, std::uint8_t opacity, const ClipBox& box,
                     const QuadCache::Room* room, MakeRow makeRow) {
    thread_local std::vector<std::uint32_t> line;
    line.resize(static_cast<std::size_t>(box.x2 - box.x1));
    std::uint32_t* bits = pixman_image_get_data(dest);
    const std::ptrdiff_t stride = pixman_image_get_stride(dest) / 4;
    const blend::Op blendOp = blendOpFor(op);
    std::uint32_t* packed = room ? room->pixels : nullptr;
    const int bw = box.x2 - box.x1;
    for (int y = 0; y < box.y2 - box.y1; ++y) {
        // Narrowed to what is not transparent, and its opaque run found, only to be kept (a
        // scan costs more than blending the few transparent pixels at the row's ends).
        blend::RowSpan made = makeRow(y, line.data());
        if (room) made = blend::measured(line.data(), made.from, made.to);
        // Grown to whole steps of the blend over transparent pixels (the line holds others'
        // beyond what was made); most rows grow by nothing, so the fills are asked first.
        const blend::RowSpan span = blend::widened(made, bw);
        if (span.from < made.from)
            std::fill(line.begin() + span.from, line.begin() + made.from, 0u);
        if (made.to < span.to) std::fill(line.begin() + made.to, line.begin() + span.to, 0u);
        const int n = span.to - span.from;
        if (n > 0) {
            const blend::RowJob row = blend::jobOf(
                bits + (box.y1 + y) * stride + box.x1 + span.from, line.data() + span.from, span);
            blend::blendRows(blendOp, &row, 1, opacity);
        }
        if (room) {
            room->setSpan(y, span);
            std::memcpy(packed, line.data() + span.from, static_cast<std::size_t>(n) * 4);
            packed += n;
        }
    }
    if (room) quadCache().keep(static_cast<std::size_t>(packed - room->pixels));
}

// Packs a whole box (`width` x `height`, transparent beyond the picture) into `room` and keeps
// it.
void keepBox(const std::uint32_t* pixels, int width, int height, const QuadCache::Room& room) {
    std::uint32_t* packed = room.pixels;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        const blend::RowSpan span = blend::widened(blend::measured(row, 0, width), width);
        room.setSpan(y, span);
        const int n = span.to - span.from;
        std::memcpy(packed, row + span.from, static_cast<std::size_t>(n) * 4);
        packed += n;
    }
    quadCache().keep(static_cast<std::size_t>(packed - room.pixels));
}

// pixman's form of a device -> picture transform.
pixman_transform_t pixmanTransform(const Affine& inv) {
    pixman_transform_t t;
    t.matrix[0][0] = fx(inv.a);
    t.matrix[0][1] = fx(inv.c);
    t.matrix[0][2] = fx(inv.tx);
    t.matrix[1][0] = fx(inv.b);
    t.matrix[1][1] = fx(inv.d);
    t.matrix[1][2] = fx(inv.ty);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

// Copies rows (`pitch` pixels apart) onto the target's `box`: in one piece when both are whole
// rows of the same width (a full-screen background), so the copy runs at memcpy's speed; pixman's
// blit moves 16 bytes a step. The box lies within the target's clip.
void copyBox(pixman_image_t* dest, const std::uint32_t* rows, std::ptrdiff_t pitch,
             const ClipBox& box) {
    std::uint32_t* bits = pixman_image_get_data(dest);
    const std::ptrdiff_t stride = pixman_image_get_stride(dest) / 4;
    const auto bw = static_cast<std::size_t>(box.x2 - box.x1);
    std::uint32_t* to = bits + box.y1 * stride + box.x1;
    if (pitch == stride && static_cast<std::ptrdiff_t>(bw) == stride) {
        std::memcpy(to, rows, bw * static_cast<std::size_t>(box.y2 - box.y1) * 4);
        return;
    }
    for (int y = box.y1; y < box.y2; ++y, to += stride, rows += pitch)
        std::memcpy(to, rows, bw * 4);
}

// A picture's row spans (Texture2D::Store::rowSpans) as a box blends within them: from the span
// of the box's first row, `column` the picture's column of the box's first, the spans grown to
// whole steps within `width` columns; their opaque runs are copied only when `runs`.
struct BoxSpans {
    const blend::RowSpan* rows = nullptr;
    int column = 0;
    int width = 0;
    bool runs = true;
};

// Blends premultiplied rows (`pitch` pixels apart) onto the target's `box` by hand as `op` at
// `opacity`, within `spans` when given. The box lies within the target's clip.
void blendBox(pixman_image_t* dest, blend::Op op, std::uint8_t opacity, const std::uint32_t* rows,
              std::ptrdiff_t pitch, const ClipBox& box, const BoxSpans& spans = {}) {
    const std::ptrdiff_t stride = pixman_image_get_stride(dest) / 4;
    const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
    blend::RowJob* const jobs = rowJobs(bh);
    blend::RowJob* job = jobs;
    // Pointers to each row's first pixel, as locals: the jobs' stores could otherwise be `box`.
    std::uint32_t* target = pixman_image_get_data(dest) + box.y1 * stride + box.x1;
    // A box showing the picture's whole width takes its spans as they stand.
    const bool asTheyStand = spans.column == 0 && spans.width == bw;
    for (int y = 0; y < bh; ++y, target += stride, rows += pitch) {
        int from = 0, to = bw, solidFrom = 0, solidTo = 0;
        if (spans.rows && asTheyStand) {
            const blend::RowSpan span = spans.rows[y];
            if (span.from >= span.to) continue;
            from = span.from;
            to = span.to;
            if (spans.runs) {
                solidFrom = span.solidFrom;
                solidTo = span.solidTo;
            }
        } else if (spans.rows) {
            // Only the row's pixels that are not transparent, grown to whole steps of the blend
            // within the box.
            const blend::RowSpan span = spans.rows[y];
            const int spanColumn = spans.column;
            from = std::max(from, span.from - spanColumn);
            to = std::min(to, span.to - spanColumn);
            if (from >= to) continue;
            const blend::RowSpan steps = blend::widened(
                {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to)}, bw);
            from = steps.from;
            to = steps.to;
            // The opaque run within them (empty where the picture's lies beyond the box).
            if (spans.runs) {
                solidFrom = std::max(from, span.solidFrom - spanColumn);
                solidTo = std::max(solidFrom, std::min(to, span.solidTo - spanColumn));
            }
        }
        const blend::RowSpan row{.from = static_cast<std::uint16_t>(from),
                                 .to = static_cast<std::uint16_t>(to),
                                 .solidFrom = static_cast<std::uint16_t>(solidFrom),
                                 .solidTo = static_cast<std::uint16_t>(solidTo)};
        *job++ = blend::jobOf(target + from, rows + from, row);
    }
    blend::blendRows(op, jobs, static_cast<std::size_t>(job - jobs), opacity);
}

// The mask pixman blends a quad through: its opacity, or its tint as a component-alpha colour.
// Made when pixman first needs it (the hand blends take the opacity as it is).
class QuadMask {
public:
    explicit QuadMask(const DrawCommand& cmd) : cmd_(cmd) {}
    QuadMask(const QuadMask&) = delete;
    QuadMask& operator=(const QuadMask&) = delete;
    ~QuadMask() {
        if (image_) pixman_image_unref(image_);
    }
    bool tints() const { return cmd_.tintByMask && !(cmd_.tint == Color3B::white()); }
    bool any() const { return tints() || cmd_.opacity < 255; }
    pixman_image_t* image() {
        if (image_ || !any()) return image_;
        if (tints()) {
            auto ch = [&](std::uint8_t v) {
                return static_cast<std::uint16_t>(static_cast<unsigned>(v) * cmd_.opacity * 65535u /
                                                  65025u);
            };
            const pixman_color_t m{ch(cmd_.tint.r), ch(cmd_.tint.g), ch(cmd_.tint.b),
                                   static_cast<std::uint16_t>(cmd_.opacity * 257)};
            image_ = pixman_image_create_solid_fill(&m);
            pixman_image_set_component_alpha(image_, 1);
        } else {
            const pixman_color_t m{0, 0, 0, static_cast<std::uint16_t>(cmd_.opacity * 257)};
            image_ = pixman_image_create_solid_fill(&m);
        }
        return image_;
    }

private:
    const DrawCommand& cmd_;
    pixman_image_t* image_ = nullptr;
};

// Draws a kept box onto the target's `box`: by hand, or by pixman from a copy of the whole box
// (transparent beyond the spans).
void drawKept(pixman_image_t* dest, const DrawCommand& cmd, pixman_op_t op, QuadMask& mask,
              const QuadCache::Box& kept, const ClipBox& box) {
    const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
    const std::uint32_t* from = kept.pixels;
    if (canBlend(cmd, op)) {
        const std::ptrdiff_t stride = pixman_image_get_stride(dest) / 4;
        blend::RowJob* const jobs = rowJobs(bh);
        blend::RowJob* job = jobs;
        // As locals: the jobs' stores could otherwise be `kept` or `box`.
        const std::uint32_t* spans = kept.spans;
        std::uint32_t* target = pixman_image_get_data(dest) + box.y1 * stride + box.x1;
        for (int y = 0; y < bh; ++y, target += stride, spans += QuadCache::kSpanWords) {
            const blend::RowSpan span = QuadCache::spanOf(spans);
            const int n = span.to - span.from;
            if (n <= 0) continue;
            *job++ = blend::jobOf(target + span.from, from, span);
            from += n;
        }
        blend::blendRows(blendOpFor(op), jobs, static_cast<std::size_t>(job - jobs), cmd.opacity);
        return;
    }
    thread_local std::vector<std::uint32_t> whole;
    whole.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0u);
    for (int y = 0; y < bh; ++y) {
        const blend::RowSpan span = kept.span(y);
        const int n = span.to - span.from;
        if (n <= 0) continue;
        std::memcpy(whole.data() + static_cast<std::ptrdiff_t>(y) * bw + span.from, from,
                    static_cast<std::size_t>(n) * 4);
        from += n;
    }
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, whole.data(), bw * 4);
    pixman_image_composite32(op, image, mask.image(), dest, 0, 0, 0, 0, box.x1, box.y1, bw, bh);
    pixman_image_unref(image);
}

// A turned quad (`src` is the source rectangle of `full`, the picture drawn), resampled onto the
// target's `box`, each row blended as it is made where that can be done by hand; kept in
// `keepIn` when given.
void drawTurned(pixman_image_t* dest, const DrawCommand& cmd, pixman_op_t op, QuadMask& mask,
                pixman_image_t* full, pixman_image_t* src, Texture2D::Store* store, int sx, int sy,
                int sw, int sh, const ClipBox& box, const QuadCache::Room* keepIn) {
    const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
    // The picture with the border resampling reads through: the texture keeps its own, a tinted
    // copy or a particle's picture is padded here.
    const int pad = paddingFor(bw);
    thread_local PaddedPicture scratchPicture;
    const PaddedPicture* picture = &scratchPicture;
    if (store && full == store->image) {
        picture = &store->padded(sx, sy, sw, sh, pad);
    } else {
        padPicture(pixman_image_get_data(src), pixman_image_get_stride(src) / 4, sw, sh, pad,
                   scratchPicture);
    }
    const Affine toSource = cmd.toDevice.inverse();
    if (canBlend(cmd, op)) {
        const TurnedRows rows(*picture, toSource, box.x1, box.y1, bw);
        blendRowsAsMade(dest, op, cmd.opacity, box, keepIn,
                        [&](int y, std::uint32_t* line) { return rows.row(y, line); });
        return;
    }
    // For pixman: the whole box, transparent beyond the picture.
    thread_local std::vector<std::uint32_t> whole;
    whole.resize(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    resampleAffine(*picture, toSource, box.x1, box.y1, bw, bh, whole.data());
    if (keepIn) keepBox(whole.data(), bw, bh, *keepIn);
    pixman_image_t* turned =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, whole.data(), bw * 4);
    pixman_image_composite32(op, turned, mask.image(), dest, 0, 0, 0, 0, box.x1, box.y1, bw, bh);
    pixman_image_unref(turned);
}

// An upright scaled quad (`src` is its source rectangle, sw x sh) onto the target's `box`:
// bilinear filtering, as pixman's filter gives it, each row blended as it is made where that can
// be done by hand; kept in `keepIn` when given.
void drawScaled(pixman_image_t* dest, const DrawCommand& cmd, pixman_op_t op, QuadMask& mask,
                pixman_image_t* src, int sw, int sh, const ClipBox& box,
                const QuadCache::Room* keepIn) {
    const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
    const pixman_transform_t t = pixmanTransform(cmd.toDevice.inverse());
    // The rows made here, where that can be done as pixman would (see Scale.hpp); else by pixman.
    thread_local ScaledRows scaled;
    const bool own = scaled.init(pixman_image_get_data(src), pixman_image_get_stride(src) / 4, sw,
                                 sh, t, box.x1, box.y1, bw, bh);
    if (own && canBlend(cmd, op)) {
        blendRowsAsMade(dest, op, cmd.opacity, box, keepIn, [&](int y, std::uint32_t* line) {
            scaled.row(y, line);
            return blend::RowSpan{0, static_cast<std::uint16_t>(bw)};
        });
        return;
    }
    auto filtered = [&] {
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // An upright quad fills exactly its box, so its edge pixels may repeat outwards (as a GL
        // texture clamped to its edge).
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    };
    // `src` may be the texture's own image: left as it was.
    auto unfiltered = [&] {
        pixman_image_set_transform(src, nullptr);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    };
    if (!keepIn) {
        filtered();
        pixman_image_composite32(op, src, mask.image(), dest, box.x1, box.y1, 0, 0, box.x1, box.y1,
                                 bw, bh);
        unfiltered();
        return;
    }
    // To keep: the whole box first, then drawn from it.
    thread_local std::vector<std::uint32_t> whole;
    whole.resize(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    if (own) {
        for (int y = 0; y < bh; ++y)
            scaled.row(y, whole.data() + static_cast<std::ptrdiff_t>(y) * bw);
    } else {
        filtered();
        pixman_image_t* box32 =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, whole.data(), bw * 4);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, box32, box.x1, box.y1, 0, 0, 0, 0, bw,
                                 bh);
        pixman_image_unref(box32);
        unfiltered();
    }
    keepBox(whole.data(), bw, bh, *keepIn);
    if (canBlend(cmd, op)) {
        blendBox(dest, blendOpFor(op), cmd.opacity, whole.data(), bw, box);
    } else {
        pixman_image_t* box32 =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, whole.data(), bw * 4);
        pixman_image_composite32(op, box32, mask.image(), dest, 0, 0, 0, 0, box.x1, box.y1, bw, bh);
        pixman_image_unref(box32);
    }
}

void executeTexture(pixman_image_t* dest, const DrawCommand& cmd) {
    ClipBox box;
    if (!deviceBox(cmd.toDevice, static_cast<float>(cmd.sw), static_cast<float>(cmd.sh), cmd.clip,
                   box))
        return;
    const pixman_op_t op = pixmanOp(cmd.op);
    if (cmd.op == CompositeOp::ClearQuad) {
        // The source plays no part: the covered pixels are cleared.
        const Affine& m = cmd.toDevice;
        if (near(m.b, 0) && near(m.c, 0)) {
            clearUprightQuad(
                dest,
                m.applyToRect(Rect(0, 0, static_cast<float>(cmd.sw), static_cast<float>(cmd.sh))),
                box);
            return;
        }
        const pixman_color_t opaque{0, 0, 0, 0xffff};
        pixman_image_t* solid = pixman_image_create_solid_fill(&opaque);
        pixman_triangle_t tris[2];
        quadTriangles(m, static_cast<float>(cmd.sw), static_cast<float>(cmd.sh), tris);
        pixman_composite_triangles(op, solid, dest, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
        pixman_image_unref(solid);
        return;
    }

    pixman_image_t* full = cmd.image;
    Texture2D::Store* store = cmd.texture ? cmd.texture->store() : nullptr;
    if (!full) {
        // A canvas cannot be drawn into itself.
        if (!store || !store->image || store->image == dest) return;
        full =
            cmd.tint == Color3B::white() || cmd.tintByMask ? store->image : store->tinted(cmd.tint);
    }
    const int fullW = pixman_image_get_width(full), fullH = pixman_image_get_height(full);
    const int sx = std::clamp(cmd.sx, 0, fullW), sy = std::clamp(cmd.sy, 0, fullH);
    const int sw = std::clamp(cmd.sw, 0, fullW - sx), sh = std::clamp(cmd.sh, 0, fullH - sy);
    if (sw <= 0 || sh <= 0) return;

    // A view of the source rectangle, so that sampling never reaches the neighbouring pixels.
    pixman_image_t* src = full;
    bool view = sx != 0 || sy != 0 || sw != fullW || sh != fullH;
    if (view) {
        const int stride = pixman_image_get_stride(full);
        auto* base = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(full));
        src =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh,
                                     reinterpret_cast<std::uint32_t*>(
                                         base + static_cast<std::ptrdiff_t>(sy) * stride + sx * 4),
                                     stride);
    } else {
        pixman_image_ref(src);
    }

    QuadMask mask(cmd);

    const Affine& d = cmd.toDevice;
    const bool upright = near(d.b, 0) && near(d.c, 0);
    if (isIntegerTranslation(d)) {
        const int tx = static_cast<int>(std::lround(d.tx)),
                  ty = static_cast<int>(std::lround(d.ty));
        // An opaque picture drawn normally at full opacity is a copy.
        const bool copy =
            op == PIXMAN_OP_OVER && !mask.any() && !cmd.image && store && store->opaque;
        const std::ptrdiff_t pitch = pixman_image_get_stride(src) / 4;
        // The picture's own spans fit its tinted copy too (tinting keeps transparent pixels).
        const std::vector<blend::RowSpan>* spans =
            !copy && !cmd.image && store ? store->rowSpans() : nullptr;
        const std::uint32_t* from =
            pixman_image_get_data(src) + (box.y1 - ty) * pitch + (box.x1 - tx);
        // A still picture at a steady opacity blends from its faded copy, as at full opacity
        // (with no opaque runs left).
        pixman_image_t* faded = nullptr;
        if (!copy && !cmd.image && store && op == PIXMAN_OP_OVER && cmd.opacity < 255 &&
            canBlend(cmd, op))
            faded = store->faded(full == store->image ? Color3B::white() : cmd.tint, cmd.opacity);
        const BoxSpans boxSpans{.rows = spans ? spans->data() + sy + (box.y1 - ty) : nullptr,
                                .column = sx + box.x1 - tx,
                                .width = fullW,
                                .runs = !faded};
        if (copy) {
            copyBox(dest, from, pitch, box);
        } else if (faded) {
            blendBox(dest, blend::Op::Over, 255,
                     pixman_image_get_data(faded) + (from - pixman_image_get_data(full)), pitch, box,
                     boxSpans);
        } else if (canBlend(cmd, op)) {
            blendBox(dest, blendOpFor(op), cmd.opacity, from, pitch, box, boxSpans);
        } else {
            pixman_image_composite32(op, src, mask.image(), dest, box.x1 - tx, box.y1 - ty, 0, 0,
                                     box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
        }
    } else if (d.isInvertible()) {
        // A turned or scaled quad, resampled: seen again in the next pass (a still picture), its
        // box is kept and blended; the first time, each row is blended as it is made (a moving
        // picture never pays for keeping).
        const int bw = box.x2 - box.x1, bh = box.y2 - box.y1;
        const std::size_t count = static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh);
        QuadCache::Box kept;
        QuadCache::Room room;
        QuadCache::Found found = QuadCache::Found::Draw;
        // Particles change every frame: they are not worth keeping.
        if (store && !cmd.image && !cmd.tintByMask)
            found =
                quadCache().find(keyFor(*store, cmd, sx, sy, sw, sh, box), bh, count, kept, room);
        const QuadCache::Room* keepIn = found == QuadCache::Found::Make ? &room : nullptr;
        if (found == QuadCache::Found::Kept) {
            drawKept(dest, cmd, op, mask, kept, box);
        } else if (!upright) {
            drawTurned(dest, cmd, op, mask, full, src, store, sx, sy, sw, sh, box, keepIn);
        } else {
            drawScaled(dest, cmd, op, mask, src, sw, sh, box, keepIn);
        }
    }
    pixman_image_unref(src);
}

// Whether `cmd` draws over every pixel of the target: a picture drawn normally at full opacity at
// a whole-pixel place over the whole of it.
bool coversWholeTarget(const DrawCommand& cmd, const Renderer::Target& target) {
    if (cmd.kind != DrawCommand::Kind::Texture || cmd.op != CompositeOp::Over || cmd.image ||
        cmd.opacity < 255 || (cmd.tintByMask && !(cmd.tint == Color3B::white())))
        return false;
    const Texture2D::Store* store = cmd.texture ? cmd.texture->store() : nullptr;
    if (!store || !store->image || store->image == target.dest) return false;
    if (cmd.clip.x1 > 0 || cmd.clip.y1 > 0 || cmd.clip.x2 < target.width ||
        cmd.clip.y2 < target.height || !isIntegerTranslation(cmd.toDevice))
        return false;
    const int fullW = pixman_image_get_width(store->image);
    const int fullH = pixman_image_get_height(store->image);
    const int sx = std::clamp(cmd.sx, 0, fullW), sy = std::clamp(cmd.sy, 0, fullH);
    const long sw = std::clamp(cmd.sw, 0, fullW - sx), sh = std::clamp(cmd.sh, 0, fullH - sy);
    // Device pixel (x, y) copies pixel (x - tx, y - ty) of the source rectangle.
    const long tx = std::lround(cmd.toDevice.tx), ty = std::lround(cmd.toDevice.ty);
    return tx <= 0 && ty <= 0 && tx + sw >= target.width && ty + sh >= target.height;
}

// A picture (coversWholeTarget) drawn over a target cleared to opaque black: normal blending
// over black keeps each colour and makes the alpha whole, so each pixel is the picture's with
// its alpha set, in one pass instead of a clear and a blend.
void drawOverBlack(const DrawCommand& cmd, const Renderer::Target& target) {
    Texture2D::Store* store = cmd.texture->store();
    pixman_image_t* full = cmd.tint == Color3B::white() ? store->image : store->tinted(cmd.tint);
    const std::ptrdiff_t pitch = pixman_image_get_stride(full) / 4;
    const int sx = std::clamp(cmd.sx, 0, pixman_image_get_width(full));
    const int sy = std::clamp(cmd.sy, 0, pixman_image_get_height(full));
    const long tx = std::lround(cmd.toDevice.tx), ty = std::lround(cmd.toDevice.ty);
    const std::uint32_t* from = pixman_image_get_data(full) + (sy - ty) * pitch + (sx - tx);
    std::uint32_t* to = pixman_image_get_data(target.dest);
    const std::ptrdiff_t stride = pixman_image_get_stride(target.dest) / 4;
    for (int y = 0; y < target.height; ++y, from += pitch, to += stride) {
        for (int x = 0; x < target.width; ++x) to[x] = from[x] | 0xff000000u;
    }
}

// Clears the frame, unless its first command draws over all of it in a way that makes the clear
// needless; true when that first command is drawn over black here and must not be drawn again.
bool settleClear(Renderer::Target& target) {
    if (!target.pendingClear) return false;
    FrameBuffer* frame = target.pendingClear;
    target.pendingClear = nullptr;
    if (target.commands.empty()) {
        frame->clear(target.clearColor);
        return false;
    }
    const DrawCommand& first = target.commands.front();
    if (coversWholeTarget(first, target)) {
        // An opaque picture replaces every pixel (the copy case of executeTexture).
        if (first.texture->store()->opaque) return false;
        constexpr Color4B kOpaqueBlack{0, 0, 0, 255};
        if (target.clearColor == kOpaqueBlack) {
            drawOverBlack(first, target);
            return true;
        }
    }
    frame->clear(target.clearColor);
    return false;
}

}  // namespace

void flushTarget(Renderer::Target& target) {
    if (target.anyGlobalZ) {
        std::stable_sort(
            target.commands.begin(), target.commands.end(),
            [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
        target.anyGlobalZ = false;
    }
    const bool firstDrawn = settleClear(target);
    if (target.commands.empty()) return;
    ClipBox applied{-1, -1, -1, -1};
    for (const DrawCommand& cmd : target.commands) {
        if (firstDrawn && &cmd == &target.commands.front()) continue;
        if (cmd.clip.x1 != applied.x1 || cmd.clip.y1 != applied.y1 || cmd.clip.x2 != applied.x2 ||
            cmd.clip.y2 != applied.y2) {
            setClip(target.dest, cmd.clip);
            applied = cmd.clip;
        }
        if (cmd.kind == DrawCommand::Kind::Fill)
            executeFill(target.dest, cmd);
        else
            executeTexture(target.dest, cmd);
    }
    pixman_image_set_clip_region32(target.dest, nullptr);
    for (DrawCommand& cmd : target.commands) {
        if (cmd.image) pixman_image_unref(cmd.image);
    }
    target.commands.clear();
    target.anyGlobalZ = false;
    if (target.generation) ++*target.generation;
    if (target.opaque) *target.opaque = false;
}

void recordTexture(Renderer& renderer, Texture2D* texture, pixman_image_t* image, int sx, int sy,
                   int sw, int sh, const Affine& texToLocal, const Affine& nodeToWorld,
                   std::uint8_t opacity, Color3B tint, const BlendFunc& blend, bool tintByMask) {
    Renderer::Target* t = renderer.currentTarget();
    if (!t || sw <= 0 || sh <= 0) {
        if (image) pixman_image_unref(image);
        return;
    }
    DrawCommand cmd;
    cmd.op = compositeOpFor(blend);
    // Fully transparent drawing changes nothing, except where the blend ignores the source.
    if (opacity == 0 && cmd.op != CompositeOp::ClearQuad && cmd.op != CompositeOp::Source) {
        if (image) pixman_image_unref(image);
        return;
    }
    cmd.kind = DrawCommand::Kind::Texture;
    cmd.texture = texture;
    cmd.image = image;
    cmd.sx = sx;
    cmd.sy = sy;
    cmd.sw = sw;
    cmd.sh = sh;
    cmd.toDevice = t->worldToDevice * nodeToWorld * texToLocal;
    cmd.opacity = opacity;
    cmd.tint = tint;
    cmd.tintByMask = tintByMask;
    cmd.clip = t->currentClip();
    cmd.globalZ = t->globalZ;
    if (cmd.globalZ != 0.0f) t->anyGlobalZ = true;
    t->commands.push_back(std::move(cmd));
}

// ---- frame buffer -------------------------------------------------------------------------

FrameBuffer::FrameBuffer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), impl_(std::make_unique<Impl>()) {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    impl_->bits.resize(count);
    if (!pixmem::arrivedZeroed(impl_->bits.data(), count * 4))
        std::fill(impl_->bits.begin(), impl_->bits.end(), 0u);
    impl_->image =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, impl_->bits.data(), width_ * 4);
}

FrameBuffer::~FrameBuffer() {
    if (impl_ && impl_->image) pixman_image_unref(impl_->image);
}

void FrameBuffer::clear(Color4B c) {
    std::uint32_t p = 0;
    pix::rgbaToPremultiplied(&c.r, &p, 1);
    pixman_fill(impl_->bits.data(), width_, 32, 0, 0, width_, height_, p);
}

Color4B FrameBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pix::unpremultiply(impl_->bits[static_cast<std::size_t>(y) * width_ + x]);
}

std::vector<std::uint8_t> FrameBuffer::readPixels() const {
    std::vector<std::uint8_t> out(impl_->bits.size() * 4);
    pix::premultipliedToRgba(impl_->bits.data(), out.data(), impl_->bits.size());
    return out;
}

void FrameBuffer::readArgb(void* out, int pitch) const {
    auto* rows = static_cast<std::uint8_t*>(out);
    const std::size_t w = static_cast<std::size_t>(width_);
    if (pitch == width_ * 4) {
        pix::premultipliedToArgb(impl_->bits.data(), reinterpret_cast<std::uint32_t*>(rows),
                                 impl_->bits.size());
        return;
    }
    for (int y = 0; y < height_; ++y) {
        pix::premultipliedToArgb(
            impl_->bits.data() + static_cast<std::size_t>(y) * w,
            reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch), w);
    }
}

bool FrameBuffer::savePNG(const std::string& path) const {
    // Converted row by row as the encoder takes them: no straight copy of the whole frame. A
    // frame that is opaque throughout (the usual case) is saved without its alpha channel: it is
    // encoded so at once, each row checked as it is converted, and again with alpha if one is not.
    const std::uint32_t* bits = impl_->bits.data();
    const auto w = static_cast<std::size_t>(width_);
    bool opaque = true;
    auto png = Image::encodePNGFast(width_, height_, true, [&](int y, std::uint8_t* out) {
        return opaque = pix::opaqueToRgb(bits + static_cast<std::size_t>(y) * w, out, w);
    });
    if (!opaque) {
        png = Image::encodePNGFast(width_, height_, false, [&](int y, std::uint8_t* out) {
            pix::premultipliedToRgba(bits + static_cast<std::size_t>(y) * w, out, w);
            return true;
        });
    }
    // A screenshot is for looking at: written whole, but not waited for on its way to the disk.
    return Image::writePNGFile(path, png, FileUtils::Sync::CacheOnly);
}

// ---- renderer -----------------------------------------------------------------------------

Renderer& Renderer::instance() {
    static Renderer r;
    return r;
}

void Renderer::renderFrame(Node* root, FrameBuffer& fb, Color4B clearColor) {
    Target target;
    target.pendingClear = &fb;
    target.clearColor = clearColor;
    quadCache().nextFrame();
    target.dest = fb.impl()->image;
    target.width = fb.width();
    target.height = fb.height();
    Size design(static_cast<float>(fb.width()), static_cast<float>(fb.height()));
    if (GLView* view = Director::instance().getOpenGLView()) {
        const Size d = view->getDesignResolutionSize();
        if (d.width > 0 && d.height > 0) design = d;
    }
    const float sx = static_cast<float>(fb.width()) / design.width;
    const float sy = static_cast<float>(fb.height()) / design.height;
    target.worldToDevice = Affine{sx, 0, 0, -sy, 0, static_cast<float>(fb.height())};
    Target* previous = setTarget(&target);
    if (root) root->visit(*this, Affine::identity(), 255);
    flushTarget(target);
    setTarget(previous);
}

void Renderer::render() {
    if (target_) flushTarget(*target_);
}

void Renderer::drawTexture(Texture2D* texture, const Rect& texRect, Size localSize,
                           const Affine& nodeToWorld, std::uint8_t opacity, Color3B color,
                           const BlendFunc& blend, bool flipX, bool flipY) {
    if (!texture || !target_) return;
    const int sx = static_cast<int>(std::lround(texRect.origin.x));
    const int sy = static_cast<int>(std::lround(texRect.origin.y));
    const int sw = static_cast<int>(std::lround(texRect.size.width));
    const int sh = static_cast<int>(std::lround(texRect.size.height));
    if (sw <= 0 || sh <= 0 || localSize.width <= 0 || localSize.height <= 0) return;
    const float kx = localSize.width / static_cast<float>(sw);
    const float ky = localSize.height / static_cast<float>(sh);
    Affine texToLocal{kx, 0, 0, -ky, 0, localSize.height};
    if (flipX) texToLocal = Affine{-1, 0, 0, 1, localSize.width, 0} * texToLocal;
    if (flipY) texToLocal = Affine{1, 0, 0, -1, 0, localSize.height} * texToLocal;
    recordTexture(*this, texture, nullptr, sx, sy, sw, sh, texToLocal, nodeToWorld, opacity, color,
                  blend);
}

void Renderer::fillRect(const Rect& localRect, const Affine& nodeToWorld, Color4B color,
                        std::uint8_t opacity) {
    if (!target_ || localRect.isEmpty()) return;
    const std::uint8_t a =
        static_cast<std::uint8_t>((static_cast<unsigned>(opacity) * color.a + 127) / 255);
    if (a == 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Fill;
    cmd.fill = color;
    cmd.opacity = opacity;
    cmd.op = CompositeOp::Over;
    cmd.toDevice = target_->worldToDevice * nodeToWorld *
                   Affine{localRect.size.width, 0, 0, localRect.size.height, localRect.origin.x,
                          localRect.origin.y};
    cmd.clip = target_->currentClip();
    cmd.globalZ = target_->globalZ;
    if (cmd.globalZ != 0.0f) target_->anyGlobalZ = true;
    target_->commands.push_back(std::move(cmd));
}

void Renderer::pushClip(const Rect& worldRect) {
    if (!target_) return;
    const ClipBox cur = target_->currentClip();
    ClipBox box{0, 0, 0, 0};
    const Rect r = target_->worldToDevice.applyToRect(worldRect);
    if (!worldRect.isEmpty() && std::isfinite(r.minX()) && std::isfinite(r.maxX()) &&
        std::isfinite(r.minY()) && std::isfinite(r.maxY())) {
        box.x1 = std::max(cur.x1,
                          static_cast<int>(std::clamp(std::lround(r.minX()), -100000L, 100000L)));
        box.y1 = std::max(cur.y1,
                          static_cast<int>(std::clamp(std::lround(r.minY()), -100000L, 100000L)));
        box.x2 = std::min(cur.x2,
                          static_cast<int>(std::clamp(std::lround(r.maxX()), -100000L, 100000L)));
        box.y2 = std::min(cur.y2,
                          static_cast<int>(std::clamp(std::lround(r.maxY()), -100000L, 100000L)));
    }
    if (box.x2 < box.x1) box.x2 = box.x1;
    if (box.y2 < box.y1) box.y2 = box.y1;
    target_->clips.push_back(box);
}

void Renderer::popClip() {
    if (target_ && !target_->clips.empty()) target_->clips.pop_back();
}

float Renderer::currentGlobalZ() const {
    return target_ ? target_->globalZ : 0.0f;
}

void Renderer::setCurrentGlobalZ(float z) {
    if (target_) target_->globalZ = z;
}

Renderer::Target* Renderer::setTarget(Target* t) {
    Target* previous = target_;
    target_ = t;
    return previous;
}

bool saveScreenshot(Node* root, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) return false;
    FrameBuffer fb(width, height);
    Renderer::instance().renderFrame(root, fb);
    return fb.savePNG(path);
}

}  // namespace vel
