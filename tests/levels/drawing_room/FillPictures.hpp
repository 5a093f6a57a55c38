// Pictures for the flood fill's tests and benchmark, and a plain breadth-first fill to compare
// the sprite's scan-line fill with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "vel/Image.hpp"
#include "vel/Math.hpp"

namespace fillpics {

inline constexpr vel::Color4B kWhite{255, 255, 255, 255};
inline constexpr vel::Color4B kBlack{0, 0, 0, 255};
inline constexpr vel::Color4B kClear{0, 0, 0, 0};

// RGBA pixels, rows from the top.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<vel::Color4B> px;

    Picture() = default;
    Picture(int width, int height, vel::Color4B fill)
        : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
    vel::Color4B& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    const vel::Color4B& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
    bool operator==(const Picture&) const = default;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        out.reserve(px.size() * 4);
        for (const vel::Color4B& c : px) out.insert(out.end(), {c.r, c.g, c.b, c.a});
        return out;
    }
    // An engine image with these pixels (autoreleased).
    vel::Image* image() const {
        vel::Image* img = vel::Image::create();
        const std::vector<std::uint8_t> b = bytes();
        if (!img || !img->initWithRawData(b.data(), b.size(), w, h)) return nullptr;
        return img;
    }
};

// Small pictures print as rows of RGBA words, for readable failures.
inline void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.w << "x" << p.h;
    if (p.px.size() > 1024) return;
    for (int y = 0; y < p.h; ++y) {
        *os << "\n ";
        for (int x = 0; x < p.w; ++x) {
            const vel::Color4B c = p.at(x, y);
            char buf[12];
            std::snprintf(buf, sizeof buf, " %02x%02x%02x%02x", c.r, c.g, c.b, c.a);
            *os << buf;
        }
    }
}

// The fill as the colouring rules say it, done the obvious way: the pixels reachable from
// (x, y) through left, right, upper and lower neighbours of the start pixel's red, green and
// blue take `colour`; nothing happens on a pixel whose red, green and blue are all 0; a colour
// whose red, green and blue are all at most 15 is poured as (20, 15, 15, 255).
inline void oracleFill(Picture& p, int x, int y, vel::Color4B colour) {
    if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
    const vel::Color4B t = p.at(x, y);
    if (t.r == 0 && t.g == 0 && t.b == 0) return;
    if (colour.r <= 15 && colour.g <= 15 && colour.b <= 15) colour = {20, 15, 15, 255};
    auto same = [&](vel::Color4B c) { return c.r == t.r && c.g == t.g && c.b == t.b; };
    std::vector<char> seen(p.px.size(), 0);
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[static_cast<std::size_t>(y) * p.w + x] = 1;
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        p.at(cx, cy) = colour;
        const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= p.w || n[1] >= p.h) continue;
            const std::size_t i = static_cast<std::size_t>(n[1]) * p.w + n[0];
            if (seen[i] || !same(p.px[i])) continue;
            seen[i] = 1;
            queue.emplace_back(n[0], n[1]);
        }
    }
}

// A picture from rows of characters: '.' white, '#' black, ' ' transparent, other letters from
// `key` (every row as long as the first).
inline Picture fromRows(const std::vector<std::string>& rows,
                        const std::vector<std::pair<char, vel::Color4B>>& key = {}) {
    Picture p(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), kWhite);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            vel::Color4B c = ch == '#' ? kBlack : ch == ' ' ? kClear : kWhite;
            for (const auto& [k, v] : key) {
                if (k == ch) c = v;
            }
            p.at(x, y) = c;
        }
    }
    return p;
}

// One-pixel teeth of white standing on a white spine (the bottom row), one-pixel black gaps
// between them: the most runs one region can have, half the pixels of each row but the spine's.
inline Picture comb(int w, int h) {
    Picture p(w, h, kWhite);
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 1; x < w; x += 2) p.at(x, y) = kBlack;
    }
    return p;
}

// A perfect maze of one-pixel corridors and walls, every corridor joined to every other (so one
// fill from any corridor pixel covers them all); carved by a depth-first walk from a seed.
inline Picture maze(int w, int h, std::uint32_t seed) {
    Picture p(w, h, kBlack);
    const int cw = (w + 1) / 2;
    const int ch = (h + 1) / 2;
    std::uint32_t state = seed ? seed : 1;
    auto next = [&state] {  // xorshift32: the same maze on every platform
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<char> seen(static_cast<std::size_t>(cw) * ch, 0);
    std::vector<std::pair<int, int>> walk{{0, 0}};
    seen[0] = 1;
    p.at(0, 0) = kWhite;
    while (!walk.empty()) {
        const auto [cx, cy] = walk.back();
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        int options[4];
        int count = 0;
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dirs[d][0], ny = cy + dirs[d][1];
            if (nx >= 0 && ny >= 0 && nx < cw && ny < ch &&
                !seen[static_cast<std::size_t>(ny) * cw + nx])
                options[count++] = d;
        }
        if (count == 0) {
            walk.pop_back();
            continue;
        }
        const int d = options[next() % static_cast<std::uint32_t>(count)];
        const int nx = cx + dirs[d][0], ny = cy + dirs[d][1];
        seen[static_cast<std::size_t>(ny) * cw + nx] = 1;
        p.at(cx * 2 + dirs[d][0], cy * 2 + dirs[d][1]) = kWhite;
        p.at(nx * 2, ny * 2) = kWhite;
        walk.emplace_back(nx, ny);
    }
    return p;
}

// A colouring page's shape: white shapes with black outlines on a transparent ground, the
// outline a ring of the given width around a white disc.
inline Picture ring(int w, int h, int radius, int width) {
    Picture p(w, h, kClear);
    const int cx = w / 2, cy = h / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= radius * radius) p.at(x, y) = kWhite;
            if (d2 <= radius * radius && d2 > (radius - width) * (radius - width))
                p.at(x, y) = kBlack;
        }
    }
    return p;
}

}  // namespace fillpics
