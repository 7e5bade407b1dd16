// Input checks of the air systems, spaces and plants of a run: every problem becomes one run
// error, and checking goes on.
#include <algorithm>
#include <cmath>
#include <set>

#include "engines/plant_building/AcceptedRanges.h"
#include "engines/sim_control/CSimControl.h"
#include "platform/db/Database.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/items/Categories.h"
#include "platform/items/DoorData.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/SimulationInputs.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/DesignResultFile.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::simcontrol {

namespace {

// A 16-bit error count; beyond 32767 is the overflow error.
void Count(long& count) {
    // The test comes before the increment, so a count may reach 32767, and the next problem raises
    // with the count left at 32767.
    if (count >= 32767) Raise(errOverflow, {}, "CSimControl");
    ++count;
}

// The first `placeholder` of the entry's text replaced by `value`.
void Complete(CSimCtlErrStruct& e, const std::string& placeholder, const std::string& value) {
    const std::string& d = e.Description();
    const auto at = d.find(placeholder);
    // A text without the placeholder stays as it is, so an entry whose wording has no number in it
    // is still reported.
    if (at == std::string::npos) return;
    // The whole new text is put together before SetDescription runs, because `d` may refer to the
    // entry's own text.
    e.SetDescription(d.substr(0, at) + value + d.substr(at + placeholder.size()));
}
}  // namespace

// Counts first and inserts second, so a count that overflows raises before an entry is added.
// `count` is the tally of the item being checked, and its caller adds it to m_nDataErrors when the
// item is done.
void CSimControl::Record(std::int16_t number, const items::InputDataObject& item, long& count) {
    Count(count);
    m_RptErr->InsertError(number, &item);
}

// Hands out the statement kept under `key`, preparing it at the first call. On later calls `sql`
// is not looked at, so one key must stand for one query text. The statement is shared by all
// askers of that key: bind, step and reset it before anyone else uses it. If preparing raises,
// nothing is stored and the next call tries again.
db::SqlStatement& CSimControl::CheckQuery(const std::string& key, const std::string& sql) {
    auto it = m_checkQueries.find(key);
    // A query that cannot be prepared (its table gone) raises the database engine's error,
    // which the calling check reports.
    if (it == m_checkQueries.end())
        it = m_checkQueries.emplace(key, std::make_shared<db::SqlStatement>(*m_dbIndex, sql)).first;
    return *it->second;
}

// Lets a caller that would have to build its SQL text find out first whether it is needed. Null
// means not prepared yet. The pointer is borrowed from m_checkQueries and must not be used after
// DropCheckQueries.
db::SqlStatement* CSimControl::PreparedCheckQuery(std::string_view key) {
    const auto it = m_checkQueries.find(key);
    return it == m_checkQueries.end() ? nullptr : it->second.get();
}

// The answers read through the statements go with them, so nothing read from the earlier index
// remains once the queries are prepared again.
void CSimControl::DropCheckQueries() {
    m_checkQueries.clear();
    ForgetCheckedRows();
}

// Empties the kept answers but leaves the statements prepared, so the next pass reads rows afresh
// without preparing again. Without this call, LinkExists and ScheduleType go on answering from
// rows read earlier, even when the index has changed since.
void CSimControl::ForgetCheckedRows() {
    m_links.clear();
    m_scheduleKinds.clear();
    m_keptDesigns.clear();
    m_keptSimulations.clear();
    m_simInputs.reset();
}

// Answers from a two-level store: table, then owner, then the list of numbers that owner is linked
// to. The store and the query are both keyed by the table alone, so calls for one table must pass
// the same two field names, as the calls here do (System_Schedule_Links with System_ID and
// Schedule_ID, for example).
bool CSimControl::LinkExists(std::string_view table, std::string_view ownerField, long owner,
                             std::string_view otherField, long other) {
    // An item's rows of a link table are read once per check pass: a space's walls, windows,
    // shades and schedules are asked about row by row.
    auto byTable = m_links.find(table);
    // Looks up by the view first, so a key string is made just for a table not asked about before.
    if (byTable == m_links.end()) byTable = m_links.try_emplace(std::string(table)).first;
    auto& owners = byTable->second;
    auto it = owners.find(owner);
    if (it == owners.end()) {
        // A link table has one owner and one other field: the table names the query, whose
        // text is made once, as it is prepared.
        db::SqlStatement* prepared = PreparedCheckQuery(table);
        db::SqlStatement& q =
            prepared ? *prepared
                     : CheckQuery(std::string(table),
                                  "SELECT " + db::QuoteSqlName(std::string(otherField)) + " FROM " +
                                      db::QuoteSqlName(std::string(table)) + " WHERE " +
                                      db::QuoteSqlName(std::string(ownerField)) + " = ?");
        // Parameters count from 1, result columns from 0: the owner is parameter 1 and the linked
        // number is column 0.
        q.Bind(1, db::Value(owner));
        std::vector<long> others;
        while (q.Step()) others.push_back(static_cast<long>(q.Int(0)));
        // The statement is kept for the next owner, so its read must be ended here before it is
        // bound again.
        q.Reset();
        // Stored after the last row has been read, so a read that raises halfway leaves no partial
        // list behind. An owner without links is stored with an empty list, which keeps a second
        // question from going back to the database.
        it = owners.emplace(owner, std::move(others)).first;
    }
    return std::find(it->second.begin(), it->second.end(), other) != it->second.end();
}

