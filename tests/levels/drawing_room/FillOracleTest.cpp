// The scan-line fill against the plain breadth-first fill: a table of small pictures, random
// pictures and taps, and whole-screen pictures with the most spans.
#include <cstdint>
#include <random>

#include "FillTest.hpp"

namespace filltest {
namespace {

using fillpics::Picture;
using vel::Color4B;

// Pours the same taps into a sprite through fillFromPixel and into a copy of its picture through
// oracleFill, then reads the sprite's texture back and compares the two, alpha included. Where a
// picture gets several taps they build on one another, so sprite and copy must receive them in the
// same order. The small table also states how many pixels should change, so an error shared by
// both fills still shows.
constexpr Color4B kRed{253, 40, 53, 255};
constexpr Color4B kBlue{50, 160, 250, 255};
constexpr Color4B kPaleWhite{255, 255, 255, 90};  // white but for its alpha

struct Tap {
    int x;
    int y;  // row, 0 at the top
    Color4B colour;
};

// The taps run in order on one sprite. The count compares the first picture with the last, so a
// pixel poured twice counts once and one poured back to its old colour not at all: red left, red
// right, then white left over two regions of 6 gives 6, not 18.
struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Tap> taps;
    // Pixels the taps changed in all (a check on the oracle itself).
    int changed;
};

// These entries add to the '.', '#' and ' ' that fromRows knows. 'd' is dark but not 0, 0, 0, so a
// tap on it still pours.
const std::vector<std::pair<char, Color4B>> kKey = {
    {'w', kPaleWhite}, {'r', kRed}, {'b', kBlue}, {'d', {10, 10, 10, 255}}};

const std::vector<Case> kCases = {
    {"region on the border fills to the border, no wrap",
     {"...#....",  //
      "...#....",  //
      "####....",  //
      "........"},
     {{0, 0, kRed}},
     6},
    {"the right part reaches round the wall",
     {"...#....",  //
      "...#....",  //
      "####....",  //
      "........"},
     {{7, 0, kBlue}},
     20},
    {"a one-pixel diagonal outline stops the fill",
     {"#.....",  //
      ".#....",  //
      "..#...",  //
      "...#..",  //
      "....#.",  //
      ".....#"},
     {{0, 5, kRed}},
     15},
    {"pixels that differ only in alpha belong to the region",
     {".w.w",  //
      "w.w.",  //
      "##.#",  //
      "..w."},
     {{0, 0, kBlue}},
     13},
    {"a refill with the region's own colour repaints it and goes no further",
     {"ww#..",  //
      "ww#..",  //
      "###.."},
     {{1, 1, {255, 255, 255, 255}}},
     4},
    {"a refill of a region already filled",
     {"rr#..",  //
      "rr#..",  //
      "###.."},
     {{0, 0, kBlue}, {0, 0, kBlue}},
     4},
    {"the darkest colours are poured as dark red",
     {"..#..",  //
      "..#..",  //
      "..#.."},
     {{0, 0, {0, 0, 0, 255}}, {4, 2, {15, 15, 15, 255}}},
     12},
    {"a colour just above the dark limit is poured as asked",
     {"..#",  //
      "..#"},
     {{0, 0, {16, 0, 0, 255}}},
     4},
    {"an already dark region is filled (its pixels are not black)",
     {"dd#",  //
      "dd#"},
     {{0, 0, kBlue}},
     4},
    {"a tap on the outline fills nothing",
     {".#.",  //
      ".#.",  //
      ".#."},
     {{1, 1, kRed}},
     0},
    {"a tap on a transparent pixel fills nothing",
     {"  ..",  //
      "  .."},
     {{0, 1, kRed}},
     0},
    {"a second fill of another region is not blocked by the first",
     {"..#..",  //
      "..#..",  //
      "..#.."},
     {{0, 0, kRed}, {4, 2, kBlue}, {1, 1, kBlue}},
     12},
    {"a second fill with the same colour as the first region's pixels",
     {"..#..",  //
      "..#..",  //
      "..#.."},
     {{0, 0, kRed}, {4, 0, kRed}, {0, 2, {255, 255, 255, 255}}},
     6},
    {"taps on each edge and corner",
     {"...#",  //
      "#..#",  //
      "#...",  //
      "###."},
     {{0, 0, kRed}, {3, 3, kBlue}, {2, 0, {1, 200, 1, 255}}, {3, 2, {2, 2, 200, 255}}},
     9},
    {"a fill does not spread into a neighbour of its own colour",
     {"..rr",  //
      "##rr"},
     {{0, 0, kRed}},
     2},
    {"one pixel", {"."}, {{0, 0, kRed}}, 1},
    {"one column", {".", ".", "#", "."}, {{0, 0, kRed}, {0, 3, kBlue}}, 3},
    {"one row", {"..#.."}, {{4, 0, kRed}}, 2},
};

TEST_F(FillTest, SmallPicturesMatchTheBreadthFirstFill) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The start picture stays untouched for the count at the end; only its copy and the sprite
        // are poured into.
        const Picture start = fillpics::fromRows(c.rows, kKey);
        Picture expected = start;
        auto sprite = spriteOf(start);
        for (const Tap& t : c.taps) {
            fillpics::oracleFill(expected, t.x, t.y, t.colour);
            stdoutOf([&] { sprite->fillFromPixel({t.x, t.y}, t.colour); });
            // Comparing inside the loop names the first tap that goes wrong, before later taps can
            // paint over the difference.
            EXPECT_EQ(pixelsOf(sprite.get()), expected) << "after the tap at " << t.x << "," << t.y;
        }
        int changed = 0;
        // Alpha has to take part in this comparison: the refill of 'w' with opaque white changes
        // nothing else, yet is expected to count 4 pixels.
        for (std::size_t i = 0; i < start.px.size(); ++i) changed += start.px[i] != expected.px[i];
        EXPECT_EQ(changed, c.changed);
    }
}

