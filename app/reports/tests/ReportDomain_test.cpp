// What a report prints is what the engines did, over the year domain: every system type the
// editor offers with each kind of equipment it offers (the cases of the pinned years, built by
// their one fixture builder), adequate (1.25 of the design load) and short (0.3), the plant
// kit's chiller and boiler plants adequate and short, in inch-pound and SI units. Each case is
// simulated once (the system, its plants, its building) and the real report driver writes
// every simulation, plant and building report and the text exports from that one year; a
// reader takes the printed text back and holds each figure to the engine output it stands for:
// the monthly tables and exports to the month and year sums of the hourly outputs, the hourly
// export to every hour, the unmet-load report to the units' hour counts, the zone temperature
// report to the zones' hours as the engine solved them, the plant reports to the plants'
// outputs and hour counts, the building's coil loads to what its plants delivered and its notes
// to the short hours they name. No printed figure is a sentinel (999 and the like), NaN or
// infinite; an hour with a zone's unmet load has a zone off its range on that side, and a zone
// off its range and not coming back has an unmet load (a unit's short hours are its own count,
// held to the engine's, not the zones': the coils after a short unit may make its shortfall up).
//
// A mismatch names its case, report, column, row, the printed figure and the engine's. The
// faults known and being mended are listed in kKnownOpen by case and item: they are counted,
// not failed, until their mend merges; an entry that no longer matches anything fails, so that
// it is deleted with its mend.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/UnitServices.h"
#include "app/reports/building/BuildingReportList.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/tests/SectionRunFixture.h"
#include "app/setup/InstallationStep.h"
#include "engines/air_sim/CSimEngine.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/annual_sim/tests/YearCases.h"
#include "engines/plant_building/cBldSimController.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/RateData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt::testing {
namespace {

namespace fs = std::filesystem;
using annualsim::testing::AnnualFixture;
using annualsim::testing::Kit;
using annualsim::testing::PinCase;

// NIST: 1 kBtu = 1.05505585 MJ; 1 Btu/h = 0.29307107 W.
constexpr double kMJPerKBtu = 1.05505585;
constexpr double kKWPerMBH = 0.29307107;

// ---- The cases ----

// A case: a pinned year's system at an adequate or a short share of its design load; the
// plant kit's coils have no capacity of their own, so its share is its plants'.
struct ReportCase {
    PinCase pin;
    double plantSize = 0.0;  // of the design load; 0 without plants
    // A central system's outdoor air preheated by a gas furnace and precooled by a DX unit of
    // their own, each short (the case's share of what the outdoor air asks of it).
    bool preconditioned = false;
};
constexpr double kAdequate = 1.25, kShort = 0.3;

std::vector<ReportCase> ReportCasesOf(SystemType t) {
    std::vector<ReportCase> out;
    for (const Kit k : annualsim::testing::KitsOf(t)) {
        if (k == Kit::Plant) {
            for (const double s : {kAdequate, kShort}) out.push_back({{t, k, 0.0}, s});
            continue;
        }
        for (const double s : {kAdequate, kShort}) out.push_back({{t, k, s}, 0.0});
        if (k == Kit::Furnace && IsCentralSystem(t)) out.push_back({{t, k, kShort}, 0.0, true});
    }
    return out;
}

std::string CaseName(const ReportCase& c) {
    std::string n =
        "type " + std::to_string(ToStored(c.pin.type)) + " " + annualsim::testing::CaseName(c.pin);
    if (c.plantSize > 0.0)
        n += " plants at " + std::to_string(static_cast<int>(std::lround(c.plantSize * 100)));
    if (c.preconditioned) n += " with short preheat and precool units";
    return n;
}

// ---- Mismatches and the faults known to be open ----

struct Mismatch {
    std::string caseName, report, column, row;
    std::string printed;
    double engine = 0.0;
    std::string units;  // "IP" or "SI"
};
std::string Describe(const Mismatch& m) {
    std::ostringstream s;
    s << m.caseName << " [" << m.units << "] " << m.report << ", column \"" << m.column
      << "\", row \"" << m.row << "\": printed " << m.printed << ", engine " << m.engine;
    return s.str();
}

// A fault of the open issue that today's main still makes, by the case (a part of its name),
// report (a part of its file name or export name) and column (a part of the column's label);
// the item of the issue that explains it. Delete an entry when its mend merges.
struct KnownOpen {
    const char* caseName;
    const char* report;
    const char* column;
    int item;
};
// The last entry that matches a mismatch explains it.
const std::vector<KnownOpen> kKnownOpen = {};

bool Matches(const KnownOpen& k, const Mismatch& m) {
    return m.caseName.find(k.caseName) != std::string::npos &&
           m.report.find(k.report) != std::string::npos &&
           m.column.find(k.column) != std::string::npos;
}

// ---- Reading the printed text back ----

// A section's tables (rows of cell texts, escapes of the dump left as written) and
// paragraphs.
struct PrintedSection {
    std::string file, title;
    std::vector<std::vector<std::vector<std::string>>> tables;
    std::vector<std::string> paragraphs;
};
PrintedSection ReadSection(const std::string& shown) {
    PrintedSection s;
    std::istringstream in(shown);
    std::string line;
    std::getline(in, line);
    s.file = line.substr(0, line.find('|'));
    s.title = line.substr(line.find('|') + 1);
    bool body = false, inTable = false;
    static const std::regex cell(R"re(\[[0-9.]+ [lcr] "((?:[^"\\]|\\.)*)")re");
    while (std::getline(in, line)) {
        if (line == "BODY") body = true;
        if (line == "HEADER" || line == "FOOTER") body = false;
        if (!body) continue;
        if (line.rfind("  ", 0) == 0 && line.find("TABLE indent") != std::string::npos) {
            s.tables.emplace_back();
            inTable = true;
            continue;
        }
        if (inTable && line.rfind("    ROW", 0) == 0) {
            std::vector<std::string> row;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), cell);
                 it != std::sregex_iterator(); ++it)
                row.push_back((*it)[1]);
            s.tables.back().push_back(row);
            continue;
        }
        inTable = false;
        const auto text = line.find(']');
        if (line.rfind("  P ", 0) == 0 && text != std::string::npos)
            s.paragraphs.push_back(line.substr(text + 1));
    }
    return s;
}

// A cell's label without the dump's line breaks ("Max\r\nZone" -> "Max Zone"), its unit
// caption taken off when `unit` is given.
std::string Label(std::string t, std::string* unit = nullptr) {
    for (std::size_t at = t.find("\\r\\n"); at != std::string::npos; at = t.find("\\r\\n"))
        t.replace(at, 4, " ");
    t = std::regex_replace(t, std::regex(" +"), " ");
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (unit != nullptr) {
        unit->clear();
        const auto open = t.rfind(" (");
        if (open != std::string::npos && t.back() == ')') {
            *unit = t.substr(open + 2, t.size() - open - 3);
            t = t.substr(0, open);
        }
    }
    return t;
}

// The number a cell prints ("1,234", "-5.0"), NaN for text that is none.
double Number(std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    if (t.empty()) return std::nan("");
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end != nullptr && *end == '\0' ? v : std::nan("");
}

// A fixed-width text export: its column labels (the header lines joined per column, the unit
// taken off) and its data rows.
struct PrintedExport {
    std::vector<std::string> labels, units;
    std::vector<std::vector<std::string>> rows;
};
PrintedExport ReadExport(const std::string& path) {
    PrintedExport e;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::size_t dash = 0;
    while (dash < lines.size() && lines[dash].rfind("---", 0) != 0) ++dash;
    if (dash >= lines.size()) return e;
    const std::size_t width = 13, columns = (lines[dash].size() + 2) / width;
    const auto piece = [&](const std::string& l, std::size_t c) {
        std::string p = c * width < l.size() ? l.substr(c * width, width) : "";
        p.erase(0, p.find_first_not_of(' '));
        while (!p.empty() && p.back() == ' ') p.pop_back();
        return p;
    };
    for (std::size_t c = 0; c < columns; ++c) {
        std::string label, unit;
        for (std::size_t l = 1; l < dash; ++l) {
            const std::string p = piece(lines[l], c);
            if (p.empty()) continue;
            if (l + 1 == dash && p.front() == '(') {
                unit = p.substr(1, p.size() - 2);
                continue;
            }
            label += (label.empty() ? "" : " ") + p;
        }
        e.labels.push_back(label);
        e.units.push_back(unit);
    }
    for (std::size_t l = dash + 1; l < lines.size(); ++l) {
        if (lines[l].find_first_not_of(' ') == std::string::npos) continue;
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns; ++c) row.push_back(piece(lines[l], c));
        e.rows.push_back(row);
    }
    return e;
}

