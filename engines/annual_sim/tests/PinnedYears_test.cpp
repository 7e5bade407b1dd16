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
#include "engines/plant_building/cPltSimController.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::annualsim::testing {
namespace {

// The equipment a case's system heats and cools with.
enum class Kit {
    Plant,         // chilled- and hot-water coils: their capacity is the plant's
    Furnace,       // packaged DX cooling and a gas furnace (central, or in each zone)
    HeatPump,      // packaged DX cooling and an air-source heat pump (central, or in each zone)
    LoopHeatPump,  // the water-source heat pumps of a water loop
};
const char* KitName(Kit k) {
    switch (k) {
        case Kit::Plant:
            return "Plant";
        case Kit::Furnace:
            return "Furnace";
        case Kit::HeatPump:
            return "HeatPump";
        case Kit::LoopHeatPump:
            return "LoopHeatPump";
    }
    return "?";
}

// The kits a system type offers: a central air handler's coils on the plant's water or in a
// packaged unit; a DX zone unit's heat from a burner or its heat pump; the loop's heat pumps;
// the fan coils' plant water.
std::vector<Kit> KitsOf(SystemType t) {
    if (IsCentralSystem(t)) return {Kit::Plant, Kit::Furnace, Kit::HeatPump};
    if (IsDXTerminalUnit(t)) return {Kit::Furnace, Kit::HeatPump};
    if (t == SystemType::WaterSourceHeatPump) return {Kit::LoopHeatPump};
    if (IsFanCoilSystem(t)) return {Kit::Plant};
    return {};
}

// Shares of the design load a unit is given: adequate, short, far short. A plant's coils
// have no capacity of their own on the air side: their year is one case.
constexpr double kSizes[] = {1.25, 0.3, 0.05};

struct PinCase {
    SystemType type{};
    Kit kit{};
    double size = 0.0;  // of the design load; 0 where the kit has no capacity of its own
};

std::vector<PinCase> CasesOf(SystemType t) {
    std::vector<PinCase> out;
    for (const Kit k : KitsOf(t)) {
        if (k == Kit::Plant) {
            out.push_back({t, k, 0.0});
            continue;
        }
        for (const double s : kSizes) out.push_back({t, k, s});
    }
    return out;
}

std::string CaseName(const PinCase& c) {
    std::string n = KitName(c.kit);
    if (c.size > 0.0) n += "At" + std::to_string(static_cast<int>(std::lround(c.size * 100.0)));
    return n;
}

// The types the editor offers (every one but the convective panels, which only a stored or
// translated system carries) with at least one kit.
std::vector<SystemType> PinnedTypes() {
    std::vector<SystemType> out;
    for (const SystemType t : KindMembers<SystemType>::members)
        if (t != SystemType::ConvectiveCoolingHeating && !KitsOf(t).empty()) out.push_back(t);
    return out;
}

// Each zone: one room of 1,000 ft2 behind north wall (1,500 ft2 in the first zone, 1,000 in
// the second, so that the zones part), 3 people (250 Btu/h sensible, 200 latent each), 500 W of
// lights and 500 W of equipment in every hour, 100 cfm of infiltration; 1,000 cfm of supply,
// 150 cfm of it outdoor air on a central system, a 0.5 kW supply fan. The rooms heat below
// some 55 F outdoors and cool above.
constexpr float kWall[] = {1500.0f, 1000.0f};
constexpr float kPeople = 3.0f, kLightsW = 500.0f, kEquipW = 500.0f, kInfil = 100.0f,
                kCfm = 1000.0f, kVent = 150.0f, kFanKW = 0.5f;

// The terminal of a type's zones: the first the editor offers with a reheat coil, else the
// first it offers (a diffuser where it offers none).
SupplyTerminal TerminalOf(SystemType t) {
    const auto offered = TerminalsOffered(t);
    for (const SupplyTerminal s : offered)
        if (HasReheat(s)) return s;
    return offered.empty() ? SupplyTerminal::Diffuser : offered.front();
}

// The system of one case, built on the sample project's single-zone system.
// Gives system `a` of case `k` its equipment, each unit sized at the case's share of its
// design load: heat[z] and cool[z] (Btu/h) of zone z, or of the system at 0.
void GiveEquipment(AnnualFixture& f, items::AirSystemData& a, const PinCase& k,
                   const std::vector<double>& heat, const std::vector<double>& cool) {
    const int zones = a.General().NumberOfZones();
    const bool units = HasZoneEquipment(k.type);
    // A unit's capacity (MBH) and compressor input (kW, at a COP of 3).
    const auto mbh = [&](double design) { return static_cast<float>(k.size * design / 1e3); };
    const auto kw = [&](double design) {
        return static_cast<float>(k.size * design / 3412.14 / 3.0);
    };
    if (units) {
        a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        for (int z = 1; z <= zones; ++z) {
            a.ZoneSizing(z).SetTerminalFanAirflow(0.0f);
            a.Zone(z).SetTerminalFanValue(0.0f);
        }
    }
    switch (k.kit) {
        case Kit::Plant:
            a.General().SetEquipmentClass(units ? EquipmentClass::TerminalUnits
                                                : EquipmentClass::ChilledWaterAirHandler);
            a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
            a.HeatingCoil().SetSource(HeatSource::HotWater);
            a.ZoneComponents().SetTerminalCoolingSource(CoolingSource::ChilledWater);
            a.ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
            break;
        case Kit::Furnace:
        case Kit::HeatPump: {
            const bool hp = k.kit == Kit::HeatPump;
            const HeatSource hs = hp ? HeatSource::AirSourceHeatPump : HeatSource::NaturalGas;
            a.CoolingCoil().SetSource(CoolingSource::AirCooledDX);
            a.HeatingCoil().SetSource(hs);
            if (units) {
                a.ZoneComponents().SetTerminalCoolingSource(CoolingSource::AirCooledDX);
                a.ZoneComponents().SetTerminalHeatSource(hs);
                for (int z = 1; z <= zones; ++z) {
                    auto& zd = a.Zone(z);
                    zd.SetTermCoolingGrossCapacity(mbh(cool.at(z)));
                    zd.SetTermCoolingDesignOAT(95.0f);
                    zd.SetTermCoolingCompressorPower(kw(cool.at(z)));
                    zd.SetTermCoolingCutoffOAT(55.0f);
                    zd.SetTermCombustionCapacity(mbh(heat.at(z)));
                    zd.SetTermCombustionEfficiency(80.0f);
                    zd.SetTermHeatingGrossCapacity(mbh(heat.at(z)));
                    zd.SetTermHeatingDesignOAT(47.0f);
                    zd.SetTermHeatingCompressorPower(kw(heat.at(z)));
                    zd.SetTermHeatingCutoffOAT(-10.0f);
                }
                break;
            }
            a.General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
            auto& cc = a.CoolingCoil();
            cc.SetGrossCapacity(mbh(cool.at(0)));
            cc.SetDesignOAT(95.0f);
            cc.SetCompressorPower(kw(cool.at(0)));
            cc.SetCutoffOAT(55.0f);
            auto& hc = a.HeatingCoil();
            if (hp) {
                hc.SetGrossCapacity(mbh(heat.at(0)));
                hc.SetDesignOAT(47.0f);
                hc.SetCompressorPower(kw(heat.at(0)));
                hc.SetCutoffOAT(-10.0f);
                hc.SetAuxHeatingType(HeatSource::ElectricResistance);
            } else {
                hc.SetAverageEfficiency(85.0f);
                hc.SetHeatingCapacity(mbh(heat.at(0)));
            }
            break;
        }
        case Kit::LoopHeatPump:
            a.ZoneComponents().SetTerminalHeatSource(HeatSource::WaterSourceHeatPump);
            a.HeatingCoil().SetSource(HeatSource::WaterSourceHeatPump);
            for (int z = 1; z <= zones; ++z) {
                auto& zd = a.Zone(z);
                zd.SetTermHeatingGrossCapacity(mbh(heat.at(z)));
                zd.SetTermHeatingDesignOAT(70.0f);
                zd.SetTermHeatingCompressorPower(kw(heat.at(z)));
                zd.SetTermCoolingGrossCapacity(mbh(cool.at(z)));
                zd.SetTermCoolingDesignOAT(70.0f);
                zd.SetTermCoolingCompressorPower(kw(cool.at(z)));
            }
            a.MiscComponents().SetLoopConfiguration(WaterLoopConfiguration::Open);
            a.MiscComponents().SetCoolingTowerIndex(SourceWater(f, 70.0f));
            break;
    }
}

// `heatDesign` and `coolDesign` (Btu/h) are given the system's design loads by hand.
std::shared_ptr<items::AirSystemData> BuildCase(AnnualFixture& f, const PinCase& k,
                                                double& heatDesign, double& coolDesign) {
    const SystemType t = k.type;
    const int zones = IsSingleZoneType(t) ? 1 : 2;
    const bool units = HasZoneEquipment(t);
    std::vector<std::int16_t> spaces;
    for (int z = 0; z < zones; ++z)
        spaces.push_back(f.project.WallOnlySpace(kWall[z], kPeople, kLightsW, kEquipW, kInfil,
                                                 250.0f, 200.0f, "Room " + std::to_string(z + 1)));
    const float vent = units ? 0.0f : kVent;
    auto a = f.project.SingleZoneCav(spaces[0], kCfm, vent, units ? 0.0f : kFanKW, 70.0f);
    a->General().SetSystemType(t);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zones));
    const SupplyTerminal term = TerminalOf(t);
    for (int z = 1; z <= zones; ++z) {
        items::ZoneData& zd = a->Zone(z);
        zd.SetSpaceCount(1);
        zd.SetSpaceIndex(spaces[static_cast<std::size_t>(z - 1)], 1);
        zd.SetSpaceMultiplier(1, 1);
        zd.SetTerminalType(term);
        zd.SetHasReheatCoil(HasReheat(term));
        zd.SetHeatingUnitType(ZoneHeatingUnit::None);
        zd.SetOccCoolingSetpoint(75.0f);
        zd.SetOccHeatingSetpoint(70.0f);
        zd.SetThrottlingRange(0.1f);
    }
    f.project.SizeForSimulation(*a, kCfm, 1000.0f);
    a->SizingData().SetVentilationAirflow(vent * static_cast<float>(zones));
    if (HasConstantZoneAirflow(t))
        for (int z = 1; z <= zones; ++z) a->ZoneSizing(z).SetMinimumAirflow(kCfm);
    if (t == SystemType::TwoFanDualDuctVAV) {
        items::FanData& h = a->HotDeckFan();
        h.SetFanType(FanType::ForwardCurved);
        h.SetPerformanceSpec(FanPerformance::MotorKW);
        h.SetValue(0.2f);
        h.SetEfficiency(0.6f);
        for (int i = 1; i <= 11; ++i) h.SetPartLoadPower(1.0f, i);
    }
    // The first capacity controls the editor offers the type, the fan cycled with them where
    // that control cycles it.
    const SupplyAirTempControl cool = CoolingControlsOffered(t).front();
    const SupplyAirTempControl heat = HeatingControlsOffered(t, true, cool).front();
    a->CoolingCoil().SetPresent(HasCentralCooling(t) || units);
    a->CoolingCoil().SetCapacityControl(cool);
    a->HeatingCoil().SetCapacityControl(heat);
    a->CoolingCoil().SetFanCycled(cool == SupplyAirTempControl::ConstantTempFanCycled);
    a->HeatingCoil().SetFanCycled(heat == SupplyAirTempControl::ConstantTempFanCycled);

    // The design loads by hand, per zone: heating the losses at 0 F outdoors to 70 F; cooling
    // the gains (people sensible and latent, lights, equipment, a central fan's heat shared
    // out) and the losses reversed at 95 F to 75 F.
    items::WallData wall;
    wall.SetDatabase(f.project.Db());
    wall.SetDataFile(f.project.Path("QZT42WAL.DAT"));
    wall.Load(f.project.StandardWall());
    const auto ua = [&](int z) {
        return wall.OverallUValue() * kWall[z - 1] + 1.08 * (kInfil + vent);
    };
    // Btu/h: zone z's (1..zones), or the system's (0) as the sum of its zones'.
    const auto heatOf = [&](int z) {
        double d = 0.0;
        for (int i = 1; i <= zones; ++i)
            if (z == 0 || z == i) d += ua(i) * 70.0;
        return d;
    };
    const auto coolOf = [&](int z) {
        double d = 0.0;
        for (int i = 1; i <= zones; ++i)
            if (z == 0 || z == i)
                d += kPeople * 450.0 + (kLightsW + kEquipW) * 3.41214 +
                     (units ? 0.0 : kFanKW * 3412.14 / zones) + ua(i) * (95.0 - 75.0);
        return d;
    };
    heatDesign = heatOf(0);
    coolDesign = coolOf(0);
    std::vector<double> heatLoads, coolLoads;
    for (int z = 0; z <= zones; ++z) {
        heatLoads.push_back(heatOf(z));
        coolLoads.push_back(coolOf(z));
    }
    GiveEquipment(f, *a, k, heatLoads, coolLoads);
    return a;
}

