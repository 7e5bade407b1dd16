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

// The members of kind set K, in stored order: M44_KIND_SET declares it with the enumeration.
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

// A kind set declared from one list of its members, `X(Name, code)` in stored order: the scoped
// enumeration and its KindMembers both come from the list, so that a member is written once and
// a member added to the set is a member of every walk over it. Used in namespace m44 (where
// KindMembers is specialised).
#define M44_KIND_ENUMERATOR(N, V) N = V,
#define M44_KIND_MEMBER(N, V) N,
#define M44_KIND_SET(K, LIST)                                   \
    enum class K : long { LIST(M44_KIND_ENUMERATOR) };          \
    template <>                                                 \
    struct KindMembers<K> {                                     \
        using enum K;                                           \
        static constexpr K members[] = {LIST(M44_KIND_MEMBER)}; \
    }