// A sentinel a figure with no hours behind it could print: the stored markers 999, 9999 and
// -999999 (the failed sum), as printed in either unit system (999 F is 537.2 C, -999 F is
// -572.8 C).
// Where the column is a temperature (`temperature`), 999 and -999 F and their SI forms; elsewhere
// -999 and the longer markers, which no load, energy or hour count of these years reaches.
bool IsSentinel(const std::string& printed, bool temperature) {
    std::string t = printed;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t.find("nan") != std::string::npos || t.find("inf") != std::string::npos) return true;
    const double v = Number(printed);
    if (std::isnan(v)) return false;
    const auto near = [&](double s) { return std::fabs(v - s) < 0.05; };
    if (near(-999.0) || near(-9999.0) || near(-999999.0) || near(9999.0) || near(999999.0))
        return true;
    return temperature && (near(999.0) || near(537.2) || near(-572.8));
}

// ---- One case's year, as the engines left it ----

struct CaseYear {
    std::shared_ptr<items::AirSystemData> system;
    std::vector<std::shared_ptr<items::PlantObject>> plants;
    std::shared_ptr<items::BuildingObject> building;
    // Each zone's temperature in each hour as the engine solved it (F), zone-major.
    std::vector<float> zoneTemps;
};

// The month (1..12) of hour h (1..8760).
int MonthOf(int h) {
    static const int ends[12] = {744,  1416, 2160, 2880, 3624, 4344,
                                 5088, 5832, 6552, 7296, 8016, 8760};
    for (int m = 0; m < 12; ++m)
        if (h <= ends[m]) return m + 1;
    return 12;
}

const double kMonthHours[12] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};

const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};

void RegisterPlantAndBuildingReports(ReportDriverServices& s) {
    RegisterPlantReports(s);
    RegisterBuildingReports(s);
}