// One case's figures by name, in a fixed order.
using Figures = std::vector<std::pair<std::string, double>>;

// The plants of a system on the plant's water, each at every share of the system's design
// load: a chiller plant (one water-cooled chiller and its tower) and a hot-water boiler plant
// (one boiler), each simulated over the system's year. Their figures: the year's sum of every
// output the plant keeps (load, unmet load, energy of each kind) and its short hours.
void PlantFigures(AnnualFixture& f, items::AirSystemData& system, double heatDesign,
                  double coolDesign, Figures& out, std::string& error) {
    system.SetWorkFolder(f.dir.path().string());
    system.SetFilePrefix("QZT42A");
    system.General().SetIsSized(true);
    system.General().SetDesignLoadsValid(true);
    system.General().SetIsSimulated(true);
    system.General().SetHasChilledWaterCoils(true);
    system.General().SetHasHotWaterCoils(true);
    if (!system.Save()) {
        error = "the system was not saved";
        return;
    }
    const std::int16_t tower = f.project.Tower(2);
    for (const double size : kSizes)
        for (const PlantType type : {PlantType::ChillerPlant, PlantType::HotWaterBoiler}) {
            const bool chillers = type == PlantType::ChillerPlant;
            std::int16_t unit = 0;
            if (chillers) {
                items::ChillerData c;
                c.SetDatabase(f.project.Db());
                c.SetDataFile(f.project.Path("QZT42CHL.DAT"));
                c.New();
                c.SetName("Chiller " + std::to_string(static_cast<int>(size * 100)));
                c.SetFullLoadCapacity(static_cast<float>(size * coolDesign / 12000.0));
                if (!c.Save()) error = "chiller not saved";
                unit = c.Index();
            } else {
                items::BoilerData b;
                b.SetDatabase(f.project.Db());
                b.SetDataFile(f.project.BoilerFile());
                b.New();
                b.SetName("Boiler " + std::to_string(static_cast<int>(size * 100)));
                b.SetGrossOutput(static_cast<float>(size * heatDesign / 1000.0));
                b.SetEnergyInput(static_cast<float>(size * heatDesign / 1000.0 / 0.8));
                if (!b.Save()) error = "boiler not saved";
                unit = b.Index();
            }
            auto p = std::make_shared<items::PlantObject>();
            p->SetDatabase(f.project.Db());
            p->SetWorkFolder(f.dir.path().string());
            p->SetFilePrefix("QZT42P");
            p->New();
            p->SetName(chillers ? "Chillers" : "Boilers");
            p->General().SetPlantType(type);
            p->Systems().SetCount(1);
            p->Systems().SetSystemIndex(system.Index(), 1);
            p->Systems().SetMultiplier(1, 1);
            p->Data().SetUnitCount(1);
            p->Data().SetEquipmentIndex(unit, 1);
            if (chillers) p->Data().SetTowerIndex(tower, 1);
            // 2.4 gpm a ton of chilled water; 20 F of hot-water drop.
            const float gpm = static_cast<float>(chillers ? 2.4 * size * coolDesign / 12000.0
                                                          : size * heatDesign / 500.0 / 20.0);
            p->Data().SetPrimaryPumpFlow(gpm, 1);
            p->Data().SetSecondaryPumpFlow(gpm);
            p->Data().SetPrimaryPumpHead(40.0f, 1);
            p->Data().SetSecondaryPumpHead(60.0f);
            p->General().SetOutputFlags();
            calc::cPltSimController c;
            const auto d = f.project.Common();
            c.CommonData().Populate(
                d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
                d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(), d->WallFileName(),
                d->WindowFileName(), d->RoofFileName(), f.project.TowerFile(),
                f.project.BoilerFile(), f.project.Path("QZT42CHL.DAT"), "", "",
                f.project.SimWeatherFile(), d->WorkPath(), "QZT42", "QZT42D", false, 0, 0);
            c.SetPlant(p);
            c.OnError.Connect([&](const ErrorEventArgs& e) {
                if (error.empty()) error = e.Method + " " + e.Description;
            });
            if (!c.Calculate()) return;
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