// The expected colours are written out here, so the dark rule is checked without the oracle. 15,
// 15, 15 is the last colour replaced, and a single channel at 16 is enough to keep a colour as
// asked. Pixel 1 was not itself tapped, so it also shows that the replacement colour spreads.
TEST_F(FillTest, DarkColoursArePouredAsDarkRed) {
    auto sprite = spriteOf(fillpics::fromRows({"..#.."}));
    stdoutOf([&] {
        sprite->fillFromPixel({0, 0}, {15, 15, 15, 255});
        sprite->fillFromPixel({4, 0}, {16, 0, 0, 255});
    });
    MutableTexture* t = sprite->getMutableTexture();
    EXPECT_EQ(t->pixelAt({1, 0}), (Color4B{20, 15, 15, 255}));
    EXPECT_EQ(t->pixelAt({4, 0}), (Color4B{16, 0, 0, 255}));
}

// Random pictures of a few colours (black and transparent among them, and colours that differ
// only in alpha), random taps with colours that are sometimes the tapped region's own.
TEST_F(FillTest, RandomPicturesAndTapsMatchTheBreadthFirstFill) {
    // The seed is fixed, so a failing round comes up again when the same build is rerun. pick(n)
    // gives 0 to n - 1 and needs n above 0.
    std::mt19937 rng(20240611u);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    // The order matters, because a round draws only from the front of this list.
    const Color4B inks[] = {fillpics::kWhite, fillpics::kWhite, fillpics::kBlack,
                            fillpics::kClear, kPaleWhite,       kRed,
                            {5, 5, 5, 255},   {20, 15, 15, 255}};
    // Black is poured as 20, 15, 15, 255, while the last paint has the same red, green and blue
    // with alpha 9 and is poured as it stands. Neighbouring regions given these two become one
    // region for a later tap.
    const Color4B paints[] = {kBlue, kRed, fillpics::kWhite, {0, 0, 0, 255}, {20, 15, 15, 9}};
    int fills = 0;
    // An ASSERT in this lambda leaves only the lambda, so the line count below still runs after a
    // mismatch. It stays meaningful because the fill is counted before the comparison.
    const std::string out = stdoutOf([&] {
        for (int round = 0; round < 400; ++round) {
            // Every other picture is larger and mostly white: long runs that wind round
            // scattered marks.
            const bool sparse = round % 2 == 1;
            const int size = sparse ? 96 : 24;
            Picture p(1 + pick(size), 1 + pick(size), fillpics::kWhite);
            // From 2 to 7 inks. With 2, both are white and the picture is a single region; black
            // comes in at 3 and transparent at 4.
            const int inkCount = 2 + pick(6);
            for (Color4B& px : p.px) {
                // A sparse picture redraws about one pixel in eight and leaves the others white; a
                // dense one draws them all.
                if (!sparse || pick(8) == 0) px = inks[pick(inkCount)];
            }
            Picture expected = p;
            auto sprite = spriteOf(p);
            for (int tap = 0, taps = 1 + pick(4); tap < taps; ++tap) {
                const int x = pick(p.w), y = pick(p.h);
                // About one tap in four takes the pixel's present colour, read from the expected
                // picture, which equals the sprite's after the comparison of the tap before.
                const Color4B colour = pick(4) == 0 ? expected.at(x, y) : paints[pick(5)];
                fillpics::oracleFill(expected, x, y, colour);
                sprite->fillFromPixel({x, y}, colour);
                ++fills;
                ASSERT_EQ(pixelsOf(sprite.get()), expected)
                    << "round " << round << ", " << p.w << "x" << p.h << ", tap " << x << "," << y;
            }
        }
    });
    // One log line per fill.
    std::size_t lines = 0;
    for (char ch : out) lines += ch == '\n';
    // Taps on black or transparent pixels are counted too, so a fill that pours nothing must still
    // print its line.
    EXPECT_EQ(lines, static_cast<std::size_t>(fills));
}

// Whole-screen pictures: one region over everything, the comb (the most spans) from its spine
// and from a tooth, a maze whose corridors the fill must walk end to end.
TEST_F(FillTest, FullSizePicturesMatchTheBreadthFirstFill) {
    struct Big {
        const char* name;
        Picture picture;
        int x, y;
    };
    // Rows count from the top, so the comb's spine is row 767, and 1022 is its last white column
    // because the odd ones are black. The comb has 512 teeth over 767 rows plus the spine, 392,705
    // runs in one region. The maze is carved from (0, 0), so that pixel is white for any seed.
    const Big bigs[] = {
        {"whole picture", Picture(1024, 768, fillpics::kWhite), 500, 300},
        {"comb from the spine", fillpics::comb(1024, 768), 0, 767},
        {"comb from a tooth's tip", fillpics::comb(1024, 768), 1022, 0},
        {"maze", fillpics::maze(1024, 768, 7u), 0, 0},
    };
    for (const Big& b : bigs) {
        SCOPED_TRACE(b.name);
        Picture expected = b.picture;
        fillpics::oracleFill(expected, b.x, b.y, kRed);
        auto sprite = spriteOf(b.picture);
        stdoutOf([&] { sprite->fillFromPixel({b.x, b.y}, kRed); });
        // EXPECT_EQ would print only the two sizes here, as PrintTo leaves out the pixels of
        // pictures above 1024 of them.
        EXPECT_TRUE(pixelsOf(sprite.get()) == expected);
        EXPECT_EQ(countLogs("spans"), 0);
    }
}

}  // namespace
}  // namespace filltest
