#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace orrelis {

// Memory for the megabyte blocks of a run (a data file's bytes, a Universe, a picture's pixels, a JSON
// document). A block of at least SmallestLargeBlock is made of whole large pages of LargeBlockBytes,
// aligned to them and asked to be backed by them, so touching it costs a handful of page faults instead
// of one per 4 KiB; smaller blocks come from the ordinary heap. The last large block freed is kept warm
// for the next that fits in it (a file read again, a picture drawn after the file's bytes were let go).
// FreeBlock wants the size given to AllocateBlock.
constexpr std::size_t LargeBlockBytes = std::size_t{2} << 20;
constexpr std::size_t SmallestLargeBlock = LargeBlockBytes / 2;
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// An allocator whose value-initialisation of a new element is a default-initialisation: a buffer of
// bytes grown by resize() is not filled with zeros first. Files of megabytes are read into such a
// buffer straight after it grew; a caller that needs zeros asks for them (resize(n, 0)). Its memory
// comes from AllocateBlock.
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }

    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

} // namespace orrelis
