// Placeholder panels: rounded cards (opaque, glass, hollow frames) and full-box dimmers, the
// names written over them, and the rows' way into the picture.
#include "PlaceholderArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TextureStore.hpp"

namespace vel::placeholder {

namespace {
constexpr int kMaxSide = 4096;
}

// ---- rows ----------------------------------------------------------------------------------

void RowSink::store(int y, const std::uint8_t* row) const {
    const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    if (argb) {
        pix::rgbaToPremultiplied(row, argb + at, static_cast<std::size_t>(width));
    } else {
        std::memcpy(rgba + at * 4, row, static_cast<std::size_t>(width) * 4);
    }
}

void RowSink::storePixels(int y, const std::uint32_t* row) const {
    const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    if (argb) {
        std::memcpy(argb + at, row, bytes);
    } else {
        std::memcpy(rgba + at * 4, row, bytes);
    }
}

void RowSink::repeat(int y, int from) const {
    const auto w = static_cast<std::size_t>(width);
    const auto to = static_cast<std::size_t>(y) * w, src = static_cast<std::size_t>(from) * w;
    if (argb) {
        std::memcpy(argb + to, argb + src, w * 4);
    } else {
        std::memcpy(rgba + to * 4, rgba + src * 4, w * 4);
    }
}

void RowSink::flipRows(int height) const {
    const auto bytes = static_cast<std::size_t>(width) * 4;
    auto* base = argb ? reinterpret_cast<std::uint8_t*>(argb) : rgba;
    std::vector<std::uint8_t> swap(bytes);
    for (int y = 0, other = height - 1; y < other; ++y, --other) {
        std::uint8_t* a = base + static_cast<std::size_t>(y) * bytes;
        std::uint8_t* b = base + static_cast<std::size_t>(other) * bytes;
        std::memcpy(swap.data(), a, bytes);
        std::memcpy(a, b, bytes);
        std::memcpy(b, swap.data(), bytes);
    }
}

void RowSink::patch(int y, const std::uint8_t* row, int x0, int x1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (x0 >= x1) return;
    const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x0);
    const auto count = static_cast<std::size_t>(x1 - x0);
    const std::uint8_t* from = row + static_cast<std::size_t>(x0) * 4;
    if (argb) {
        pix::rgbaToPremultiplied(from, argb + at, count);
    } else {
        std::memcpy(rgba + at * 4, from, count * 4);
    }
}

// ---- colours, shapes, names ----------------------------------------------------------------

