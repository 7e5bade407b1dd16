// What held stays held: a year of every air-system type with each kind of equipment its
// system offers (chilled- and hot-water coils of the plant, packaged DX cooling with a furnace
// or an air-source heat pump, zone units of the same, the water-source heat pumps' loop), the
// packaged units adequate (1.25 x the design load), short (0.3) and far short (0.05), over the
// clear-sky sample year. Each case's figures are pinned in pinned_years/<type>.csv: the year's
// sum of every hourly output the system's configuration keeps (coil loads, loads met, energy by
// source, the zones' unmet loads, fans), the units' short hours, each zone's temperatures (lowest,
// highest and mean, occupied hours in each band) and the moisture the coils took out of the
// air against the latent gains and what was left unremoved.
//
// This is a regression pin, not a physics check: the figures are this program's own, kept so
// that no change moves one unnoticed. The hand figures live in the other tests.
//
// REWRITING THE TABLE. Run the test with M44K_REPIN=1 in the environment (for example
//   M44K_REPIN=1 build/engines/annual_sim/annual_sim_pinned_tests
// ) and it writes each type's file in the source tree instead of comparing. A commit that
// rewrites a file must, in its message or its issue's closing note, name every figure that
// moved (case, figure, before and after) and the mend that moved it, with why the new figure
// is right. A rewrite without that note is not to be merged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/annual_sim/tests/YearCases.h"
#include "engines/plant_building/cPltSimController.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::annualsim::testing {
namespace {

// One case's figures by name, in a fixed order.
using Figures = std::vector<std::pair<std::string, double>>;

// The plants of a system on the plant's water, each at every share of the system's design
// load: a chiller plant (one water-cooled chiller and its tower) and a hot-water boiler plant
// (one boiler), each simulated over the system's year. Their figures: the year's sum of every
// output the plant keeps (load, unmet load, energy of each kind) and its short hours.
void PlantFigures(AnnualFixture& f, items::AirSystemData& system, double heatDesign,
                  double coolDesign, Figures& out, std::string& error) {
    if (!SaveForPlants(f, system, error)) return;
    const std::int16_t tower = f.project.Tower(2);
    for (const double size : kSizes)
        for (const PlantType type : {PlantType::ChillerPlant, PlantType::HotWaterBoiler}) {
            const bool chillers = type == PlantType::ChillerPlant;
            const auto p = RunPlant(f, system, type, size * (chillers ? coolDesign : heatDesign),
                                    tower, error);
            if (p == nullptr) return;
            const std::string name = std::string(chillers ? "chiller plant" : "boiler plant") +
                                     " at " + std::to_string(static_cast<int>(size * 100)) + "% ";
            const auto& g = p->General();
            for (int i = 1; i <= g.OutputCount(); ++i) {
                double sum = 0.0;
                for (int h = 1; h <= 8760; ++h) sum += p->Outputs().Value(i, h);
                const int id = g.OutputFlag(i);
                const items::OutputDefinition* def = items::FindOutput(id);
                if (sum != 0.0)
                    out.emplace_back(name + "output " + std::to_string(id) + " " +
                                         (def != nullptr ? def->label : "?"),
                                     sum);
            }
            auto& u = p->UnmetLoads();
            double band[4] = {};
            for (int m = 1; m <= 12; ++m) {
                band[0] += u.HoursShort0To5(m);
                band[1] += u.HoursShort5To10(m);
                band[2] += u.HoursShortOver10(m);
                band[3] += u.HoursSufficient(m);
            }
            static const char* const names[] = {"hours short 0-5%", "hours short 5-10%",
                                                "hours short over 10%", "hours sufficient"};
            for (int b = 0; b < 4; ++b)
                if (band[b] != 0.0) out.emplace_back(name + names[b], band[b]);
        }
}

Figures RunCase(const PinCase& k, std::string& error) {
    AnnualFixture f;
    f.project.SyntheticSimulationWeather();
    double heatDesign = 0.0, coolDesign = 0.0;
    auto system = BuildCase(f, k, heatDesign, coolDesign);
    // The outputs the system's configuration keeps, as the program lists them, and the
    // zones' unmet loads (which a user chooses).
    std::vector<int> ids = items::AirSystemOutputIds(*system);
    for (const int unmet : {OutputId::ZoneUnmetCoolingLoad, OutputId::ZoneUnmetHeatingLoad})
        if (std::find(ids.begin(), ids.end(), unmet) == ids.end()) ids.push_back(unmet);
    AnnualFixture::ChooseOutputs(*system, ids);
    auto calc = f.Make(system);
    const int zones = system->General().NumberOfZones();
    // What the year's outputs do not keep, hour by hour: the moisture the coils took (MBH of
    // latent heat: central and precool coils, a zone unit's coil), what was left unremoved,
    // and each zone's temperature.
    double coilLatent = 0.0, unremoved = 0.0;
    std::vector<double> tSum(static_cast<std::size_t>(zones), 0.0);
    int hours = 0;
    const bool zoneUnits = airsim::CategoryOf(k.type) == airsim::SimSystemCategory::ZoneUnits;
    calc->SetHourWatch([&](int, CSimEngine& e) {
        const SimSeo& o = e.Outputs();
        double lat =
            (o.SeoQTotCoolCoil - o.SeoQSensCoolCoil) + (o.SeoQTotPrecool - o.SeoQSensPrecool);
        for (int z = 1; z <= zones; ++z) {
            const CCurrentZoneState& c = e.Curr()(z);
            if (zoneUnits) lat += c.CoolCoilTot() - c.CoolCoilSens();
            tSum[static_cast<std::size_t>(z - 1)] += c.TZone();
        }
        coilLatent += lat / 1000.0;
        unremoved += e.LatentUnremoved() / 1000.0;
        ++hours;
    });
    Figures out;
    if (!calc->Calculate()) {
        error = f.errors.empty() ? "the run failed"
                                 : f.errors[0].Method + " " + f.errors[0].Description;
        return out;
    }
    for (const int id : ids) {
        const double s = AnnualFixture::YearSum(*system, id);
        if (s != 0.0)
            out.emplace_back("output " + std::to_string(id) + " " + items::FindOutput(id)->label,
                             s);
    }
    const auto& u = system->UnmetLoads();
    for (int unit = 1; unit <= items::UnmetLoadStatistics::kUnits; ++unit) {
        double band[4] = {};
        for (int m = 1; m <= 12; ++m) {
            const int at = items::UnmetLoadStatistics::At(unit, m);
            band[0] += u.HoursShort0To5(at);
            band[1] += u.HoursShort5To10(at);
            band[2] += u.HoursShortOver10(at);
            band[3] += u.HoursSufficient(at);
        }
        static const char* const names[] = {"hours short 0-5%", "hours short 5-10%",
                                            "hours short over 10%", "hours sufficient"};
        for (int b = 0; b < 4; ++b)
            if (band[b] != 0.0)
                out.emplace_back("unit " + std::to_string(unit) + " " + names[b], band[b]);
    }
    for (int z = 1; z <= zones; ++z) {
        const auto& t = system->ZoneTemps(z);
        const std::string p = "zone " + std::to_string(z) + " ";
        out.emplace_back(p + "occupied min F", t.OccMinTemp());
        out.emplace_back(p + "occupied max F", t.OccMaxTemp());
        out.emplace_back(p + "unoccupied min F", t.UnoccMinTemp());
        out.emplace_back(p + "unoccupied max F", t.UnoccMaxTemp());
        out.emplace_back(p + "mean F",
                         hours > 0 ? tSum[static_cast<std::size_t>(z - 1)] / hours : 0.0);
        for (int b = 1; b <= 5; ++b)
            out.emplace_back(p + "occupied hours in band " + std::to_string(b),
                             t.OccHoursInBand(b));
    }
    double gains = 0.0;
    for (int h = 1; h <= 8760; ++h) gains += calc->LatentLoad(h) / 1000.0;
    out.emplace_back("latent gains MBHh", gains);
    out.emplace_back("coil latent removed MBHh", coilLatent);
    out.emplace_back("latent unremoved MBHh", unremoved);
    if (k.kit == Kit::Plant) PlantFigures(f, *system, heatDesign, coolDesign, out, error);
    return out;
}

std::string FileOf(SystemType t) {
    char name[32];
    std::snprintf(name, sizeof name, "type%02d.csv", static_cast<int>(ToStored(t)));
    return std::string(M44_PINNED_YEARS_DIR) + "/" + name;
}

// The pinned figures of a type's file: (case, figure) -> value. Lines starting with # are
// comments.
std::map<std::pair<std::string, std::string>, double> ReadPinned(const std::string& file) {
    std::map<std::pair<std::string, std::string>, double> out;
    std::ifstream in(file);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const auto a = line.find(','), b = line.rfind(',');
        if (a == std::string::npos || a == b) continue;
        out[{line.substr(0, a), line.substr(a + 1, b - a - 1)}] = std::stod(line.substr(b + 1));
    }
    return out;
}

