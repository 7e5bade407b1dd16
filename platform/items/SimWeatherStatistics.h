// Monthly statistics of a year of simulation weather, as the weather summary report shows them.
#pragma once

#include <array>
#include <cstdint>

namespace m44::items {

// Every member takes the month 1..12; another month raises the subscript error. Temperatures
// in F, daily solar on the horizontal in Btu/ft2 per day. The daily clearness number is the
// day's global horizontal radiation over the radiation the sun brings to a horizontal
// surface outside the atmosphere on that day (the clearness index KT).
class SimWeatherStatistics {
  public:
    struct Month {
        float absMaxDryBulb = 0, avgMaxDryBulb = 0, avgDryBulb = 0, avgMinDryBulb = 0,
              absMinDryBulb = 0;
        float maxDailySolar = 0, avgDailySolar = 0, minDailySolar = 0;
        float maxClearness = 0, avgClearness = 0, minClearness = 0;
        std::int16_t absMaxDryBulbDay = 0;   // day of the month
        std::int16_t absMaxDryBulbHour = 0;  // 0..23, the clock hour at which that hour begins
        // The same for the lowest dry bulb, and the days of the sunniest and dullest day
        // (days of the month). Ties keep the first occurrence.
        std::int16_t absMinDryBulbDay = 0;
        std::int16_t absMinDryBulbHour = 0;
        std::int16_t maxDailySolarDay = 0;
        std::int16_t minDailySolarDay = 0;
    };

    float AbsMaxDryBulb(int m) const { return At(m).absMaxDryBulb; }
    float AvgMaxDryBulb(int m) const { return At(m).avgMaxDryBulb; }
    float AvgDryBulb(int m) const { return At(m).avgDryBulb; }
    float AvgMinDryBulb(int m) const { return At(m).avgMinDryBulb; }
    float AbsMinDryBulb(int m) const { return At(m).absMinDryBulb; }
    float MaxDailySolar(int m) const { return At(m).maxDailySolar; }
    float AvgDailySolar(int m) const { return At(m).avgDailySolar; }
    float MinDailySolar(int m) const { return At(m).minDailySolar; }
    float MaxClearness(int m) const { return At(m).maxClearness; }
    float AvgClearness(int m) const { return At(m).avgClearness; }
    float MinClearness(int m) const { return At(m).minClearness; }
    std::int16_t AbsMaxDryBulbDay(int m) const { return At(m).absMaxDryBulbDay; }
    std::int16_t AbsMaxDryBulbHour(int m) const { return At(m).absMaxDryBulbHour; }
    std::int16_t AbsMinDryBulbDay(int m) const { return At(m).absMinDryBulbDay; }
    std::int16_t AbsMinDryBulbHour(int m) const { return At(m).absMinDryBulbHour; }
    std::int16_t MaxDailySolarDay(int m) const { return At(m).maxDailySolarDay; }
    std::int16_t MinDailySolarDay(int m) const { return At(m).minDailySolarDay; }

    Month& Edit(int m) { return months_[Index(m)]; }
    void Clear() { months_ = {}; }

  private:
    static std::size_t Index(int m);
    const Month& At(int m) const { return months_[Index(m)]; }
    std::array<Month, 12> months_{};
};

}  // namespace m44::items
