// Hourly plant models: chillers, towers, pumps, boilers and their sequencing.
#include "engines/plant_building/PlantSimulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/plant_building/CapacityBand.h"
#include "engines/plant_building/ChillerCurves.h"
#include "engines/plant_building/PlantDesign.h"
#include "engines/plant_building/RootSearch.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantParts.h"
#include "platform/runtime/Error.h"

namespace m44::calc {

namespace {
// Simulates one plant hour by splitting the load over the units, finding each unit's energy, and
// adding tower and pump power. PlantSimulator::Setup must run first, since it builds the chiller,
// tower and boiler models and the design pump powers that the hourly code reads. Hour then goes to
// the chiller or boiler path, where Dispatch leaves each unit's share in unitLoad_ for the energy
// and pump steps. Tower water temperature is the state carried between hours, because some tower
// methods feed the chillers last hour's water. Loads and heat are in MBH, electric power in kW.
constexpr double kRankine = 459.67;
double Lerp(double a, double b, double t) { return a + (b - a) * t; }
// A pump with no flow or no head draws nothing. Returning before the model runs means that a pump
// left blank, with zero efficiencies, does not raise the division error.
double PumpPowerKW(double gpm, double head, double mech, double elec) {
    if (!(gpm > 0.0) || !(head > 0.0)) return 0.0;
    CPumpModel p;
    p.SetWaterFlow(gpm);
    p.SetHead(head);
    p.SetMechEfficiency(mech);
    p.SetElecEfficiency(elec);
    p.Calculate();
    return p.Power();
}
}  // namespace

// The numbers index the chillerEnergy and boilerEnergy arrays of the hour. Electric must stay 1,
// because CondenserHeat tests for that value to decide whether an input is in kW.
int MeterOfFuelType(PlantFuel fuel) {
    switch (fuel) {
        case PlantFuel::Electric:
            return 1;
        case PlantFuel::NaturalGas:
            return 3;
        case PlantFuel::FuelOil:
            return 4;
        case PlantFuel::Propane:
            return 5;
        case PlantFuel::RemoteHotWater:
            return 6;
        case PlantFuel::RemoteSteam:
            return 7;
    }
    Raise(errInvalidPropertyValue, "Unknown fuel type.");
}

// Steam absorption machines go to meter 7 whatever their fuel type says. Direct-fired and engine
// chillers follow their fuel, and the remaining types count as electric.
int ChillerMeter(const items::ChillerData& c) {
    const ChillerType type = c.ChillerType();
    if (IsSteamAbsorptionChiller(type)) return 7;
    if (type == ChillerType::WCDirectFiredAbsorption || type == ChillerType::WCEngine)
        return MeterOfFuelType(c.FuelType());
    return 1;
}

// ---- Chiller ----

void ChillerModel::Setup(const items::ChillerData& c) {
    const std::string name = "Chiller '" + c.Name() + "'";
    type_ = c.ChillerType();
    const double tons = c.FullLoadCapacity();
    if (!(tons > 0.0)) Raise(0, name + " has no full-load capacity.");
    capacity_ = tons * kMBHPerTon;
    perTon_ = c.InputUnits() == ChillerInputUnits::PerUnitCapacity;
    // An input of 0.6 per ton at 500 tons becomes 300. For steam absorption the lb/h is then
    // multiplied by the heat content and 0.001, so that input_ is in MBH like the other
    // non-electric inputs.
    double input = perTon_ ? c.FullLoadInput() * tons : c.FullLoadInput();
    // Input units by type: kW for vapour compression, lb/h of steam for steam absorption,
    // MBH of fuel for direct-fired and engine chillers.
    if (IsSteamAbsorptionChiller(type_)) input = input * c.SteamHeatContent() * 0.001;
    meter_ = ChillerMeter(c);
    if (!(input > 0.0)) Raise(0, name + " has no full-load input.");
    input_ = input;
    lchwt_ = c.FullLoadLchwt();
    ecwtRated_ = c.FullLoadCondenserTemp();
    minCondenser_ = c.MinimumCondenserSetpoint();
    // Percent to fraction. The clamp keeps the later comparison with the part-load ratio
    // meaningful for entries outside 0 to 100.
    minLoad_ = std::clamp(c.MinimumLoad() * 0.01, 0.0, 1.0);
    hotGasBypass_ = c.HotGasBypass();
    condenserGpm_ = c.CondenserFlowRate();
    // The map counts when its capacities are filled.
    mapRows_ = mapCols_ = 0;
    const int rows = c.MapRows(), cols = c.MapColumns();
    bool filled = rows >= 1 && cols >= 1;
    for (int r = 1; filled && r <= rows; ++r)
        for (int k = 1; k <= cols; ++k)
            if (!(c.CapacityMap(r, k) > 0.0f)) filled = false;
    // A single capacity cell that is not positive discards the whole map, and the model then uses
    // rated capacity and input with the part-load curves.
    if (filled) {
        mapRows_ = rows;
        mapCols_ = cols;
        for (int r = 1; r <= rows; ++r) {
            mapTemp_[static_cast<std::size_t>(r - 1)] = c.MapCondenserTemp(r);
            for (int k = 1; k <= cols; ++k) {
                // Rows are stored 24 apart however many columns are filled, so row 2, column 3
                // lands at index 26. MapAt uses the same stride.
                const auto i = static_cast<std::size_t>((r - 1) * 24 + k - 1);
                mapCap_[i] = c.CapacityMap(r, k);
                mapPerf_[i] = c.PerformanceMap(r, k);
            }
        }
    }
}

double ChillerModel::PartLoadInputFraction(ChillerType type, double plr) {
    return PartLoadFraction(ChillerCurvesOfType(type), plr);
}

double ChillerModel::LiftFactor(double lchwt, double ecwt, double ratedLchwt, double ratedEcwt) {
    // A lift below 10 F is held at 10 F: condenser control keeps the machine from running
    // with less.
    const double lift = std::max(ecwt - lchwt, 10.0);
    // The rated lift has the same floor, so the rated condition gives exactly 1 and the divisor
    // cannot be zero. With 44 F leaving water rated at 85 F, condenser water at 65 F gives 21 /
    // 41, about 0.51.
    const double ratedLift = std::max(ratedEcwt - ratedLchwt, 10.0);
    return (lift / (lchwt + kRankine)) / (ratedLift / (ratedLchwt + kRankine));
}

void ChillerModel::MapAt(double ecwt, std::array<double, 24>& cap,
                         std::array<double, 24>& inp) const {
    // With a single row both indexes stay 0 and t stays 0, so that row is used at any condenser
    // temperature.
    int r0 = 0, r1 = 0;
    double t = 0.0;
    if (mapRows_ > 1) {
        // Rows ascending in condenser temperature; outside them the nearest row.
        r0 = 0;
        while (r0 + 1 < mapRows_ - 1 && ecwt > mapTemp_[static_cast<std::size_t>(r0 + 1)]) ++r0;
        r1 = r0 + 1;
        const double lo = mapTemp_[static_cast<std::size_t>(r0)],
                     hi = mapTemp_[static_cast<std::size_t>(r1)];
        // Rows at 65, 75 and 85 F with water at 80 F interpolate halfway between the last two. The
        // clamp holds the end rows outside the map, and the hi > lo test avoids dividing by zero
        // when two rows share a temperature.
        t = hi > lo ? std::clamp((ecwt - lo) / (hi - lo), 0.0, 1.0) : 0.0;
    }
    for (int k = 0; k < mapCols_; ++k) {
        const auto a = static_cast<std::size_t>(r0 * 24 + k),
                   b = static_cast<std::size_t>(r1 * 24 + k);
        const double capTons = Lerp(mapCap_[a], mapCap_[b], t);
        const double perf = Lerp(mapPerf_[a], mapPerf_[b], t);
        cap[static_cast<std::size_t>(k)] = capTons * kMBHPerTon;
        // Per-ton entries are multiplied by the interpolated tons of the same column, so inp holds
        // the input of the whole machine, matching cap.
        inp[static_cast<std::size_t>(k)] = perTon_ ? perf * capTons : perf;
    }
}

double ChillerModel::Capacity(double ecwt) const {
    if (!MapFilled()) return capacity_;
    std::array<double, 24> cap{}, inp{};
    MapAt(ecwt, cap, inp);
    // The columns need not be in ascending order, so the largest is searched for, and only among
    // the filled ones.
    return *std::max_element(cap.begin(), cap.begin() + mapCols_);
}

double ChillerModel::Input(double load, double ecwt) const {
    if (!(load > 0.0)) return 0.0;
    if (MapFilled()) {
        std::array<double, 24> cap{}, inp{};
        MapAt(ecwt, cap, inp);
        // Columns in ascending capacity; the input between two is linear in the load.
        std::array<int, 24> order{};
        // Sorting indexes instead of values keeps each capacity paired with its input.
        for (int k = 0; k < mapCols_; ++k) order[static_cast<std::size_t>(k)] = k;
        std::sort(order.begin(), order.begin() + mapCols_, [&](int x, int y) {
            return cap[static_cast<std::size_t>(x)] < cap[static_cast<std::size_t>(y)];
        });
        const auto first = static_cast<std::size_t>(order[0]);
        if (load <= cap[first]) return inp[first] * load / cap[first];  // cycling below the map
        // Reaching column k means the load exceeds cap[lo]. When it is also at most cap[hi], the
        // two capacities differ, so equal columns never cause a division by zero.
        for (int k = 1; k < mapCols_; ++k) {
            const auto lo = static_cast<std::size_t>(order[static_cast<std::size_t>(k - 1)]);
            const auto hi = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
            if (load <= cap[hi])
                return Lerp(inp[lo], inp[hi], (load - cap[lo]) / (cap[hi] - cap[lo]));
        }
        // Above the largest column the input is held at that column's value, not extrapolated.
        return inp[static_cast<std::size_t>(order[static_cast<std::size_t>(mapCols_ - 1)])];
    }
    // Capped at full load, so a larger load does not raise the input beyond the full-load point.
    const double plr = std::min(load / capacity_, 1.0);
    // Water-cooled absorption machines get no lift correction. For air-cooled units ecwt is the
    // outdoor dry bulb, compared with the rated condenser temperature.
    const double lift =
        AirCooled() || !Absorption() ? LiftFactor(lchwt_, ecwt, lchwt_, ecwtRated_) : 1.0;
    if (plr >= minLoad_ || minLoad_ <= 0.0)
        return input_ * lift * PartLoadInputFraction(type_, plr);
    // Below the minimum load: hot-gas bypass holds the minimum-load input; otherwise the
    // machine cycles at its minimum load.
    const double atMin = input_ * lift * PartLoadInputFraction(type_, minLoad_);
    // With a minimum load of 0.2 and a part-load ratio of 0.1, hot-gas bypass draws the full
    // minimum-load input and cycling draws half of it.
    return hotGasBypass_ ? atMin : atMin * plr / minLoad_;
}

double ChillerModel::CondenserHeat(double load, double input) const {
    // Meter 1 is electric and its input is in kW, so it is converted. Inputs on other meters are
    // already in MBH.
    return load + (meter_ == 1 ? input * kMBHPerKW : input);
}

// ---- Tower ----

void TowerLoop::Setup(const items::TowerData& t, double designRejection, double designTons,
                      double minCondenser) {
    method_ = t.ModelingMethod();
    turnDownRate_ = t.TurnDownRate();
    designRejection_ = designRejection;
    minCondenser_ = minCondenser;
    flEcwt_ = t.TurnDownFullLoadEcwt();
    approach_ = t.TowerApproach();
    designApproach_ = t.DesignApproach();
    gpm_ = t.CondenserWaterFlow();
    for (int m = 1; m <= 13; ++m)
        waterTemp_[static_cast<std::size_t>(m - 1)] = t.MonthlyWaterTemp(m);
    pumpKWDesign_ = PumpPowerKW(gpm_, t.PumpHead(), t.PumpMechEfficiency() * 0.01,
                                t.PumpElecEfficiency() * 0.01);
    // Fan power is either per ton, scaled by the design tons this tower serves, or already a
    // total. Only the detailed model uses this value.
    const double fan = t.FanPowerUnits() == TowerFanPowerUnits::KilowattsPerTon
                           ? t.FanPower() * designTons
                           : t.FanPower();
    using enum TowerModelingMethod;
    fanKWDesign_ = method_ == EcwtTurnDown    ? t.TurnDownFanKw()
                   : method_ == TowerApproach ? t.ApproachFanKw()
                   : method_ == DetailedModel ? fan
                                              : 0.0;
    // The flow is checked here because Hour divides by it to get the water range. Initialize comes
    // last, after all the Merkel settings, including the fan power chosen above.
    if (method_ == DetailedModel) {
        if (!(gpm_ > 0.0))
            Raise(errDivByZero, "Tower '" + t.Name() + "' has no condenser water flow.");
        merkel_.SetTowerControl(t.TowerControl());
        merkel_.SetDesignApproach(t.DesignApproach());
        merkel_.SetDesignRange(t.DesignRange());
        merkel_.SetDesignWetBulb(t.DesignWetBulb());
        merkel_.SetFanPower(fanKWDesign_);
        merkel_.SetFanElecEfficiency(t.FanElecEfficiency() * 0.01);
        merkel_.SetLowSpeedAirflow(t.LowSpeedAirflow() * 0.01);
        merkel_.SetWaterSetpoint(minCondenser_);
        merkel_.Initialize();
    }
}

// An estimate that needs no tower hour, used for the free-cooling test and for the chillers'
// entering water. It does not apply the minimum condenser temperature; ChillerHour does that for
// the chillers. A river, sea or well source depends on the month alone.
double TowerLoop::ColdestWater(double wetBulb, int month) const {
    switch (method_) {
        case TowerModelingMethod::TowerApproach:
            return wetBulb + approach_;
        case TowerModelingMethod::RiverSeaWell:
            return waterTemp_[static_cast<std::size_t>(month - 1)];
        default:
            return wetBulb + designApproach_;
    }
}

void TowerLoop::Hour(double heat, double wetBulb, int month) {
    fanKW_ = pumpKW_ = rejected_ = 0.0;
    // Capped at 1, so heat above design neither raises the turn-down temperature above its
    // full-load value nor the fan above its design power.
    const double fraction = designRejection_ > 0.0 ? std::min(heat / designRejection_, 1.0) : 0.0;
    switch (method_) {
        // With 85 F at full load, a rate of 2.5 and 60 % of design heat, the water is 85 - 2.5 x
        // 10 x 0.4 = 75 F.
        case TowerModelingMethod::EcwtTurnDown:  // entering water falls by the turn-down rate (F)
                                                 // per 10 % of load shed
            ecwt_ = std::max(flEcwt_ - turnDownRate_ * 10.0 * (1.0 - fraction), minCondenser_);
            break;
        case TowerModelingMethod::TowerApproach:
            ecwt_ = std::max(wetBulb + approach_, minCondenser_);
            break;
        case TowerModelingMethod::RiverSeaWell:
            ecwt_ = waterTemp_[static_cast<std::size_t>(month - 1)];
            break;
        default:
            break;
    }
    // An idle hour leaves fan, pump and rejected heat at zero but still sets the water
    // temperature. The next hour may read it as last hour's water, so returning without it would
    // keep an old value.
    if (!(heat > 0.0)) {
        if (method_ == TowerModelingMethod::DetailedModel)
            ecwt_ = std::max(wetBulb + designApproach_, minCondenser_);
        return;
    }
    // The condenser pump runs at constant design power in any hour with heat to reject.
    pumpKW_ = pumpKWDesign_;
    if (method_ != TowerModelingMethod::DetailedModel) {
        // The tower (or the water source) takes all the heat; the method sets the water
        // temperature and the fan follows the load.
        rejected_ = heat;
        fanKW_ = fanKWDesign_ * fraction;
        return;
    }
    // Merkel tower: the entering condenser water floats to the lowest temperature at which
    // the tower at full speed can reject the heat (not below the chillers' minimum); the fan
    // control then throttles to the heat. The root of the full-speed capacity, which rises
    // with the entering water, past the heat; `hi` always covers it.
    const double perF = gpm_ * 500.0 * 0.001;  // MBH per F of water cooling
    // At 1000 gpm each F of cooling carries 500 MBH, so 5000 MBH needs a 10 F range.
    const double range = heat / perF;
    // Negative while the full-speed tower falls short of the heat. The water enters the tower one
    // range warmer than it leaves, so the trial temperature e is the water sent to the chillers.
    auto excess = [&](double e) {
        const double tIn = e + range;
        return (tIn - merkel_.LeavingWater(tIn, wetBulb, 1.0)) * perF - heat;
    };
    // The search starts just above the wet bulb, which evaporative cooling cannot go below, or at
    // the chillers' minimum if that is higher. If the tower already covers the heat there, the
    // water stays at this floor and no root is sought.
    double lo = std::max(minCondenser_, wetBulb + 0.5), flo = excess(lo);
    double ecwt = lo;
    if (flo < 0.0) {
        double hi = lo + 10.0, fhi = excess(hi);
        // The order of the assignments matters: lo must take the old hi before hi moves up, so
        // that the interval handed to the root search is the last 10 F step, where the sign
        // changes.
        for (int i = 0; i < 20 && fhi < 0.0; ++i) lo = hi, flo = fhi, hi += 10.0, fhi = excess(hi);
        ecwt = IllinoisRoot(excess, {lo, flo, hi, fhi}, 1e-4, heat * 1e-4, 40);
    }
    // A hair above the root, so that the full-speed tower covers the heat.
    ecwt += 1e-3;
    rejected_ = merkel_.RejectUpTo(ecwt + range, gpm_, wetBulb, heat);
    fanKW_ = merkel_.FanResult();
    ecwt_ = ecwt;
}

// ---- Pumps ----

double VariableFlowPumpKW(double designKW, double flowFraction, double minFlow, double controlHead,
                          double designHead) {
    // The minimum flow is applied before the clamp, so a small load still pays for it, and a load
    // above plant capacity counts as full flow.
    const double f = std::clamp(std::max(flowFraction, minFlow), 0.0, 1.0);
    const double hc = designHead > 0.0 ? std::clamp(controlHead / designHead, 0.0, 1.0) : 0.0;
    // The control head is a fixed part of the head and the rest falls with the square of the flow.
    // At half flow with a control head of 30 % of design, power is 0.5 x (0.3 + 0.7 x 0.25), about
    // 24 % of design.
    return designKW * f * (hc + (1.0 - hc) * f * f);
}

// ---- Plant ----

void PlantSimulator::Setup(PlantType plantType, const items::PlantData& plant,
                           std::vector<items::ChillerData> chillers,
                           std::vector<items::TowerData> towers,
                           const items::TowerData* sharedTower,
                           std::vector<items::BoilerData> boilers) {
    type_ = plantType;
    control_ = plant.PlantControl();
    designLwt_ = plant.DesignLWT();
    freeCooling_ = plant.FreeCooling();
    // Only a plate-and-frame exchanger adds an approach between tower water and supply water in
    // the free-cooling test.
    hxApproach_ = plant.FreeCoolingType() == FreeCoolingMethod::PlateFrameExchanger
                      ? plant.HXApproach()
                      : 0.0;
    // Everything accumulated is cleared first, so Setup can be called again without adding the
    // former units to the new plant.
    capacity_ = 0.0;
    chillers_.clear();
    towers_.clear();
    boilers_.clear();
    primaryKW_.fill(0.0);
    units_ = 0;
    if (type_ == PlantType::ChillerPlant) {
        units_ = static_cast<int>(chillers.size());
        if (units_ == 0) Raise(0, "The chiller plant has no chillers.");
        sharedTower_ = IsSharedTower(plant.TowerConfig());
        double sharedRejection = 0.0, sharedTons = 0.0, minCond = 0.0;
        for (const auto& c : chillers) {
            chillers_.emplace_back();
            chillers_.back().Setup(c);
            capacity_ += chillers_.back().RatedCapacity();
        }
        for (int i = 0; i < units_; ++i) {
            const ChillerModel& ch = chillers_[static_cast<std::size_t>(i)];
            if (ch.AirCooled()) continue;
            // Design rejection is the rated cooling plus the rated input as heat. It sizes the
            // tower's load fraction.
            const double rej = ch.CondenserHeat(ch.RatedCapacity(), ch.RatedInput());
            if (sharedTower_) {
                sharedRejection += rej;
                sharedTons += ch.RatedCapacity() / kMBHPerTon;
                // A shared tower must respect the highest minimum among its chillers, since they
                // all receive the same water.
                minCond = std::max(minCond, ch.MinCondenserTemp());
            } else {
                // The incoming list is indexed by chiller, but towers_ holds entries for
                // water-cooled chillers only, in chiller order. With an air-cooled unit first,
                // chiller 2 owns towers_[0].
                if (static_cast<std::size_t>(i) >= towers.size())
                    Raise(0, "A water-cooled chiller of the plant has no cooling tower.");
                towers_.emplace_back();
                towers_.back().Setup(towers[static_cast<std::size_t>(i)], rej,
                                     ch.RatedCapacity() / kMBHPerTon, ch.MinCondenserTemp());
            }
        }
        // When all the chillers are air-cooled there is nothing to reject, so a missing shared
        // tower is not an error.
        if (sharedTower_ && sharedRejection > 0.0) {
            if (!sharedTower) Raise(0, "The plant's shared cooling tower is missing.");
            towers_.emplace_back();
            towers_.back().Setup(*sharedTower, sharedRejection, sharedTons, minCond);
        }
    } else if (IsBoilerPlant(type_)) {
        units_ = static_cast<int>(boilers.size());
        if (units_ == 0) Raise(0, "The boiler plant has no boilers.");
        for (const auto& b : boilers) {
            if (!(b.GrossOutput() > 0.0f)) Raise(0, "Boiler '" + b.Name() + "' has no capacity.");
            CBoilerModel m;
            m.SetGrossOutput(b.GrossOutput());
            for (int k = 1; k <= 11; ++k) m.SetEfficiency(k, b.Efficiency(k) * 0.01);
            m.SetFuelType(b.FuelType());
            m.SetAccessoriesPower(b.AccessoriesKw());
            boilers_.push_back(m);
            // The total capacity is the base of the flow fraction of the secondary pump.
            capacity_ += b.GrossOutput();
        }
    }
    // The plant stores pump efficiencies and minimum flows in percent.
    for (int i = 0; i < units_ && i < items::PlantData::kMaxUnits; ++i)
        primaryKW_[static_cast<std::size_t>(i)] = PumpPowerKW(
            plant.PrimaryPumpFlow(i + 1), plant.PrimaryPumpHead(i + 1),
            plant.PrimaryPumpMechEff(i + 1) * 0.01, plant.PrimaryPumpElecEff(i + 1) * 0.01);
    secondaryKW_ =
        PumpPowerKW(plant.SecondaryPumpFlow(), plant.SecondaryPumpHead(),
                    plant.SecondaryPumpMechEff() * 0.01, plant.SecondaryPumpElecEff() * 0.01);
    secondaryMin_ = plant.SecondaryMinFlow() * 0.01;
    secondaryCtl_ = plant.SecondaryCtlHead();
    secondaryHead_ = plant.SecondaryPumpHead();
}

// Fills unitLoad_ for the hour. Load beyond the capacities given is left unassigned, and it shows
// up later as delivered heat or cooling below the load.
void PlantSimulator::Dispatch(double load, const std::array<double, 12>& cap) {
    unitLoad_.fill(0.0);
    double left = load;
    if (control_ == PlantUnitControl::EqualUnloading) {
        // Equal unloading: as many units as the load needs, all at the same part load.
        double sum = 0.0;
        int n = 0;
        while (n < units_ && sum < load) sum += cap[static_cast<std::size_t>(n++)];
        // Three units of 100 with a load of 150 start two units at a share of 0.75, giving 75
        // each. The cap at 1 covers a load above the total.
        const double share = sum > 0.0 ? std::min(load / sum, 1.0) : 0.0;
        for (int i = 0; i < n; ++i)
            unitLoad_[static_cast<std::size_t>(i)] = cap[static_cast<std::size_t>(i)] * share;
        return;
    }
    if (control_ == PlantUnitControl::PartLoadChiller && units_ > 1) {
        // The last unit is the part-load chiller: it trims while the base units run full.
        const auto trim = static_cast<std::size_t>(units_ - 1);
        // A base unit starts only while the remaining load exceeds the trim unit's capacity. With
        // bases of 500 and a trim unit of 200, a load of 650 gives 500 and 150, a load of 150 goes
        // to the trim unit alone, and a load of 300 goes wholly to the first base unit.
        for (int i = 0; i < units_ - 1 && left > cap[trim]; ++i) {
            const auto k = static_cast<std::size_t>(i);
            unitLoad_[k] = std::min(left, cap[k]);
            left -= unitLoad_[k];
        }
        unitLoad_[trim] = std::min(left, cap[trim]);
        return;
    }
    // Sequenced: each unit is loaded to its capacity before the next starts.
    for (int i = 0; i < units_ && left > 0.0; ++i) {
        const auto k = static_cast<std::size_t>(i);
        unitLoad_[k] = std::min(left, cap[k]);
        left -= unitLoad_[k];
    }
}

// Reads unitLoad_, so it must run after Dispatch or after the shares are cleared. Primary pumps
// run at constant power for loaded units, and the secondary pump varies with the plant load.
void PlantSimulator::Pumps(double load, PlantHour& out) {
    for (int i = 0; i < units_; ++i)
        if (unitLoad_[static_cast<std::size_t>(i)] > 0.0)
            out.primaryKW += primaryKW_[static_cast<std::size_t>(i)];
    if (load > 0.0 && secondaryKW_ > 0.0)
        out.secondaryKW = VariableFlowPumpKW(secondaryKW_, capacity_ > 0.0 ? load / capacity_ : 1.0,
                                             secondaryMin_, secondaryCtl_, secondaryHead_);
}

// The order is fixed: capacities, dispatch, chiller inputs, then towers, because the towers need
// the heat from the inputs and the lagged methods must be read before Hour overwrites their water
// temperature.
void PlantSimulator::ChillerHour(double load, double dryBulb, double wetBulb, int month,
                                 PlantHour& out) {
    // Free cooling: the tower water, through the exchanger, cold enough for the supply.
    if (freeCooling_ && !towers_.empty() && load > 0.0 &&
        towers_[0].ColdestWater(wetBulb, month) + hxApproach_ <= designLwt_) {
        // The load is split evenly over the towers. No compressor runs, so the heat rejected is
        // the load itself.
        for (auto& t : towers_) {
            t.Hour(load / static_cast<double>(towers_.size()), wetBulb, month);
            out.towerFanKW += t.FanKW();
            out.condenserKW += t.PumpKW();
            out.heatRejected += t.Rejected();
        }
        out.condenserHeat = load;
        out.freeCooling = out.delivered = load;
        // Clearing the shares keeps the last hour's units from being counted, so only the
        // secondary pump is charged.
        unitLoad_.fill(0.0);
        Pumps(load, out);
        return;
    }
    // Capacities at the condenser water of the last hour's conditions: the tower's design
    // water (or the outdoor air for air-cooled units).
    std::array<double, 12> cap{};
    for (int i = 0; i < units_; ++i) {
        const ChillerModel& ch = chillers_[static_cast<std::size_t>(i)];
        cap[static_cast<std::size_t>(i)] = ch.Capacity(ch.AirCooled() ? dryBulb : wetBulb + 7.0);
    }
    Dispatch(load, cap);
    // The chillers' input at the condenser water of the hour: the tower's leaving water of
    // the hour before for the detailed and turn-down models (the loop's temperature lags one
    // hour), the water the approach or the source gives for the others.
    std::array<double, 12> heat{};
    std::size_t tower = 0;
    for (int i = 0; i < units_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const ChillerModel& ch = chillers_[k];
        double ecwt = dryBulb;
        if (!ch.AirCooled()) {
            const TowerLoop& t = towers_[sharedTower_ ? 0 : tower++];
            // Falls back to the estimated water when the tower has no temperature above zero to
            // carry over.
            const bool lagged = CarriesLastHourWater(t.Method()) && t.Ecwt() > 0.0;
            ecwt =
                std::max(lagged ? t.Ecwt() : t.ColdestWater(wetBulb, month), ch.MinCondenserTemp());
        }
        const double input = ch.Input(unitLoad_[k], ecwt);
        // Idle units add no condenser heat, and air-cooled units reject theirs outdoors without a
        // tower.
        heat[k] =
            ch.AirCooled() || unitLoad_[k] <= 0.0 ? 0.0 : ch.CondenserHeat(unitLoad_[k], input);
        out.chillerEnergy[static_cast<std::size_t>(ch.Meter())] += input;
        out.delivered += unitLoad_[k];
    }
    // The towers reject the heat of the chillers' final inputs.
    double condenserHeat = 0.0;
    for (double h : heat) condenserHeat += h;
    // The second walk over the towers starts again at 0, so each chiller meets the tower it used
    // above.
    tower = 0;
    if (sharedTower_ && !towers_.empty()) {
        towers_[0].Hour(condenserHeat, wetBulb, month);
    } else {
        // Towers of idle chillers are run too, with zero heat. That clears their fan and pump
        // power, which the sum below would otherwise count again from an earlier hour.
        for (int i = 0; i < units_; ++i)
            if (!chillers_[static_cast<std::size_t>(i)].AirCooled())
                towers_[tower++].Hour(heat[static_cast<std::size_t>(i)], wetBulb, month);
    }
    for (auto& t : towers_) {
        out.towerFanKW += t.FanKW();
        out.condenserKW += t.PumpKW();
        out.heatRejected += t.Rejected();
    }
    out.condenserHeat = condenserHeat;
    Pumps(load, out);
}

void PlantSimulator::BoilerHour(double load, PlantHour& out) {
    std::array<double, 12> cap{};
    for (int i = 0; i < units_; ++i)
        cap[static_cast<std::size_t>(i)] = boilers_[static_cast<std::size_t>(i)].GrossOutput();
    Dispatch(load, cap);
    for (int i = 0; i < units_; ++i) {
        auto& b = boilers_[static_cast<std::size_t>(i)];
        // FuelResult and AccessoriesResult belong to this call, so they are read before the boiler
        // is calculated again.
        const double got = b.Calculate(unitLoad_[static_cast<std::size_t>(i)]);
        if (got <= 0.0) continue;
        out.delivered += got;
        // Boilers sharing a fuel add up on one meter, in kW for electric and in MBH for the
        // others.
        out.boilerEnergy[static_cast<std::size_t>(MeterOfFuelType(b.FuelType()))] += b.FuelResult();
        out.accessoriesKW += b.AccessoriesResult();
    }
    Pumps(load, out);
}

void PlantSimulator::Hour(double load, double dryBulb, double wetBulb, int month, PlantHour& out) {
    // The hour routines add to these fields, so they must start from zero each hour.
    out = PlantHour{};
    out.load = std::max(load, 0.0);
    if (type_ == PlantType::ChillerPlant)
        ChillerHour(out.load, dryBulb, wetBulb, month, out);
    else if (IsBoilerPlant(type_))
        BoilerHour(out.load, out);
    else
        out.delivered = out.load;  // remote sources and generic plants meet their load
    // The units' shares are the load split by their capacities: summed back they may differ
    // from the load in the last bits, which is neither unmet load nor more than was asked.
    if (std::abs(out.delivered - out.load) <= 1e-9 * out.load) out.delivered = out.load;
    // Taken after the rounding correction, so a difference in the last bits cannot affect the
    // band.
    out.band = CapacityBandOf(out.load, out.delivered);
}

}  // namespace m44::calc
