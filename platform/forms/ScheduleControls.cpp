// The hourly profile bars and the month-by-day-type assignment grid.
#include "platform/forms/ScheduleControls.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

namespace {
// Arrow key codes.
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

void CheckIndex(int v, int lo, int hi, const char* what) {
    if (v < lo || v > hi) Raise(errSubscript, std::string(what) + " out of range");
}
}  // namespace

// ---- TirvelX ----

TirvelX::TirvelX(std::string name) : ControlT(std::move(name)) {
    SetWidth(kThumbWidth);
    SetHeight(kThumbHeight);
    ConnectOwn([](Control& c) {
        auto& t = static_cast<TirvelX&>(c);
        t.OnMouseDown.Connect([&t](int b, int, float x, float y) { t.MouseDown(b, x, y); });
        t.OnMouseMove.Connect([&t](int b, int, float x, float y) { t.MouseMove(b, x, y); });
        t.OnMouseUp.Connect([&t](int, int, float, float) { t.dragging_ = false; });
        // A value typed and left unfinished by the focus moving away is the user's all the
        // same: it is taken, not lost.
        t.OnLostFocus.Connect([&t] { t.TakeEntry(); });
    });
}

long TirvelX::MinValue() const { return type_ == 2 ? 1 : 0; }
long TirvelX::MaxValue() const { return type_ == 0 ? 100 : type_ == 1 ? 1 : 4; }
long TirvelX::Clamp(long v) const {
    // A fan/thermostat hour has two states, and the simulation and the input report take
    // any value other than 0 as occupied: a -1 of older schedules is an occupied hour.
    if (type_ == 1) return v != 0 ? 1 : 0;
    return std::clamp(v, MinValue(), MaxValue());
}

const char* TirvelX::FanStateName(long value) { return value != 0 ? "Occupied" : "Unoccupied"; }

std::string TirvelX::ValueText(long value) const {
    if (type_ == 1) return value != 0 ? "O" : "U";
    return std::to_string(value);
}

std::string TirvelX::Legend() const {
    if (type_ == 1) return "O = occupied, U = unoccupied";
    if (type_ == 2) {
        if (periodNames_[0].empty()) return "Time-of-day period 1 to 4";
        std::string legend;
        for (int p = 1; p <= 4; ++p)
            legend += (p > 1 ? ", " : "") + std::to_string(p) + " " +
                      periodNames_[static_cast<size_t>(p - 1)];
        return legend;
    }
    return "Percent of the peak value";
}

void TirvelX::PeriodNames(const std::array<std::string, 4>& names) {
    periodNames_ = names;
    ContentChanged();
}

std::string TirvelX::ValueName(long value) const {
    if (type_ == 1) return FanStateName(value);
    if (type_ == 2 && value >= 1 && value <= 4) return periodNames_[static_cast<size_t>(value - 1)];
    return {};
}

int TirvelX::BarsBottom() const {
    const int bottom = small_ ? Height() : Height() - kAxisBand;
    return std::max(bottom, kCaptionBand + 1);
}

void TirvelX::ScheduleType(int type) {
    CheckIndex(type, 0, 2, "Schedule type");
    type_ = type;
    // The ranges are whole intervals, so the nearest allowed value is the clamped one.
    for (long& v : values_) v = Clamp(v);
    ContentChanged();
}

long TirvelX::HourValue(int hour) const {
    CheckIndex(hour, 0, kHours - 1, "Hour");
    return values_[static_cast<size_t>(hour)];
}

void TirvelX::HourValue(int hour, long value) {
    CheckIndex(hour, 0, kHours - 1, "Hour");
    values_[static_cast<size_t>(hour)] = Clamp(value);
    ContentChanged();
}

void TirvelX::ThumbnailMode(bool v) {
    thumbnailMode_ = v;
    ContentChanged();
}

void TirvelX::BeginEditing() { editing_ = true; }
void TirvelX::EndEditing() {
    TakeEntry();
    editing_ = false;
}

void TirvelX::Enlarge() {
    small_ = false;
    SizeChanged(false);
    ContentChanged();
}

void TirvelX::Shrink() {
    TakeEntry();
    small_ = true;
    SizeChanged(true);
    ContentChanged();
}

int TirvelX::HourAt(float x) const {
    const float w = static_cast<float>(Width()) / kHours;
    return std::clamp(static_cast<int>(std::floor(x / w)), 0, kHours - 1);
}

long TirvelX::ValueAt(float y) const {
    const float top = kCaptionBand, bottom = static_cast<float>(BarsBottom());
    const float span = std::max(1.0f, bottom - top);
    const float f = std::clamp((bottom - y) / span, 0.0f, 1.0f);
    return Clamp(MinValue() + std::lround(f * static_cast<float>(MaxValue() - MinValue())));
}

