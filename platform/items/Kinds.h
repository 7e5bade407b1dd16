// A kind is a stored code the program branches on (a plant's type, a chiller's type, a
// system's type...). Each kind set is a scoped enumeration, so that a comparison of a kind
// with a bare number, or of one kind set with another, does not compile; the stored number
// appears only where a record is read or written, through the two conversions below.
//
// A stored code outside its set is kept as it is: KindFromStored does not refuse it, the
// kind holds the number, ToStored gives it back, and a record saved again stores what it
// read. Every question asked of a kind (the predicates beside each set) compares it with
// named members only, so an unknown code answers false to all of them, as it did when the
// questions took the stored number. IsKnownKind tells whether a code is a member of its set.
#pragma once

#include <type_traits>

namespace m44 {

// The members of kind set K, in stored order: each set specialises it with
// `static constexpr K members[] = {...};` beside its enumeration.
template <class K>
struct KindMembers;

template <class K>
constexpr long ToStored(K kind) {
    static_assert(std::is_enum_v<K>);
    return static_cast<long>(kind);
}

template <class K>
constexpr K KindFromStored(long code) {
    static_assert(std::is_enum_v<K> && !std::is_convertible_v<K, long>,
                  "a kind is a scoped enumeration");
    return static_cast<K>(code);
}

// Whether `kind` is one of the named members of its set.
template <class K>
constexpr bool IsKnownKind(K kind) {
    for (K m : KindMembers<K>::members)
        if (m == kind) return true;
    return false;
}

}  // namespace m44
