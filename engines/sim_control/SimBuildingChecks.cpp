// Input checks of the buildings of a run: included plants and air systems with their coil
// service, miscellaneous energy schedules, and the meters with their rates and time-of-day
// schedules.
#include "engines/plant_building/PlantSimulation.h"
#include "engines/sim_control/CSimControl.h"
#include "engines/sim_control/RunItems.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/Categories.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/RecordItem.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/building/BuildingKinds.h"

namespace m44::simcontrol {

// A value per air system, by its number (1..kMaxItemNumber).
using SystemTable = std::array<long, kMaxItemNumber + 1>;
static_assert(kMaxItemNumber == items::kMaxPerItemFileIndex);

namespace {
bool IsTrue(const db::Value& v) { return !v.IsNull() && v.AsBool(); }

// A 16-bit sum of multipliers; beyond its range is the overflow error.
void AddTo(SystemTable& table, long s, long v) {
    if (s < 1 || s > static_cast<long>(kMaxItemNumber)) Raise(errSubscript, {}, "CSimControl");
    const long sum = table[static_cast<std::size_t>(s)] + v;
    if (sum < -32768 || sum > 32767) Raise(errOverflow, {}, "CSimControl");
    table[static_cast<std::size_t>(s)] = sum;
}
}  // namespace

// What each air system is served by the building's plants: the sums of the plants'
// multipliers per system, by coil fluid (by the system's number).
struct CSimControl::CoilService {
    SystemTable cw{}, hw{}, steam{};
};

bool CSimControl::CheckBuildings() {
    long count = 0;
    return Trap(
        [&] {
            items::BuildingObject bldg;
            bldg.SetWorkFolder(m_obCommon->WorkPath());
            bldg.SetFilePrefix(m_obCommon->FilePrefix());
            bldg.SetDatabase(m_dbIndex);
            items::PlantObject plant;
            plant.SetWorkFolder(m_obCommon->WorkPath());
            plant.SetFilePrefix(ItemPrefix('P'));
            plant.SetDatabase(m_dbIndex);
            CoilService service;
            const long first = m_obBldgDataList->FirstIndex(), last = m_obBldgDataList->LastIndex();
            for (long i = first; i <= last; ++i) {
                count = 0;
                const long n = m_obBldgDataList->Item(static_cast<std::int16_t>(i));
                if (m_nBldgStatus(n) != RS_SIM_DUE) continue;
                if (!bldg.Load(15, static_cast<std::int16_t>(n))) continue;
                service = {};
                std::array<bool, 9> needed{};
                CheckBuildingPlants(bldg, n, plant, service, needed, count);
                CheckBuildingSystems(bldg, n, service, needed, count);
                CheckMiscSchedules(bldg, n, needed, count);
                CheckMeters(bldg, needed, count);
                if (count > 0) {
                    m_nBldgStatus(n) = RS_DATA_ERROR;
                    m_nDataErrors += count;
                }
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CheckBuildings()");
            return false;
        });
}

void CSimControl::CheckBuildingPlants(items::BuildingObject& bldg, long n,
                                      items::PlantObject& scratch, CoilService& service,
                                      std::array<bool, 9>& needed, long& count) {
    const auto& data = bldg.Data();
    for (int p = 1; p <= 100; ++p) {
        const long q = data.PlantIndex(p);
        if (q < 1) break;
        auto link = m_dbIndex->OpenRecordset(
            "SELECT * FROM Building_Plant_Links WHERE Building_ID = ? AND Plant_ID = ?",
            db::dbOpenDynaset, 0, {db::Value(n), db::Value(q)});
        // A plant the building names without its link row would be left out of the
        // simulation unnoticed: it is an error of the building.
        if (!link || link->Eof()) {
            if (link) link->Close();
            Record(4, bldg, count);
            continue;
        }
        for (; !link->Eof(); link->MoveNext()) m_obPltDataList->Add(link->Get("Plant_ID").AsLong());
        auto row = m_dbIndex->OpenRecordset("SELECT * FROM PlantIndex WHERE nIndex = ?",
                                            db::dbOpenSnapshot, 0, {db::Value(q)});
        if (row->Eof()) Raise(3021, "No current record.");
        m_nPltStatus(q) = DueStatus(*row, items::catPlant);
        row->Close();
        link->Close();
        // A plant that cannot be read is an error of the building; the later plants are
        // still examined. One the run calculates is read whole, once, for every check and
        // the plant section; one it does not, only its inputs.
        const items::PlantObject* read =
            m_nPltStatus(q) != RS_UP_TO_DATE ? CheckedPlant(q, ItemPrefix('P')) : nullptr;
        if (!read && scratch.Load(12, static_cast<std::int16_t>(q))) read = &scratch;
        if (!read) {
            Record(4, bldg, count);
            continue;
        }
        const items::PlantObject& plant = *read;
        needed[1] = true;
        const PlantType type = plant.General().PlantType();
        // A remote source's energy is billed on its own meter (6 hot water, 7 steam,
        // 8 chilled water): without a rate there the run would stop at the bills.
        if (type == PlantType::RemoteHotWater) needed[6] = true;
        if (type == PlantType::RemoteSteam) needed[7] = true;
        if (type == PlantType::RemoteChilledWater) needed[8] = true;
        // So is the energy of the chillers and boilers, each on the meter of what it burns.
        // A unit whose item cannot be read is an error of the building, as a plant that
        // cannot be; a unit that names none is the plant's own error.
        if (HasPlantUnits(type)) {
            const auto& d = plant.Data();
            bool unreadable = false;
            for (int u = 1; u <= d.UnitCount(); ++u) {
                const std::int16_t eq = d.EquipmentIndex(u);
                if (eq < 1) continue;
                // Each item is read once a run, however many units, plants and buildings
                // name it.
                const bool chillers = type == PlantType::ChillerPlant;
                const std::string& file =
                    chillers ? m_obCommon->ChillerFileName() : m_obCommon->BoilerFileName();
                int meter = 0;
                if (chillers) {
                    if (const auto c = Items()->Chiller(file, eq)) meter = calc::ChillerMeter(*c);
                } else if (const auto b = Items()->Boiler(file, eq)) {
                    meter = calc::MeterOfFuelType(b->FuelType());
                }
                if (meter > 0)
                    needed[static_cast<std::size_t>(meter)] = true;
                else
                    unreadable = true;
            }
            if (unreadable) Record(4, bldg, count);
        }
        SystemTable* fluid = nullptr;
        // The equipped and remote plants; a generic plant is a load sum that serves no fluid.
        if (DeliversChilledWater(type)) fluid = &service.cw;
        if (DeliversHotWater(type)) fluid = &service.hw;
        if (DeliversSteam(type)) fluid = &service.steam;
        for (int j = 1; j <= 250; ++j) {
            const long s = plant.Systems().SystemIndex(j);
            if (s < 1) continue;
            if (fluid) AddTo(*fluid, s, plant.Systems().Multiplier(j));
        }
    }
}

void CSimControl::CheckBuildingSystems(items::BuildingObject& bldg, long n,
                                       const CoilService& service, std::array<bool, 9>& needed,
                                       long& count) {
    const auto& data = bldg.Data();
    long included = 0;
    for (int k = 1; k <= 250; ++k) {
        const long s = data.SystemIndex(k);
        if (s < 1) break;
        ++included;
        if (s > static_cast<long>(kMaxItemNumber)) Raise(errSubscript, {}, "CSimControl");
        const long mult = data.SystemMultiplier(k);
        auto link = m_dbIndex->OpenRecordset(
            "SELECT * FROM Building_System_Links WHERE Building_ID = ? AND "
            "System_ID = ?",
            db::dbOpenDynaset, 0, {db::Value(n), db::Value(s)});
        if (!link || link->Eof()) {
            if (link) link->Close();
            Record(5, bldg, count);
            continue;
        }
        for (; !link->Eof(); link->MoveNext())
            m_obSysDataList->Add(link->Get("System_ID").AsLong());
        auto row = m_dbIndex->OpenRecordset("SELECT * FROM AirSystemIndex WHERE nIndex = ?",
                                            db::dbOpenSnapshot, 0, {db::Value(s)});
        if (row->Eof()) Raise(3021, "No current record.");
        m_nSysStatus(s) = DueStatus(*row, items::catAirSystem);
        const items::AirSystemData* sys = CheckedSystem(s, ItemPrefix('A'));
        if (!sys) {
            row->Close();
            link->Close();
            Record(5, bldg, count);
            continue;
        }
        needed[1] = true;
        // The fuels the system's own equipment burns (furnaces, heaters, a heat-pump loop's
        // boiler) are billed on their meters, as the plants' are.
        for (int id : items::AirSystemOutputIds(*sys, LoopBoilerFuel(*sys)))
            if (const items::OutputDefinition* def = items::FindOutput(id); def && def->energy > 0)
                needed[static_cast<std::size_t>(def->energy)] = true;
        auto coil = [&](const char* field, const SystemTable& table, std::int16_t none,
                        std::int16_t wrong) {
            if (!IsTrue(row->Get(field))) return;
            const long served = table[static_cast<std::size_t>(s)];
            if (served == 0)
                Record(none, bldg, count);
            else if (served != mult)
                Record(wrong, bldg, count);
        };
        coil("bCWCoilsExist", service.cw, 32, 33);
        coil("bHWCoilsExist", service.hw, 34, 35);
        coil("bSTMCoilsExist", service.steam, 36, 37);
        row->Close();
        link->Close();
    }
    if (included == 0) Record(38, bldg, count);
}

void CSimControl::CheckMiscSchedules(items::BuildingObject& bldg, long n,
                                     std::array<bool, 9>& needed, long& count) {
    const auto& data = bldg.Data();
    for (int m = 1; m <= 10; ++m) {
        if (!data.MiscUsed(m)) continue;
        const long sched = data.MiscSchedule(m);
        if (!LinkExists("Building_Schedule_Links", "Building_ID", n, "Schedule_ID", sched)) {
            Record(6, bldg, count);
        } else {
            const std::optional<ScheduleKind> type = ScheduleType(sched);
            if (!type) Raise(3021, "No current record.");
            if (*type != ScheduleKind::Fractional) Record(7, bldg, count);
        }
        const auto energy = data.MiscEnergyType(m);
        if (IsKnownKind(energy)) needed[static_cast<std::size_t>(MeterCodeOf(energy))] = true;
    }
}

void CSimControl::CheckMeters(items::BuildingObject& bldg, const std::array<bool, 9>& needed,
                              long& count) {
    for (int k : {1, 3, 4, 5, 6, 7, 8}) {
        const long r = bldg.Data().MeterRate(k);
        if (r == 0) {
            if (needed[static_cast<std::size_t>(k)])
                Record(static_cast<std::int16_t>(k + 7), bldg, count);
            continue;
        }
        items::RateData rate;
        rate.SetDatabase(m_dbIndex);
        // The record names each rate file with its folder; no path is glued together here.
        rate.SetDataFile(k == 1 ? m_obCommon->ElecRateFileName() : m_obCommon->FuelRateFileName());
        rate.SetRateKind(k == 1 ? m44::RateKind::Electric : m44::RateKind::Fuel);
        if (!rate.Load(static_cast<std::int16_t>(r))) return;
        if (!rate.TODScheduling()) continue;
        const long t = rate.TODSchedule();
        const bool electric = k == 1;
        const bool linked =
            LinkExists(electric ? "ElectricRate_Schedule_Links" : "FuelRate_Schedule_Links",
                       electric ? "ElectricRate_ID" : "FuelRate_ID", r, "Schedule_ID", t);
        const std::optional<ScheduleKind> type = linked ? ScheduleType(t) : std::nullopt;
        if (!linked || !type) {
            Record(static_cast<std::int16_t>(k + 15), bldg, count);
            continue;
        }
        if (*type != ScheduleKind::UtilityTimeOfDay) {
            Record(static_cast<std::int16_t>(k + 23), bldg, count);
            continue;
        }
        const auto schedule =
            Items()->Schedule(m_obCommon->ScheduleFileName(), static_cast<std::int16_t>(t));
        if (!schedule) return;
        if (!CheckRateSchedule(rate, *schedule))
            Record(static_cast<std::int16_t>(k + 23), bldg, count);
    }
}

bool CSimControl::CheckRateSchedule(const items::RateData& rate,
                                    const items::ScheduleData& schedule) {
    return Trap(
        [&] {
            bool profileUsed[9] = {};
            bool profileInMonth[9][13] = {};
            bool periodUsed[6] = {};
            bool periodInProfile[5][9] = {};
            bool seasonUsed[5] = {};
            long seasonOfMonth[13] = {};
            bool periodInMonth[5][13] = {};
            bool valid[5][6] = {};
            bool charged[5][6] = {};
            auto checked = [](long v, long lo, long hi) {
                if (v < lo || v > hi) Raise(errSubscript, {}, "CSimControl");
                return v;
            };
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= 8; ++d) {
                    const long p = checked(schedule.Assignment(m, d), 1, 8);
                    profileUsed[p] = true;
                    profileInMonth[p][m] = true;
                }
            for (int p = 1; p <= 8; ++p) {
                if (!profileUsed[p]) continue;
                for (int h = 0; h <= 23; ++h) {
                    const long v = checked(schedule.HourlyValue(p, h), 1, 4);
                    periodUsed[v] = true;
                    periodInProfile[v][p] = true;
                }
            }
            const bool seasonal = rate.SeasonalScheduling();
            if (seasonal)
                for (int m = 1; m <= 12; ++m) {
                    const long s = checked(rate.MonthSeason(m), 1, 4);
                    seasonUsed[s] = true;
                    seasonOfMonth[m] = s;
                }
            for (int m = 1; m <= 12; ++m)
                for (int p = 1; p <= 8; ++p)
                    if (profileInMonth[p][m])
                        for (int v = 1; v <= 4; ++v)
                            if (periodInProfile[v][p]) periodInMonth[v][m] = true;
            if (seasonal)
                for (int m = 1; m <= 12; ++m)
                    for (int v = 1; v <= 4; ++v)
                        if (periodInMonth[v][m]) valid[seasonOfMonth[m]][v] = true;
            for (int s = 1; s <= 3; ++s)
                if (seasonUsed[s]) valid[s][5] = true;
            for (int v = 1; v <= 4; ++v)
                if (periodUsed[v]) valid[4][v] = true;
            valid[4][5] = true;
            int energyRows = 0, demandRows = 0;
            for (int r = 1; r <= 14; ++r) {
                if (rate.EnergyChargeUsed(r)) {
                    ++energyRows;
                    charged[checked(rate.EnergySeason(r), 1, 4)]
                           [checked(rate.EnergyPeriod(r), 1, 5)] = true;
                }
                if (rate.DemandChargeUsed(r)) ++demandRows;
            }
            for (int r = 1; r <= energyRows; ++r)
                if (!valid[checked(rate.EnergySeason(r), 1, 4)]
                          [checked(rate.EnergyPeriod(r), 1, 5)])
                    return false;
            for (int r = 1; r <= demandRows; ++r)
                if (!valid[checked(rate.DemandSeason(r), 1, 4)]
                          [checked(rate.DemandPeriod(r), 1, 5)])
                    return false;
            for (int c = 1; c <= 2; ++c)
                if (rate.DemandMultiplierClause(c) &&
                    !valid[checked(rate.MultiplierSeason(c), 1, 4)]
                          [checked(rate.MultiplierPeriod(c), 1, 5)])
                    return false;
            if (!seasonal) {
                for (int v = 1; v <= 4; ++v)
                    if (valid[4][v] && !charged[4][v] && !charged[4][5]) return false;
            } else {
                for (int s = 1; s <= 3; ++s)
                    for (int v = 1; v <= 4; ++v)
                        if (valid[s][v] && !charged[s][v] && !charged[4][v] && !charged[s][5] &&
                            !charged[4][5])
                            return false;
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CheckRateSchedule()");
            return false;
        });
}

}  // namespace m44::simcontrol
