// One axis of a generated test's cases declared from one list `X(Member, "NameInTheTest")`: the
// enumeration, its members in order (`k<Axis>s`) and each member's name for the test's name
// (`<Axis>Name`) all come from the list, so that a member added is a case of every walk.
#pragma once

#include <string>

#define M44_CASE_ENUMERATOR(N, S) N,
#define M44_CASE_MEMBER(N, S) N,
#define M44_CASE_NAME(N, S) S,
#define M44_CASE_AXIS(E, LIST)                                         \
    enum class E { LIST(M44_CASE_ENUMERATOR) };                        \
    struct E##Axis {                                                   \
        using enum E;                                                  \
        static constexpr E members[] = {LIST(M44_CASE_MEMBER)};        \
        static constexpr const char* names[] = {LIST(M44_CASE_NAME)};  \
    };                                                                 \
    [[maybe_unused]] constexpr const auto& k##E##s = E##Axis::members; \
    [[maybe_unused]] inline std::string E##Name(E e) { return E##Axis::names[static_cast<int>(e)]; }
