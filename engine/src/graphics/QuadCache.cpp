#include "QuadCache.hpp"

#include <algorithm>
#include <cstring>

namespace vel {

bool QuadCache::Key::operator==(const Key& o) const {
    return store == o.store && generation == o.generation && tint == o.tint && sx == o.sx &&
           sy == o.sy && sw == o.sw && sh == o.sh && a == o.a && b == o.b && c == o.c && d == o.d &&
           tx == o.tx && ty == o.ty && box.x1 == o.box.x1 && box.y1 == o.box.y1 &&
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

namespace {

// A box's share of the ring: whole cache lines, and at least the least a box takes.
std::size_t ringWords(std::size_t words, std::size_t least) {
    return std::max(least, (words + 15) & ~std::size_t{15});
}

}  // namespace

void QuadCache::nextFrame() {
    ++epoch_;
    askedWords_ = 0;
    seenBefore_.swap(seen_);
    seen_.clear();
}

QuadCache::Found QuadCache::find(const Key& key, int rows, std::size_t pixels, Box& box,
                                 Room& room) {
    pending_ = false;
    const auto spanWords = kSpanWords * static_cast<std::size_t>(std::max(rows, 0));
    const std::size_t words = ringWords(spanWords + pixels, kLeastWords);
    // Passes into canvases do not end frames: a long run of them ends an epoch instead, so that
    // what they drew long ago can make room.
    askedWords_ += words;
    if (askedWords_ > kEpochWords) {
        ++epoch_;
        askedWords_ = 0;
    }
    if (auto it = index_.find(key); it != index_.end()) {
        Entry& e = entries_[it->second];
        e.used = epoch_;
        box.spans = ring_.data() + e.at;
        box.pixels = box.spans + spanWords;
        return Found::Kept;
    }
    if (!seenBefore(key) || words > kMostBoxBytes / 4 || !makeRoom(words)) return Found::Draw;
    pending_ = true;
    pendingKey_ = key;
    pendingSpanWords_ = spanWords;
    pendingWords_ = words;
    room.spans = ring_.data() + pendingAt_;
    room.pixels = room.spans + spanWords;
    return Found::Make;
}

void QuadCache::keep(std::size_t pixels) {
    if (!pending_) return;
    pending_ = false;
    const std::size_t words =
        std::min(pendingWords_, ringWords(pendingSpanWords_ + pixels, kLeastWords));
    std::uint32_t id = 0;
    if (freeIds_.empty()) {
        id = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        id = freeIds_.back();
        freeIds_.pop_back();
    }
    entries_[id] = Entry{pendingKey_, pendingAt_, words, epoch_};
    index_.emplace(pendingKey_, id);
    order_.push_back(id);
    head_ = pendingAt_ + words;
    keptWords_ += words;
}

bool QuadCache::seenBefore(const Key& key) {
    // Seen in this frame's passes or the last frame's: passes into canvases that repeat the
    // same drawing (a canvas seeded again at every stroke) keep it as a still frame does.
    if (seen_.count(key) != 0 || seenBefore_.count(key) != 0) return true;
    // Passes into canvases do not end frames: a long run of them (erase strokes, headless
    // play) must not grow the set without end. Forgetting only means drawing straight.
    if (seen_.size() >= kMaxSeen) seen_.clear();
    seen_.insert(key);
    return false;
}

bool QuadCache::makeRoom(std::size_t words) {
    if (fullIn_ == epoch_) return false;
    if (ring_.empty()) ring_.resize(kFirstRingBytes / 4);
    bool wrapped = false;
    for (;;) {
        // The free stretch from the head on ends at the next box, or at the ring's end when the
        // next box lies behind the head (beyond the wrap).
        const bool ahead = !order_.empty() && entries_[order_.front()].at >= head_;
        const std::size_t end = ahead ? entries_[order_.front()].at : ring_.size();
        if (head_ + words <= end) {
            pendingAt_ = head_;
            return true;
        }
        if (ahead) {
            const std::uint32_t id = order_.front();
            if (live(entries_[id])) {
                // Still in use: the head passes over it (it is the newest now).
                head_ = entries_[id].at + entries_[id].words;
                order_.pop_front();
                order_.push_back(id);
            } else {
                dropFront();
            }
            continue;
        }
        if (wrapped) {
            // A whole lap found no room: everything kept is in use.
            if (ring_.size() * 4 >= kRingBytesLimit) {
                fullIn_ = epoch_;
                return false;
            }
            grow();
            continue;
        }
        wrapped = true;
        head_ = 0;
    }
}

void QuadCache::dropFront() {
    const std::uint32_t id = order_.front();
    order_.pop_front();
    index_.erase(entries_[id].key);
    keptWords_ -= entries_[id].words;
    freeIds_.push_back(id);
}

void QuadCache::grow() {
    PixelWords bigger;
    bigger.resize(std::min(kRingBytesLimit / 4, ring_.size() * 2));
    for (const std::uint32_t id : order_) {
        const Entry& e = entries_[id];
        std::memcpy(bigger.data() + e.at, ring_.data() + e.at, e.words * 4);
    }
    ring_.swap(bigger);
}

QuadCache& quadCache() {
    static QuadCache cache;
    return cache;
}

}  // namespace vel
