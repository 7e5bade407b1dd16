// A building's hourly energy by component and meter, and the annual, monthly and billing
// results built from it and from each meter's bills.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engines/plant_building/UtilityBill.h"

namespace m44::items {
class BuildingResults;
class HourlySeries;
}  // namespace m44::items

namespace m44::calc {

// Site energy of every hour by building component (1 fans, 2 cooling, 3 heating, 4 pumps,
// 5 tower fans, 7 lights, 8 electric equipment, 9 miscellaneous electric, 10 miscellaneous
// fuel) and meter code (1 electric, 3 natural gas, 4 fuel oil, 5 propane, 6 remote hot water,
// 7 remote steam, 8 remote chilled water): kWh on the electric meter, kBtu on the others. A
// series of hourly rates (kW or MBH) adds one hour's energy per value.
class BuildingEnergy {
  public:
    static constexpr int kComponents = 10, kMeters = 8, kHours = 8760;
    BuildingEnergy() = default;

    // Every hour back to zero. A component's hours on a meter are allocated and zero-filled
    // when first added to; the pairs a building never uses cost nothing.
    void Clear() { used_.fill(false); }
    // Adds factor x series[h] to every hour; an unknown component or meter is error 9.
    void AddSeries(int component, int meter, const float* series, double factor);
    // Adds a value to one hour (0..8759).
    void Add(int component, int meter, int hour, double value) {
        Block(Pair(component, meter, hour))[hour] += value;
    }
    double At(int component, int meter, int hour) const {
        const std::size_t p = Pair(component, meter, hour);
        return used_[p] ? blocks_[p][static_cast<std::size_t>(hour)] : 0.0;
    }
    // The component's hours on the meter (kHours values), or null while nothing was added
    // to them (every hour zero); an unknown component or meter is error 9.
    const double* Hours(int component, int meter) const {
        const std::size_t p = Pair(component, meter, 0);
        return used_[p] ? blocks_[p].data() : nullptr;
    }
    // The meter's use of every hour, all components.
    std::vector<double> MeterProfile(int meter) const;
    bool MeterUsed(int meter) const;

  private:
    static constexpr std::size_t kPairs = (kComponents + 1) * (kMeters + 1);
    // The pair's position; raises for an unknown component or meter or an hour outside the
    // year.
    static std::size_t Pair(int component, int meter, int hour);
    // The pair's hours, zero-filled on first use since the last Clear.
    double* Block(std::size_t pair);
    std::array<std::vector<double>, kPairs> blocks_;
    std::array<bool, kPairs> used_{};
};

// The energy index of the results: HVAC components (1..5) 1..7 by meter (electric, natural
// gas, fuel oil, propane, remote hot water, remote steam, remote chilled water), other
// components 8..13 for the first six; remote chilled water outside HVAC counts as HVAC's.
int EnergyIndexOf(int component, int meter);

// What one meter brings to the results.
struct MeterBilling {
    bool billed = false;  // a meter without use gets no bill
    std::array<MonthBill, 13> bills{};
    std::string energyUnits, demandUnits, currency;
    double co2Factor = 0.0, so2Factor = 0.0, noxFactor = 0.0;  // per billing unit
    double conversion = 1.0;  // the rate's site units (kWh or kBtu) per billing unit
};

// Site energy of one site unit of `meter` in kBtu (kWh for the electric meter).
inline constexpr double kKBtuPerKWh = 3.412141;

// Fills every result: unit texts, floor area, coil loads (kBtu), annual and monthly energy
// and cost by component and energy, billing by meter and period, emissions, site and source
// energy (electric site energy / generatingEfficiency percent), and the hourly profile of each
// meter (kW or kBtu/h) into `profiles` (8 series). Costs go to components in proportion to
// their share of the meter's use in the month.
void FillBuildingResults(const BuildingEnergy& energy, std::span<const MeterBilling> meters,
                         double generatingEfficiency, double coolingCoilLoad,
                         double heatingCoilLoad, double grossFloorArea, items::BuildingResults& out,
                         items::HourlySeries& profiles);

}  // namespace m44::calc