std::uint32_t hashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Rgb colourFor(const std::string& name) {
    const std::uint32_t h = hashName(name);
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.35f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    const float v = 0.75f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    Rgb rgb{0, 0, 0};
    switch (static_cast<int>(hue / 60.0f)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {(rgb.r + m) * 255.0f, (rgb.g + m) * 255.0f, (rgb.b + m) * 255.0f};
}

Rgb darker(Rgb c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

// Halves round away from zero, and the fraction of a float is exact: std::lround without the
// library call.
std::uint8_t roundedByte(float v) {
    if (!(v >= 0.0f && v < 256.0f)) return static_cast<std::uint8_t>(std::lround(v));
    const auto whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

float roundedCoverage(float px, float py, float w, float h, float radius, float inset) {
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    const float r = std::max(0.0f, radius - inset);
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    const float dx = px - cx, dy = py - cy;
    float d = std::sqrt(dx * dx + dy * dy) - r;  // > 0 outside the round corner
    if (px < x0 || px > x1 || py < y0 || py > y1) d = std::max(d, 0.5f);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float cornerRadius(float w, float h) {
    return std::min({12.0f, w / 4.0f, h / 4.0f});
}

std::string displayName(const std::string& name) {
    std::string n = name;
    if (auto slash = n.find_last_of('/'); slash != std::string::npos) n = n.substr(slash + 1);
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) n.resize(n.size() - 4);
    return n;
}

Label labelFor(const std::string& name, float fontPx, float avail) {
    Label label;
    const std::string text = displayName(name);
    const std::string font = text::resolveFont("");
    if (font.empty() || avail <= 4.0f ||
        !text::render(font, fontPx, text, text::Align::Center, label.bitmap))
        return label;
    label.written = true;
    if (static_cast<float>(label.bitmap.width) > avail) {
        fontPx = std::max(6.0f, fontPx * avail / static_cast<float>(label.bitmap.width));
        label.written = text::render(font, fontPx, text, text::Align::Center, label.bitmap);
    }
    if (!label.written) label.bitmap = {};
    return label;
}

void Label::writeOver(int row, std::uint8_t* rgba, int width) const {
    if (!crosses(row)) return;
    const int by = row - y;
    const float alphaTo = alpha * 255.0f;
    for (int x = 0; x < bitmap.width; ++x) {
        const int tx = this->x + x;
        if (tx < 0 || tx >= width) continue;
        const float a = bitmap.coverage[static_cast<std::size_t>(by) * bitmap.width + x] / 255.0f;
        if (a <= 0.0f) continue;
        std::uint8_t* p = rgba + static_cast<std::size_t>(tx) * 4;
        p[0] = roundedByte(p[0] + (colour.r - p[0]) * a);
        p[1] = roundedByte(p[1] + (colour.g - p[1]) * a);
        p[2] = roundedByte(p[2] + (colour.b - p[2]) * a);
        if (alpha >= 0.0f && p[3] < alphaTo) p[3] = roundedByte(p[3] + (alphaTo - p[3]) * a);
    }
}

// ---- panels --------------------------------------------------------------------------------

namespace {

// A rounded panel: the fill inside a border, each with its own colour and opacity (0-1), and
// the name over it.
struct Panel {
    Rgb fill, border;
    float fillAlpha = 1.0f, borderAlpha = 1.0f;
    float radius = 0.0f, borderWidth = 0.0f;
    Label label;
};

// Draws a panel row by row: each row is made in straight RGBA (the rounded rectangle, its border,
// then the name over it) and stored, or, for a row alike to an earlier one, repeated.
void drawPanel(const Panel& panel, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb fill = panel.fill, border = panel.border;
    const float radius = panel.radius, borderWidth = panel.borderWidth;
    const Label& label = panel.label;

    // Rows clear of the round corners are all alike: the first of them is made and the rest
    // repeated, so a full-screen placeholder costs little more than a fill (level select
    // rebuilds its pictures on every visit). Rows the name crosses are made whole, or, among the
    // plain rows, as the plain row with the name's columns put in.
    const int plainFrom = static_cast<int>(std::ceil(radius)) + 1;
    const int plainTo = h - plainFrom;
    // Columns clear of the corners and the side borders: a pixel there depends on its row only.
    const int margin = static_cast<int>(std::ceil(std::max(radius, borderWidth)));
    const int middleFrom = margin + 1, middleTo = w - margin - 2;
    // The shape is symmetric about both middle lines, and exactly so in floating point: sizes are
    // whole, the border and radius a few sixteenths, so a pixel's mirror image takes the same
    // steps with the same results. A row's right end is its left end mirrored, and a row below
    // the middle is the one above mirrored: only the left ends of the top rows are worked out.
    const int leftEnd = std::min(middleFrom, w - 1);  // the last pixel of a row's left end
    const auto leftBytes = static_cast<std::size_t>(leftEnd + 1) * 4;
    const int shapes = std::min(plainFrom, h) + 1;  // top rows, and one for every plain row
    std::vector<std::uint8_t> left(static_cast<std::size_t>(shapes) * leftBytes);
    std::vector<bool> leftMade(static_cast<std::size_t>(shapes), false);
    // The left end of row `y`, worked out the first time its shape is needed.
    auto leftOf = [&](int y) -> const std::uint8_t* {
        const int top = std::min(y, h - 1 - y);
        const int shape = top < plainFrom ? top : shapes - 1;
        std::uint8_t* out = &left[static_cast<std::size_t>(shape) * leftBytes];
        if (leftMade[static_cast<std::size_t>(shape)]) return out;
        leftMade[static_cast<std::size_t>(shape)] = true;
        const float cy = static_cast<float>(top) + 0.5f;
        for (int x = 0; x <= leftEnd; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float outer = roundedCoverage(cx, cy, fw, fh, radius, 0.0f);
            const float inner = roundedCoverage(cx, cy, fw, fh, radius, borderWidth);
            const float r = border.r + (fill.r - border.r) * inner;
            const float g = border.g + (fill.g - border.g) * inner;
            const float b = border.b + (fill.b - border.b) * inner;
            const float a =
                outer * (panel.borderAlpha + (panel.fillAlpha - panel.borderAlpha) * inner);
            std::uint8_t* p = out + static_cast<std::size_t>(x) * 4;
            p[0] = roundedByte(r);
            p[1] = roundedByte(g);
            p[2] = roundedByte(b);
            p[3] = roundedByte(a * 255.0f);
        }
        return out;
    };
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    int plainRow = -1;  // the first plain row made, standing for the others
    for (int y = 0; y < h; ++y) {
        const bool plain = y >= plainFrom && y < plainTo;
        if (plain && plainRow >= 0 && !label.crosses(y)) {
            rows.repeat(y, plainRow);
            continue;
        }
        const int mirror = h - 1 - y;
        if (mirror < y && !label.crosses(y) && !label.crosses(mirror)) {
            rows.repeat(y, mirror);  // the same shape, already made
            continue;
        }
        const std::uint8_t* ends = leftOf(y);
        std::memcpy(row.data(), ends, leftBytes);
        for (int x = leftEnd + 1; x < w; ++x) {
            // Between the corners a row is one colour: the left end's last pixel, repeated.
            const int from = x <= middleTo ? middleFrom : w - 1 - x;
            std::memcpy(&row[static_cast<std::size_t>(x) * 4],
                        ends + static_cast<std::size_t>(from) * 4, 4);
        }
        label.writeOver(y, row.data(), w);
        if (plain && plainRow >= 0) {
            // The plain row with the name over it: only the name's columns are new.
            rows.repeat(y, plainRow);
            rows.patch(y, row.data(), label.x, label.end());
        } else {
            rows.store(y, row.data());
        }
        if (plain && plainRow < 0 && !label.crosses(y)) plainRow = y;
    }
}

// The name in the middle of a panel, as large as fits (down to a legible minimum; clipped beyond).
Label centredLabel(const std::string& name, float fontPx, float avail, int w, int h) {
    Label label = labelFor(name, fontPx, avail);
    label.x = (w - label.bitmap.width) / 2;
    label.y = (h - label.bitmap.height) / 2;
    return label;
}

}  // namespace

// An opaque card in the name's colour with a darker border, the name in the border colour.
bool drawCard(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Panel card;
    card.fill = colourFor(name);
    card.border = darker(card.fill, 0.55f);
    card.radius = cornerRadius(fw, fh);
    card.borderWidth = std::clamp(std::min(fw, fh) / 16.0f, 1.0f, 3.0f);
    card.label = centredLabel(name, std::clamp(fh / 4.0f, 6.0f, 18.0f),
                              fw - 2.0f * card.borderWidth - 4.0f, w, h);
    card.label.colour = card.border;
    drawPanel(card, w, h, rows);
    return true;
}

// A pale bluish pane, mostly see-through, with a thin firmer rim; the name in dark blue-grey.
bool drawGlass(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Panel glass;
    glass.fill = {226.0f, 238.0f, 250.0f};
    glass.fillAlpha = 0.35f;
    glass.border = {150.0f, 182.0f, 216.0f};
    glass.borderAlpha = 0.8f;
    glass.radius = cornerRadius(fw, fh);
    glass.borderWidth = std::clamp(std::min(fw, fh) / 48.0f, 1.0f, 2.0f);
    glass.label = centredLabel(name, std::clamp(fh / 4.0f, 6.0f, 18.0f),
                               fw - 2.0f * glass.borderWidth - 4.0f, w, h);
    glass.label.colour = {55.0f, 80.0f, 115.0f};
    glass.label.alpha = 0.9f;
    drawPanel(glass, w, h, rows);
    return true;
}

// An outline band in the name's colour, its middle clear; the name small inside its top left.
bool drawFrame(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Panel frame;
    frame.fill = frame.border = colourFor(name);
    frame.fillAlpha = 0.0f;
    frame.radius = cornerRadius(fw, fh);
    frame.borderWidth = std::clamp(std::min(fw, fh) / 16.0f, 2.0f, 10.0f);
    const int inside = static_cast<int>(std::ceil(frame.borderWidth));
    frame.label = labelFor(name, std::clamp(std::min(fw, fh) / 8.0f, 6.0f, 14.0f),
                           fw - 2.0f * static_cast<float>(inside) - 6.0f);
    frame.label.x = inside + 3;
    frame.label.y = inside + 2;
    frame.label.colour = darker(frame.fill, 0.55f);
    frame.label.alpha = 1.0f;
    drawPanel(frame, w, h, rows);
    return true;
}

// Translucent black over the whole box, the name small and light in its top left corner: all
// rows but the name's are one row, repeated.
bool drawDimmer(const std::string& name, int w, int h, const RowSink& rows) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Label label = labelFor(name, std::clamp(fh / 24.0f, 6.0f, 12.0f), fw - 12.0f);
    label.x = 6;
    label.y = 4;
    label.colour = {235.0f, 235.0f, 235.0f};
    label.alpha = 0.9f;
    constexpr std::uint8_t kShade[4] = {0, 0, 0, 140};  // alpha 0.55
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
    int plainRow = -1;
    for (int y = 0; y < h; ++y) {
        if (!label.crosses(y) && plainRow >= 0) {
            rows.repeat(y, plainRow);
            continue;
        }
        for (int x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 4], kShade, 4);
        label.writeOver(y, row.data(), w);
        if (plainRow >= 0) {
            rows.repeat(y, plainRow);
            rows.patch(y, row.data(), label.x, label.end());
        } else {
            rows.store(y, row.data());
        }
        if (!label.crosses(y)) plainRow = y;
    }
    return true;
}

bool draw(PlaceholderKind kind, const std::string& name, int w, int h, const RowSink& rows) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    switch (kind) {
        case PlaceholderKind::Dimmer:
            return drawDimmer(name, w, h, rows);
        case PlaceholderKind::Frame:
            return drawFrame(name, w, h, rows);
        case PlaceholderKind::Ring:
            return drawRing(name, w, h, rows);
        case PlaceholderKind::Dirt:
            return drawDirt(name, w, h, rows);
        case PlaceholderKind::Glass:
            return drawGlass(name, w, h, rows);
        case PlaceholderKind::Brush:
            return drawBrush(w, h, rows);
        case PlaceholderKind::Arrow:
            // The game's arrow picture points up, and the game turns or flips it to point down
            // at its target: the stand-in is drawn the same way up.
            if (!drawArrow(name, w, h, rows)) return false;
            rows.flipRows(h);
            return true;
        case PlaceholderKind::Card:
            break;
    }
    return drawCard(name, w, h, rows);
}

}  // namespace vel::placeholder
