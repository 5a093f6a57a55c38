#include "PixelMemory.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vel::pixmem {

namespace {

// From here on buffers are mapped. A mapping rounds up to whole huge pages (a buffer holds less
// than twice its size); a 2 MB huge page arrives in a tenth of the time of its 512 pages of 4 KB.
constexpr std::size_t kMapped = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Released mappings kept for the next buffers of their length, up to this much in all: fresh
// memory costs a fault and a zeroed page each time (under a hypervisor, at times a stall of
// milliseconds), and scenes make and drop pictures and frames of the same few sizes.
constexpr std::size_t kKept = std::size_t{48} << 20;

// Buffers from 128 KB up to the mapped ones share huge pages: a huge page is cut into slots of
// 128 KB and a buffer takes a run of them, so a picture of half a megabyte arrives with no page
// faults to speak of (its 4 KB pages would cost some 3 microseconds each here), and no buffer
// holds more than 128 KB it does not use.
constexpr std::size_t kSlot = std::size_t{128} << 10;
constexpr int kSlots = static_cast<int>(kHugePage / kSlot);

std::size_t mappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

struct Mapping {
    void* at;
    std::size_t length;
};

// A huge page cut into slots.
struct Chunk {
    std::uint8_t* at;
    std::uint32_t used;     // slots held by buffers
    std::uint32_t touched;  // slots that may have been written since the page was mapped
};

struct Pool {
    std::mutex lock;
    std::vector<Mapping> kept;  // released, oldest first
    std::size_t keptBytes = 0;
    std::vector<Chunk> chunks;
    std::vector<void*> fresh;  // handed out straight from the system, untouched since

    // A released mapping kept, or (past the budget) returned with the oldest ones to be unmapped.
    void keep(Mapping m, std::vector<Mapping>& unmap) {
        if (m.length > kKept) {
            unmap.push_back(m);
            return;
        }
        kept.push_back(m);
        keptBytes += m.length;
        while (keptBytes > kKept) {
            unmap.push_back(kept.front());
            keptBytes -= kept.front().length;
            kept.erase(kept.begin());
        }
    }

    // The most recently released mapping of this length (likeliest still in the caches).
    void* reuse(std::size_t length) {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (it->length != length) continue;
            void* at = it->at;
            keptBytes -= length;
            kept.erase(std::next(it).base());
            return at;
        }
        return nullptr;
    }
};

Pool& pool() {
    static Pool* p = new Pool();  // never destroyed: buffers may be released during exit
    return *p;
}

void* mapFresh(std::size_t length) {
    // One huge page more than needed, so that a 2 MB boundary lies inside; the ends are given back.
    const std::size_t spare = length + kHugePage;
    void* raw = ::mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = start + spare;
    if (end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    // Only advice: where the kernel has no huge pages to give, these are ordinary pages.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

namespace {

std::uint32_t runMask(int first, int count) {
    return ((std::uint32_t{1} << count) - 1) << first;
}

// A run of slots for `bytes` (kSlot <= bytes < kMapped), in the first chunk that has one free.
void* allocateSlots(std::size_t bytes) {
    const int count = static_cast<int>((bytes + kSlot - 1) / kSlot);
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    auto take = [&](Chunk& c) -> void* {
        for (int first = 0; first + count <= kSlots; ++first) {
            const std::uint32_t mask = runMask(first, count);
            if (c.used & mask) continue;
            c.used |= mask;
            void* at = c.at + static_cast<std::size_t>(first) * kSlot;
            if ((c.touched & mask) == 0) p.fresh.push_back(at);
            c.touched |= mask;
            return at;
        }
        return nullptr;
    };
    for (Chunk& c : p.chunks) {
        if (void* at = take(c)) return at;
    }
    Chunk c{nullptr, 0, ~std::uint32_t{0}};
    c.at = static_cast<std::uint8_t*>(p.reuse(kHugePage));
    if (!c.at) {
        c.at = static_cast<std::uint8_t*>(mapFresh(kHugePage));
        c.touched = 0;
    }
    if (!c.at) throw std::bad_alloc();
    p.chunks.push_back(c);
    return take(p.chunks.back());
}

void releaseSlots(void* at, std::size_t bytes) noexcept {
    const int count = static_cast<int>((bytes + kSlot - 1) / kSlot);
    Pool& p = pool();
    std::vector<Mapping> unmap;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        p.fresh.erase(std::remove(p.fresh.begin(), p.fresh.end(), at), p.fresh.end());
        auto* byte = static_cast<std::uint8_t*>(at);
        for (auto it = p.chunks.begin(); it != p.chunks.end(); ++it) {
            if (byte < it->at || byte >= it->at + kHugePage) continue;
            it->used &= ~runMask(static_cast<int>((byte - it->at) / kSlot), count);
            if (it->used == 0) {
                // An empty chunk goes back as a mapping, for any buffer of its size.
                p.keep({it->at, kHugePage}, unmap);
                p.chunks.erase(it);
            }
            break;
        }
    }
    for (const Mapping& m : unmap) ::munmap(m.at, m.length);
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (bytes < kSlot) return ::operator new(bytes);
    if (bytes < kMapped) return allocateSlots(bytes);
    const std::size_t length = mappedLength(bytes);
    Pool& p = pool();
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (void* at = p.reuse(length)) return at;
    }
    void* at = mapFresh(length);
    if (!at) throw std::bad_alloc();
    const std::lock_guard<std::mutex> hold(p.lock);
    p.fresh.push_back(at);
    return at;
}

void release(void* at, std::size_t bytes) noexcept {
    if (!at) return;
    if (bytes < kSlot) {
        ::operator delete(at);
        return;
    }
    if (bytes < kMapped) {
        releaseSlots(at, bytes);
        return;
    }
    Pool& p = pool();
    std::vector<Mapping> unmap;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        p.fresh.erase(std::remove(p.fresh.begin(), p.fresh.end(), at), p.fresh.end());
        p.keep({at, mappedLength(bytes)}, unmap);
    }
    for (const Mapping& m : unmap) ::munmap(m.at, m.length);
}

bool arrivedZeroed(const void* at, std::size_t bytes) {
    if (bytes < kSlot) return false;
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return std::find(p.fresh.begin(), p.fresh.end(), at) != p.fresh.end();
}

}  // namespace vel::pixmem
