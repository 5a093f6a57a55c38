// Resampled quads kept across passes. A quad that looks the same as in an earlier pass (same
// picture and pixels, tint, transform and box) reuses its resampled box: a still scene pays for
// the resampling once, and then blends a plain box.
//
// The boxes live one after another in one ring of memory, each as its rows' spans and then only
// the pixels within them, packed: a still frame reads its boxes in the order it made them, with
// no gaps. New boxes go at the ring's head; the boxes the head comes to make room for it, unless
// they were drawn in this epoch or the last (an epoch is a frame, or a long run of passes into
// canvases), in which case the head passes over them. When a whole lap finds nothing to drop,
// the ring grows, up to its limit; beyond that new boxes are not kept (they are drawn straight
// each time) while the ones kept go on serving, so a scene larger than the ring keeps what fits
// instead of thrashing. Every step is constant time, or a pass over what the head drops or
// passes (at most two laps an epoch once the ring is full).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Blend.hpp"
#include "RenderImpl.hpp"
#include "vel/PixelMemory.hpp"

namespace vel {

class QuadCache {
public:
    // The ring starts at this many bytes, and doubles up to the limit as scenes need.
    static constexpr std::size_t kFirstRingBytes = std::size_t{32} << 20;
    static constexpr std::size_t kRingBytesLimit = std::size_t{128} << 20;
    // A box takes at least this much of the ring (so it holds at most 64 K boxes, whose
    // bookkeeping stays a few megabytes), and at most an eighth of the ring's limit.
    static constexpr std::size_t kLeastBoxBytes = std::size_t{2} << 10;
    static constexpr std::size_t kMostBoxBytes = kRingBytesLimit / 8;

    struct Key {
        std::uint64_t store, generation;
        Color3B tint;
        int sx, sy, sw, sh;
        float a, b, c, d, tx, ty;
        ClipBox box;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    // A row's span as two words of the ring: its first column and its end column above, then
    // its opaque run's likewise.
    static std::uint32_t pair(std::uint16_t lo, std::uint16_t hi) {
        return lo | (std::uint32_t{hi} << 16);
    }
    static blend::RowSpan spanOf(const std::uint32_t* words) {
        return {static_cast<std::uint16_t>(words[0]), static_cast<std::uint16_t>(words[0] >> 16),
                static_cast<std::uint16_t>(words[1]), static_cast<std::uint16_t>(words[1] >> 16)};
    }
    static constexpr std::size_t kSpanWords = 2;

    // A kept box: the spans of its rows (columns of the box outside which every pixel is
    // transparent, and their opaque runs) and the pixels within them, row after row. Valid until
    // the next lookup.
    struct Box {
        const std::uint32_t* spans = nullptr;
        const std::uint32_t* pixels = nullptr;
        blend::RowSpan span(int row) const { return spanOf(spans + kSpanWords * row); }
    };
    // Room to make a box in for keeping: its rows' spans, and the pixels within them (up to the
    // count asked for). Valid until the next lookup; keep() keeps what was made.
    struct Room {
        std::uint32_t* spans = nullptr;
        std::uint32_t* pixels = nullptr;
        void setSpan(int row, blend::RowSpan s) const {
            spans[kSpanWords * row] = pair(s.from, s.to);
            spans[kSpanWords * row + 1] = pair(s.solidFrom, s.solidTo);
        }
    };

    enum class Found {
        Kept,  // `box` holds it
        Make,  // not kept: make it into `room`, then keep() it
        Draw,  // not kept and not to be: draw it straight from the picture
    };

    void nextFrame();

    // The box for `key`, of `rows` rows and at most `pixels` pixels within its spans. A quad is
    // kept once it was seen before (in this frame or the last, or in the last passes into
    // canvases): the first time, it is to be drawn straight, so a moving picture never pays for
    // keeping.
    Found find(const Key& key, int rows, std::size_t pixels, Box& box, Room& room);

    // Keeps the box made into the last find()'s room, whose spans hold `pixels` pixels.
    void keep(std::size_t pixels);

    // How much of the ring is in use by kept boxes, and how much memory it holds.
    std::size_t keptBytes() const { return keptWords_ * 4; }
    std::size_t ringBytes() const { return ring_.size() * 4; }
    std::size_t keptCount() const { return index_.size(); }

private:
    static constexpr std::size_t kLeastWords = kLeastBoxBytes / 4;
    // Lookups asking for four rings' worth of boxes (in words) without a frame end an epoch.
    static constexpr std::size_t kEpochWords = 4 * (kRingBytesLimit / 4);
    static constexpr std::size_t kMaxSeen = 4096;

    struct Entry {
        Key key;
        std::size_t at = 0, words = 0;  // where in the ring, and how much of it
        std::uint64_t used = 0;         // the epoch it was last drawn in
    };

    bool live(const Entry& e) const { return e.used + 1 >= epoch_; }
    bool seenBefore(const Key& key);
    // Room for `words` at the head (pendingAt_), dropping or passing boxes; false when there is
    // none to be had in this epoch.
    bool makeRoom(std::size_t words);
    void dropFront();
    void grow();

    PixelWords ring_;
    std::size_t head_ = 0;
    std::size_t keptWords_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeIds_;
    // The kept boxes in ring order from the head on: the front is the next the head comes to.
    std::deque<std::uint32_t> order_;
    std::unordered_map<Key, std::uint32_t, KeyHash> index_;
    std::unordered_set<Key, KeyHash> seen_, seenBefore_;
    std::uint64_t epoch_ = 2;
    std::uint64_t fullIn_ = 0;  // an epoch in which a lap found no room
    std::size_t askedWords_ = 0;
    // The room the last find() gave.
    bool pending_ = false;
    Key pendingKey_{};
    std::size_t pendingAt_ = 0, pendingSpanWords_ = 0, pendingWords_ = 0;
};

// The renderer's one cache.
QuadCache& quadCache();

}  // namespace vel
