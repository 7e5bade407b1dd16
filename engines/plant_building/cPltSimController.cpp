// The plant simulation controller's run: task 1 builds the plant's hourly coil load from its
// served systems' stored outputs; task 2 runs the plant's equipment hour by hour.
#include "engines/plant_building/cPltSimController.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engines/plant_building/CalcSupport.h"
#include "engines/plant_building/PlantSimulation.h"
#include "platform/db/Engine.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/weather/Calendar.h"

namespace m44::calc {

cPltSimController::cPltSimController() = default;
cPltSimController::~cPltSimController() = default;

namespace {

// Hours of the plant's unmet-load bands (0 met .. 3 short by more than 10 %) by month 1..12.
using BandHours = std::array<std::array<double, 13>, 4>;

template <class Item>
Item LoadLibraryItem(const std::shared_ptr<db::Database>& db, const std::string& file, int index,
                     const std::string& what) {
    Item item;
    item.SetDatabase(db);
    item.SetDataFile(file);
    if (index <= 0 || !item.Load(static_cast<std::int16_t>(index)))
        Raise(0, "Unable to load " + what + " " + std::to_string(index) + ".");
    return item;
}

// The air systems the plant serves, with their multipliers; an error when it serves none.
std::vector<std::pair<int, int>> ServedSystems(const items::PlantObject& plant) {
    std::vector<std::pair<int, int>> served;
    for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i)
        if (plant.Systems().SystemIndex(i) > 0)
            served.emplace_back(plant.Systems().SystemIndex(i), plant.Systems().Multiplier(i));
    if (served.empty()) Raise(0, "Plant '" + plant.Name() + "' serves no air system.");
    return served;
}

// Library items of one plant by index: units sharing a chiller, tower or boiler load it once.
template <class Item>
class LibraryItems {
  public:
    LibraryItems(const std::shared_ptr<db::Database>& db, const std::string& file, const char* what)
        : db_(db), file_(file), what_(what) {}
    const Item& Get(int index) {
        auto it = items_.find(index);
        if (it == items_.end())
            it = items_.emplace(index, LoadLibraryItem<Item>(db_, file_, index, what_)).first;
        return it->second;
    }

