#pragma once

#include <memory>
#include <new>
#include <type_traits>

namespace orrelis {

// An allocator whose value-initialisation of a new element is a default-initialisation: a buffer of
// bytes grown by resize() is not filled with zeros first. Files of megabytes are read into such a
// buffer straight after it grew; a caller that needs zeros asks for them (resize(n, 0)).
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

} // namespace orrelis