void TirvelX::MouseDown(int button, float x, float y) {
    if (button != vbLeftButton) return;
    if (!thumbnailMode_) {
        // On the assignments tab a profile is a palette entry.
        ProfileClicked();
        return;
    }
    if (small_) {
        ThumbnailClicked();
        return;
    }
    if (!editing_) return;
    // The lower row of the band under the bars holds the selected hour's value field and
    // the legend: a click there goes into the field, whose hour stays. Taken by its place
    // across the profile it moved the field to another hour (the one under the field) and
    // set that hour to the foot of the scale.
    if (y >= BarsBottom() + kAxisBand / 2) return;
    // What was typed belongs to the hour it was typed for, not to the one clicked.
    TakeEntry();
    selected_ = HourAt(x);
    // On the bars a click sets the hour's value by its height, on the hour numbers under
    // them to the foot of the scale; on the caption band it only picks the hour.
    if (y >= kCaptionBand) {
        dragging_ = true;
        HourValue(selected_, ValueAt(y));
    }
    ContentChanged();
}

void TirvelX::MouseMove(int button, float x, float y) {
    if (!dragging_ || !(button & vbLeftButton) || small_ || !editing_) return;
    selected_ = HourAt(x);
    HourValue(selected_, ValueAt(y));
}

void TirvelX::AcceptKeyCode(int keyCode, int /*shift*/) {
    if (small_ || !editing_) return;
    switch (keyCode) {
        case kKeyLeft:
            CommitEntry();
            selected_ = std::max(0, selected_ - 1);
            break;
        case kKeyRight:
            CommitEntry();
            selected_ = std::min(kHours - 1, selected_ + 1);
            break;
        // The arrows stop at the ends of the scale (a step below unoccupied is not the -1
        // that older fan schedules store for occupied), and step from a value just typed.
        case kKeyUp:
            TakeEntry();
            HourValue(selected_, std::min(HourValue(selected_) + Step(), MaxValue()));
            break;
        case kKeyDown:
            TakeEntry();
            HourValue(selected_, std::max(HourValue(selected_) - Step(), MinValue()));
            break;
        default:
            return;
    }
    ContentChanged();
}

void TirvelX::AcceptChar(int keyAscii) {
    if (small_ || !editing_) return;
    if (keyAscii == vbKeyReturn) {
        CommitEntry();
    } else if (keyAscii == vbKeyBack) {
        if (!entry_.empty()) entry_.pop_back();
    } else if (type_ == 1 && StateLetter(keyAscii)) {
        // A fan/thermostat hour is typed as it is shown: O or U, either case, replacing
        // whatever was typed before it.
        entry_.assign(1, StateLetter(keyAscii));
    } else if ((keyAscii >= '0' && keyAscii <= '9') || (keyAscii == '-' && entry_.empty())) {
        if (entry_ == "O" || entry_ == "U") entry_.clear();
        if (entry_.size() < 4) entry_.push_back(static_cast<char>(keyAscii));
    } else {
        return;
    }
    ContentChanged();
}

char TirvelX::StateLetter(int keyAscii) {
    switch (keyAscii) {
        case 'O':
        case 'o':
            return 'O';
        case 'U':
        case 'u':
            return 'U';
        default:
            return 0;
    }
}

bool TirvelX::TakeEntry() {
    if (entry_.empty() || entry_ == "-") {
        entry_.clear();
        return false;
    }
    const long v = entry_ == "O" ? 1 : entry_ == "U" ? 0 : std::stol(entry_);
    entry_.clear();
    HourValue(selected_, v);
    return true;
}

void TirvelX::CommitEntry() {
    // A typed value moves on to the next hour, as typing down a column does.
    if (TakeEntry()) selected_ = std::min(kHours - 1, selected_ + 1);
}

// ---- MavrelX ----

MavrelX::MavrelX(std::string name) : ControlT(std::move(name)) {
    SetWidth(4212);
    SetHeight(3372);
    ConnectOwn([](Control& c) {
        auto& m = static_cast<MavrelX&>(c);
        m.OnMouseDown.Connect([&m](int b, int shift, float x, float y) {
            int row = 0, month = 0;
            if (b != vbLeftButton || !m.CellAt(x, y, row, month)) return;
            m.dragging_ = true;
            m.Select(row, month, (shift & vbShiftMask) != 0);
        });
        m.OnMouseMove.Connect([&m](int b, int, float x, float y) {
            int row = 0, month = 0;
            if (!m.dragging_ || !(b & vbLeftButton) || !m.CellAt(x, y, row, month)) return;
            m.Select(row, month, true);
        });
        m.OnMouseUp.Connect([&m](int, int, float, float) {
            if (!m.dragging_) return;
            m.dragging_ = false;
            // A block chosen with a current profile takes it.
            if (m.currentProfile_ != 0) m.FillSelection(m.currentProfile_);
        });
    });
}

