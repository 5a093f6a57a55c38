#include "PixelMemory.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace vel::pixmem {

namespace {

// From here on buffers are mapped. A mapping rounds up to whole huge pages (a buffer holds less
// than twice its size); a 2 MB huge page arrives in a tenth of the time of its 512 pages of 4 KB.
constexpr std::size_t kMapped = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t mappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

bool arrivesZeroed(std::size_t bytes) {
    return bytes >= kMapped;
}

void* allocate(std::size_t bytes) {
    if (bytes < kMapped) return ::operator new(bytes);
    const std::size_t length = mappedLength(bytes);
    // One huge page more than needed, so that a 2 MB boundary lies inside; the ends are given back.
    const std::size_t spare = length + kHugePage;
    void* raw = ::mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = start + spare;
    if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    // Only advice: where the kernel has no huge pages to give, these are ordinary pages.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kMapped) {
        ::operator delete(p);
        return;
    }
    ::munmap(p, mappedLength(bytes));
}

}  // namespace vel::pixmem
