// Schedules: type, eight named hourly profiles and the profile of each month and day type.
#pragma once

#include <array>

#include "platform/items/RecordItem.h"
#include "platform/items/ScheduleKinds.h"

namespace m44::items {

// ScheduleType 0 fractional, 1 fan/thermostat, 2 utility-rate time-of-day. Values of a
// fractional profile are percentages (0..100); fan/thermostat 0 unoccupied, 1 or -1
// occupied; time-of-day 1 peak .. 4 off-peak. Profiles are kept as 8 x 24 values,
// assignments as 12 months x 9 day types (0 design day, 1 Monday .. 7 Sunday, 8 holiday).
#define M44_SCHEDULE_FIELDS(X)                        \
    X(ScheduleType, ScheduleKindField, 0, 0, 0, 2, 1) \
    X(ProfileNames, Text, 0, 0, 0, 40, 8)             \
    X(HourlyValues, Integer, 0, 0, -100, 100, 8 * 24) \
    X(Assignments, Integer, 0, 1, 1, 8, 12 * 9)

class ScheduleData : public ItemObject<ScheduleData> {
    M44_RECORD_BODY(ScheduleData, M44_SCHEDULE_FIELDS)
    ScheduleData() : ItemObject(catSchedule) { ResetFields(); }

    static constexpr int kProfiles = 8, kDayTypes = 9;
    std::string ProfileName(int profile) const { return ProfileNames(profile); }
    void SetProfileName(int profile, const std::string& name) { SetProfileNames(name, profile); }
    // Profile 1..8, hour 0..23.
    std::int16_t HourlyValue(int profile, int hour) const;
    void SetHourlyValue(int profile, int hour, std::int16_t value);
    // Month 1..12, day type 0..8: the profile (1..8) used.
    std::int16_t Assignment(int month, int dayType) const;
    void SetAssignment(int month, int dayType, std::int16_t profile);
    // Profiles that some month and day type uses.
    std::int16_t UsedProfiles() const;
    // The profiles (1..8, ascending) that the design-day row assigns in some month, or with
    // `designDayOnly` false, that any row assigns: the profiles a report prints.
    std::vector<std::int16_t> UsedProfileList(bool designDayOnly) const;
    // The hourly value as a fraction (fractional schedules).
    double Fraction(int month, int dayType, int hour) const;

  protected:
    std::vector<db::Value> Summary() const override {
        return {static_cast<std::int16_t>(ToStored(ScheduleType()))};
    }
    std::string DefaultName() const override { return "Default Schedule"; }
    void ResetFields() override;
    nlohmann::json FieldsToJson() const override;
    void FieldsFromJson(const nlohmann::json& doc) override;
    void FieldsFromText(std::string_view text) override;
    std::string FieldsText() const override;
    void BeforeSave() override;
};

// A schedule's value in every month (1..12), day type (0..8) and hour (0..23), resolved at
// once from its assignments and profiles: an hour of a year reads its value by one index where
// the schedule itself takes two checked look-ups through its record. A copy: it keeps the
// values of the moment it was resolved.
class ScheduleHours {
  public:
    static constexpr int kSlots = 12 * ScheduleData::kDayTypes * 24;
    // The slot (0..kSlots - 1) of a month, day type and hour; raises error 9 outside them.
    static int SlotOf(int month, int dayType, int hour);
    // Takes every value of `s`: Value(SlotOf(m, d, h)) is s.HourlyValue(s.Assignment(m, d), h).
    // Raises as those look-ups would.
    void Resolve(const ScheduleData& s);
    std::int16_t Value(int slot) const { return values_[static_cast<std::size_t>(slot)]; }

  private:
    std::array<std::int16_t, kSlots> values_{};
};

}  // namespace m44::items
