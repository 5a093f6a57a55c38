// Memory for pixel buffers. Buffers of 128 KB and more (frames, pictures) come from one arena of
// address space asked for as transparent huge pages, packed in runs of 128 KB: the first touch
// of a fresh 4 KB page costs microseconds (much more under a hypervisor) and every fresh page
// costs the system a zeroing, so frames and pictures share 2 MB pages end to end instead of each
// rounding up to its own. Released runs serve the next buffers (up to a budget; beyond it the
// system takes the pages back). Smaller buffers come from the heap, as do all under the address
// sanitizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace vel::pixmem {

// Never null: throws std::bad_alloc, as operator new does.
void* allocate(std::size_t bytes);
// `bytes` as given to allocate().
void release(void* p, std::size_t bytes) noexcept;
// Whether the buffer allocate() gave at `p` holds zeros, so need not be cleared before it is
// first written: one freshly mapped from the system does.
bool arrivedZeroed(const void* p, std::size_t bytes);

// Leaves the elements of a resized vector uninitialised (pixel buffers that are written whole
// right away need not be zeroed first) and takes its memory from allocate().
template <typename T>
struct Allocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = Allocator<U>;
    };
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pixmem::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pixmem::release(p, n * sizeof(T)); }

    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const Allocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace vel::pixmem

namespace vel {
using PixelWords = std::vector<std::uint32_t, pixmem::Allocator<std::uint32_t>>;
using PixelBytes = std::vector<std::uint8_t, pixmem::Allocator<std::uint8_t>>;
}  // namespace vel
