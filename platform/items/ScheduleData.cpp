// Schedules: profile and assignment access and the checks a stored schedule meets.
#include "platform/items/ScheduleData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/runtime/Error.h"

namespace m44::items {

M44_RECORD_SCHEMA(ScheduleData, M44_SCHEDULE_FIELDS)
M44_SINGLE_RECORD_IO_IMPL(ScheduleData)

namespace {
int Slot(int a, int aLo, int aN, int b, int bLo, int bN, const char* what) {
    if (a < aLo || a >= aLo + aN || b < bLo || b >= bLo + bN)
        Raise(errSubscript, {}, std::string("ScheduleData.") + what);
    return (a - aLo) * bN + (b - bLo) + 1;
}
}  // namespace

std::int16_t ScheduleData::HourlyValue(int profile, int hour) const {
    return HourlyValues(Slot(profile, 1, kProfiles, hour, 0, 24, "HourlyValue"));
}
void ScheduleData::SetHourlyValue(int profile, int hour, std::int16_t value) {
    SetHourlyValues(value, Slot(profile, 1, kProfiles, hour, 0, 24, "HourlyValue"));
}
std::int16_t ScheduleData::Assignment(int month, int dayType) const {
    return Assignments(Slot(month, 1, 12, dayType, 0, kDayTypes, "Assignment"));
}
void ScheduleData::SetAssignment(int month, int dayType, std::int16_t profile) {
    SetAssignments(profile, Slot(month, 1, 12, dayType, 0, kDayTypes, "Assignment"));
}

std::int16_t ScheduleData::UsedProfiles() const {
    bool used[kProfiles + 1] = {};
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d < kDayTypes; ++d) used[Assignment(m, d)] = true;
    std::int16_t n = 0;
    for (int p = 1; p <= kProfiles; ++p) n += used[p] ? 1 : 0;
    return n;
}

std::vector<std::int16_t> ScheduleData::UsedProfileList(bool designDayOnly) const {
    bool used[kProfiles + 1] = {};
    const int lastDayType = designDayOnly ? 0 : kDayTypes - 1;
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d <= lastDayType; ++d) {
            const int p = Assignment(m, d);
            if (p >= 1 && p <= kProfiles) used[p] = true;
        }
    std::vector<std::int16_t> list;
    for (std::int16_t p = 1; p <= kProfiles; ++p)
        if (used[p]) list.push_back(p);
    return list;
}

double ScheduleData::Fraction(int month, int dayType, int hour) const {
    return HourlyValue(Assignment(month, dayType), hour) / 100.0;
}

int ScheduleHours::SlotOf(int month, int dayType, int hour) {
    constexpr int kDayTypes = ScheduleData::kDayTypes;
    if (month < 1 || month > 12 || dayType < 0 || dayType >= kDayTypes || hour < 0 || hour >= 24)
        Raise(errSubscript, {}, "ScheduleHours.SlotOf");
    return ((month - 1) * kDayTypes + dayType) * 24 + hour;
}

void ScheduleHours::Resolve(const ScheduleData& s) {
    constexpr int kProfiles = ScheduleData::kProfiles;
    std::array<std::int16_t, kProfiles * 24> profiles{};
    for (int p = 1; p <= kProfiles; ++p)
        for (int h = 0; h < 24; ++h)
            profiles[static_cast<std::size_t>((p - 1) * 24 + h)] = s.HourlyValue(p, h);
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d < ScheduleData::kDayTypes; ++d) {
            const int p = s.Assignment(m, d);
            // The field's range keeps an assignment to a profile; one outside raises as the
            // schedule's own look-up of its value does.
            if (p < 1 || p > kProfiles) s.HourlyValue(p, 0);
            const auto from = profiles.begin() + (p - 1) * 24;
            std::copy(from, from + 24, values_.begin() + SlotOf(m, d, 0));
        }
}

void ScheduleData::ResetFields() {
    rec_.Reset();
    for (int p = 1; p <= kProfiles; ++p)
        SetProfileName(p, std::to_string(p) + ":Profile " + std::to_string(p));
    SetProfileName(1, "1:Design_Day");
    // A new fractional schedule: full on in every hour until the user draws its profiles.
    for (int h = 0; h < 24; ++h) SetHourlyValue(1, h, 100);
}

void ScheduleData::BeforeSave() {
    const auto type = ScheduleType();
    for (int p = 1; p <= kProfiles; ++p)
        for (int h = 0; h < 24; ++h) {
            const int v = HourlyValue(p, h);
            const bool ok = type == ScheduleKind::Fractional      ? (v >= 0 && v <= 100)
                            : type == ScheduleKind::FanThermostat ? (v >= -1 && v <= 1)
                                                                  : (v >= 0 && v <= 4);
            if (!ok)
                Raise(errInvalidPropertyValue,
                      "Profile " + std::to_string(p) + ", hour " + std::to_string(h) + " holds " +
                          std::to_string(v) + ", which this type of schedule does not allow.",
                      "ScheduleData");
        }
}

}  // namespace m44::items
