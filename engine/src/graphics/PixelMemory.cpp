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

std::size_t mappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

struct Mapping {
    void* at;
    std::size_t length;
};

struct Pool {
    std::mutex lock;
    std::vector<Mapping> kept;  // released, oldest first
    std::size_t keptBytes = 0;
    std::vector<void*> fresh;  // handed out straight from the system, untouched since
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

void* allocate(std::size_t bytes) {
    if (bytes < kMapped) return ::operator new(bytes);
    const std::size_t length = mappedLength(bytes);
    Pool& p = pool();
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        // The most recently released mapping of this length (likeliest still in the caches).
        for (auto it = p.kept.rbegin(); it != p.kept.rend(); ++it) {
            if (it->length != length) continue;
            void* at = it->at;
            p.keptBytes -= length;
            p.kept.erase(std::next(it).base());
            return at;
        }
    }
    void* at = mapFresh(length);
    if (!at) throw std::bad_alloc();
    const std::lock_guard<std::mutex> hold(p.lock);
    p.fresh.push_back(at);
    return at;
}

void release(void* at, std::size_t bytes) noexcept {
    if (!at) return;
    if (bytes < kMapped) {
        ::operator delete(at);
        return;
    }
    const std::size_t length = mappedLength(bytes);
    Pool& p = pool();
    std::vector<Mapping> dropped;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        p.fresh.erase(std::remove(p.fresh.begin(), p.fresh.end(), at), p.fresh.end());
        if (length <= kKept) {
            p.kept.push_back({at, length});
            p.keptBytes += length;
            at = nullptr;
            // Over the budget, the oldest go back to the system.
            while (p.keptBytes > kKept) {
                dropped.push_back(p.kept.front());
                p.keptBytes -= p.kept.front().length;
                p.kept.erase(p.kept.begin());
            }
        }
    }
    if (at) ::munmap(at, length);
    for (const Mapping& m : dropped) ::munmap(m.at, m.length);
}

bool arrivedZeroed(const void* at, std::size_t bytes) {
    if (bytes < kMapped) return false;
    Pool& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return std::find(p.fresh.begin(), p.fresh.end(), at) != p.fresh.end();
}

}  // namespace vel::pixmem
