#include "Pages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "LogTag.hpp"
#include "shell/Layout.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Placeholder.hpp"
#include "vel/Sprite.hpp"
#include "vel/Texture.hpp"

namespace drawing_room {

namespace {

constexpr float kLine = 4.0f;   // every line of a drawn page, in pixels
constexpr float kFrame = 6.0f;  // the board's frame

enum class Ink : unsigned char { Clear, Line, Paper };

// Where a drawn page puts its board: the colouring popup's drawing area (x 70 to 650, y 180 to
// 600 of the 1024 by 768 frame), scaled to the page's size.
struct Board {
    float left, right, top, bottom;  // pixels, rows from the top
};

Board boardOf(int w, int h) {
    const float sx = static_cast<float>(w) / 1024.0f;
    const float sy = static_cast<float>(h) / 768.0f;
    return {70.0f * sx, 650.0f * sx, (768.0f - 600.0f) * sy, (768.0f - 180.0f) * sy};
}

// The grid page `page` cuts its board into, two to four columns and two or three rows, and its
// ring, well inside one cell (no sliver between ring and line); the grid, the ring's cell and its
// size change from page to page. Worked out once a page, not once a pixel.
struct Grid {
    int columns, rows;
    float cellW, cellH;
    float cx, cy, radius;  // the ring
};

Grid gridOf(int page, const Board& b) {
    Grid g{};
    g.columns = 2 + page % 3;
    g.rows = 2 + page % 2;
    g.cellW = (b.right - b.left) / static_cast<float>(g.columns);
    g.cellH = (b.bottom - b.top) / static_cast<float>(g.rows);
    const int cell = (page * 5) % (g.columns * g.rows);
    g.cx = b.left + g.cellW * (static_cast<float>(cell % g.columns) + 0.5f);
    g.cy = b.top + g.cellH * (static_cast<float>(cell / g.columns) + 0.5f);
    g.radius = std::min(g.cellW, g.cellH) * (0.22f + 0.03f * static_cast<float>(page % 4));
    return g;
}

// Where a column (or a row) of pixels lies on the board: outside it, on one of its lines (the
// frame, or a line of the grid across it), or inside a cell.
enum class Band : unsigned char { Outside, Line, Inside };

Band bandAt(float v, float lo, float hi, float cell, int cells) {
    if (v < lo || v >= hi) return Band::Outside;
    if (v < lo + kFrame || v >= hi - kFrame) return Band::Line;
    for (int c = 1; c < cells; ++c) {
        if (std::fabs(v - (lo + cell * static_cast<float>(c))) < kLine / 2) return Band::Line;
    }
    return Band::Inside;
}

// What a page has at pixel (x, y), in column and row bands `column` and `row`: clear off the
// board, a line on one, else the ring or paper.
Ink inkAt(Band column, Band row, const Grid& g, float x, float y) {
    if (column == Band::Outside || row == Band::Outside) return Ink::Clear;
    if (column == Band::Line || row == Band::Line) return Ink::Line;
    // Only near the ring is its distance worth working out (hypot is no less than either side).
    const float dx = x - g.cx, dy = y - g.cy;
    if (std::fabs(dx) < g.radius + kLine && std::fabs(dy) < g.radius + kLine &&
        std::fabs(std::hypot(dx, dy) - g.radius) < kLine / 2)
        return Ink::Line;
    return Ink::Paper;
}

// The page's pixels into `rgba` (straight RGBA, rows from the top, transparent as given): paper
// white, lines black; clear around the board. `linesOnly`: the paper is clear too (the outline
// overlay).
void drawPage(int page, int w, int h, bool linesOnly, std::uint8_t* rgba) {
    const Board board = boardOf(w, h);
    const Grid grid = gridOf(page, board);
    std::vector<Band> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        columns[static_cast<std::size_t>(x)] =
            bandAt(static_cast<float>(x) + 0.5f, board.left, board.right, grid.cellW, grid.columns);
    }
    for (int y = 0; y < h; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const Band row = bandAt(cy, board.top, board.bottom, grid.cellH, grid.rows);
        if (row == Band::Outside) continue;  // clear, as made
        for (int x = 0; x < w; ++x) {
            const Ink ink = inkAt(columns[static_cast<std::size_t>(x)], row, grid,
                                  static_cast<float>(x) + 0.5f, cy);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            if (ink == Ink::Line) {
                p[3] = 255;  // black
            } else if (ink == Ink::Paper && !linesOnly) {
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
    }
}

bool drawnPage(int page, int w, int h, bool linesOnly, vel::Image& image) {
    if (!image.initWithSize(w, h)) return false;
    drawPage(page, w, h, linesOnly, image.getData());
    return true;
}

vel::Texture2D* textureOf(const vel::Image& image) {
    vel::Texture2D* texture = vel::Texture2D::create();
    if (!texture || !texture->initWithImage(const_cast<vel::Image*>(&image))) return nullptr;
    return texture;
}

}  // namespace

std::string whitePictureName(int page) {
    return layout::numbered("DRoom_Drawing_WhiteImg_%d.png", page);
}

std::string outlineName(int page) {
    return layout::numbered("DRoom_Drawing_TransparentImg_%d.png", page);
}

bool readPage(int page, vel::Image& image) {
    const std::string name = whitePictureName(page);
    if (vel::FileUtils::instance().isFileExist(name)) {
        if (image.initWithImageFile(name)) return true;
        vel::logf(vel::LogLevel::Warn, kLogTag, "colouring page \"%s\" unreadable: a page is drawn",
                  name.c_str());
    }
    const vel::Size size = vel::Placeholders::instance().announce(name);
    if (drawnPage(page, static_cast<int>(size.width), static_cast<int>(size.height), false,
                  image)) {
        return true;
    }
    vel::logf(vel::LogLevel::Error, kLogTag, "colouring page %d: no picture", page);
    return false;
}

void showPage(int page, const vel::Image& pageImage, vel::Sprite* white, vel::Sprite* outline) {
    const vel::FileUtils& files = vel::FileUtils::instance();
    const std::string whiteName = whitePictureName(page);
    if (white) {
        vel::Texture2D* drawn = files.isFileExist(whiteName) ? nullptr : textureOf(pageImage);
        if (drawn) {
            white->setTexture(drawn);
        } else {
            white->setTexture(whiteName);
        }
    }
    const std::string lineName = outlineName(page);
    if (!outline) return;
    if (files.isFileExist(lineName)) {
        outline->setTexture(lineName);
        return;
    }
    vel::RefPtr<vel::Image> lines(vel::Image::create());
    vel::Texture2D* drawn = nullptr;
    if (lines && drawnPage(page, pageImage.getWidth(), pageImage.getHeight(), true, *lines)) {
        drawn = textureOf(*lines);
    }
    if (drawn) {
        outline->setTexture(drawn);
    } else {
        outline->setTexture(lineName);
    }
}

}  // namespace drawing_room
