// The building simulation controller's run: task 1 gathers the hourly energy of the building's
// air systems, plants, lights, equipment and miscellaneous items by component and meter;
// task 2 bills each meter under its rate and fills the building's results.
#include "engines/plant_building/cBldSimController.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "engines/plant_building/BuildingEnergy.h"
#include "engines/plant_building/CalcSupport.h"
#include "platform/db/Engine.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::calc {

cBldSimController::cBldSimController() = default;
cBldSimController::~cBldSimController() = default;

namespace {

// Miscellaneous energy type 1 electric, 2 natural gas, 3 fuel oil, 4 propane, 5 remote hot
// water, 6 remote steam, 7 remote chilled water: its meter code.
int MeterOfMiscType(int t) { return t <= 1 ? 1 : t + 1; }

// The items the building takes its energy from.
struct BuildingParts {
    std::vector<std::pair<int, int>> systems;  // index, multiplier
    std::vector<int> plants;
    std::vector<int> misc;  // miscellaneous item 1..kMiscItems
    std::size_t Count() const { return systems.size() + plants.size() + misc.size(); }
};

BuildingParts PartsOf(const items::BuildingData& data) {
    BuildingParts parts;
    for (int i = 1; i <= items::BuildingData::kMaxSystems; ++i)
        if (data.SystemIndex(i) > 0)
            parts.systems.emplace_back(data.SystemIndex(i), data.SystemMultiplier(i));
    for (int i = 1; i <= items::BuildingData::kMaxPlants; ++i)
        if (data.PlantIndex(i) > 0) parts.plants.push_back(data.PlantIndex(i));
    for (int i = 1; i <= items::BuildingData::kMiscItems; ++i)
        if (data.MiscUsed(i)) parts.misc.push_back(i);
    return parts;
}

// The year's calendar from the simulation weather.
YearCalendar CalendarOfYear(const std::shared_ptr<db::Database>& db, const std::string& simFile) {
    items::WeatherData weather;
    weather.SetDatabase(db);
    weather.SetSimDataFileName(simFile);
    if (!weather.Load(items::WeatherData::kSimulation))
        Raise(0, "Unable to load simulation weather data.");
    std::array<bool, 365> holidays{};
    for (int d = 1; d <= 365; ++d) holidays[static_cast<std::size_t>(d - 1)] = weather.IsHoliday(d);
    return MakeYearCalendar(weather.JanFirstDay(), holidays);
}

// What the building's air systems bring beside their energy: the annual coil loads and the
// floor area they serve.
struct SystemTotals {
    double coolingCoil = 0.0, heatingCoil = 0.0, floorArea = 0.0;
};

// The schedules a building run has loaded, by index: items and rates sharing one load it once.
using Schedules = std::map<int, items::ScheduleData>;

// Schedule `index` from the building's schedule file; `what` names it in the error.
const items::ScheduleData& ScheduleOf(Schedules& loaded, const std::shared_ptr<db::Database>& db,
                                      const std::string& file, int index, const std::string& what) {
    if (auto it = loaded.find(index); it != loaded.end()) return it->second;
    items::ScheduleData sched;
    sched.SetDatabase(db);
    sched.SetDataFile(file);
    if (!sched.Load(static_cast<std::int16_t>(index))) Raise(0, "Unable to load " + what + ".");
    return loaded.emplace(index, std::move(sched)).first->second;
}

// Miscellaneous item `i`: peak use (kW, or MBH of fuel) x its schedule's fraction, every hour.
void AddMiscItem(const items::BuildingData& data, int i, const YearCalendar& cal,
                 const std::shared_ptr<db::Database>& db, const std::string& scheduleFile,
                 Schedules& schedules, BuildingEnergy& energy) {
    const int meter = MeterOfMiscType(static_cast<int>(ToStored(data.MiscEnergyType(i))));
    const int component = meter == kElectricMeter ? 9 : 10;
    const double peak = data.MiscPeakUse(i);
    const items::ScheduleData* sched = nullptr;
    if (data.MiscSchedule(i) > 0)
        sched = &ScheduleOf(schedules, db, scheduleFile, data.MiscSchedule(i),
                            "the schedule of miscellaneous item '" + data.MiscName(i) + "'");
    for (int h = 0; h < BuildingEnergy::kHours; ++h) {
        const double f = sched ? sched->Fraction(cal.month[h], cal.dayType[h], cal.hour[h]) : 1.0;
        energy.Add(component, meter, h, peak * f);
    }
}

// Meter `m` billed under its rate: the bills of the year and what the results take from the
// rate.
MeterBilling BillMeter(const items::BuildingObject& bldg, int m, const BuildingEnergy& energy,
                       const YearCalendar& cal, const std::shared_ptr<db::Database>& db,
                       const BldSimCommonData& common, Schedules& schedules) {
    const auto& data = bldg.Data();
    const int rateIndex = data.MeterRate(m);
    if (rateIndex <= 0)
        Raise(0, "Building '" + bldg.Name() + "' uses meter " + std::to_string(m) +
                     " but gives it no utility rate.");
    items::RateData rate;
    rate.SetDatabase(db);
    rate.SetDataFile(m == 1 ? common.ElecRateFileName() : common.FuelRateFileName());
    rate.SetRateKind(m == 1 ? m44::RateKind::Electric : m44::RateKind::Fuel);
    if (!rate.Load(static_cast<std::int16_t>(rateIndex)))
        Raise(0, "Unable to load utility rate " + std::to_string(rateIndex) + ".");
    const items::ScheduleData* tod = nullptr;
    if (rate.RateType() == RateType::Complex && rate.TODScheduling() && rate.TODSchedule() > 0)
        tod = &ScheduleOf(schedules, db, common.ScheduleFileName(), rate.TODSchedule(),
                          "the time-of-day schedule of rate '" + rate.Name() + "'");
    MeterBilling mb;
    mb.billed = true;
    mb.bills = ComputeBills(rate, tod, energy.MeterProfile(m), cal, data.PowerFactor());
    mb.energyUnits = rate.EnergyUnits();
    mb.currency = rate.Currency();
    mb.conversion = rate.EnergyConversion();
    if (rate.EmissionsAnalysis()) {
        mb.co2Factor = rate.CO2Factor();
        mb.so2Factor = rate.SO2Factor();
        mb.noxFactor = rate.NOxFactor();
    }
    return mb;
}

// A plant of the building that fell short of its load in some hour: the systems it serves, the
// service they take from it, and the share of each hour's load it left unmet (0 where it met
// the load). Its systems' coils were given that much less than they asked of it.
struct ShortPlant {
    PlantService service = PlantService::None;
    bool generic = false;
    std::vector<int> systems;
    std::vector<double> unmetShare;  // by hour
};

// The coil heat that `plant` did not give the system's coils it serves (kBtu a year, cooling
// and heating): each served coil's hourly load times the share of that hour's plant load left
// unmet, each coil once however many of the system's series report it.
items::AnnualCoilLoads UnmetCoilLoads(const items::AirSystemData& sys, const ShortPlant& plant) {
    items::AnnualCoilLoads unmet;
    std::array<bool, std::size(KindMembers<Coil>::members)> seen{};
    for (int id : ServedLoadOutputs(sys, plant.service, plant.generic)) {
        const Coil coil = CoilOfLoadOutput(id);
        const auto c = static_cast<std::size_t>(ToStored(coil));
        if (coil == Coil::None || c >= seen.size() || seen[c]) continue;
        seen[c] = true;
        const float* s = sys.Outputs().Data(sys.General().OutputPosition(id));
        double sum = 0.0;
        for (int h = 0; h < BuildingEnergy::kHours; ++h)
            sum += plant.unmetShare[static_cast<std::size_t>(h)] * std::max(0.0f, s[h]);
        (IsCoolingCoil(coil) ? unmet.cooling : unmet.heating) += sum;
    }
    return unmet;
}

// Task 1, the air systems: their energy by component and meter, their coil loads (the heat
// their coils were given: less what a short plant of the building did not give them) and floor
// area.
void AddAirSystems(const std::vector<std::pair<int, int>>& systems, const AirSystemSource& source,
                   const std::vector<ShortPlant>& shortPlants, const BldSimCommonData& common,
                   const std::shared_ptr<db::Database>& db, const RunProgress& progress,
                   BuildingEnergy& energy, SystemTotals& totals) {
    for (const auto& [index, mult] : systems) {
        progress.YieldAndCheck();
        auto sys = SourcedAirSystem(source, db, common.WorkPath(), common.FilePrefix(), index,
                                    items::aspAll);
        const auto& g = sys->General();
        if (!g.IsSimulated() || g.OutputCount() == 0 || sys->Outputs().Count() != g.OutputCount())
            Raise(0, "Air system '" + sys->Name() + "' has no simulation results.");
        totals.floorArea += mult * sys->SizingData().FloorArea();
        // Each coil once, whatever number of series report it.
        const items::AnnualCoilLoads coils = items::SystemCoilLoads(*sys);
        totals.coolingCoil += mult * coils.cooling;
        totals.heatingCoil += mult * coils.heating;
        for (const ShortPlant& plant : shortPlants) {
            if (std::find(plant.systems.begin(), plant.systems.end(), index) == plant.systems.end())
                continue;
            const items::AnnualCoilLoads unmet = UnmetCoilLoads(*sys, plant);
            totals.coolingCoil -= mult * unmet.cooling;
            totals.heatingCoil -= mult * unmet.heating;
        }
        for (int k = 1; k <= g.OutputCount(); ++k) {
            const items::OutputDefinition* def = items::FindOutput(g.OutputFlag(k));
            if (def && def->component > 0)
                energy.AddSeries(def->component, def->energy, sys->Outputs().Data(k), mult);
        }
        progress.Send(pcNextItem);
    }
}

// The plant's short hours, when it had any: the share of each hour's load (output 2001) it
// left unmet (2002).
std::optional<ShortPlant> ShortfallOf(const items::PlantObject& plant) {
    const auto& g = plant.General();
    int load = 0, unmet = 0;
    for (int k = 1; k <= g.OutputCount(); ++k) {
        if (g.OutputFlag(k) == OutputId::PlantLoad) load = k;
        if (g.OutputFlag(k) == OutputId::PlantUnmetLoad) unmet = k;
    }
    if (load == 0 || unmet == 0) return std::nullopt;
    const float* asked = plant.SimulationOutputs().Data(load);
    const float* left = plant.SimulationOutputs().Data(unmet);
    ShortPlant s;
    s.unmetShare.assign(BuildingEnergy::kHours, 0.0);
    bool fell = false;
    for (int h = 0; h < BuildingEnergy::kHours; ++h) {
        if (!(left[h] > 0.0f) || !(asked[h] > 0.0f)) continue;
        s.unmetShare[static_cast<std::size_t>(h)] = std::min(1.0, double(left[h]) / asked[h]);
        fell = true;
    }
    if (!fell) return std::nullopt;
    s.service = ServiceOfPlantType(g.PlantType());
    s.generic = IsGenericPlant(g.PlantType());
    for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i)
        if (plant.Systems().SystemIndex(i) > 0) s.systems.push_back(plant.Systems().SystemIndex(i));
    return s;
}