class ReportDomain : public SectionRunOn<ServicesTest>, public ::testing::WithParamInterface<int> {
  protected:
    // The year of one case: the system simulated and saved, its plants (the plant kit's)
    // simulated and saved, and the building of them simulated on an electric and a gas rate.
    // A failure is fatal to the caller.
    void Simulate(AnnualFixture& f, const ReportCase& c, CaseYear& y) {
        f.project.SyntheticSimulationWeather();
        double heat = 0.0, cool = 0.0;
        y.system = annualsim::testing::BuildCase(f, c.pin, heat, cool);
        auto& sys = *y.system;
        if (c.preconditioned) Precondition(sys, c.pin.size);
        std::vector<int> ids = items::AirSystemOutputIds(sys);
        for (const int unmet : {OutputId::ZoneUnmetCoolingLoad, OutputId::ZoneUnmetHeatingLoad})
            if (std::find(ids.begin(), ids.end(), unmet) == ids.end()) ids.push_back(unmet);
        AnnualFixture::ChooseOutputs(sys, ids);
        auto calc = f.Make(y.system);
        const int zones = sys.General().NumberOfZones();
        y.zoneTemps.assign(static_cast<std::size_t>(zones) * 8760, 0.0f);
        calc->SetHourWatch([&](int hour, CSimEngine& e) {
            if (hour < 1 || hour > 8760) return;
            for (int z = 1; z <= zones; ++z)
                y.zoneTemps[static_cast<std::size_t>(z - 1) * 8760 + hour - 1] =
                    e.Curr()(z).TZone();
        });
        ASSERT_TRUE(calc->Calculate()) << (f.errors.empty() ? "" : f.errors[0].Description);
        std::string error;
        ASSERT_TRUE(annualsim::testing::SaveForPlants(f, sys, error)) << error;
        if (c.plantSize > 0.0) {
            const std::int16_t tower = f.project.Tower(2);
            for (const PlantType pt : {PlantType::ChillerPlant, PlantType::HotWaterBoiler}) {
                const double design = pt == PlantType::ChillerPlant ? cool : heat;
                auto p =
                    annualsim::testing::RunPlant(f, sys, pt, c.plantSize * design, tower, error);
                ASSERT_NE(p, nullptr) << error;
                p->General().SetIsSized(true);
                p->General().SetIsSimulated(true);
                ASSERT_TRUE(p->Save());
                y.plants.push_back(p);
            }
        }
        auto b = std::make_shared<items::BuildingObject>();
        b->SetDatabase(f.project.Db());
        b->SetWorkFolder(f.dir.path().string());
        b->SetFilePrefix("QZT42B");
        b->New();
        b->SetName("Building");
        b->Data().SetSystemIndex(sys.Index(), 1);
        b->Data().SetSystemMultiplier(1, 1);
        int n = 0;
        for (const auto& p : y.plants) b->Data().SetPlantIndex(p->Index(), ++n);
        b->Data().SetMeterRate(f.project.Rate(0, "Electric"), 1);
        b->Data().SetMeterRate(f.project.Rate(1, "Gas"), 3);
        calc::cBldSimController bc;
        const auto d = f.project.Common();
        bc.CommonData().Populate(d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
                                 d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(),
                                 d->WallFileName(), d->WindowFileName(), d->RoofFileName(),
                                 f.project.TowerFile(), f.project.BoilerFile(),
                                 f.project.Path("QZT42CHL.DAT"), f.project.Path("QZT42FRT.DAT"),
                                 f.project.Path("QZT42ERT.DAT"), f.project.SimWeatherFile(),
                                 d->WorkPath(), "QZT42", "QZT42D", false, 0, 0);
        bc.SetBuilding(b);
        bc.OnError.Connect([&](const ErrorEventArgs& e) { error = e.Description; });
        ASSERT_TRUE(bc.Calculate()) << error;
        b->General().SetIsSimulated(true);
        ASSERT_TRUE(b->Save());
        y.building = b;
    }

    // A preheat furnace holding the outdoor air at 55 F and a DX precool unit holding it at
    // 75 F, each given `share` of what the outdoor air asks of it at the design days (0 F
    // and 95 F): 1.08 cfm dT.
    static void Precondition(items::AirSystemData& a, double share) {
        const double cfm = a.SizingData().VentilationAirflow();
        auto& pre = a.PreheatCoil();
        pre.SetPresent(true);
        pre.SetPreheatSource(HeatSource::NaturalGas);
        pre.SetSetpoint(55.0f);
        pre.SetAverageEfficiency(80.0f);
        pre.SetHeatingCapacity(static_cast<float>(share * 1.08 * cfm * 55.0 / 1000.0));
        for (int m = 1; m <= 12; ++m) pre.SetMonthAvailable(true, m);
        auto& pc = a.PrecoolCoil();
        pc.SetPresent(true);
        pc.SetPrecoolSource(CoolingSource::AirCooledDX);
        pc.SetSetpoint(75.0f);
        const double mbh = share * 1.08 * cfm * 20.0 / 1000.0;
        pc.SetGrossCapacity(static_cast<float>(mbh));
        pc.SetCompressorPower(static_cast<float>(mbh / 3.41214 / 3.0));
        pc.SetDesignOAT(95.0f);
        pc.SetCutoffOAT(55.0f);
        for (int m = 1; m <= 12; ++m) pc.SetMonthAvailable(true, m);
    }

    // The program reads the case's project: its index and item files in `folder`.
    void PointAt(const std::string& folder) {
        DataFilePaths& p = state->paths;
        const auto in = [&](const char* n) { return (fs::path(folder) / n).string(); };
        p.g_szIndexDb = in("QZT42INX.MDB");
        p.g_szSimWeatherFile = in("QZT42WTA.DAT");
        p.g_szHourlyWeatherFile = in("QZT42HW1.DAT");
        p.g_szDesignWeatherFile = in("QZT42DWT.DAT");
        p.g_szSpaceFile = in("QZT42SPC.DAT");
        p.g_szDoorFile = in("QZT42DOR.DAT");
        p.g_szShadeFile = in("QZT42SHD.DAT");
        p.g_szWindowFile = in("QZT42WIN.DAT");
        p.g_szRoofFile = in("QZT42ROF.DAT");
        p.g_szWallFile = in("QZT42WAL.DAT");
        p.g_szScheduleFile = in("QZT42SCH.DAT");
        p.g_szElectricRateFile = in("QZT42ERT.DAT");
        p.g_szFuelRateFile = in("QZT42FRT.DAT");
        p.g_szBoilerFile = in("QZT42BLR.DAT");
        p.g_szChillerFile = in("QZT42CHL.DAT");
        p.g_szTowerFile = in("QZT42TWR.DAT");
        p.g_szSystemFolder = p.g_szPlantFolder = p.g_szBuildingFolder = folder;
        state->input.g_szIndexDb = p.g_szIndexDb;
        const std::string job = (fs::path(folder) / "job").string();
        fs::create_directories(job);
        state->PDS().Project()->SetJobPath(job);
    }
    std::string Export(const std::string& kind, const std::string& item) const {
        return state->PDS().Project()->JobPath() + "/QZT42_" + kind + "_" + item + ".txt";
    }
    void Units(bool si) {
        state->input.UnitCnv().UnitSystem(si ? kUnitSystemSI : kUnitSystemInchPound);
        state->input.UnitCaption().UnitType(si ? 1 : 0);
    }

