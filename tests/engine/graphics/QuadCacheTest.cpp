// The cache of resampled boxes: when a box is drawn straight, made or found, what it gives back,
// and how its memory stays within its limit while what is in use keeps being served.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "QuadCache.hpp"

namespace veltest {
namespace {

using namespace vel;

constexpr int kWidth = 1024;  // of every box

// A box of `pixels` pixels (rows of kWidth), told apart by `id`.
QuadCache::Key keyOf(std::uint64_t id, std::size_t pixels = kWidth) {
    const auto rows = static_cast<int>(std::max<std::size_t>(1, pixels / kWidth));
    return {id, 1, Color3B::white(),    0, 0, kWidth, rows, 1.5f, 0, 0, 1.5f,
            0,  0, {0, 0, kWidth, rows}};
}

// The span of row y of a box made here (with an opaque run that differs from row to row), and
// the pixel it holds at column x.
blend::RowSpan spanOfRow(int y) {
    return {static_cast<std::uint16_t>(y % 3), static_cast<std::uint16_t>(kWidth - y % 2),
            static_cast<std::uint16_t>(10 + y % 5), static_cast<std::uint16_t>(kWidth - y % 7)};
}
std::uint32_t pixelOf(const QuadCache::Key& key, int y, int x) {
    return static_cast<std::uint32_t>(key.store * 7919 + static_cast<std::uint64_t>(y) * kWidth +
                                      static_cast<std::uint64_t>(x));
}

// What a lookup of `key` came to; a box to make is made and kept.
QuadCache::Found lookUp(QuadCache& cache, const QuadCache::Key& key) {
    QuadCache::Box box;
    QuadCache::Room room;
    const auto pixels = static_cast<std::size_t>(key.sh) * kWidth;
    const QuadCache::Found found = cache.find(key, key.sh, pixels, box, room);
    if (found == QuadCache::Found::Make) {
        std::size_t made = 0;
        for (int y = 0; y < key.sh; ++y) {
            const blend::RowSpan span = spanOfRow(y);
            room.setSpan(y, span);
            for (int x = span.from; x < span.to; ++x) room.pixels[made++] = pixelOf(key, y, x);
        }
        cache.keep(made);
    }
    return found;
}

// Whether the kept box of `key` holds what lookUp() made of it.
bool holdsWhatWasMade(QuadCache& cache, const QuadCache::Key& key) {
    QuadCache::Box box;
    QuadCache::Room room;
    const auto pixels = static_cast<std::size_t>(key.sh) * kWidth;
    if (cache.find(key, key.sh, pixels, box, room) != QuadCache::Found::Kept) return false;
    const std::uint32_t* pixel = box.pixels;
    for (int y = 0; y < key.sh; ++y) {
        const blend::RowSpan span = box.span(y);
        const blend::RowSpan made = spanOfRow(y);
        if (span.from != made.from || span.to != made.to || span.solidFrom != made.solidFrom ||
            span.solidTo != made.solidTo)
            return false;
        for (int x = span.from; x < span.to; ++x) {
            if (*pixel++ != pixelOf(key, y, x)) return false;
        }
    }
    return true;
}

TEST(QuadCacheTest, ABoxIsDrawnStraightFirstThenMadeThenFound) {
    auto cache = std::make_unique<QuadCache>();
    EXPECT_EQ(lookUp(*cache, keyOf(1)), QuadCache::Found::Draw);
    cache->nextFrame();
    EXPECT_EQ(lookUp(*cache, keyOf(1)), QuadCache::Found::Make);
    cache->nextFrame();
    EXPECT_TRUE(holdsWhatWasMade(*cache, keyOf(1)));
    // Seen in the frame before the last and not since: drawn straight again.
    EXPECT_EQ(lookUp(*cache, keyOf(2)), QuadCache::Found::Draw);
    cache->nextFrame();
    cache->nextFrame();
    EXPECT_EQ(lookUp(*cache, keyOf(2)), QuadCache::Found::Draw);
    // A box made but not kept (the drawing gave up) is not found.
    cache->nextFrame();
    QuadCache::Box box;
    QuadCache::Room room;
    EXPECT_EQ(cache->find(keyOf(2), 1, kWidth, box, room), QuadCache::Found::Make);
    EXPECT_EQ(cache->find(keyOf(2), 1, kWidth, box, room), QuadCache::Found::Make);
    EXPECT_EQ(cache->keptCount(), 1u);
}

TEST(QuadCacheTest, BoxesNoLongerDrawnMakeRoomWithoutTheRingGrowing) {
    // Boxes of an eighth of the first ring, a new pair every frame (moving pictures that stand
    // still for two frames each): they take the room of those no longer drawn.
    auto cache = std::make_unique<QuadCache>();
    const std::size_t eighth = QuadCache::kFirstRingBytes / 4 / 8 - 4 * kWidth;
    for (std::uint64_t frame = 0; frame < 40; ++frame) {
        for (std::uint64_t id = frame * 2; id < frame * 2 + 2; ++id) {
            lookUp(*cache, keyOf(id, eighth));
            lookUp(*cache, keyOf(id + 2, eighth));  // next frame's, seen first now
        }
        cache->nextFrame();
    }
    EXPECT_EQ(cache->ringBytes(), QuadCache::kFirstRingBytes);
    EXPECT_TRUE(holdsWhatWasMade(*cache, keyOf(78, eighth)));
}

TEST(QuadCacheTest, AStillSceneLargerThanTheLimitKeepsWhatFitsAndServesItEveryFrame) {
    // Each frame draws boxes of twice the ring's limit in all: the ring grows to its limit, and
    // then the boxes kept first are found every frame while the rest are drawn straight (never
    // the last frame's boxes dropped for this frame's, which would leave none found).
    auto cache = std::make_unique<QuadCache>();
    const std::size_t pixels = QuadCache::kMostBoxBytes / 4 / 2;  // 8 MB boxes
    const std::uint64_t count = 2 * QuadCache::kRingBytesLimit / (pixels * 4);
    std::vector<QuadCache::Found> last(count);
    for (int frame = 0; frame < 5; ++frame) {
        for (std::uint64_t id = 0; id < count; ++id) last[id] = lookUp(*cache, keyOf(id, pixels));
        cache->nextFrame();
        EXPECT_LE(cache->ringBytes(), QuadCache::kRingBytesLimit);
    }
    EXPECT_EQ(cache->ringBytes(), QuadCache::kRingBytesLimit);
    std::uint64_t found = 0;
    for (std::uint64_t id = 0; id < count; ++id) {
        if (last[id] == QuadCache::Found::Kept) {
            ++found;
            EXPECT_TRUE(holdsWhatWasMade(*cache, keyOf(id, pixels)));
        } else {
            EXPECT_EQ(last[id], QuadCache::Found::Draw);
        }
    }
    EXPECT_GE(found, count / 2 - 2);
    // Once the scene changes, the boxes it no longer draws make room for the new ones (once they
    // were not drawn for two frames).
    for (int frame = 0; frame < 4; ++frame) {
        for (std::uint64_t id = 1000; id < 1004; ++id) lookUp(*cache, keyOf(id, pixels));
        cache->nextFrame();
    }
    for (std::uint64_t id = 1000; id < 1004; ++id)
        EXPECT_TRUE(holdsWhatWasMade(*cache, keyOf(id, pixels)));
}

TEST(QuadCacheTest, ALongRunOfPassesWithoutFramesStillMakesRoom) {
    // Passes into canvases (no frames between them) drawing ever new boxes, each twice: long
    // after the ring first filled, the boxes drawn long before make room for new ones.
    auto cache = std::make_unique<QuadCache>();
    const std::size_t pixels = QuadCache::kMostBoxBytes / 4 / 2;
    const std::uint64_t count = 8 * QuadCache::kRingBytesLimit / (pixels * 4);
    for (std::uint64_t id = 0; id < count; ++id) {
        lookUp(*cache, keyOf(id, pixels));
        lookUp(*cache, keyOf(id, pixels));
    }
    EXPECT_LE(cache->ringBytes(), QuadCache::kRingBytesLimit);
    int keptLate = 0;
    for (std::uint64_t id = count / 2; id < count; ++id)
        keptLate += holdsWhatWasMade(*cache, keyOf(id, pixels));
    EXPECT_GT(keptLate, 0);
}

TEST(QuadCacheTest, BoxesTooLargeForTheRingAreDrawnStraight) {
    auto cache = std::make_unique<QuadCache>();
    const std::size_t pixels = QuadCache::kMostBoxBytes / 4 + kWidth;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(lookUp(*cache, keyOf(7, pixels)), QuadCache::Found::Draw);
        cache->nextFrame();
    }
    EXPECT_EQ(cache->keptCount(), 0u);
}

}  // namespace
}  // namespace veltest