// Task 1, the plants: their loads already carry their systems' multipliers. The plants that
// fell short go to `shortPlants`.
void AddPlants(const std::vector<int>& plants, const PlantSource& source,
               const BldSimCommonData& common, const std::shared_ptr<db::Database>& db,
               const RunProgress& progress, BuildingEnergy& energy,
               std::vector<ShortPlant>& shortPlants) {
    for (int index : plants) {
        progress.YieldAndCheck();
        std::shared_ptr<const items::PlantObject> held = source ? source(index) : nullptr;
        if (!held) {
            auto loaded = std::make_shared<items::PlantObject>();
            loaded->SetWorkFolder(common.WorkPath());
            loaded->SetFilePrefix(KindPrefix(common.FilePrefix(), 'P'));
            loaded->SetDatabase(db);
            if (!loaded->Load(items::ppAll, static_cast<std::int16_t>(index)))
                Raise(0, "Unable to load plant " + std::to_string(index) + ".");
            held = std::move(loaded);
        }
        const items::PlantObject& plant = *held;
        const auto& g = plant.General();
        if (!g.IsSimulated() || plant.SimulationOutputs().Count() != g.OutputCount())
            Raise(0, "Plant '" + plant.Name() + "' has no simulation results.");
        for (int k = 1; k <= g.OutputCount(); ++k) {
            const items::OutputDefinition* def = items::FindOutput(g.OutputFlag(k));
            if (def && def->component > 0)
                energy.AddSeries(def->component, def->energy, plant.SimulationOutputs().Data(k),
                                 1.0);
        }
        if (auto s = ShortfallOf(plant)) shortPlants.push_back(std::move(*s));
        progress.Send(pcNextItem);
    }
}

