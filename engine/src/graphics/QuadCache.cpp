#include "QuadCache.hpp"

#include <algorithm>
#include <cstring>

namespace vel {

bool QuadCache::Key::operator==(const Key& o) const {
    return store == o.store && generation == o.generation && tint == o.tint && sx == o.sx &&
           sy == o.sy && sw == o.sw && sh == o.sh && a == o.a && b == o.b && c == o.c &&
           d == o.d && tx == o.tx && ty == o.ty && box.x1 == o.box.x1 && box.y1 == o.box.y1 &&
           box.x2 == o.box.x2 && box.y2 == o.box.y2;
}

std::size_t QuadCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto bits = [](float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    mix(k.store);
    mix(k.generation);
    mix((std::uint64_t{k.tint.r} << 16) | (std::uint64_t{k.tint.g} << 8) | k.tint.b);
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sx)) << 32) |
        static_cast<std::uint32_t>(k.sy));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sw)) << 32) |
        static_cast<std::uint32_t>(k.sh));
    mix((std::uint64_t{bits(k.a)} << 32) | bits(k.b));
    mix((std::uint64_t{bits(k.c)} << 32) | bits(k.d));
    mix((std::uint64_t{bits(k.tx)} << 32) | bits(k.ty));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.box.x1)) << 32) |
        static_cast<std::uint32_t>(k.box.y1));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.box.x2)) << 32) |
        static_cast<std::uint32_t>(k.box.y2));
    return static_cast<std::size_t>(h);
}

void QuadCache::nextFrame() {
    ++frame_;
    seenBefore_.swap(seen_);
    seen_.clear();
}

// A box made two frames ago or more and never reused since belongs to a moving picture: the next
// miss takes its buffer (the most recently used such, whose memory is still warm), so moving
// pictures keep recycling a few buffers instead of filling the cache. Past the budget the least
// recently used boxes go.
QuadCache::Box QuadCache::get(const Key& key, std::size_t count, bool& filled) {
    ++clock_;
    if (auto it = index_.find(key); it != index_.end()) {
        Entry& e = entries_[it->second];
        e.used = clock_;
        e.reused = true;
        filled = true;
        return {e.pixels.data(), &e.spans};
    }
    filled = false;
    std::size_t recycle = entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.reused && e.made + 2 <= frame_ &&
            (recycle == entries_.size() || e.used > entries_[recycle].used))
            recycle = i;
    }
    if (recycle < entries_.size()) return assign(recycle, key, count);
    // Past the budget the least recently used boxes go; the last of them lends its buffer.
    while (!entries_.empty() && (bytes_ + count * 4 > kBudget || entries_.size() >= kMaxEntries)) {
        const auto victim = static_cast<std::size_t>(
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& x, const Entry& y) { return x.used < y.used; }) -
            entries_.begin());
        if (bytes_ - entries_[victim].capacity * 4 + count * 4 <= kBudget &&
            entries_.size() <= kMaxEntries)
            return assign(victim, key, count);
        remove(victim);
    }
    entries_.push_back(Entry{key, {}, {}, 0, 0, 0, false});
    index_.emplace(key, entries_.size() - 1);
    return assign(entries_.size() - 1, key, count);
}

QuadCache::Box QuadCache::getIfSeenBefore(const Key& key, std::size_t count, bool& filled) {
    // Seen in this frame's passes or the last frame's: passes into canvases that repeat the
    // same drawing (a canvas seeded again at every stroke) keep it as a still frame does.
    if (index_.count(key) == 0 && seen_.count(key) == 0 && seenBefore_.count(key) == 0) {
        // Passes into canvases do not end frames: a long run of them (erase strokes, headless
        // play) must not grow the set without end. Forgetting only means drawing straight.
        if (seen_.size() >= kMaxSeen) seen_.clear();
        seen_.insert(key);
        filled = false;
        return {};
    }
    return get(key, count, filled);
}

QuadCache::Box QuadCache::assign(std::size_t at, const Key& key, std::size_t count) {
    Entry& e = entries_[at];
    if (!(e.key == key)) {
        index_.erase(e.key);
        index_[key] = at;
    }
    if (e.capacity < count) {
        // Left unfilled: the resampler writes every pixel. Pixel memory, so that a large box is
        // mapped as huge pages, or takes the memory of a dropped one.
        bytes_ = bytes_ - e.capacity * 4 + count * 4;
        PixelWords pixels;
        pixels.resize(count);
        e.pixels.swap(pixels);
        e.capacity = count;
    }
    e.key = key;
    e.used = clock_;
    e.made = frame_;
    e.reused = false;
    return {e.pixels.data(), &e.spans};
}

void QuadCache::remove(std::size_t at) {
    bytes_ -= entries_[at].capacity * 4;
    index_.erase(entries_[at].key);
    if (at + 1 != entries_.size()) {
        entries_[at] = std::move(entries_.back());
        index_[entries_[at].key] = at;
    }
    entries_.pop_back();
}

QuadCache& quadCache() {
    static QuadCache cache;
    return cache;
}

}  // namespace vel
