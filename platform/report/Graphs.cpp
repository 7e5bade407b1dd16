// The graph controls' members: counts that grow without losing data, checked indexes,
// and the copy to the run's picture slot.
#include "platform/report/Graphs.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Error.h"

namespace m44::report {

double NumberedSettings::Get(int id, double defaultValue) const {
    auto it = plain_.find(id);
    return it == plain_.end() ? defaultValue : it->second;
}

double NumberedSettings::Get(int id, int index, double defaultValue) const {
    auto it = indexed_.find({id, index});
    return it == indexed_.end() ? defaultValue : it->second;
}

double NiceNumber(double x) {
    if (!(x > 0) || !std::isfinite(x)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;  // 1 <= f < 10
    return (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * power;
}

namespace {

int DecimalsOf(double step) {
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

// The tick count less one, never below one.
int Intervals(int ticks) { return std::max(1, ticks - 1); }

}  // namespace

AxisScale NiceScale(double lo, double hi, int ticks) {
    if (lo > hi) std::swap(lo, hi);
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
    if (hi == lo) {
        // A single value: room on the side away from zero, so that zero stays on the axis.
        const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
        if (lo < 0)
            lo -= pad;
        else
            hi += pad;
    }
    AxisScale s;
    s.step = NiceNumber((hi - lo) / Intervals(ticks));
    // A value on a tick stays its own end, whatever the division's last bit says.
    s.min = std::floor(lo / s.step + 1e-9) * s.step;
    s.max = std::ceil(hi / s.step - 1e-9) * s.step;
    s.intervals = std::max(1, static_cast<int>(std::lround((s.max - s.min) / s.step)));
    s.decimals = DecimalsOf(s.step);
    // -0 would be labelled "-0".
    if (s.min == 0) s.min = 0;
    s.firstTick = s.min;
    return s;
}

AxisScale NiceTicksWithin(double min, double max, int ticks) {
    AxisScale s;
    s.min = min;
    s.max = max;
    if (!(max > min)) return s;
    s.step = NiceNumber((max - min) / Intervals(ticks));
    s.firstTick = std::ceil(min / s.step - 1e-9) * s.step;
    if (s.firstTick == 0) s.firstTick = 0;
    s.intervals = std::max(0, static_cast<int>(std::floor((max - s.firstTick) / s.step + 1e-9)));
    s.decimals = DecimalsOf(s.step);
    return s;
}

LineKind LineKindOf(long style) {
    switch (style) {
        case 0:
            return LineKind::Solid;
        case 1:
            return LineKind::Dash;
        case 2:
            return LineKind::Dot;
        case 3:
            return LineKind::DashDot;
        case 4:
            return LineKind::DashDotDot;
        default:
            return LineKind::Thick;
    }
}

namespace {

void CheckCount(int n, const char* what) {
    if (n < 0) Raise(errInvalidPropertyValue, std::string("Invalid ") + what);
}

void CheckIndex(int i, int count, const char* what) {
    if (i < 0 || i >= count)
        Raise(errSubscript, std::string(what) + " " + std::to_string(i) + " is out of range");
}

template <class T>
void Grow(std::vector<T>& v, int n, const T& fill) {
    v.resize(static_cast<std::size_t>(n), fill);
}

}  // namespace

void GraphControl::SetCommand(int code) {
    OnCommand(code);
    command_ = code;
    commands_.push_back(code);
    if (code == 0) ContentChanged();
}

StdPicture GraphControl::Snapshot(int widthHmm, int heightHmm) const {
    if (widthHmm <= 0 || heightHmm <= 0) Raise(errInvalidPropertyValue, "Invalid picture size");
    return std::make_shared<const GraphPicture>(Content(), widthHmm, heightHmm);
}

void GraphControl::CopyToClipboard(int widthHmm, int heightHmm) {
    if (!clipboard_) Raise(errObjectVariableNotSet, "The graph has no picture slot");
    clipboard_->SetPicture(Snapshot(widthHmm, heightHmm));
}

// ---- Pego ----

BgrColor DefaultSeriesColor(int index) {
    // Distinct colours for series whose builder sets none (the stacked cost bars).
    static const BgrColor palette[] = {0xFF0000, 0x0000FF, 0x008000, 0x00A5FF, 0x800080,
                                       0x808000, 0x000080, 0x808080, 0x00D7FF, 0x8B4513};
    return palette[index % 10];
}

void Pego::SetSeriesCount(int n) {
    CheckCount(n, "series count");
    data_.seriesCount = n;
    Grow(data_.seriesNames, n, std::string());
    for (int i = static_cast<int>(data_.seriesColors.size()); i < n; ++i)
        data_.seriesColors.push_back(DefaultSeriesColor(i));
    data_.seriesColors.resize(n);
    Grow(data_.seriesLineStyles, n, 0L);
    data_.values.resize(static_cast<std::size_t>(n));
    for (auto& s : data_.values) Grow(s, data_.pointCount, 0.0f);
}

void Pego::SetPointCount(int n) {
    CheckCount(n, "point count");
    data_.pointCount = n;
    Grow(data_.pointNames, n, std::string());
    for (auto& s : data_.values) Grow(s, n, 0.0f);
}

void Pego::CheckSeries(int s) const { CheckIndex(s, data_.seriesCount, "Series"); }
void Pego::CheckPoint(int p) const { CheckIndex(p, data_.pointCount, "Point"); }

std::string Pego::SeriesName(int s) const {
    CheckSeries(s);
    return data_.seriesNames[s];
}
void Pego::SetSeriesName(int s, std::string v) {
    CheckSeries(s);
    data_.seriesNames[s] = std::move(v);
}
BgrColor Pego::SeriesColor(int s) const {
    CheckSeries(s);
    return data_.seriesColors[s];
}
void Pego::SetSeriesColor(int s, BgrColor v) {
    CheckSeries(s);
    data_.seriesColors[s] = v;
}
long Pego::SeriesLineStyle(int s) const {
    CheckSeries(s);
    return data_.seriesLineStyles[s];
}
void Pego::SetSeriesLineStyle(int s, long v) {
    CheckSeries(s);
    data_.seriesLineStyles[s] = v;
}
std::string Pego::PointName(int p) const {
    CheckPoint(p);
    return data_.pointNames[p];
}
void Pego::SetPointName(int p, std::string v) {
    CheckPoint(p);
    data_.pointNames[p] = std::move(v);
}
float Pego::Value(int s, int p) const {
    CheckSeries(s);
    CheckPoint(p);
    return data_.values[s][p];
}
void Pego::SetValue(int s, int p, float v) {
    CheckSeries(s);
    CheckPoint(p);
    data_.values[s][p] = v;
}

// ---- Pesgo ----

void Pesgo::OnCommand(int code) {
    if (code == 20) data_ = XYChartData{};
}

void Pesgo::SetSubsetCount(int n) {
    CheckCount(n, "subset count");
    data_.subsetCount = n;
    Grow(data_.subsetColors, n, kBlack);
    Grow(data_.subsetLineStyles, n, 0L);
    data_.xValues.resize(n);
    data_.yValues.resize(n);
    data_.pointSet.resize(n);
    for (int s = 0; s < n; ++s) {
        Grow(data_.xValues[s], data_.pointCount, 0.0);
        Grow(data_.yValues[s], data_.pointCount, 0.0);
        Grow(data_.pointSet[s], data_.pointCount, false);
    }
}

void Pesgo::SetPointCount(int n) {
    CheckCount(n, "point count");
    data_.pointCount = n;
    for (int s = 0; s < data_.subsetCount; ++s) {
        Grow(data_.xValues[s], n, 0.0);
        Grow(data_.yValues[s], n, 0.0);
        Grow(data_.pointSet[s], n, false);
    }
}

void Pesgo::CheckSubset(int s) const { CheckIndex(s, data_.subsetCount, "Subset"); }
void Pesgo::CheckPoint(int s, int p) const {
    CheckSubset(s);
    CheckIndex(p, data_.pointCount, "Point");
}

double Pesgo::XValue(int s, int p) const {
    CheckPoint(s, p);
    return data_.xValues[s][p];
}
void Pesgo::SetXValue(int s, int p, double v) {
    CheckPoint(s, p);
    data_.xValues[s][p] = v;
    data_.pointSet[s][p] = true;
}
double Pesgo::YValue(int s, int p) const {
    CheckPoint(s, p);
    return data_.yValues[s][p];
}
void Pesgo::SetYValue(int s, int p, double v) {
    CheckPoint(s, p);
    data_.yValues[s][p] = v;
    data_.pointSet[s][p] = true;
}
BgrColor Pesgo::SubsetColor(int s) const {
    CheckSubset(s);
    return data_.subsetColors[s];
}
void Pesgo::SetSubsetColor(int s, BgrColor v) {
    CheckSubset(s);
    data_.subsetColors[s] = v;
}
long Pesgo::SubsetLineStyle(int s) const {
    CheckSubset(s);
    return data_.subsetLineStyles[s];
}
void Pesgo::SetSubsetLineStyle(int s, long v) {
    CheckSubset(s);
    data_.subsetLineStyles[s] = v;
}
void Pesgo::SetRightAxisSubsetCount(int n) {
    CheckCount(n, "right axis subset count");
    data_.rightAxisSubsetCount = n;
}

std::string Pesgo::TitleLine(int i) const {
    CheckIndex(i, 3, "Title line");
    return i < static_cast<int>(data_.titleLines.size()) ? data_.titleLines[i] : std::string();
}
void Pesgo::SetTitleLine(int i, std::string v) {
    CheckIndex(i, 3, "Title line");
    if (static_cast<int>(data_.titleLines.size()) <= i) data_.titleLines.resize(i + 1);
    data_.titleLines[i] = std::move(v);
}

Annotation Pesgo::Ann(int i) const {
    if (i < 0) Raise(errSubscript, "Annotation index out of range");
    auto it = data_.annotations.find(i);
    return it == data_.annotations.end() ? Annotation{} : it->second;
}
Annotation& Pesgo::AnnRef(int i) {
    if (i < 0) Raise(errSubscript, "Annotation index out of range");
    return data_.annotations[i];
}

// ---- Pepco ----

void Pepco::SetSeriesCount(int n) {
    CheckCount(n, "series count");
    data_.seriesCount = n;
    Grow(data_.seriesNames, n, std::string());
    data_.sliceValues.resize(n);
    for (auto& s : data_.sliceValues) Grow(s, data_.sliceCount, 0.0);
}

void Pepco::SetSliceCount(int n) {
    CheckCount(n, "slice count");
    data_.sliceCount = n;
    Grow(data_.sliceLabels, n, std::string());
    for (auto& s : data_.sliceValues) Grow(s, n, 0.0);
}

void Pepco::CheckSeries(int s) const { CheckIndex(s, data_.seriesCount, "Series"); }
void Pepco::CheckSlice(int k) const { CheckIndex(k, data_.sliceCount, "Slice"); }

std::string Pepco::SeriesName(int s) const {
    CheckSeries(s);
    return data_.seriesNames[s];
}
void Pepco::SetSeriesName(int s, std::string v) {
    CheckSeries(s);
    data_.seriesNames[s] = std::move(v);
}
double Pepco::SliceValue(int s, int k) const {
    CheckSeries(s);
    CheckSlice(k);
    return data_.sliceValues[s][k];
}
void Pepco::SetSliceValue(int s, int k, double percent) {
    CheckSeries(s);
    CheckSlice(k);
    data_.sliceValues[s][k] = static_cast<float>(percent);
}
std::string Pepco::SliceLabel(int k) const {
    CheckSlice(k);
    return data_.sliceLabels[k];
}
void Pepco::SetSliceLabel(int k, std::string v) {
    CheckSlice(k);
    data_.sliceLabels[k] = std::move(v);
}
BgrColor Pepco::SliceColor(int position) const {
    CheckIndex(position, 10, "Slice colour position");
    auto it = data_.sliceColors.find(position);
    return it == data_.sliceColors.end() ? kBlack : it->second;
}
void Pepco::SetSliceColor(int position, BgrColor v) {
    CheckIndex(position, 10, "Slice colour position");
    data_.sliceColors[position] = v;
}

}  // namespace m44::report
