// Hourly result series: bounds-checked access and the compact binary form.
#include "platform/items/HourlySeries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/runtime/Error.h"

namespace m44::items {

namespace {
constexpr char kTag[4] = {'M', '4', 'H', 'S'};
constexpr std::uint32_t kVersion = 1;
static_assert(sizeof(float) == 4);

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t GetU32(const std::string& in, size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)]))
             << (8 * i);
    return v;
}
constexpr size_t kHeader = 16;
}  // namespace

float HourlySeriesItem::Value(int hour) const {
    if (hour < 1 || hour > HourlySeries::kHours) Raise(errSubscript, {}, "HourlySeries.Value");
    return data_[hour - 1];
}

void HourlySeriesItem::SetValue(int hour, float v) {
    if (hour < 1 || hour > HourlySeries::kHours) Raise(errSubscript, {}, "HourlySeries.Value");
    data_[hour - 1] = v;
}

void HourlySeries::SetCount(int n) {
    if (n < 0 || n > 32767) Raise(errInvalidPropertyValue, {}, "HourlySeries.Count");
    values_.resize(static_cast<size_t>(n) * kHours, 0.0f);
}

void HourlySeries::Clear() { std::fill(values_.begin(), values_.end(), 0.0f); }

HourlySeriesItem HourlySeries::Item(int pos) {
    if (pos < 1 || pos > Count()) Raise(errSubscript, {}, "HourlySeries.Item");
    return HourlySeriesItem(values_.data() + static_cast<size_t>(pos - 1) * kHours);
}

const float* HourlySeries::Data(int pos) const {
    if (pos < 1 || pos > Count()) Raise(errSubscript, {}, "HourlySeries.Item");
    return values_.data() + static_cast<size_t>(pos - 1) * kHours;
}

float HourlySeries::Value(int pos, int hour) const {
    if (pos < 1 || pos > Count() || hour < 1 || hour > kHours)
        Raise(errSubscript, {}, "HourlySeries.Value");
    return values_[static_cast<size_t>(pos - 1) * kHours + static_cast<size_t>(hour - 1)];
}

std::string HourlySeries::ToBlob() const {
    std::string out;
    out.reserve(kHeader + values_.size() * 4);
    out.append(kTag, 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(Count()));
    PutU32(out, kHours);
    const size_t at = out.size();
    out.resize(at + values_.size() * 4);
    if constexpr (std::endian::native == std::endian::little) {
        if (!values_.empty()) std::memcpy(out.data() + at, values_.data(), values_.size() * 4);
    } else {
        for (size_t i = 0; i < values_.size(); ++i) {
            std::uint32_t u;
            std::memcpy(&u, &values_[i], 4);
            for (int b = 0; b < 4; ++b)
                out[at + i * 4 + static_cast<size_t>(b)] = static_cast<char>((u >> (8 * b)) & 0xFF);
        }
    }
    return out;
}

std::string HourlySeries::BlobHead(std::string_view& values) const {
    if constexpr (std::endian::native != std::endian::little) {
        values = {};
        return ToBlob();
    }
    std::string out;
    out.reserve(kHeader);
    out.append(kTag, 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(Count()));
    PutU32(out, kHours);
    values = std::string_view(reinterpret_cast<const char*>(values_.data()), values_.size() * 4);
    return out;
}

void HourlySeries::FromBlob(const std::string& blob) {
    if (blob.size() < kHeader || std::memcmp(blob.data(), kTag, 4) != 0 ||
        GetU32(blob, 4) != kVersion || GetU32(blob, 12) != kHours)
        Raise(errDbCorrupt, "The stored hourly results are damaged.", "HourlySeries");
    const size_t n = static_cast<size_t>(GetU32(blob, 8));
    if (n > 32767 || blob.size() != kHeader + n * kHours * 4)
        Raise(errDbCorrupt, "The stored hourly results are damaged.", "HourlySeries");
    std::vector<float, LeftUnset<float>> v(n * kHours);  // every value set below
    if constexpr (std::endian::native == std::endian::little) {
        if (!v.empty()) std::memcpy(v.data(), blob.data() + kHeader, v.size() * 4);
    } else {
        for (size_t i = 0; i < v.size(); ++i) {
            const std::uint32_t u = GetU32(blob, kHeader + i * 4);
            std::memcpy(&v[i], &u, 4);
        }
    }
    values_ = std::move(v);
}

bool HourlySeries::IsSeriesBlob(std::size_t size, const BlockRead& read) {
    if (size < 4) return false;
    char tag[4];
    read(0, tag, 4);
    return std::memcmp(tag, kTag, 4) == 0;
}

void HourlySeries::ReadBlob(std::size_t size, const BlockRead& read) {
    if constexpr (std::endian::native != std::endian::little) {
        std::string all(size, '\0');
        read(0, all.data(), size);
        FromBlob(all);
        return;
    }
    std::string head(kHeader, '\0');
    if (size >= kHeader) read(0, head.data(), kHeader);
    if (size < kHeader || std::memcmp(head.data(), kTag, 4) != 0 || GetU32(head, 4) != kVersion ||
        GetU32(head, 12) != kHours)
        Raise(errDbCorrupt, "The stored hourly results are damaged.", "HourlySeries");
    const size_t n = static_cast<size_t>(GetU32(head, 8));
    if (n > 32767 || size != kHeader + n * kHours * 4)
        Raise(errDbCorrupt, "The stored hourly results are damaged.", "HourlySeries");
    std::vector<float, LeftUnset<float>> v(n * kHours);  // every value read below
    read(kHeader, v.data(), v.size() * 4);
    values_ = std::move(v);
}

void RemapOutputSeries(HourlySeries& series, const std::vector<int>& oldIds,
                       const std::vector<int>& newIds) {
    const bool matches = series.Count() == static_cast<int>(oldIds.size());
    HourlySeries next;
    next.SetCount(static_cast<int>(newIds.size()));
    for (std::size_t n = 0; n < newIds.size() && matches; ++n)
        for (std::size_t o = 0; o < oldIds.size(); ++o)
            if (oldIds[o] == newIds[n]) {
                const float* src = series.Item(static_cast<int>(o + 1)).Data();
                std::copy(src, src + HourlySeries::kHours,
                          next.Item(static_cast<int>(n + 1)).Data());
                break;
            }
    series = std::move(next);
}

void TakeStoredBlock(const std::string& part, std::size_t size, const HourlySeries::BlockRead& read,
                     std::map<std::string, HourlySeries>& series,
                     std::map<std::string, std::string>& blobs) {
    if (HourlySeries::IsSeriesBlob(size, read)) {
        series[part].ReadBlob(size, read);
        return;
    }
    std::string& bytes = blobs[part];
    bytes.resize(size);
    read(0, bytes.data(), bytes.size());
}

}  // namespace m44::items