// A regression pin, not a physics tolerance: the same build gives the same year to the bit;
// 1e-6 of a figure leaves room only for a different compiler's rounding of float sums.
bool Same(double pinned, double now) {
    return std::fabs(pinned - now) <= 1e-6 * std::max(std::fabs(pinned), std::fabs(now)) + 1e-9;
}

class PinnedYear : public ::testing::TestWithParam<SystemType> {};

TEST_P(PinnedYear, EveryFigureIsTheOnePinned) {
    const SystemType t = GetParam();
    const bool repin =
        std::getenv("M44K_REPIN") != nullptr && std::string(std::getenv("M44K_REPIN")) == "1";
    const std::string file = FileOf(t);
    std::ostringstream written;
    written << "# The pinned year of system type " << ToStored(t)
            << ". Written by PinnedYears_test with M44K_REPIN=1;\n"
               "# a rewrite names every moved figure and the mend that moved it.\n"
               "case,figure,value\n";
    const auto pinned = repin ? decltype(ReadPinned(file)){} : ReadPinned(file);
    if (!repin) {
        ASSERT_FALSE(pinned.empty()) << "no pinned figures in " << file;
    }
    int moved = 0, unpinned = 0, compared = 0;
    std::set<std::pair<std::string, std::string>> seen;
    for (const PinCase& c : CasesOf(t)) {
        std::string error;
        const Figures figs = RunCase(c, error);
        const std::string name = CaseName(c);
        EXPECT_TRUE(error.empty()) << name << ": " << error;
        for (const auto& [figure, value] : figs) {
            char v[40];
            std::snprintf(v, sizeof v, "%.12g", value);
            written << name << "," << figure << "," << v << "\n";
            if (repin) continue;
            seen.insert({name, figure});
            const auto it = pinned.find({name, figure});
            if (it == pinned.end()) {
                if (++unpinned <= 10)
                    ADD_FAILURE() << name << ", " << figure << ": " << v << ", pinned at none (0)";
                continue;
            }
            ++compared;
            if (!Same(it->second, value) && ++moved <= 40)
                ADD_FAILURE() << name << ", " << figure << ": pinned " << it->second << ", now "
                              << v;
        }
    }
    if (repin) {
        std::ofstream out(file, std::ios::trunc);
        out << written.str();
        ASSERT_TRUE(out.good()) << "could not write " << file;
        std::printf("wrote %s\n", file.c_str());
        return;
    }
    int gone = 0;
    for (const auto& [key, value] : pinned)
        if (!seen.count(key) && value != 0.0 && ++gone <= 10)
            ADD_FAILURE() << key.first << ", " << key.second << ": pinned " << value
                          << ", now none (0)";
    EXPECT_EQ(moved + unpinned + gone, 0) << "of " << compared << " figures compared";
}

INSTANTIATE_TEST_SUITE_P(EditorTypes, PinnedYear, ::testing::ValuesIn(PinnedTypes()),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

}  // namespace
}  // namespace m44::annualsim::testing
