// Arrays with declared bounds, as the classic `Dim a(1 To 30)`: an index outside the
// bounds raises 9 (Subscript out of range) instead of touching memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/Error.h"

namespace m44 {

// A one-dimensional array with bounds lower..upper. A default-made array is not yet
// dimensioned (the classic `Dim a()`): LBound, UBound and every index raise 9 until
// ReDim. ReDim requires upper >= lower (9 otherwise) and resets the elements;
// ReDimPreserve keeps the elements that stay inside the new bounds.
template <class T>
class CArray {
  public:
    CArray() = default;
    CArray(long lower, long upper) { ReDim(lower, upper); }
    explicit CArray(long upper) { ReDim(0, upper); }  // `Dim a(n)`: 0 To n
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    // A moved-from array is left empty, its count with it.
    CArray(CArray&& o) noexcept
        : data_(std::move(o.data_)),
          count_(std::exchange(o.count_, 0)),
          lower_(o.lower_),
          dimensioned_(o.dimensioned_) {
        o.data_.clear();
    }
    CArray& operator=(CArray&& o) noexcept {
        if (this == &o) return *this;
        data_ = std::move(o.data_);
        o.data_.clear();
        count_ = std::exchange(o.count_, 0);
        lower_ = o.lower_;
        dimensioned_ = o.dimensioned_;
        return *this;
    }

    void ReDim(long lower, long upper) {
        if (upper < lower) Raise(errSubscript);
        data_.assign(static_cast<std::size_t>(upper - lower + 1), T{});
        count_ = data_.size();
        lower_ = lower;
        dimensioned_ = true;
    }
    void ReDimPreserve(long lower, long upper) {
        if (upper < lower) Raise(errSubscript);
        if (!dimensioned_) {
            ReDim(lower, upper);
            return;
        }
        std::vector<T> next(static_cast<std::size_t>(upper - lower + 1));
        const long from = std::max(lower, lower_), to = std::min(upper, UBound());
        for (long i = from; i <= to; ++i)
            next[static_cast<std::size_t>(i - lower)] = std::move(data_[Offset(i)]);
        data_ = std::move(next);
        count_ = data_.size();
        lower_ = lower;
    }
    void ReDimPreserve(long upper) { ReDimPreserve(dimensioned_ ? lower_ : 0, upper); }
    void Erase() {
        data_.clear();
        count_ = 0;
        dimensioned_ = false;
    }

    bool IsDimensioned() const noexcept { return dimensioned_; }
    long LBound() const {
        if (!dimensioned_) Raise(errSubscript);
        return lower_;
    }
    long UBound() const {
        if (!dimensioned_) Raise(errSubscript);
        return lower_ + static_cast<long>(data_.size()) - 1;
    }
    long Count() const noexcept { return static_cast<long>(data_.size()); }

    T& operator()(long i) { return data_[Checked(i)]; }
    const T& operator()(long i) const { return data_[Checked(i)]; }
    T& At(long i) { return data_[Checked(i)]; }
    const T& At(long i) const { return data_[Checked(i)]; }

    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

  private:
    std::size_t Offset(long i) const { return static_cast<std::size_t>(i - lower_); }
    std::size_t Checked(long i) const {
        // One unsigned compare covers both bounds (and the undimensioned, empty array).
        const std::size_t k = static_cast<std::size_t>(i - lower_);
        if (k >= count_) [[unlikely]]
            Raise(errSubscript);
        return k;
    }

    std::vector<T> data_;
    // data_.size(), kept beside it: the check of every index reads one count where the
    // vector's size is two pointers apart.
    std::size_t count_ = 0;
    long lower_ = 0;
    bool dimensioned_ = false;
};

// A two-dimensional array (lower1..upper1, lower2..upper2). As in the classic runtime,
// ReDimPreserve may change only the upper bound of the last dimension (9 otherwise).
template <class T>
class CArray2 {
  public:
    CArray2() = default;
    CArray2(long lower1, long upper1, long lower2, long upper2) {
        ReDim(lower1, upper1, lower2, upper2);
    }

    void ReDim(long lower1, long upper1, long lower2, long upper2) {
        if (upper1 < lower1 || upper2 < lower2) Raise(errSubscript);
        lo1_ = lower1;
        lo2_ = lower2;
        n1_ = static_cast<std::size_t>(upper1 - lower1 + 1);
        n2_ = static_cast<std::size_t>(upper2 - lower2 + 1);
        data_.assign(n1_ * n2_, T{});
        dimensioned_ = true;
    }
    void ReDimPreserve(long lower1, long upper1, long lower2, long upper2) {
        if (!dimensioned_) {
            ReDim(lower1, upper1, lower2, upper2);
            return;
        }
        if (lower1 != lo1_ || upper1 != UBound(1) || lower2 != lo2_ || upper2 < lower2)
            Raise(errSubscript);
        const std::size_t n2 = static_cast<std::size_t>(upper2 - lower2 + 1);
        std::vector<T> next(n1_ * n2);
        const std::size_t keep = std::min(n2, n2_);
        for (std::size_t i = 0; i < n1_; ++i)
            for (std::size_t j = 0; j < keep; ++j) next[i * n2 + j] = std::move(data_[i * n2_ + j]);
        data_ = std::move(next);
        n2_ = n2;
    }
    void Erase() {
        data_.clear();
        n1_ = n2_ = 0;
        dimensioned_ = false;
    }

    bool IsDimensioned() const noexcept { return dimensioned_; }
    long LBound(int dimension = 1) const {
        RequireDimension(dimension);
        return dimension == 1 ? lo1_ : lo2_;
    }
    long UBound(int dimension = 1) const {
        RequireDimension(dimension);
        return dimension == 1 ? lo1_ + static_cast<long>(n1_) - 1
                              : lo2_ + static_cast<long>(n2_) - 1;
    }

    T& operator()(long i, long j) { return data_[Checked(i, j)]; }
    const T& operator()(long i, long j) const { return data_[Checked(i, j)]; }
    T& At(long i, long j) { return data_[Checked(i, j)]; }
    const T& At(long i, long j) const { return data_[Checked(i, j)]; }

  private:
    void RequireDimension(int dimension) const {
        if (!dimensioned_ || dimension < 1 || dimension > 2) Raise(errSubscript);
    }
    std::size_t Checked(long i, long j) const {
        const std::size_t a = static_cast<std::size_t>(i - lo1_);
        const std::size_t b = static_cast<std::size_t>(j - lo2_);
        if (a >= n1_ || b >= n2_) [[unlikely]]
            Raise(errSubscript);
        return a * n2_ + b;
    }

    std::vector<T> data_;
    long lo1_ = 0, lo2_ = 0;
    std::size_t n1_ = 0, n2_ = 0;
    bool dimensioned_ = false;
};

}  // namespace m44