    // Every report of every kind: the year's tables, graphs and exports (the hourly ones
    // over the whole year), the unmet loads and zone temperatures, every building report.
    static void ChooseEveryReport(ReportOptions& o) {
        for (SimulationOptionsBase* s :
             {static_cast<SimulationOptionsBase*>(&o.SystemSimulation()),
              static_cast<SimulationOptionsBase*>(&o.PlantSimulation())}) {
            for (std::int16_t i = 0; i <= s->LastTableIndex(); ++i) s->SetTableSelected(i, true);
            for (std::int16_t i = 0; i <= SimulationOptionsBase::kLastGraph; ++i) {
                s->SetGraphSelected(i, true);
                s->SetTextSelected(i, true);
            }
            s->SetStart(1, 1, 1);
            s->SetStart(2, 1, 1);
            s->SetEnd(2, 12, 31);
        }
        for (std::int16_t i = 0; i <= BuildingOptions::kLast; ++i)
            o.Building().SetReportSelected(i, true);
    }

    // ---- The checks; each adds what it finds to `found` ----

    void Expect(const std::string& report, const std::string& column, const std::string& row,
                const std::string& printed, double engine, double tolerance) {
        const double v = Number(printed);
        if (std::isnan(v) || std::fabs(v - engine) > tolerance)
            found.push_back({caseName, report, column, row, printed, engine, si ? "SI" : "IP"});
    }
    void ExpectNoSentinel(const std::string& report, const std::string& column,
                          const std::string& row, const std::string& printed) {
        const bool temperature = column.find("Temp") != std::string::npos ||
                                 column.find("\xC2\xB0") != std::string::npos;
        if (IsSentinel(printed, temperature))
            found.push_back(
                {caseName, report, column, row, printed, std::nan(""), si ? "SI" : "IP"});
    }
    // A month or hour figure of output `id` in the printed unit (`unit`, the caption), with
    // the rounding of its printed digits as tolerance.
    double Shown(const items::OutputDefinition& d, double ip, bool hourly) const {
        if (!si) return ip;
        const int code = hourly ? d.hourUnits : d.monthUnits;
        if (code == 4) return ip * kMJPerKBtu;
        if (code == 28) return ip * kKWPerMBH;
        return ip;
    }
    static double Tolerance(const std::string& printed, double engine) {
        const auto dot = printed.find('.');
        const double digit =
            dot == std::string::npos ? 1.0 : std::pow(10.0, -(double)(printed.size() - dot - 1));
        return 0.5 * digit + 1e-5 * std::fabs(engine) + 1e-6;
    }

    // Every cell of every table and every paragraph of a section: no sentinel.
    void ScanSection(const PrintedSection& s) {
        for (const auto& t : s.tables) {
            std::vector<std::string> heads;
            for (const auto& r : t) {
                bool header = !r.empty() && std::isnan(Number(r.size() > 1 ? r[1] : ""));
                for (std::size_t c = 0; c < r.size(); ++c) {
                    if (header) {
                        if (heads.size() <= c) heads.resize(c + 1);
                        heads[c] += (heads[c].empty() ? "" : " ") + Label(r[c]);
                        continue;
                    }
                    ExpectNoSentinel(s.file, c < heads.size() ? heads[c] : "?", r[0], r[c]);
                }
            }
        }
        static const std::regex number(R"((-?[0-9][0-9,]*\.?[0-9]*|nan|inf))", std::regex::icase);
        for (const auto& p : s.paragraphs)
            for (auto it = std::sregex_iterator(p.begin(), p.end(), number);
                 it != std::sregex_iterator(); ++it)
                ExpectNoSentinel(s.file, "text", p.substr(0, 60), (*it)[1]);
    }

    // A monthly table (system or plant): each month and the total against the sums of the
    // hourly outputs.
    void CheckMonthlyTable(const PrintedSection& s, const std::function<const float*(int)>& series,
                           const std::vector<int>& ids) {
        for (const auto& t : s.tables) {
            if (t.empty() || t[0].empty() || Label(t[0][0]) != "Month") continue;
            for (std::size_t c = 1; c < t[0].size(); ++c) {
                std::string unit;
                const std::string label = Label(t[0][c], &unit);
                const items::OutputDefinition* def = nullptr;
                for (const int id : ids)
                    if (const auto* d = items::FindOutput(id); d != nullptr && label == d->label)
                        def = d;
                if (def == nullptr) {
                    found.push_back(
                        {caseName, s.file, label, "header", unit, std::nan(""), si ? "SI" : "IP"});
                    continue;
                }
                const float* v = series(def->id);
                double months[13] = {};
                for (int h = 1; h <= 8760; ++h) months[MonthOf(h)] += v[h - 1];
                double year = 0.0;
                for (int m = 1; m <= 12; ++m) year += months[m];
                for (std::size_t r = 1; r < t.size(); ++r) {
                    if (t[r].size() <= c) continue;
                    const std::string& row = t[r][0];
                    double engine = std::nan("");
                    for (int m = 1; m <= 12; ++m)
                        if (row == kMonths[m - 1]) engine = months[m];
                    if (row == "Total") engine = year;
                    if (std::isnan(engine)) continue;
                    engine = Shown(*def, engine, false);
                    Expect(s.file, label, row, t[r][c], engine, Tolerance(t[r][c], engine));
                }
            }
        }
    }