// Gives the kind of a schedule, or no value when the index has no row for it. Callers treat the
// two differently: CheckSystems records a missing schedule as an input error, while CheckSpace
// raises.
std::optional<ScheduleKind> CSimControl::ScheduleType(long schedule) {
    if (const auto kept = m_scheduleKinds.find(schedule); kept != m_scheduleKinds.end())
        return kept->second;
    db::SqlStatement& q =
        CheckQuery("ScheduleIndex", "SELECT nScheduleType FROM ScheduleIndex WHERE nIndex = ?");
    q.Bind(1, db::Value(schedule));
    if (!q.Step()) {
        q.Reset();
        // The miss is kept too, so a schedule that many items name but the index lacks is looked
        // up once.
        m_scheduleKinds.emplace(schedule, std::nullopt);
        return std::nullopt;
    }
    // The column is copied out before the Reset, while the row is still current, and converted
    // after it. A Null that raises in the conversion therefore leaves the shared statement ready
    // for the next schedule.
    const db::Value type = q.IsNull(0) ? db::Value() : db::Value(static_cast<long>(q.Int(0)));
    q.Reset();
    // A Null type is the runtime's "Invalid use of Null", raised at every asking (not kept).
    const std::optional<ScheduleKind> kind = KindFromStored<ScheduleKind>(type.AsLong());
    m_scheduleKinds.emplace(schedule, kind);
    return kind;
}

