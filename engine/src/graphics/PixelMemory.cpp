#include "vel/PixelMemory.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vel::pixmem {

namespace {

// Buffers from here on come from the arena, in whole granules.
constexpr std::size_t kGranule = std::size_t{128} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Address space only: pages are made as buffers first touch them.
constexpr std::size_t kArenaBytes = std::size_t{4} << 30;
// Released memory stays in use for the next buffers up to this much; beyond it, the largest
// released stretches go back to the system.
constexpr std::size_t kKeptFree = std::size_t{64} << 20;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer watches heap blocks, not stretches of an arena.
constexpr bool kUseArena = false;
#else
constexpr bool kUseArena = true;
#endif

std::size_t granules(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule * kGranule;
}

// A stretch of the arena nobody holds; `zeroed` when it was never written since the system made
// its pages (or took them back).
struct Free {
    std::size_t at, length;
    bool zeroed;
};

struct Arena {
    std::mutex lock;
    std::uint8_t* base = nullptr;
    bool tried = false;
    // Everything from `top` on has never been handed out: the system zeroes it when touched.
    std::size_t top = 0;
    std::vector<Free> free;  // by address, no two touching
    std::size_t freeDirty = 0;
    std::vector<const void*> fresh;  // handed out zeroed, not yet released

    bool ready() {
        if (!tried) {
            tried = true;
            // Reserved on a huge page boundary and asked for as huge pages (only advice: where
            // the kernel has none to give, ordinary pages).
            void* raw = ::mmap(nullptr, kArenaBytes + kHugePage, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (raw != MAP_FAILED) {
                const auto start = reinterpret_cast<std::uintptr_t>(raw);
                const std::uintptr_t aligned =
                    (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
                base = reinterpret_cast<std::uint8_t*>(aligned);
                ::madvise(base, kArenaBytes, MADV_HUGEPAGE);
            }
        }
        return base != nullptr;
    }

    bool holds(const void* p) const {
        const auto* b = static_cast<const std::uint8_t*>(p);
        return base && b >= base && b < base + kArenaBytes;
    }

    // The smallest free stretch that fits, else the untouched end; nullptr when full.
    void* take(std::size_t length, bool& zeroed) {
        auto best = free.end();
        for (auto it = free.begin(); it != free.end(); ++it) {
            if (it->length >= length && (best == free.end() || it->length < best->length))
                best = it;
        }
        if (best != free.end()) {
            void* at = base + best->at;
            zeroed = best->zeroed;
            if (!zeroed) freeDirty -= length;
            best->at += length;
            best->length -= length;
            if (best->length == 0) free.erase(best);
            return at;
        }
        if (top + length > kArenaBytes) return nullptr;
        void* at = base + top;
        top += length;
        zeroed = true;
        return at;
    }

    void give(const void* p, std::size_t length) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) - base);
        auto next = std::lower_bound(free.begin(), free.end(), at,
                                     [](const Free& f, std::size_t a) { return f.at < a; });
        next = free.insert(next, Free{at, length, false});
        freeDirty += length;
        // Joined with the stretches it touches (dirty once any part is).
        if (next + 1 != free.end() && next->at + next->length == (next + 1)->at) {
            if ((next + 1)->zeroed) freeDirty += (next + 1)->length;
            next->length += (next + 1)->length;
            free.erase(next + 1);
        }
        if (next != free.begin() && (next - 1)->at + (next - 1)->length == next->at) {
            auto before = next - 1;
            if (before->zeroed) freeDirty += before->length;
            before->length += next->length;
            before->zeroed = false;
            free.erase(next);
        }
        // Past the budget, the largest dirty stretches go back to the system (which zeroes what
        // is touched again).
        while (freeDirty > kKeptFree) {
            auto largest = free.end();
            for (auto it = free.begin(); it != free.end(); ++it) {
                if (!it->zeroed && (largest == free.end() || it->length > largest->length))
                    largest = it;
            }
            if (largest == free.end()) break;
            ::madvise(base + largest->at, largest->length, MADV_DONTNEED);
            largest->zeroed = true;
            freeDirty -= largest->length;
        }
    }
};

Arena& arena() {
    static Arena* a = new Arena();  // never destroyed: buffers may be released during exit
    return *a;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (kUseArena && bytes >= kGranule) {
        Arena& a = arena();
        const std::lock_guard<std::mutex> hold(a.lock);
        if (a.ready()) {
            bool zeroed = false;
            if (void* at = a.take(granules(bytes), zeroed)) {
                if (zeroed) a.fresh.push_back(at);
                return at;
            }
        }
    }
    return ::operator new(bytes);
}

void release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (kUseArena && bytes >= kGranule) {
        Arena& a = arena();
        const std::lock_guard<std::mutex> hold(a.lock);
        if (a.holds(p)) {
            a.fresh.erase(std::remove(a.fresh.begin(), a.fresh.end(), p), a.fresh.end());
            a.give(p, granules(bytes));
            return;
        }
    }
    ::operator delete(p);
}

bool arrivedZeroed(const void* p, std::size_t bytes) {
    if (!kUseArena || bytes < kGranule) return false;
    Arena& a = arena();
    const std::lock_guard<std::mutex> hold(a.lock);
    return std::find(a.fresh.begin(), a.fresh.end(), p) != a.fresh.end();
}

}  // namespace vel::pixmem