    // A text export, monthly ("Jan" .. "Dec") or hourly (month, day, hour): each output column
    // against the month sums or the hours.
    void CheckExport(const std::string& name, const std::string& path,
                     const std::function<const float*(int)>& series, const std::vector<int>& ids,
                     bool hourly) {
        const PrintedExport e = ReadExport(path);
        if (e.rows.empty()) {
            found.push_back({caseName, name, "-", "-", "no rows", 0.0, si ? "SI" : "IP"});
            return;
        }
        if (hourly && e.rows.size() != 8760)
            found.push_back({caseName, name, "-", "rows", std::to_string(e.rows.size()), 8760,
                             si ? "SI" : "IP"});
        for (std::size_t c = 0; c < e.labels.size(); ++c) {
            const items::OutputDefinition* def = nullptr;
            for (const int id : ids)
                if (const auto* d = items::FindOutput(id); d != nullptr && e.labels[c] == d->label)
                    def = d;
            for (std::size_t r = 0; r < e.rows.size(); ++r)
                ExpectNoSentinel(name, e.labels[c], std::to_string(r + 1), e.rows[r][c]);
            if (def == nullptr) continue;
            const float* v = series(def->id);
            if (hourly) {
                for (std::size_t r = 0; r < e.rows.size() && r < 8760; ++r) {
                    const double engine = Shown(*def, v[r], true);
                    Expect(name, e.labels[c], "hour " + std::to_string(r + 1), e.rows[r][c], engine,
                           Tolerance(e.rows[r][c], engine));
                }
                continue;
            }
            double months[13] = {};
            for (int h = 1; h <= 8760; ++h) months[MonthOf(h)] += v[h - 1];
            for (std::size_t r = 0; r < e.rows.size() && r < 12; ++r) {
                const double engine = Shown(*def, months[r + 1], false);
                Expect(name, e.labels[c], e.rows[r][0], e.rows[r][c], engine,
                       Tolerance(e.rows[r][c], engine));
            }
        }
    }

    // An unmet-load table (a unit's or a plant's): each month's hours by class.
    void CheckUnmetTable(const std::string& report, const std::string& unit,
                         const std::vector<std::vector<std::string>>& t,
                         const std::function<std::array<double, 4>(int)>& hours) {
        static const char* const columns[6] = {"Sufficient",     "Short 0-5%",  "Short 5-10%",
                                               "Short over 10%", "Total Unmet", "Total With Loads"};
        std::array<double, 6> totals{};
        for (std::size_t r = 1; r < t.size(); ++r) {
            int m = 0;
            for (int k = 1; k <= 12; ++k)
                if (t[r][0] == kMonths[k - 1]) m = k;
            std::array<double, 6> v{};
            if (m > 0) {
                const auto h = hours(m);
                v = {h[0], h[1], h[2], h[3], h[1] + h[2] + h[3], h[0] + h[1] + h[2] + h[3]};
                for (int c = 0; c < 6; ++c) totals[c] += std::round(v[c]);
            } else if (t[r][0] == "Total") {
                v = totals;
            } else {
                continue;
            }
            for (int c = 0; c < 6 && c + 1 < static_cast<int>(t[r].size()); ++c)
                Expect(report, unit + " " + columns[c], t[r][0], t[r][c + 1], v[c], 0.5 + 1e-6);
            // Hours are hours of the month: a month has no more hours with loads than it has.
            const double inMonth = m > 0 ? kMonthHours[m - 1] : 8760.0;
            if (t[r].size() > 6 && Number(t[r][6]) > inMonth + 0.5)
                found.push_back({caseName, report, unit + " hours beyond the month's", t[r][0],
                                 t[r][6], inMonth, si ? "SI" : "IP"});
        }
    }

    // The system's unmet-load report: a table per unit the year kept statistics for, under
    // its heading; none for a unit it kept none for.
    void CheckSystemUnmet(const PrintedSection& s, const items::AirSystemData& sys) {
        const auto& u = sys.UnmetLoads();
        std::vector<int> used;
        for (int unit = 1; unit <= items::UnmetLoadStatistics::kUnits; ++unit)
            if (u.EquipmentUsed(unit)) used.push_back(unit);
        if (s.tables.size() != used.size()) {
            found.push_back({caseName, s.file, "unit tables", "-", std::to_string(s.tables.size()),
                             static_cast<double>(used.size()), si ? "SI" : "IP"});
            return;
        }
        for (std::size_t i = 0; i < used.size(); ++i) {
            const int unit = used[i];
            CheckUnmetTable(s.file, "unit " + std::to_string(unit), s.tables[i], [&](int m) {
                const int at = items::UnmetLoadStatistics::At(unit, m);
                return std::array<double, 4>{u.HoursSufficient(at), u.HoursShort0To5(at),
                                             u.HoursShort5To10(at), u.HoursShortOver10(at)};
            });
        }
    }