// Reads the system list that CheckPlants adds to and marks the spaces that CheckSpaces visits, so
// it belongs after the first and before the second. True means the pass reached its end, even if
// input errors were found; those are in m_nDataErrors and the system's status. False means a
// runtime error stopped it.
bool CSimControl::CheckSystems() {
    long count = 0;
    return Trap(
        [&] {
            // Any of the three simulation modes turns on the tower, boiler and weather checks
            // below; CheckPlants counts just the plant and building modes as simulation.
            const bool simulation = m_nMode == SM_SYSTEM_SIMULATION ||
                                    m_nMode == SM_PLANT_SIMULATION ||
                                    m_nMode == SM_BUILDING_SIMULATION;
            const long first = m_obSysDataList->FirstIndex(), last = m_obSysDataList->LastIndex();
            // A system that the building and each of its plants name is in the list once for
            // each: it is checked, and its errors said, once.
            std::set<long> checked;
            for (long p = first; p <= last; ++p) {
                // Starts again for each system, so the status and the total below take in this
                // system's errors alone.
                count = 0;
                const long n = m_obSysDataList->Item(static_cast<std::int16_t>(p));
                // insert() reports false for a number already in the set, which is how a repeated
                // system is passed over. An up-to-date system is skipped before its spaces are
                // marked, so it does not cause CheckSpaces to visit them.
                if (m_nSysStatus(n) == RS_UP_TO_DATE || !checked.insert(n).second) continue;
                const items::AirSystemData* loaded = CheckedSystem(n, m_obCommon->FilePrefix());
                if (!loaded) continue;
                const items::AirSystemData& sys = *loaded;
                const auto& g = sys.General();
                const SystemType type = g.SystemType();
                const EquipmentClass eqClass = g.EquipmentClass();
                const int zones = g.NumberOfZones();
                for (int z = 1; z <= zones; ++z) {
                    // Counts the zone's spaces that have a link row. A zone that names spaces but
                    // has none of them linked gets 205 for each such space and then 204 for the
                    // zone as a whole.
                    long linked = 0;
                    for (int s = 1; s <= 50; ++s) {
                        const long k = sys.Zone(z).SpaceIndex(s);
                        // An empty slot is stepped over rather than ending the loop, so spaces
                        // after a gap are still checked.
                        if (k <= 0) continue;
                        if (LinkExists("System_Space_Links", "System_ID", n, "Space_ID", k)) {
                            Count(linked);
                            // This mark is what CheckSpaces looks for. A space used by several
                            // zones or systems is simply marked again and still checked once.
                            m_nSpaceStatus(k) = 1;
                        } else {
                            Record(205, sys, count);
                            // The entry just inserted is the last one, and entries count from 1,
                            // so Count() is its position. For zone 3 the placeholder becomes "3".
                            Complete(*m_RptErr->Item(m_RptErr->Count()), "##0", std::to_string(z));
                        }
                    }
                    if (linked == 0 && type != SystemType::TemperingVentilation) {
                        Record(204, sys, count);
                        Complete(*m_RptErr->Item(m_RptErr->Count()), "#", std::to_string(z));
                    }
                    // A VAV system sizes only VAV boxes and fan-powered boxes; a zone with any
                    // other terminal would get no airflow, so the run names the terminal now.
                    if (type == SystemType::VAV && !IsVAVBoxTerminal(sys.Zone(z).TerminalType())) {
                        Record(217, sys, count);
                        Complete(*m_RptErr->Item(m_RptErr->Count()), "#", std::to_string(z));
                    }
                }
                // A design value the type's sizing takes as a supply temperature would read a
                // stored airflow (an import can leave one) as degrees, whether its coil is
                // present or not: the sizing reads it either way.
                if (!CoolingDesignValueSizable(type, sys.CoolingCoil().DesignValueSpec()))
                    Record(220, sys, count);
                if (!HeatingDesignValueSizable(sys.HeatingCoil().DesignValueSpec()))
                    Record(221, sys, count);
                const long m = sys.Index();
                // The ventilation schedule matters only under scheduled control; otherwise
                // whatever number is stored there is ignored. 206 stands for a schedule that is
                // not linked or has no index row, 207 for one of the wrong kind.
                if (sys.Ventilation().AirflowControl() == VentilationControl::Scheduled) {
                    const long v = sys.Ventilation().Schedule();
                    if (!LinkExists("System_Schedule_Links", "System_ID", m, "Schedule_ID", v)) {
                        Record(206, sys, count);
                    } else if (auto t = ScheduleType(v); !t) {
                        Record(206, sys, count);
                    } else if (*t != ScheduleKind::Fractional) {
                        Record(207, sys, count);
                    }
                }
                {
                    // Unlike the ventilation schedule, the thermostat schedule is required of each
                    // system checked, in design runs too.
                    const long t = sys.ZoneComponents().ThermostatSchedule();
                    if (!LinkExists("System_Schedule_Links", "System_ID", m, "Schedule_ID", t)) {
                        Record(208, sys, count);
                    } else if (auto ty = ScheduleType(t); !ty) {
                        Record(208, sys, count);
                    } else if (*ty != ScheduleKind::FanThermostat) {
                        Record(209, sys, count);
                    }
                }
                // From here to the weather test, the inputs concern a simulated year, so a design
                // run is not held up by them.
                if (simulation) {
                    const CoolingSource source = sys.CoolingCoil().Source();
                    const WaterLoopConfiguration loop = sys.MiscComponents().LoopConfiguration();
                    const bool wshp = type == SystemType::WaterSourceHeatPump &&
                                      eqClass == EquipmentClass::TerminalUnits;
                    // Two arrangements need a cooling tower: water-cooled DX in a packaged
                    // vertical unit, and water source heat pumps as terminal units. The heat pumps
                    // qualify whatever their coil's source says.
                    if ((source == CoolingSource::WaterCooledDX &&
                         eqClass == EquipmentClass::PackagedVertical) ||
                        wshp) {
                        const long c = sys.MiscComponents().CoolingTowerIndex();
                        if (!LinkExists("System_Tower_Links", "System_ID", m, "Tower_ID", c)) {
                            Record(210, sys, count);
                        } else {
                            // The limits are read only for a linked tower; an unlinked one gets
                            // 210 and no further tower messages. The 0 passed as boiler means
                            // there is none to check in this call.
                            CheckLoopWaterFlow(sys, c, count);
                            CheckLoopEquipmentLimits(sys, c, 0, count);
                        }
                        // Asks the same question as above, which is answered from the list already
                        // read, without another query.
                        if (wshp &&
                            LinkExists("System_Tower_Links", "System_ID", m, "Tower_ID", c)) {
                            // -1 stands for a tower without an index row. It equals neither 3 nor
                            // 2, so an open or a closed loop then records 213. With a row present,
                            // an open loop passes with 3 and a closed loop with 2.
                            long model = -1;
                            auto rs = m_dbIndex->OpenRecordset(
                                "SELECT nECWTModel FROM TowerIndex WHERE nIndex = ?",
                                db::dbOpenSnapshot, 0, {db::Value(c)});
                            if (!rs->Eof()) model = rs->Get("nECWTModel").AsLong();
                            rs->Close();
                            if ((loop == WaterLoopConfiguration::Open && model != 3) ||
                                (loop == WaterLoopConfiguration::Closed && model != 2))
                                Record(213, sys, count);
                        }
                    }
                    // A closed heat pump loop also needs its auxiliary boiler; an open loop is not
                    // asked for one.
                    if (loop == WaterLoopConfiguration::Closed && wshp) {
                        const long b = sys.MiscComponents().AuxBoilerIndex();
                        if (!LinkExists("System_Boiler_Links", "System_ID", m, "Boiler_ID", b))
                            Record(211, sys, count);
                        else
                            CheckLoopEquipmentLimits(sys, 0, b, count);
                    }
                    auto rs = m_dbIndex->OpenRecordset("SELECT szSimCityName FROM SimWeatherIndex",
                                                       db::dbOpenSnapshot);
                    // An empty weather table and a city named "none", in any case and with spaces
                    // around it, both mean no simulation weather. Trim and UCase turn " None "
                    // into "NONE". The problem is recorded against each system checked, not once
                    // for the run.
                    bool none = rs->Eof();
                    if (!none) none = UCase(Trim(rs->Get("szSimCityName").AsText())) == "NONE";
                    rs->Close();
                    if (none) Record(214, sys, count);
                }
                // Runs in design mode as well; the flag tells it which kind of run this is. It
                // adds to the same count, so it must come before the status is set.
                CheckSystemEquipment(sys, simulation, count);
                if (count != 0) m_nSysStatus(n) = RS_DATA_ERROR;
                m_nDataErrors += count;
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CheckSystems()");
            return false;
        });
}

// Visits the spaces CheckSystems marked with 1, so it finds nothing to do before that pass. The
// result of CheckSpace is not looked at: a space stopped by a runtime error has been reported
// there, and the loop goes on with the next.
void CSimControl::CheckSpaces() {
    Trap(
        [&] {
            for (long i = 1; i <= m_nSpaceStatus.Size(); ++i)
                if (m_nSpaceStatus.at(i) == 1) CheckSpace(static_cast<std::int16_t>(i));
        },
        [&](const ErrObject& err) { Report(err, "CheckSpaces()"); });
}

bool CSimControl::CheckSpace(std::int16_t s) {
    long count = 0;
    return Trap(
        [&] {
            // The run's copy, which the design and the simulation read too; one that does not
            // load is not checked.
            const std::shared_ptr<const items::SpaceData> held =
                Items()->Space(m_obCommon->SpaceFileName(), s);
            if (!held) return true;
            const items::SpaceData& space = *held;
            // Drops the last character of the new entry's text and appends the row number.
            auto recordRow = [&](std::int16_t number, int row) {
                // The entry count before and after shows whether InsertError really added an
                // entry. If it did not, the last entry belongs to an earlier problem and its text
                // must not be changed; the error is still counted.
                const long before = m_RptErr->Count();
                Record(number, space, count);
                if (m_RptErr->Count() == before) return;
                auto e = m_RptErr->Item(m_RptErr->Count());
                std::string d = e->Description();
                if (d.empty()) return;
                // A text "abc." with row 4 becomes "abc4.": the closing character makes way for
                // the number and a new full stop. The empty text was turned away above because
                // pop_back needs a character to remove.
                d.pop_back();
                e->SetDescription(d + std::to_string(row) + ".");
            };
            // Checks one load and its schedule. A load of zero or less needs no schedule, so a
            // stale schedule number beside it is not an error. A schedule that is linked but has
            // no index row raises 3021, which ends this space's check and is reported by the
            // handler below.
            auto scheduled = [&](double value, long schedule, std::int16_t notLinked,
                                 std::int16_t notFractional) {
                if (value <= 0) return;
                if (!LinkExists("Space_Schedule_Links", "Space_ID", s, "Schedule_ID", schedule)) {
                    Record(notLinked, space, count);
                    return;
                }
                auto t = ScheduleType(schedule);
                if (!t) Raise(3021, "No current record.");
                if (*t != ScheduleKind::Fractional) Record(notFractional, space, count);
            };
            scheduled(space.People().Occupancy(), space.People().Schedule(), 304, 305);
            scheduled(space.Lighting().OverheadWattage(), space.Lighting().OverheadSchedule(), 306,
                      307);
            scheduled(space.Lighting().TaskWattage(), space.Lighting().TaskSchedule(), 308, 309);
            scheduled(space.Equipment().EquipmentWattage(), space.Equipment().EquipmentSchedule(),
                      310, 311);
            scheduled(space.Equipment().MiscSensible(), space.Equipment().MiscSensibleSchedule(),
                      312, 313);
            scheduled(space.Equipment().MiscLatent(), space.Equipment().MiscLatentSchedule(), 314,
                      315);

            // Gives the total area of `quantity` windows of one type, in ft2, and says through
            // `linked` whether the space is linked to that type. Four windows of 3 by 5 ft give
            // 60. An unlinked window, or one that does not load, counts as 0, so the area test of
            // the row goes on without it.
            auto windowArea = [&](long type, double quantity, bool& linked) {
                linked = LinkExists("Space_Window_Links", "Space_ID", s, "Window_ID", type);
                if (!linked) return 0.0;
                const auto window =
                    Items()->Window(m_obCommon->WindowFileName(), static_cast<std::int16_t>(type));
                if (!window) return 0.0;
                return static_cast<double>(window->Height()) * window->Width() * quantity;
            };
            for (const auto& used : space.UsedWalls()) {
                const int w = used.number;
                const auto& row = *used.row;
                // A row without a gross area counts as unused: its wall, window, shade and door
                // choices are not checked.
                if (row.GrossArea() <= 0) continue;
                if (!LinkExists("Space_Wall_Links", "Space_ID", s, "Wall_ID", row.WallType()))
                    recordRow(316, w);
                double windows = 0;  // ft2
                // A wall row has two window choices, each with its own quantity and shade; their
                // areas add up for the net area test below.
                for (int c = 1; c <= 2; ++c) {
                    if (row.WindowQuantity(c) <= 0) continue;
                    bool linked = false;
                    windows += windowArea(row.WindowType(c), row.WindowQuantity(c), linked);
                    if (!linked) recordRow(317, w);
                    // A shade is optional, so zero passes. It is looked at only for a window type
                    // with a quantity, and its entry carries no row number, unlike the others of
                    // this loop.
                    if (row.ShadeType(c) > 0 && !LinkExists("Space_Shade_Links", "Space_ID", s,
                                                            "Shade_ID", row.ShadeType(c)))
                        Record(318, space, count);
                }
                double doors = 0;  // ft2
                if (row.DoorQuantity() > 0) {
                    if (!LinkExists("Space_Door_Links", "Space_ID", s, "Door_ID", row.DoorType())) {
                        recordRow(319, w);
                    } else {
                        // A linked door that does not load leaves the door area at 0, so it cannot
                        // cause the net area error.
                        if (const auto door =
                                Items()->Door(m_obCommon->DoorFileName(), row.DoorType()))
                            doors = static_cast<double>(row.DoorQuantity()) * door->GrossArea();
                    }
                }
                // What is left of the wall after its openings may be zero but not less. A 100 ft2
                // wall with 60 ft2 of windows and 42 ft2 of doors leaves -2 and gets 322.
                if (row.GrossArea() - windows - doors < 0) recordRow(322, w);
            }
            for (const auto& used : space.UsedRoofs()) {
                const int r = used.number;
                const auto& row = *used.row;
                if (row.GrossArea() <= 0) continue;
                if (!LinkExists("Space_Roof_Links", "Space_ID", s, "Roof_ID", row.RoofType()))
                    recordRow(320, r);
                // A roof row has a single skylight choice, so its net area test sits inside this
                // branch: without skylights nothing is taken from the roof.
                if (row.SkylightQuantity() > 0) {
                    bool linked = false;
                    const double sky =
                        windowArea(row.SkylightType(), row.SkylightQuantity(), linked);
                    if (!linked) recordRow(321, r);
                    if (row.GrossArea() - sky < 0) recordRow(323, r);
                }
            }
            // Reached after all rows have been checked, so the run's total takes the space's
            // errors in one step.
            m_nDataErrors += count;
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CheckSpace()");
            return false;
        });
}

namespace {
// One Single of an index row, -1 when the table or the row is missing: the flow checks read
// what the items' index rows say and leave a missing item to the checks that name it.
double IndexValue(db::Database& index, const char* sql, const char* field, long key) {
    try {
        auto rs = index.OpenRecordset(sql, db::dbOpenSnapshot, 0, {db::Value(key)});
        // -1 lies outside the range of a real flow, so the callers can tell "nothing to read" from
        // a stored 0 with a plain `< 0` test.
        double v = -1;
        if (!rs->Eof()) v = rs->Get(field).AsDouble();
        rs->Close();
        return v;
    } catch (const RuntimeError&) {
        return -1;
    }
}
}  // namespace

// Records an error whose text has an '@' and puts `what` in its place. It works on the first '@';
// a text without one is left alone, and the error is still counted.
void CSimControl::RecordWith(std::int16_t number, const items::InputDataObject& item, long& count,
                             const std::string& what) {
    const long before = m_RptErr->Count();
    Record(number, item, count);
    // No entry was added, so the last one is another problem's and must keep its text.
    if (m_RptErr->Count() == before) return;
    auto e = m_RptErr->Item(m_RptErr->Count());
    const std::string& d = e->Description();
    const auto at = d.find('@');
    if (at != std::string::npos) e->SetDescription(d.substr(0, at) + what + d.substr(at + 1));
}

// The condenser water flow of a water loop's tower against the 3 gpm per ton of cooling the
// loop's units reject into it: a tower's flow left at its default (300 gpm) on a 2-ton
// system runs a pump that uses several times the compressors' energy. Half to twice the
// rule's flow passes.
void CSimControl::CheckLoopWaterFlow(const items::AirSystemData& sys, long tower, long& count) {
    // Cooling capacity in MBH. Terminal units have theirs zone by zone, so it is summed; other
    // systems have it on the central coil.
    double mbh = 0;
    if (IsTerminalUnitClass(sys.General().EquipmentClass())) {
        for (int z = 1; z <= sys.General().NumberOfZones(); ++z)
            mbh += sys.Zone(z).TermCoolingGrossCapacity();
    } else {
        mbh = sys.CoolingCoil().GrossCapacity();
    }
    if (!(mbh > 0)) return;  // the capacity check names a missing capacity
    const double flow =
        IndexValue(*m_dbIndex, "SELECT fCondPumpFlow FROM TowerIndex WHERE nIndex = ?",
                   "fCondPumpFlow", tower);
    // No tower row, or no such table: there is no flow to judge here.
    if (flow < 0) return;
    // 12 MBH make one ton. A capacity of 24 MBH gives 2 tons and a rule of 6 gpm, so flows from 3
    // to 12 gpm pass and 300 gpm is recorded as 219.
    const double tons = mbh / 12.0;
    if (calc::LoopTowerFlow::Accepts(flow, tons)) return;
    RecordWith(
        219, sys, count,
        Quantity(flow, kWaterFlow) + " for " + Quantity(tons, kCoolingCapacity) + " of cooling (" +
            Quantity(calc::LoopTowerFlow::Rule(tons), kWaterFlow) + " at " +
            Quantity(calc::LoopTowerFlow::kGpmPerTon, kWaterFlowPerCapacity, "0", "0.000") + ")");
}

// Holds a water loop's tower and boiler against the plant equipment limits, with one 223 entry for
// each limit broken. A number of 0 means that piece is not to be checked, which lets the caller
// ask for the tower and the boiler separately.
void CSimControl::CheckLoopEquipmentLimits(const items::AirSystemData& sys, long tower, long boiler,
                                           long& count) {
    using items::PlantLimitPart;
    const auto quantity = [this](double v, int code) { return Quantity(v, code, "0.0#", "0.0#"); };
    const auto record = [&](const items::PlantLimitItem& item, PlantLimitPart part,
                            const std::string& of) {
        for (const items::PlantLimitBreach& b : items::PlantLimitBreaches(item, part))
            RecordWith(223, sys, count, of + items::DescribePlantBreach(b, quantity));
    };
    // `t` holds the tower for as long as `record` works with the raw pointer taken from it. A
    // tower that does not load is passed over without an entry.
    if (tower > 0)
        if (const auto t =
                Items()->Tower(m_obCommon->TowerFileName(), static_cast<std::int16_t>(tower)))
            record({.tower = t.get()}, PlantLimitPart::Tower,
                   "of its cooling tower \"" + Trim(t->Name()) + "\", ");
    if (boiler > 0)
        if (const auto b =
                Items()->Boiler(m_obCommon->BoilerFileName(), static_cast<std::int16_t>(boiler)))
            record({.boiler = b.get()}, PlantLimitPart::Boiler,
                   "of its auxiliary boiler \"" + Trim(b->Name()) + "\", ");
}

// Turns a stored value into message text in the unit system of the run. `code` names the kind of
// quantity, and each unit system has its own number format, so one message can show a whole number
// in one and decimals in the other.
std::string CSimControl::Quantity(double stored, std::int32_t code, std::string_view ipFormat,
                                  std::string_view siFormat) const {
    // One converter serves all calls; it is built at the first.
    static const UnitConverter units;
    return QuantityText(units, stored, code, m_obCommon->UnitSystem(), ipFormat, siFormat);
}

// The tower of water-cooled chillers against their condenser flow, as the plant editor's OK
// judges them: a plant saved another way (item layer, import) with a default tower on a small
// chiller would bill a pump several times too large.
void CSimControl::CheckTowerFlow(const items::PlantObject& plant, double condenserGpm, long tower,
                                 const std::string& chillers, long& count) {
    const double flow =
        IndexValue(*m_dbIndex, "SELECT fCondPumpFlow FROM TowerIndex WHERE nIndex = ?",
                   "fCondPumpFlow", tower);
    // Without a condenser flow or a tower row there is nothing to compare. The test is written as
    // "not greater than 0" so that a value that is not a number leaves here as well.
    if (!(condenserGpm > 0) || flow < 0) return;
    if (calc::ChillerTowerFlow::Accepts(flow, condenserGpm)) return;
    RecordWith(110, plant, count,
               Quantity(flow, kWaterFlow) + " for " + chillers + " of " +
                   Quantity(condenserGpm, kWaterFlow) + " of condenser water (more than " +
                   Quantity(calc::ChillerTowerFlow::kToleranceGpm, kWaterFlow, "0", "0.0") +
                   " apart)");
}

// One tower per water-cooled chiller, or one tower shared by all of them: either way a tower
// needs a water-cooled chiller to serve (an air-cooled chiller rejects its heat to the outdoor
// air, and a tower beside it would be dropped, its fans and pump never billed) and the
// chillers' condenser water.
void CSimControl::CheckPlantTowers(const items::PlantObject& plant, long& count) {
    // With separate towers, each chiller is judged inside the loop. With a shared tower, the loop
    // only gathers the kinds and the total condenser flow, and the tower is judged after it.
    const auto& d = plant.Data();
    const bool shared = IsSharedTower(d.TowerArrangement());
    bool waterCooled = false;
    bool complete = true;  // every chiller named: the plant's kinds are all known
    double sharedGpm = 0;  // the condenser water of the chillers on the shared tower
    for (int k = 1; k <= d.ChillerCount(); ++k) {
        const long c = d.EquipmentIndex(k);
        // The first chiller position left empty ends the loop with a single 105, so later
        // positions are not read and the total flow may be incomplete.
        if (c == 0) {
            Record(105, plant, count);
            complete = false;
            break;
        }
        auto rs = m_dbIndex->OpenRecordset("SELECT nChillerType FROM ChillerIndex WHERE nIndex = ?",
                                           db::dbOpenSnapshot, 0, {db::Value(c)});
        // A chiller named by the plant but absent from the index raises, which ends the whole
        // CheckPlants pass through its handler rather than adding an input error.
        if (rs->Eof()) Raise(3021, "No current record.");
        const ChillerType kind = KindFromStored<ChillerType>(rs->Get("nChillerType").AsLong());
        rs->Close();
        if (IsWaterCooledChiller(kind)) {
            waterCooled = true;
            const double cond = IndexValue(
                *m_dbIndex, "SELECT fCondGPM FROM ChillerIndex WHERE nIndex = ?", "fCondGPM", c);
            if (shared) {
                // A missing flow comes back as -1 and must stay out of the sum: 300, 450 and -1
                // add up to 750.
                if (cond > 0) sharedGpm += cond;
            } else if (d.TowerIndex(k) == 0) {
                Record(106, plant, count);
            } else {
                CheckTowerFlow(plant, cond, d.TowerIndex(k), "a chiller", count);
            }
        } else if (IsAirCooledChiller(kind) && !shared && d.TowerIndex(k) != 0) {
            Record(108, plant, count);
        }
    }
    if (!shared) return;
    // One water-cooled chiller is enough to need the tower, so 106 is recorded even when a chiller
    // is unnamed. The other verdicts need all chillers known. Chiller 1 water-cooled and chiller 2
    // unnamed give 105 and 106 with tower 0, but 105 alone with tower 5. If all are air-cooled,
    // tower 5 gives 108.
    if (waterCooled && d.SharedTowerIndex() == 0)
        Record(106, plant, count);
    else if (!complete)
        return;
    else if (!waterCooled && d.SharedTowerIndex() != 0)
        Record(108, plant, count);
    else if (waterCooled)
        CheckTowerFlow(plant, sharedGpm, d.SharedTowerIndex(), "the water-cooled chillers", count);
}

// The plant's own values are checked in all modes, its chillers, boilers and towers only when the
// year is simulated. All breaches are recorded under 113 against the plant; the text in `of` tells
// which piece of equipment is meant.
void CSimControl::CheckPlantLimits(const items::PlantObject& plant, bool simulation, long& count) {
    using items::PlantLimitPart;
    const auto quantity = [this](double v, int code) { return Quantity(v, code, "0.0#", "0.0#"); };
    const auto record = [&](const items::PlantLimitItem& item, PlantLimitPart part,
                            const std::string& of) {
        for (const items::PlantLimitBreach& b : items::PlantLimitBreaches(item, part))
            RecordWith(113, plant, count, of + items::DescribePlantBreach(b, quantity));
    };
    record({.plant = &plant}, PlantLimitPart::Plant, "");
    if (!simulation) return;
    // The chillers, boilers and towers the year runs the plant with, each named once.
    const auto& d = plant.Data();
    const PlantType type = plant.General().PlantType();
    // Sets, so that equipment used by several units is checked once: three units on boiler 4 give
    // one round of messages. Positions left empty put a 0 in the set, which the loops below skip;
    // CheckPlants and CheckPlantTowers record empty positions.
    std::set<long> boilers, towers, chillers;
    if (IsBoilerPlant(type))
        for (int u = 1; u <= d.UnitCount(); ++u) boilers.insert(d.EquipmentIndex(u));
    if (type == PlantType::ChillerPlant) {
        for (int u = 1; u <= d.UnitCount(); ++u) chillers.insert(d.EquipmentIndex(u));
        if (IsSharedTower(d.TowerArrangement()))
            towers.insert(d.SharedTowerIndex());
        else
            for (int u = 1; u <= d.UnitCount(); ++u) towers.insert(d.TowerIndex(u));
    }
    for (long b : boilers)
        if (b > 0)
            if (const auto boiler =
                    Items()->Boiler(m_obCommon->BoilerFileName(), static_cast<std::int16_t>(b)))
                record({.boiler = boiler.get()}, PlantLimitPart::Boiler,
                       "of its boiler \"" + Trim(boiler->Name()) + "\", ");
    for (long c : chillers)
        if (c > 0)
            if (const auto chiller =
                    Items()->Chiller(m_obCommon->ChillerFileName(), static_cast<std::int16_t>(c)))
                record({.chiller = chiller.get()}, PlantLimitPart::Chiller,
                       "of its chiller \"" + Trim(chiller->Name()) + "\", ");
    for (long t : towers)
        if (t > 0)
            if (const auto tower =
                    Items()->Tower(m_obCommon->TowerFileName(), static_cast<std::int16_t>(t)))
                record({.tower = tower.get()}, PlantLimitPart::Tower,
                       "of its cooling tower \"" + Trim(tower->Name()) + "\", ");
}

// Adds the systems of the plants it checks to the run's system list, so it must run before
// CheckSystems for those systems to be checked. Like CheckSystems, it returns true when input
// errors were found and false when a runtime error stopped the pass.
bool CSimControl::CheckPlants() {
    long count = 0;
    return Trap(
        [&] {
            const bool simulation =
                m_nMode == SM_PLANT_SIMULATION || m_nMode == SM_BUILDING_SIMULATION;
            const long first = m_obPltDataList->FirstIndex(), last = m_obPltDataList->LastIndex();
            std::set<long> checked;  // a plant of several buildings is checked once
            for (long i = first; i <= last; ++i) {
                count = 0;
                const long n = m_obPltDataList->Item(static_cast<std::int16_t>(i));
                if (m_nPltStatus(n) == RS_UP_TO_DATE || !checked.insert(n).second) continue;
                // The run's copy, which the plant section starts from.
                const items::PlantObject* loaded = CheckedPlant(n, m_obCommon->FilePrefix());
                if (!loaded) continue;
                const items::PlantObject& plant = *loaded;
                const PlantType type = plant.General().PlantType();
                // A generic plant cannot be simulated. Its systems are not added to the list in
                // that case, though its limits and pumps are still checked below.
                if (IsGenericPlant(type) && simulation) {
                    Record(112, plant, count);
                } else if (plant.Systems().Count() == 0) {
                    Record(104, plant, count);
                } else {
                    const int served = plant.Systems().Count();
                    for (int j = 1; j <= served; ++j) {
                        const long s = plant.Systems().SystemIndex(j);
                        // The first number below 1 ends the list of systems, even if the count
                        // promises more.
                        if (s < 1) break;
                        auto rs = m_dbIndex->OpenRecordset(
                            "SELECT * FROM AirSystemIndex WHERE nIndex = ?", db::dbOpenSnapshot, 0,
                            {db::Value(s)});
                        // A system the plant names but the index lacks is recorded against the
                        // plant, and the plant's other systems are still taken in.
                        if (rs->Eof()) {
                            Record(104, plant, count);
                            rs->Close();
                            continue;
                        }
                        m_obSysDataList->Add(static_cast<std::int16_t>(s));
                        // The status has to be set together with the list entry, since
                        // CheckSystems skips a system whose status is up to date. DueStatus works
                        // from the open index row, so the recordset is closed after it.
                        m_nSysStatus(s) = DueStatus(*rs, items::catAirSystem);
                        rs->Close();
                    }
                }
                CheckPlantLimits(plant, simulation, count);
                if (simulation) {
                    const auto& d = plant.Data();
                    if (type == PlantType::ChillerPlant) CheckPlantTowers(plant, count);
                    // Looks at the first unit alone: a boiler plant with no boiler there gets 107.
                    if (IsBoilerPlant(type) && d.EquipmentIndex(1) == 0) Record(107, plant, count);
                    // A pump given a flow but no head (a new plant's head is 0) would move its
                    // water for nothing: one entry for the plant.
                    bool headless = d.SecondaryPumpFlow() > 0 && !(d.SecondaryPumpHead() > 0);
                    for (int k = 1; k <= std::max<int>(d.UnitCount(), 1); ++k)
                        headless =
                            headless || (d.PrimaryPumpFlow(k) > 0 && !(d.PrimaryPumpHead(k) > 0));
                    if (headless) Record(109, plant, count);
                }
                // A plant without errors keeps the status it came with.
                if (count > 0) {
                    m_nPltStatus(n) = RS_DATA_ERROR;
                    m_nDataErrors += count;
                }
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CheckPlants()");
            return false;
        });
}

}  // namespace m44::simcontrol
