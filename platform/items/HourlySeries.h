// Hourly result series of a simulated item (a year of single-precision values each), kept
// contiguous and stored as one binary block rather than as text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/items/LeftUnset.h"

namespace m44::items {

class HourlySeries;

// One series: hour of the year 1..8760.
class HourlySeriesItem {
  public:
    float Value(int hour) const;
    void SetValue(int hour, float v);
    float* Data() { return data_; }
    const float* Data() const { return data_; }

  private:
    friend class HourlySeries;
    explicit HourlySeriesItem(float* data) : data_(data) {}
    float* data_;
};

class HourlySeries {
  public:
    static constexpr int kHours = 8760;
    HourlySeries() = default;
    // Copied as bytes (the values' allocator would copy them one by one).
    HourlySeries(const HourlySeries& o) : values_(o.values_.size()) {
        std::copy(o.values_.begin(), o.values_.end(), values_.begin());
    }
    HourlySeries& operator=(const HourlySeries& o) {
        if (this != &o) {
            values_.resize(o.values_.size());
            std::copy(o.values_.begin(), o.values_.end(), values_.begin());
        }
        return *this;
    }
    // A year of results handed on (a load's staged series) moves, it is not copied.
    HourlySeries(HourlySeries&& o) noexcept = default;
    HourlySeries& operator=(HourlySeries&& o) noexcept = default;

    int Count() const { return static_cast<int>(values_.size() / kHours); }
    // Sets the number of series; new series start at zero, the others keep their values.
    void SetCount(int n);
    // Every value to zero; the series stay.
    void Clear();
    // Series 1..Count; error 9 outside.
    HourlySeriesItem Item(int pos);
    // The 8,760 values of series 1..Count, to read; error 9 outside.
    const float* Data(int pos) const;
    float Value(int pos, int hour) const;

    // The binary form: a header (tag, version, count, hours) and the values, little-endian.
    std::string ToBlob() const;
    // The same form in two parts, so that a save need not copy the values: the header and a
    // view of the values as held (on a big-endian machine the whole form and no view). The
    // view lasts while the series is neither changed nor resized.
    std::string BlobHead(std::string_view& values) const;
    // Raises error 3049 (damaged) when the block is not one of ours or is cut short.
    void FromBlob(const std::string& blob);
    // Reads: `read(offset, dest, n)` copies n bytes of a stored block of `size` bytes.
    using BlockRead = std::function<void(std::size_t offset, void* dest, std::size_t n)>;
    // Whether a stored block is marked as hourly series (it may still be damaged).
    static bool IsSeriesBlob(std::size_t size, const BlockRead& read);
    // FromBlob for a block read in place: the values go straight into the series.
    void ReadBlob(std::size_t size, const BlockRead& read);

    friend bool operator==(const HourlySeries& a, const HourlySeries& b) {
        return a.values_ == b.values_;
    }

  private:
    std::vector<float, LeftUnset<float>> values_;
};

// Gives `series` one series per output of a list of `count` output ids (idAt(1..count));
// False, changing nothing, when an id is not above 0 or is listed twice.
template <class IdAt>
bool PrepareOutputSeries(HourlySeries& series, int count, IdAt idAt) {
    for (int i = 1; i <= count; ++i) {
        const int id = idAt(i);
        if (id <= 0) return false;
        for (int j = 1; j < i; ++j)
            if (idAt(j) == id) return false;
    }
    if (series.Count() != count) series.SetCount(count);
    return true;
}

// Rearranges `series`, one series per id of `oldIds`, into one per id of `newIds`: a series
// keeps its values when its id stays in the list; new ids start at zero. When the series do
// not match the old list (results not loaded), every series starts at zero.
void RemapOutputSeries(HourlySeries& series, const std::vector<int>& oldIds,
                       const std::vector<int>& newIds);

// Makes `ids` the output list of a general part (OutputCount, OutputFlag 1..n), its series
// following their ids as RemapOutputSeries moves them; `held`, when given, is set: the part
// now has its outputs.
template <class General>
void TakeOutputList(General& general, HourlySeries& series, const std::vector<int>& ids,
                    bool* held) {
    std::vector<int> oldIds;
    for (int i = 1; i <= general.OutputCount(); ++i) oldIds.push_back(general.OutputFlag(i));
    RemapOutputSeries(series, oldIds, ids);
    general.SetOutputCount(static_cast<std::int16_t>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        general.SetOutputFlag(static_cast<std::int16_t>(ids[i]), static_cast<int>(i + 1));
    if (held) *held = true;
}

// Takes one stored block of `size` bytes as a load hands it to an item: an hourly series
// read in place into `series[part]`, any other block as bytes into `blobs[part]`.
void TakeStoredBlock(const std::string& part, std::size_t size, const HourlySeries::BlockRead& read,
                     std::map<std::string, HourlySeries>& series,
                     std::map<std::string, std::string>& blobs);

}  // namespace m44::items