    // The zone temperature report: each zone's occupied and unoccupied extremes and its
    // occupied hours in each band, against the zone's hours as the engine solved them. The
    // pinned years' thermostat occupies every hour.
    void CheckZoneTemps(const PrintedSection& s, const items::AirSystemData& sys,
                        const CaseYear& y) {
        if (s.tables.empty()) {
            found.push_back({caseName, s.file, "-", "-", "no table", 0.0, si ? "SI" : "IP"});
            return;
        }
        const auto& t = s.tables[0];
        static const char* const heads[14] = {
            "Zone Name",           "Occ Max Zone Temp",   "Occ Hours > 5 Above",
            "Occ Hours 0-5 Above", "Occ Cooling Limit",   "Occ Hours Within",
            "Occ Heating Limit",   "Occ Hours 0-5 Below", "Occ Hours > 5 Below",
            "Occ Min Zone Temp",   "Unocc Max Zone Temp", "Unocc Cooling Limit",
            "Unocc Heating Limit", "Unocc Min Zone Temp"};
        const auto temp = [&](double f) { return si ? (f - 32.0) / 1.8 : f; };
        const double band = 5.0;
        for (int z = 1; z <= sys.General().NumberOfZones(); ++z) {
            const std::size_t r = static_cast<std::size_t>(z) + 1;
            if (r >= t.size() || t[r].size() < 14) {
                found.push_back({caseName, s.file, "zone row", std::to_string(z), "none", 0.0,
                                 si ? "SI" : "IP"});
                continue;
            }
            const auto& st = sys.ZoneTemps(z);
            const double cool = st.OccCoolingLimit(), heat = st.OccHeatingLimit();
            double lo = 1e30, hi = -1e30;
            std::array<double, 5> hours{};
            std::array<double, 5> edge{};  // hours within 0.01 F of a band's edge
            for (int h = 0; h < 8760; ++h) {
                const double v = y.zoneTemps[static_cast<std::size_t>(z - 1) * 8760 + h];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                const int b = v > cool + band    ? 0
                              : v > cool         ? 1
                              : v >= heat        ? 2
                              : v >= heat - band ? 3
                                                 : 4;
                ++hours[b];
                for (const double e : {cool + band, cool, heat, heat - band})
                    if (std::fabs(v - e) < 0.01) ++edge[b];
            }
            const std::string row = t[r][0];
            const auto tempCell = [&](int c, double f) {
                Expect(s.file, heads[c], row, t[r][c], temp(f), 0.05 + 0.02);
            };
            tempCell(1, hi);
            tempCell(9, lo);
            tempCell(4, cool);
            tempCell(6, heat);
            const int hourCells[5] = {2, 3, 5, 7, 8};
            for (int b = 0; b < 5; ++b)
                Expect(s.file, heads[hourCells[b]], row, t[r][hourCells[b]], hours[b],
                       0.5 + edge[b]);
            // Every hour is occupied: the unoccupied figures have no hours behind them, and are
            // printed as none.
            for (const int c : {10, 13})
                if (!std::isnan(Number(t[r][c])))
                    found.push_back(
                        {caseName, s.file, heads[c], row, t[r][c], std::nan(""), si ? "SI" : "IP"});
        }
    }

    // The rule across reports, hour by hour: a zone left outside its thermostat range (below
    // its bottom, above its top, by more than the printed hundredth) carries an unmet load of
    // that side in that hour, unless it is coming back towards its range. An hour's unmet load
    // is what the zone lacked in that hour: a zone its units gave at least its load recovers
    // through its store (warming on its gains after a fan-off hour, climbing back from the 30 F
    // limit; in the pinned years' zone units at 0.3 every such hour has its units giving at
    // least the load), and the shortfall that sent it out was booked in the hours it arose;
    // booking the store again in each hour of the way back would count one deficit many times.
    // A zone that stays out or moves further out with no unmet load is a fault, also in an hour
    // its units gave its load: its room's slower store may draw it out, and what would have
    // kept it no further out is lacking. A unit's short hours are not
    // the zones' unmet hours: a central unit whose shortfall the coils or terminals after it make
    // up (a short preheat before the heating coil, a short precool before the cooling coil, a short
    // cooling coil whose VAV boxes open and hold the zones) is short while no zone is unmet, so the
    // unit's count is held to the engine's own (the unmet-load table above), and the zones' unmet
    // load to their temperatures here. The pinned years' thermostat occupies every hour.
    // And the converse, hour by hour: an hour with an unmet load of a side has a zone off its
    // range on that side, as the zone temperature report counts it (above its cooling limit,
    // below its heating limit, the engine's own figures compared as the report's bands
    // compare them). A zone its units left where their throttling range lets it float (a
    // cycled rooftop's supply held a degree warmer, its zone 0.08 F warmer and still inside)
    // lacks nothing to the user's eye.
    void CheckOutsideRangeMeansUnmet(const items::AirSystemData& sys, const CaseYear& y) {
        auto& a = const_cast<items::AirSystemData&>(sys);
        const float* heatUnmet = a.OutputItem(OutputId::ZoneUnmetHeatingLoad).Data();
        const float* coolUnmet = a.OutputItem(OutputId::ZoneUnmetCoolingLoad).Data();
        constexpr double kPrinted = 0.01;  // F
        const int zones = sys.General().NumberOfZones();
        int inRange[2][13] = {}, first[2] = {0, 0};  // [cooling, heating]
        for (int h = 1; h <= 8760; ++h) {
            bool above = false, below = false;
            for (int z = 1; z <= zones; ++z) {
                const auto& st = sys.ZoneTemps(z);
                const float v = y.zoneTemps[static_cast<std::size_t>(z - 1) * 8760 + h - 1];
                above = above || v > st.OccCoolingLimit();
                below = below || v < st.OccHeatingLimit();
            }
            for (const int side : {0, 1}) {
                const float unmet = (side == 0 ? coolUnmet : heatUnmet)[h - 1];
                if (!(unmet > 0.0f) || (side == 0 ? above : below)) continue;
                ++inRange[side][MonthOf(h)];
                if (first[side] == 0) first[side] = h;
            }
        }
        for (const int side : {0, 1})
            for (int m = 1; m <= 12; ++m) {
                if (inRange[side][m] == 0) continue;
                found.push_back({caseName, "Hourly export against the zone temperatures",
                                 side == 0 ? "Zone Unmet Cooling Load with no zone above its range"
                                           : "Zone Unmet Heating Load with no zone below its range",
                                 kMonths[m - 1],
                                 std::to_string(inRange[side][m]) + " hours (the year's first " +
                                     std::to_string(first[side]) + ")",
                                 0.0, si ? "SI" : "IP"});
            }
        for (int z = 1; z <= zones; ++z) {
            const auto& st = sys.ZoneTemps(z);
            const double cool = st.OccCoolingLimit(), heat = st.OccHeatingLimit();
            int cold[13] = {}, warm[13] = {};
            const float* temps = y.zoneTemps.data() + static_cast<std::size_t>(z - 1) * 8760;
            for (int h = 1; h <= 8760; ++h) {
                const double v = temps[h - 1];
                // The first hour has no hour before it to come back from.
                const bool warming = h > 1 && v > temps[h - 2];
                const bool cooling = h > 1 && v < temps[h - 2];
                if (v < heat - kPrinted && !(heatUnmet[h - 1] > 0.0f) && !warming)
                    ++cold[MonthOf(h)];
                if (v > cool + kPrinted && !(coolUnmet[h - 1] > 0.0f) && !cooling)
                    ++warm[MonthOf(h)];
            }
            for (int m = 1; m <= 12; ++m)
                for (const bool heating : {true, false}) {
                    const int n = heating ? cold[m] : warm[m];
                    if (n == 0) continue;
                    found.push_back(
                        {caseName, "Zone temperatures against the hourly export",
                         "zone " + std::to_string(z) +
                             (heating ? " below its range, not warming, with no Zone Unmet "
                                        "Heating Load"
                                      : " above its range, not cooling, with no Zone Unmet "
                                        "Cooling Load"),
                         kMonths[m - 1], std::to_string(n) + " hours", 0.0, si ? "SI" : "IP"});
                }
        }
    }