  private:
    const std::shared_ptr<db::Database>& db_;
    const std::string& file_;
    const char* what_;
    std::map<int, Item> items_;
};

// The plant's chillers, towers (by unit) and boilers, loaded from the libraries, set up in
// `sim`.
void SetupEquipment(const items::PlantObject& plant, PlantType type,
                    const std::shared_ptr<db::Database>& db, const PltSimCommonData& common,
                    PlantSimulator& sim) {
    const auto& data = plant.Data();
    std::vector<items::ChillerData> chillers;
    std::vector<items::TowerData> towers;
    std::vector<items::BoilerData> boilers;
    std::optional<items::TowerData> shared;
    LibraryItems<items::ChillerData> chillerLibrary(db, common.ChillerFileName(), "chiller");
    LibraryItems<items::TowerData> towerLibrary(db, common.TowerFileName(), "cooling tower");
    LibraryItems<items::BoilerData> boilerLibrary(db, common.BoilerFileName(), "boiler");
    const int units = data.UnitCount();
    if (HasPlantUnits(type)) {
        if (units < 1) Raise(0, "Plant '" + plant.Name() + "' has no equipment.");
        for (int i = 1; i <= units; ++i) {
            const int eq = data.EquipmentIndex(i);
            if (eq <= 0)
                Raise(0, "Unit " + std::to_string(i) + " of plant '" + plant.Name() +
                             "' names no equipment.");
            if (type == PlantType::ChillerPlant) {
                chillers.push_back(chillerLibrary.Get(eq));
                if (data.TowerConfig() == TowerArrangement::TowerPerChiller &&
                    IsWaterCooledChiller(chillers.back().ChillerType()))
                    towers.push_back(towerLibrary.Get(data.TowerIndex(i)));
                else
                    towers.emplace_back();
            } else {
                boilers.push_back(boilerLibrary.Get(eq));
            }
        }
        if (type == PlantType::ChillerPlant && IsSharedTower(data.TowerConfig())) {
            bool waterCooled = false;
            for (const auto& c : chillers)
                waterCooled = waterCooled || IsWaterCooledChiller(c.ChillerType());
            if (waterCooled) shared.emplace(towerLibrary.Get(data.SharedTowerIndex()));
        }
    }
    sim.Setup(type, data, std::move(chillers), std::move(towers), shared ? &*shared : nullptr,
              std::move(boilers));
}

// Outdoor air of every hour, for towers and air-cooled chillers: the hourly file's dry bulb
// and humidity ratio in standard time (the sun, which the weather item would also work out,
// is not needed here), and the site's barometric pressure.
struct OutdoorAir {
    bool needed = false;
    std::shared_ptr<const items::WeatherData> held;  // the run's weather, when handed over
    items::SimWeatherHours loaded;                   // otherwise read here
    const items::SimWeatherHours* hours = nullptr;
    double pressure = 14.696;
};

void LoadOutdoorAir(const WeatherSource& source, const std::shared_ptr<db::Database>& db,
                    const std::string& simWeatherFile, OutdoorAir& air) {
    air.needed = true;
    air.held = source ? source(true) : nullptr;
    if (air.held && air.held->SimHours()) {
        air.hours = air.held->SimHours();
        air.pressure = air.held->SimBarometricPressure();
        return;
    }
    items::WeatherData weather;
    weather.SetDatabase(db);
    weather.SetSimDataFileName(simWeatherFile);
    items::SimWeatherSite site;
    if (!weather.Load(items::WeatherData::kSimulation) ||
        !items::ReadSimWeatherFile(items::SimHourlyFileBeside(simWeatherFile), site, &air.loaded))
        Raise(0, "Unable to load simulation weather data.");
    air.hours = &air.loaded;
    air.pressure = weather.SimBarometricPressure();
}

// Where the value of output `id` lies in `hr`, the hour a plant of `type` has just simulated:
// a field of `hr`, `zero` for an output such a plant does not make, or null for the load it
// left unmet (the load less what it delivered, not below 0). Resolved once a year, not at
// every hour of every output.
const double* OutputSource(int id, PlantType type, const PlantHour& hr, const double& zero) {
    switch (id) {
        case 2001:
            return &hr.load;
        case 2002:
            return nullptr;
        case 2003:
            return &hr.freeCooling;
        case 2201:
            return &hr.towerFanKW;
        case 2301:
            return &hr.primaryKW;
        case 2302:
            return &hr.secondaryKW;
        case 2303:
            return &hr.condenserKW;
        case 2411:
            return &hr.accessoriesKW;
        // A remote source's energy is its load.
        case 2501:
            return type == PlantType::RemoteChilledWater ? &hr.load : &zero;
        case 2502:
            return type == PlantType::RemoteHotWater ? &hr.load : &zero;
        case 2503:
            return type == PlantType::RemoteSteam ? &hr.load : &zero;
        default:
            break;
    }
    const double* v = &zero;
    if (id >= 2101 && id <= 2106) {
        for (int m = 1; m <= 8; ++m)
            if (items::ChillerEnergyOutput(m) == id)
                v = &hr.chillerEnergy[static_cast<std::size_t>(m)];
    } else if (id >= 2401 && id <= 2406) {
        for (int m = 1; m <= 8; ++m)
            if (items::BoilerEnergyOutput(m) == id)
                v = &hr.boilerEnergy[static_cast<std::size_t>(m)];
    }
    return v;
}

// Moves the year's results into the plant: its outputs and the unmet-load hours by month.
void StoreResults(items::PlantObject& plant, const items::HourlySeries& outputs,
                  const BandHours& bands) {
    plant.Outputs() = outputs;
    auto& unmet = plant.UnmetLoads();
    for (int m = 1; m <= 12; ++m) {
        const auto mi = static_cast<std::size_t>(m);
        unmet.SetHoursSufficient(static_cast<float>(bands[0][mi]), m);
        unmet.SetHoursShort0To5(static_cast<float>(bands[1][mi]), m);
        unmet.SetHoursShort5To10(static_cast<float>(bands[2][mi]), m);
        unmet.SetHoursShortOver10(static_cast<float>(bands[3][mi]), m);
    }
}

// Task 1: the plant's coil load of every hour, MBH, pipe heat included.
std::vector<double> CoilLoads(const items::PlantObject& plant, PlantType type,
                              const std::shared_ptr<db::Database>& db,
                              const PltSimCommonData& common, const AirSystemSource& systems,
                              const RunProgress& progress) {
    const PlantService service = ServiceOfPlantType(type);
    const bool generic = IsGenericPlant(type);
    const std::vector<std::pair<int, int>> served = ServedSystems(plant);
    progress.Send(pcName, plant.Name());
    progress.Send(pcClass, std::to_string(ToStored(type)));
    progress.Send(pcTask, "1");
    progress.Send(pcItemCount, std::to_string(served.size()));
    progress.Send(pcItemIndex, "0");

    std::vector<double> load(8760, 0.0);
    const double pipe = 1.0 + plant.Data().PipeHeatFactor() * 0.01;
    for (const auto& [index, mult] : served) {
        progress.YieldAndCheck();
        auto sys = SourcedAirSystem(systems, db, common.WorkPath(), common.FilePrefix(), index,
                                    items::aspAll);
        const auto& sg = sys->General();
        if (!sg.IsSimulated() || sg.OutputCount() == 0 ||
            sys->Outputs().Count() != sg.OutputCount())
            Raise(0, "Air system '" + sys->Name() + "' has no simulation results.");
        for (int id : ServedLoadOutputs(*sys, service, generic)) {
            const float* s = sys->Outputs().Data(sg.OutputPosition(id));
            for (int h = 0; h < 8760; ++h)
                load[static_cast<std::size_t>(h)] += mult * pipe * std::max(0.0f, s[h]);
        }
        progress.Send(pcNextItem);
    }
    return load;
}

// Task 2: the plant's equipment hour by hour, month by month, against `load`; the results
// into `outputs` (one series per id of the plant's output list) and `bands`.
void SimulateYear(const items::PlantObject& plant, PlantType type,
                  const std::shared_ptr<db::Database>& db, const PltSimCommonData& common,
                  const WeatherSource& weather, const std::vector<double>& load,
                  const RunProgress& progress, items::HourlySeries& outputs, BandHours& bands) {
    PlantSimulator sim;
    SetupEquipment(plant, type, db, common, sim);
    OutdoorAir air;
    if (type == PlantType::ChillerPlant)
        LoadOutdoorAir(weather, db, common.SimWeatherFileName(), air);
    const CPsychrometrics psy;

    const auto& g = plant.General();
    std::vector<int> ids(static_cast<std::size_t>(g.OutputCount()));
    for (int k = 1; k <= g.OutputCount(); ++k)
        ids[static_cast<std::size_t>(k - 1)] = g.OutputFlag(k);
    outputs.SetCount(g.OutputCount());
    PlantHour hr;
    static constexpr double kZero = 0.0;
    std::vector<float*> slot(ids.size());
    std::vector<const double*> source(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        slot[k] = outputs.Item(static_cast<int>(k + 1)).Data();
        source[k] = OutputSource(ids[k], type, hr, kZero);
    }

    progress.Send(pcTask, "2");
    progress.Send(pcItemCount, "12");
    progress.Send(pcItemIndex, "0");
    int h = 0;
    for (int month = 1; month <= 12; ++month) {
        const int end = h + 24 * weather::DaysInMonth(month);
        for (; h < end; ++h) {
            double dryBulb = 95.0, wetBulb = 75.0;
            if (air.needed) {
                const auto k = static_cast<std::size_t>(h);
                dryBulb = air.hours->dryBulb[k];
                wetBulb = psy.WetBulb(air.pressure, dryBulb, air.hours->humidityRatio[k]);
            }
            sim.Hour(load[static_cast<std::size_t>(h)], dryBulb, wetBulb, month, hr);
            bands[static_cast<std::size_t>(hr.band)][static_cast<std::size_t>(month)] += 1.0;
            for (std::size_t k = 0; k < ids.size(); ++k)
                slot[k][h] = static_cast<float>(source[k] ? *source[k]
                                                          : std::max(0.0, hr.load - hr.delivered));
        }
        progress.Send(pcNextItem);
        progress.YieldAndCheck();
    }
}

}  // namespace

bool cPltSimController::Calculate() {
    return Run("QZT42PSC", "cPltSimController", [&](const RunProgress& progress) {
        if (!m_Plant) Raise(errObjectVariableNotSet, "No plant to simulate.");
        items::PlantObject& plant = *m_Plant;
        const auto& g = plant.General();
        const PlantType type = g.PlantType();
        if (ServiceOfPlantType(type) == PlantService::None)
            Raise(errInvalidPropertyValue,
                  "Plant '" + plant.Name() + "' has an unknown plant type.");
        if (g.OutputCount() == 0 || plant.Outputs().Count() != g.OutputCount())
            Raise(0, "The output list of plant '" + plant.Name() + "' is not set.");
        auto db = plant.Database() ? plant.Database() : db::OpenDatabase(m_Common.IndexDBName());

        const std::vector<double> load = CoilLoads(plant, type, db, m_Common, m_systems, progress);
        // The results, kept apart until the year is done.
        items::HourlySeries outputs;
        BandHours bands{};
        SimulateYear(plant, type, db, m_Common, m_weather, load, progress, outputs, bands);
        // Only now does the plant change.
        StoreResults(plant, outputs, bands);
        return true;
    });
}

}  // namespace m44::calc
