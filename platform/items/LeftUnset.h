// An allocator whose resize leaves the new values unset, for arrays of a year's values that
// are written whole (read from a stored block or file, or derived) before they are read:
// setting megabytes to zero first costs as much as the read. A value given (a resize to a
// value, a copy) is set as usual.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace m44::items {

template <class T>
struct LeftUnset : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = LeftUnset<U>;
    };
    LeftUnset() = default;
    template <class U>
    LeftUnset(const LeftUnset<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

}  // namespace m44::items
