// The working lists of the airflow sizing: zone lists numbered from 1 with checked indices, the
// two ventilation design cases, and the working state of one sizing routine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"

namespace m44::designload {

// A list numbered first..last whose every index is checked: an index outside the bounds is
// the runtime's subscript error (9), never a read or write beside the list.
template <class T>
class NumberedList {
  public:
    NumberedList() = default;
    NumberedList(int first, int last) { Resize(first, last); }
    void Resize(int first, int last) {
        first_ = first;
        values_.assign(last >= first ? static_cast<std::size_t>(last - first + 1) : 0, T{});
    }
    T& operator()(int i) { return values_[Check(i)]; }
    const T& operator()(int i) const { return values_[Check(i)]; }
    int First() const { return first_; }
    int Last() const { return first_ + static_cast<int>(values_.size()) - 1; }

  private:
    std::size_t Check(int i) const {
        if (i < first_ || i > Last()) Raise(errSubscript);
        return static_cast<std::size_t>(i - first_);
    }
    int first_ = 1;
    std::vector<T> values_;
};

using ZoneList = NumberedList<float>;  // one value per zone 1..zones

// The ventilation results by design case: 0 the design airflow, 1 the minimum airflow.
struct VentCases {
    std::array<float, 2> X{};             // uncorrected system outdoor-air fraction
    std::array<float, 2> Y{};             // corrected system outdoor-air fraction
    std::array<float, 2> Z{};             // largest space outdoor-air fraction
    std::array<float, 2> ReqdOA{};        // required outdoor airflow, cfm
    std::array<std::string, 2> Critical;  // name of the space with the largest Z
};

// The working state of one call of a sizing routine (zone-first or space-first); everything
// starts at 0 and is dropped when the routine ends. Airflows cfm, temperatures F, loads Btu/h.
struct SizingWork {
    bool spaceFirst = false;
    std::int16_t nZones = 0;
    float SumZoneMaxClg = 0.0f;  // Btu/h, zone-first only
    float TotalExhaust = 0.0f;   // cfm
    float TSupplyClg = 0.0f;
    float TSupplyHtg = 0.0f;
    float TSupplyTermClg = 0.0f;
    float SystemCFM = 0.0f;  // supply fan, leakage included
    float DeliveredCFM = 0.0f;
    float HotDeckCFM = 0.0f;
    bool HotDeckAsked = false;  // a zone needs heat of the hot deck (two-fan dual duct)
    float DesignVentCFM = 0.0f;
    std::int16_t FanDesignMonth = 0;
    std::int16_t FanDesignHour = 0;
    float SumSpaceReq = 0.0f;  // uncorrected sum of the space outdoor-air requirements
    VentilationDesignCondition Governing{};  // governing ventilation case
    float VentRatio = 0.0f;                  // from CheckVentCFM
    float SumSpaceLoad = 0.0f;               // Btu/h, space-first only
    std::array<float, 2> SpaceSums{};        // supply (0) and minimum (1) airflow of the spaces
    std::array<float, 2> ZoneSpaceSums{};    // the same for one zone (terminal units)
    VentCases Vent;
    ZoneList ZoneCFM, ZoneMinCFM, ZoneTermFanCFM, Reheat, HeatUnit, ZoneClgCFM, ZoneHtgCFM;
    NumberedList<std::int16_t> ZoneGoverning;  // 1 cooling, 2 heating, 3 user-defined

    void SizeLists(std::int16_t zones) {
        nZones = zones;
        for (ZoneList* l :
             {&ZoneCFM, &ZoneMinCFM, &ZoneTermFanCFM, &Reheat, &HeatUnit, &ZoneClgCFM, &ZoneHtgCFM})
            l->Resize(1, zones);
        ZoneGoverning.Resize(1, zones);
    }
};

}  // namespace m44::designload
