// Resampled quads kept across passes. A quad that looks the same as in an earlier pass (same
// picture and pixels, tint, transform and box) reuses its resampled box: a still scene pays for
// the resampling once, and then blends a plain box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Blend.hpp"
#include "vel/PixelMemory.hpp"
#include "RenderImpl.hpp"

namespace vel {

class QuadCache {
public:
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

    // A kept box: its pixels and the spans of its rows that are not transparent.
    struct Box {
        std::uint32_t* pixels = nullptr;
        std::vector<blend::RowSpan>* spans = nullptr;
    };

    void nextFrame();

    // The kept box for `key`, or a fresh (unfilled) one of `count` pixels to keep it in;
    // `filled` tells which (the caller fills the pixels, then the spans).
    Box get(const Key& key, std::size_t count, bool& filled);

    // For quads that can also be drawn straight from the picture (upright scaled ones): the
    // kept box or a fresh one as get() gives them once the same quad was seen before (in this
    // frame or the last), no pixels the first time (draw it straight: a moving picture never
    // pays for keeping).
    Box getIfSeenBefore(const Key& key, std::size_t count, bool& filled);

private:
    static constexpr std::size_t kBudget = 32u << 20;
    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxSeen = 4096;
    struct Entry {
        Key key;
        PixelWords pixels;
        std::vector<blend::RowSpan> spans;
        std::size_t capacity;
        std::uint64_t used, made;
        bool reused;
    };

    Box assign(std::size_t at, const Key& key, std::size_t count);
    void remove(std::size_t at);

    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::unordered_set<Key, KeyHash> seen_, seenBefore_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t frame_ = 0;
};

// The renderer's one cache.
QuadCache& quadCache();

}  // namespace vel