    // The building's coil loads are what its coils were given: the system's coil loads less
    // what its plants left unmet; its notes name each unit and plant that fell short with its
    // hours, and none that did not.
    void CheckBuilding(const std::vector<PrintedSection>& sections, const CaseYear& y) {
        const auto coils = items::SystemCoilLoads(*y.system);
        double unmet[2] = {0, 0};  // cooling, heating (kBtu at the coils)
        std::vector<std::pair<std::string, long>> shortNamed;
        for (const auto& p : y.plants) {
            const bool cooling = p->General().PlantType() == PlantType::ChillerPlant;
            const double pipe = 1.0 + p->Data().PipeHeatFactor() * 0.01;
            const auto& g = p->General();
            for (int k = 1; k <= g.OutputCount(); ++k)
                if (g.OutputFlag(k) == 2002) {
                    const float* s = p->SimulationOutputs().Data(k);
                    for (int h = 0; h < 8760; ++h) unmet[cooling ? 0 : 1] += s[h] / pipe;
                }
            double hours = 0;
            for (int m = 1; m <= 12; ++m)
                hours += p->UnmetLoads().HoursShort0To5(m) + p->UnmetLoads().HoursShort5To10(m) +
                         p->UnmetLoads().HoursShortOver10(m);
            if (hours > 0)
                shortNamed.emplace_back("the plant \"" + p->Name() + "\" fell short of its " +
                                            (cooling ? "cooling" : "heating") + " load in ",
                                        std::lround(hours));
        }
        const auto& u = y.system->UnmetLoads();
        for (int unit = 1; unit <= items::UnmetLoadStatistics::kUnits; ++unit) {
            if (!u.EquipmentUsed(unit)) continue;
            double hours = 0;
            for (int m = 1; m <= 12; ++m) {
                const int at = items::UnmetLoadStatistics::At(unit, m);
                hours += u.HoursShort0To5(at) + u.HoursShort5To10(at) + u.HoursShortOver10(at);
            }
            if (hours > 0)
                shortNamed.emplace_back(
                    "the unit \"" +
                        std::string(items::UnmetLoadStatistics::RoleName(
                            unit, y.system->General().EquipmentClass() ==
                                      EquipmentClass::TerminalUnits)) +
                        " - " + u.EquipmentName(unit) + "\" of the air system \"" +
                        y.system->Name() + "\" fell short of its " +
                        (items::UnmetLoadStatistics::IsHeatingUnit(unit) ? "heating" : "cooling") +
                        " load in ",
                    std::lround(hours));
        }
        for (const auto& s : sections) {
            std::string text;
            for (const auto& p : s.paragraphs) text += p + "\n";
            // The counts printed after each unit's or plant's words are held to its own.
            std::map<std::string, std::vector<long>> expected, printed;
            for (const auto& [who, hours] : shortNamed) expected[who].push_back(hours);
            for (auto& [who, hours] : expected) {
                auto& got = printed[who];
                for (auto at = text.find(who); at != std::string::npos; at = text.find(who, at + 1))
                    got.push_back(std::atol(text.c_str() + at + who.size()));
                std::sort(hours.begin(), hours.end());
                std::sort(got.begin(), got.end());
                got.erase(std::unique(got.begin(), got.end()), got.end());
                for (std::size_t i = 0; i < hours.size(); ++i)
                    if (i >= got.size() || got[i] != hours[i])
                        found.push_back({caseName, s.file, "note", who,
                                         i < got.size() ? std::to_string(got[i]) : "no note",
                                         static_cast<double>(hours[i]), si ? "SI" : "IP"});
            }
            if (s.file.find("EBSC") == std::string::npos || s.tables.empty()) continue;
            // The printed unit: kBtu, or in SI kWh (3,412.141 Btu) or MJ.
            std::string unit;
            if (!s.tables[0].empty() && s.tables[0][0].size() > 1) Label(s.tables[0][0][1], &unit);
            const double factor = unit == "kWh" ? 1.0 / 3.412141 : unit == "MJ" ? kMJPerKBtu : 1.0;
            if (si == (unit == "kBTU"))
                found.push_back({caseName, s.file, "Load", "unit", unit, 0.0, si ? "SI" : "IP"});
            for (const auto& r : s.tables[0]) {
                if (r.size() < 2) continue;
                if (r[0] == "Cooling Coil Loads")
                    Expect(s.file, "Load", r[0], r[1], (coils.cooling - unmet[0]) * factor,
                           0.5 + 1e-5 * coils.cooling * factor);
                if (r[0] == "Heating Coil Loads")
                    Expect(s.file, "Load", r[0], r[1], (coils.heating - unmet[1]) * factor,
                           0.5 + 1e-5 * coils.heating * factor);
            }
        }
    }