// Task 2: each used meter under its rate.
std::array<MeterBilling, 9> BillMeters(const items::BuildingObject& bldg,
                                       const BuildingEnergy& energy, const YearCalendar& cal,
                                       const std::shared_ptr<db::Database>& db,
                                       const BldSimCommonData& common, Schedules& schedules,
                                       const RunProgress& progress) {
    std::array<MeterBilling, 9> meters{};
    // A meter the building has is billed even in a year it draws nothing: its rate's customer
    // charge (or minimum charge) is owed for having the service.
    std::vector<int> used;
    for (int m = 1; m <= 8; ++m)
        if (m != 2 && (energy.MeterUsed(m) || bldg.Data().MeterRate(m) > 0)) used.push_back(m);
    progress.Send(pcTask, "2");
    progress.Send(pcItemCount, std::to_string(used.size()));
    progress.Send(pcItemIndex, "0");
    for (int m : used) {
        progress.YieldAndCheck();
        meters[static_cast<std::size_t>(m)] =
            BillMeter(bldg, m, energy, cal, db, common, schedules);
        progress.Send(pcNextItem);
    }
    progress.YieldAndCheck();
    return meters;
}

}  // namespace

bool cBldSimController::Calculate() {
    return Run("QZT42BSC", "cBldSimController", [&](const RunProgress& progress) {
        if (!m_Building) Raise(errObjectVariableNotSet, "No building to simulate.");
        items::BuildingObject& bldg = *m_Building;
        const auto& data = bldg.Data();
        auto db = bldg.Database() ? bldg.Database() : db::OpenDatabase(m_Common.IndexDBName());
        const YearCalendar cal = CalendarOfYear(db, m_Common.SimWeatherFileName());
        const BuildingParts parts = PartsOf(data);

        progress.Send(pcName, bldg.Name());
        progress.Send(pcTask, "1");
        progress.Send(pcItemCount, std::to_string(parts.Count()));
        progress.Send(pcItemIndex, "0");
        if (!m_Energy) m_Energy = std::make_unique<BuildingEnergy>();
        BuildingEnergy& energy = *m_Energy;
        energy.Clear();
        SystemTotals totals;
        totals.floorArea = data.AdditionalFloorArea();
        // The plants first: what a short plant did not give its systems' coils is not in the
        // building's coil loads.
        std::vector<ShortPlant> shortPlants;
        AddPlants(parts.plants, m_plants, m_Common, db, progress, energy, shortPlants);
        AddAirSystems(parts.systems, m_systems, shortPlants, m_Common, db, progress, energy,
                      totals);
        Schedules schedules;
        for (int i : parts.misc) {
            progress.YieldAndCheck();
            AddMiscItem(data, i, cal, db, m_Common.ScheduleFileName(), schedules, energy);
            progress.Send(pcNextItem);
        }
        const std::array<MeterBilling, 9> meters =
            BillMeters(bldg, energy, cal, db, m_Common, schedules, progress);

        // Only now, with every input read and every bill made, does the building change.
        items::BuildingResults results;
        items::HourlySeries profiles;
        FillBuildingResults(energy, meters, data.GeneratingEfficiency(), totals.coolingCoil,
                            totals.heatingCoil, totals.floorArea, results, profiles);
        bldg.Results() = results;
        for (int m = 1; m <= items::BuildingResults::kMeters; ++m) {
            const float* src = profiles.Item(m).Data();
            float* dst = bldg.HourlyProfile(m).Data();
            std::copy(src, src + BuildingEnergy::kHours, dst);
        }
        return true;
    });
}

}  // namespace m44::calc
