// The plant simulation controller's run: task 1 builds the plant's hourly coil load from its
// served systems' stored outputs; task 2 runs the plant's equipment hour by hour.
#include "platform/calc/cPltSimController.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/calc/CalcSupport.h"
#include "platform/calc/PlantSimulation.h"
#include "platform/db/Engine.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::calc {

cPltSimController::cPltSimController() = default;
cPltSimController::~cPltSimController() = default;

namespace {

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

}  // namespace

bool cPltSimController::Calculate() {
    m_bStop = false;
    RunProgress progress(m_hWndProgress, m_yield, m_bStop, m_ProgMon);
    return Trap(
        [&] {
            if (!m_Plant) Raise(errObjectVariableNotSet, "No plant to simulate.");
            items::PlantObject& plant = *m_Plant;
            const auto& g = plant.General();
            const auto& data = plant.Data();
            const int type = static_cast<int>(g.PlantType());
            const PlantService service = ServiceOfPlantType(type);
            if (service == PlantService::None)
                Raise(errInvalidPropertyValue,
                      "Plant '" + plant.Name() + "' has an unknown plant type.");
            if (g.OutputCount() == 0 || plant.Outputs().Count() != g.OutputCount())
                Raise(0, "The output list of plant '" + plant.Name() + "' is not set.");
            auto db =
                plant.Database() ? plant.Database() : db::OpenDatabase(m_Common.IndexDBName());
            const bool generic = type <= 3;

            std::vector<std::pair<int, int>> served;
            for (int i = 1; i <= items::PlantSystems::kMaxSystems; ++i)
                if (plant.Systems().SystemIndex(i) > 0)
                    served.emplace_back(plant.Systems().SystemIndex(i),
                                        plant.Systems().Multiplier(i));
            if (served.empty()) Raise(0, "Plant '" + plant.Name() + "' serves no air system.");

            progress.Send(pcName, plant.Name());
            progress.Send(pcClass, std::to_string(type));
            progress.Send(pcTask, "1");
            progress.Send(pcItemCount, std::to_string(served.size()));
            progress.Send(pcItemIndex, "0");

            // Task 1: the plant's coil load of every hour, MBH, pipe heat included.
            std::vector<double> load(8760, 0.0);
            const double pipe = 1.0 + data.PipeHeatFactor() * 0.01;
            for (const auto& [index, mult] : served) {
                progress.YieldAndCheck();
                auto sys = SourcedAirSystem(m_systems, db, m_Common.WorkPath(),
                                            m_Common.FilePrefix(), index, items::aspAll);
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

            // The plant's equipment.
            std::vector<items::ChillerData> chillers;
            std::vector<items::TowerData> towers;
            std::vector<items::BoilerData> boilers;
            std::optional<items::TowerData> shared;
            const int units = data.UnitCount();
            if (type == 4 || type == 7 || type == 8) {
                if (units < 1) Raise(0, "Plant '" + plant.Name() + "' has no equipment.");
                for (int i = 1; i <= units; ++i) {
                    const int eq = data.EquipmentIndex(i);
                    if (eq <= 0)
                        Raise(0, "Unit " + std::to_string(i) + " of plant '" + plant.Name() +
                                     "' names no equipment.");
                    if (type == 4) {
                        chillers.push_back(LoadLibraryItem<items::ChillerData>(
                            db, m_Common.ChillerFileName(), eq, "chiller"));
                        if (data.TowerConfig() == 0 && chillers.back().ChillerType() < 10)
                            towers.push_back(LoadLibraryItem<items::TowerData>(
                                db, m_Common.TowerFileName(), data.TowerIndex(i), "cooling tower"));
                        else
                            towers.emplace_back();
                    } else {
                        boilers.push_back(LoadLibraryItem<items::BoilerData>(
                            db, m_Common.BoilerFileName(), eq, "boiler"));
                    }
                }
                if (type == 4 && data.TowerConfig() == 1) {
                    bool waterCooled = false;
                    for (const auto& c : chillers)
                        waterCooled = waterCooled || c.ChillerType() < 10;
                    if (waterCooled) {
                        shared.emplace(LoadLibraryItem<items::TowerData>(
                            db, m_Common.TowerFileName(), data.SharedTowerIndex(),
                            "cooling tower"));
                    }
                }
            }
            PlantSimulator sim;
            sim.Setup(type, data, std::move(chillers), std::move(towers),
                      shared ? &*shared : nullptr, std::move(boilers));

            // Outdoor air of every hour, for towers and air-cooled chillers: the hourly file's
            // dry bulb and humidity ratio in standard time (the sun, which the weather item
            // would also work out, is not needed here).
            items::SimWeatherHours hours;
            double pressure = 14.696;
            const bool needWeather = type == 4;
            if (needWeather) {
                items::WeatherData weather;
                weather.SetDatabase(db);
                weather.SetSimDataFileName(m_Common.SimWeatherFileName());
                items::SimWeatherSite site;
                if (!weather.Load(items::WeatherData::kSimulation) ||
                    !items::ReadSimWeatherFile(
                        items::SimHourlyFileBeside(m_Common.SimWeatherFileName()), site, &hours))
                    Raise(0, "Unable to load simulation weather data.");
                pressure = weather.SimBarometricPressure();
            }
            const CPsychrometrics psy;

            // The results, kept apart until the year is done.
            std::vector<int> ids(static_cast<std::size_t>(g.OutputCount()));
            for (int k = 1; k <= g.OutputCount(); ++k)
                ids[static_cast<std::size_t>(k - 1)] = g.OutputFlag(k);
            items::HourlySeries outputs;
            outputs.SetCount(g.OutputCount());
            std::vector<float*> slot(ids.size());
            for (std::size_t k = 0; k < ids.size(); ++k)
                slot[k] = outputs.Item(static_cast<int>(k + 1)).Data();
            std::array<std::array<double, 13>, 4> bands{};

            progress.Send(pcTask, "2");
            progress.Send(pcItemCount, "12");
            progress.Send(pcItemIndex, "0");
            static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            int month = 1, dayOfMonth = 1;
            PlantHour hr;
            for (int h = 0; h < 8760; ++h) {
                const int hod = h % 24 + 1;
                double dryBulb = 95.0, wetBulb = 75.0;
                if (needWeather) {
                    const auto k = static_cast<std::size_t>(h);
                    dryBulb = hours.dryBulb[k];
                    wetBulb = psy.WetBulb(pressure, dryBulb, hours.humidityRatio[k]);
                }
                sim.Hour(load[static_cast<std::size_t>(h)], dryBulb, wetBulb, month, hr);
                bands[static_cast<std::size_t>(hr.band)][static_cast<std::size_t>(month)] += 1.0;
                for (std::size_t k = 0; k < ids.size(); ++k) {
                    double v = 0.0;
                    const int id = ids[k];
                    if (id == 2001)
                        v = hr.load;
                    else if (id == 2002)
                        v = hr.load - hr.delivered;
                    else if (id == 2003)
                        v = hr.freeCooling;
                    else if (id >= 2101 && id <= 2106) {
                        for (int m = 1; m <= 8; ++m)
                            if (items::ChillerEnergyOutput(m) == id)
                                v = hr.chillerEnergy[static_cast<std::size_t>(m)];
                    } else if (id == 2201)
                        v = hr.towerFanKW;
                    else if (id == 2301)
                        v = hr.primaryKW;
                    else if (id == 2302)
                        v = hr.secondaryKW;
                    else if (id == 2303)
                        v = hr.condenserKW;
                    else if (id >= 2401 && id <= 2406) {
                        for (int m = 1; m <= 8; ++m)
                            if (items::BoilerEnergyOutput(m) == id)
                                v = hr.boilerEnergy[static_cast<std::size_t>(m)];
                    } else if (id == 2411)
                        v = hr.accessoriesKW;
                    // A remote source's energy is its load.
                    else if ((id == 2501 && type == 6) || (id == 2502 && type == 9) ||
                             (id == 2503 && type == 10))
                        v = hr.load;
                    slot[k][h] = static_cast<float>(v);
                }
                if (hod == 24 && ++dayOfMonth > kDays[month]) {
                    dayOfMonth = 1;
                    ++month;
                    progress.Send(pcNextItem);
                    progress.YieldAndCheck();
                }
            }

            // Only now does the plant change.
            plant.Outputs() = outputs;
            auto& unmet = plant.UnmetLoads();
            for (int m = 1; m <= 12; ++m) {
                const auto mi = static_cast<std::size_t>(m);
                unmet.SetHoursSufficient(static_cast<float>(bands[0][mi]), m);
                unmet.SetHoursShort0To5(static_cast<float>(bands[1][mi]), m);
                unmet.SetHoursShort5To10(static_cast<float>(bands[2][mi]), m);
                unmet.SetHoursShortOver10(static_cast<float>(bands[3][mi]), m);
            }
            return true;
        },
        [&](const ErrObject& err) {
            OnError(ErrorEventArgs{err.Number, err.Description, "QZT42PSC", "cPltSimController",
                                   "Calculate()"});
            return false;
        });
}

}  // namespace m44::calc