    // Writes and reads back every report of the case's year in the current unit system.
    void CheckReports(const CaseYear& y) {
        auto& sys = *y.system;
        const std::string sysName = sys.General().Name();
        const std::vector<int> sysIds = [&] {
            std::vector<int> ids;
            for (int i = 1; i <= sys.General().OutputCount(); ++i)
                ids.push_back(sys.General().OutputFlag(i));
            return ids;
        }();
        const auto sysSeries = [&](int id) -> const float* { return sys.OutputItem(id).Data(); };
        RunCategory(rmSimulation, rcSystems, {static_cast<double>(sys.Index())});
        for (const auto& shownSection : shown) {
            const PrintedSection s = ReadSection(shownSection);
            ScanSection(s);
            if (s.file.find("MSR.RTF") != std::string::npos)
                CheckMonthlyTable(s, sysSeries, sysIds);
            if (s.file.find("UL.RTF") != std::string::npos) CheckSystemUnmet(s, sys);
            if (s.file.find("ZTR.RTF") != std::string::npos) CheckZoneTemps(s, sys, y);
        }
        CheckExport("Monthly export " + sysName, Export("Monthly", sysName), sysSeries, sysIds,
                    false);
        CheckExport("Hourly export " + sysName, Export("Hourly", sysName), sysSeries, sysIds, true);
        // The daily export's days are read for sentinels only.
        CheckExport("Daily export " + sysName, Export("Daily", sysName), sysSeries, {}, false);
        CheckOutsideRangeMeansUnmet(sys, y);
        for (const auto& p : y.plants) {
            RunCategory(rmSimulation, rcPlants, {static_cast<double>(p->Index())});
            const auto& g = p->General();
            std::vector<int> ids;
            for (int i = 1; i <= g.OutputCount(); ++i) ids.push_back(g.OutputFlag(i));
            const auto series = [&](int id) -> const float* {
                for (int i = 1; i <= g.OutputCount(); ++i)
                    if (g.OutputFlag(i) == id) return p->SimulationOutputs().Data(i);
                return nullptr;
            };
            for (const auto& shownSection : shown) {
                const PrintedSection s = ReadSection(shownSection);
                ScanSection(s);
                if (s.file.find("MSR.RTF") != std::string::npos) CheckMonthlyTable(s, series, ids);
                if (s.file.find("UL.RTF") != std::string::npos && !s.tables.empty())
                    CheckUnmetTable(s.file, p->Name(), s.tables[0], [&](int m) {
                        auto& u = p->UnmetLoads();
                        return std::array<double, 4>{u.HoursSufficient(m), u.HoursShort0To5(m),
                                                     u.HoursShort5To10(m), u.HoursShortOver10(m)};
                    });
            }
            CheckExport("Monthly export " + p->Name(), Export("Monthly", p->Name()), series, ids,
                        false);
            CheckExport("Hourly export " + p->Name(), Export("Hourly", p->Name()), series, ids,
                        true);
            CheckExport("Daily export " + p->Name(), Export("Daily", p->Name()), series, {}, false);
        }
        RunCategory(rmSimulation, rcBuildings, {static_cast<double>(y.building->Index())});
        std::vector<PrintedSection> building;
        for (const auto& shownSection : shown) {
            building.push_back(ReadSection(shownSection));
            ScanSection(building.back());
        }
        if (building.size() != std::size(kBuildingReports))
            found.push_back({caseName, "building run", "sections", "-",
                             std::to_string(building.size()),
                             static_cast<double>(std::size(kBuildingReports)), si ? "SI" : "IP"});
        CheckBuilding(building, y);
    }

    std::string caseName;
    bool si = false;
    std::vector<Mismatch> found;
};

// Every case of the type, both unit systems: each mismatch is a failure unless a known-open
// entry names it.
TEST_P(ReportDomain, EveryPrintedFigureIsTheEnginesFigure) {
    const SystemType t = KindFromStored<SystemType>(GetParam());
    StartSections(RegisterPlantAndBuildingReports);
    items::BuildProgramDataDatabase(state->paths.g_szProgramDataDb);
    onDialog = ChooseEveryReport;
    std::map<const KnownOpen*, int> known;
    int cases = 0;
    for (const ReportCase& c : ReportCasesOf(t)) {
        caseName = CaseName(c);
        SCOPED_TRACE(caseName);
        AnnualFixture f;
        CaseYear y;
        ASSERT_NO_FATAL_FAILURE(Simulate(f, c, y));
        PointAt(f.dir.path().string());
        for (const bool inSI : {false, true}) {
            si = inSI;
            Units(si);
            ASSERT_NO_FATAL_FAILURE(CheckReports(y));
        }
        Units(false);
        ++cases;
        for (const Mismatch& m : found) {
            const KnownOpen* k = nullptr;
            for (const auto& e : kKnownOpen)
                if (Matches(e, m)) k = &e;
            if (k != nullptr) {
                ++known[k];
                continue;
            }
            ADD_FAILURE() << Describe(m);
        }
        found.clear();
    }
    EXPECT_GT(cases, 0);
    // An entry naming one of this type's cases that matched nothing is stale: its fault is
    // mended, and the entry goes with the mend.
    for (const auto& e : kKnownOpen) {
        bool ours = false;
        for (const ReportCase& c : ReportCasesOf(t))
            ours = ours || CaseName(c).find(e.caseName) != std::string::npos;
        if (ours && known.count(&e) == 0)
            ADD_FAILURE() << "known open entry matched nothing: " << e.caseName << " " << e.report
                          << " " << e.column;
    }
    std::printf("%d cases, each in IP and SI\n", cases);
    for (const auto& [k, n] : known)
        std::printf("known open, item %d: %s %s: %d figures\n", k->item, k->report, k->column, n);
}

INSTANTIATE_TEST_SUITE_P(EditorTypes, ReportDomain, ::testing::ValuesIn([] {
                             std::vector<int> v;
                             for (const SystemType t : annualsim::testing::PinnedTypes())
                                 v.push_back(ToStored(t));
                             return v;
                         }()),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

}  // namespace
}  // namespace m44::qzt::testing