std::int16_t MavrelX::Cell(int dayType, int month) const {
    CheckIndex(dayType, 0, kDayTypes - 1, "Day type");
    CheckIndex(month, 1, kMonths, "Month");
    return cells_[static_cast<size_t>(dayType * kMonths + month - 1)];
}

void MavrelX::Cell(int dayType, int month, std::int16_t profile) {
    CheckIndex(dayType, 0, kDayTypes - 1, "Day type");
    CheckIndex(month, 1, kMonths, "Month");
    CheckIndex(profile, 0, 8, "Profile");
    cells_[static_cast<size_t>(dayType * kMonths + month - 1)] = profile;
    ContentChanged();
}

void MavrelX::CurrentProfile(int profile) {
    CheckIndex(profile, 0, 8, "Profile");
    currentProfile_ = profile;
    if (profile != 0) FillSelection(profile);
}

void MavrelX::EnergyAnalysisMode(bool v) {
    energyMode_ = v;
    if (!v) {
        anchorRow_ = cursorRow_ = 0;
    }
    ContentChanged();
}

bool MavrelX::AllCellsFilled() const {
    for (int d = 0; d < RowsShown(); ++d)
        for (int m = 1; m <= kMonths; ++m)
            if (Cell(d, m) == 0) return false;
    return true;
}

bool MavrelX::Selected(int dayType, int month) const {
    return dayType >= std::min(anchorRow_, cursorRow_) &&
           dayType <= std::max(anchorRow_, cursorRow_) &&
           month >= std::min(anchorMonth_, cursorMonth_) &&
           month <= std::max(anchorMonth_, cursorMonth_);
}

float MavrelX::CellWidth() const {
    return std::max(1.0f, static_cast<float>(Width() - kHeadWidth) / kMonths);
}
float MavrelX::CellHeight() const {
    return std::max(1.0f, static_cast<float>(Height() - kHeadHeight) / kDayTypes);
}

bool MavrelX::CellAt(float x, float y, int& dayType, int& month) const {
    if (x < kHeadWidth || y < kHeadHeight) return false;
    const int m = static_cast<int>((x - kHeadWidth) / CellWidth()) + 1;
    const int d = static_cast<int>((y - kHeadHeight) / CellHeight());
    if (m < 1 || m > kMonths || d < 0 || d >= RowsShown()) return false;
    dayType = d;
    month = m;
    return true;
}

void MavrelX::Select(int row, int month, bool extend) {
    cursorRow_ = std::clamp(row, 0, RowsShown() - 1);
    cursorMonth_ = std::clamp(month, 1, kMonths);
    if (!extend) {
        anchorRow_ = cursorRow_;
        anchorMonth_ = cursorMonth_;
    }
    ContentChanged();
}

void MavrelX::FillSelection(int profile) {
    for (int d = 0; d < RowsShown(); ++d)
        for (int m = 1; m <= kMonths; ++m)
            if (Selected(d, m))
                cells_[static_cast<size_t>(d * kMonths + m - 1)] =
                    static_cast<std::int16_t>(profile);
    ContentChanged();
}

void MavrelX::AcceptKeyCode(int keyCode, int shift) {
    const bool extend = (shift & vbShiftMask) != 0;
    switch (keyCode) {
        case kKeyLeft:
            Select(cursorRow_, cursorMonth_ - 1, extend);
            break;
        case kKeyRight:
            Select(cursorRow_, cursorMonth_ + 1, extend);
            break;
        case kKeyUp:
            Select(cursorRow_ - 1, cursorMonth_, extend);
            break;
        case kKeyDown:
            Select(cursorRow_ + 1, cursorMonth_, extend);
            break;
        default:
            break;
    }
}

void MavrelX::AcceptChar(int keyAscii) {
    if (keyAscii >= '1' && keyAscii <= '8') FillSelection(keyAscii - '0');
}

const char* MavrelX::DayTypeName(int dayType) {
    static const char* const kNames[] = {"Design", "Monday",   "Tuesday", "Wednesday", "Thursday",
                                         "Friday", "Saturday", "Sunday",  "Holiday"};
    CheckIndex(dayType, 0, kDayTypes - 1, "Day type");
    return kNames[dayType];
}

const char* MavrelX::MonthName(int month) {
    CheckIndex(month, 1, kMonths, "Month");
    return kMonthAbbreviations[month - 1];
}

}  // namespace m44::forms
