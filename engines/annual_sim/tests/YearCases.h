// The year cases of every air-system type the editor offers with each kind of equipment its
// system offers, adequate and short, built through the sample project: the cases of the pinned
// years and of the year domain's checks.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engines/annual_sim/tests/AnnualTestSupport.h"
#include "engines/plant_building/cPltSimController.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::annualsim::testing {

// The equipment a case's system heats and cools with.
enum class Kit {
    Plant,         // chilled- and hot-water coils: their capacity is the plant's
    Furnace,       // packaged DX cooling and a gas furnace (central, or in each zone)
    HeatPump,      // packaged DX cooling and an air-source heat pump (central, or in each zone)
    LoopHeatPump,  // the water-source heat pumps of a water loop
};
inline const char* KitName(Kit k) {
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
inline std::vector<Kit> KitsOf(SystemType t) {
    if (IsCentralSystem(t)) return {Kit::Plant, Kit::Furnace, Kit::HeatPump};
    if (IsDXTerminalUnit(t)) return {Kit::Furnace, Kit::HeatPump};
    if (t == SystemType::WaterSourceHeatPump) return {Kit::LoopHeatPump};
    if (IsFanCoilSystem(t)) return {Kit::Plant};
    return {};
}

// Shares of the design load a unit is given: adequate, short, far short. A plant's coils
// have no capacity of their own on the air side: their year is one case.
inline constexpr double kSizes[] = {1.25, 0.3, 0.05};

struct PinCase {
    SystemType type{};
    Kit kit{};
    double size = 0.0;  // of the design load; 0 where the kit has no capacity of its own
};

inline std::vector<PinCase> CasesOf(SystemType t) {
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

inline std::string CaseName(const PinCase& c) {
    std::string n = KitName(c.kit);
    if (c.size > 0.0) n += "At" + std::to_string(static_cast<int>(std::lround(c.size * 100.0)));
    return n;
}

// The types the editor offers (every one but the convective panels, which only a stored or
// translated system carries) with at least one kit.
inline std::vector<SystemType> PinnedTypes() {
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
inline constexpr float kWall[] = {1500.0f, 1000.0f};
// Zones past the second (a case of more zones than the pinned years'): an interior room of no
// wall and 20 cfm of infiltration, which cools in every hour, a room behind 3,000 ft2 of wall,
// which heats most of the year, and one behind 400 ft2.
inline constexpr float kMoreWalls[] = {0.0f, 3000.0f, 400.0f};
inline constexpr float kMoreInfil[] = {20.0f, 100.0f, 100.0f};
inline constexpr float kPeople = 3.0f, kLightsW = 500.0f, kEquipW = 500.0f, kInfil = 100.0f,
                       kCfm = 1000.0f, kVent = 150.0f, kFanKW = 0.5f;

// The terminal of a type's zones: the first the editor offers with a reheat coil, else the
// first it offers; a four-pipe induction system's zones take its induction units (the editor
// offers no list there: the type names the terminal), and a diffuser where it offers none.
inline SupplyTerminal TerminalOf(SystemType t) {
    if (t == SystemType::FourPipeInduction) return SupplyTerminal::Induction;
    const auto offered = TerminalsOffered(t);
    for (const SupplyTerminal s : offered)
        if (HasReheat(s)) return s;
    return offered.empty() ? SupplyTerminal::Diffuser : offered.front();
}

// Gives system `a` of case `k` its equipment, each unit sized at the case's share of its
// design load: heat[z] and cool[z] (Btu/h) of zone z, or of the system at 0.
inline void GiveEquipment(AnnualFixture& f, items::AirSystemData& a, const PinCase& k,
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

// A case's shape beside the pinned years' (which keep the defaults): the zones of a type that
// has several (up to 5), the times each zone counts its room, and zone units given 150 cfm of
// outdoor air each, ducted to the unit.
struct CaseShape {
    int zones = 2;
    int multiplier = 1;
    bool unitOutdoorAir = false;
};

// The system of one case, built on the sample project's single-zone system; `heatDesign`
// and `coolDesign` (Btu/h) are given the system's design loads by hand.
inline std::shared_ptr<items::AirSystemData> BuildCase(AnnualFixture& f, const PinCase& k,
                                                       double& heatDesign, double& coolDesign,
                                                       const CaseShape& shape = {}) {
    const SystemType t = k.type;
    const int zones = IsSingleZoneType(t) ? 1 : shape.zones;
    const bool units = HasZoneEquipment(t);
    const auto wallOf = [](int z) { return z <= 2 ? kWall[z - 1] : kMoreWalls[z - 3]; };
    const auto infilOf = [](int z) { return z <= 2 ? kInfil : kMoreInfil[z - 3]; };
    const auto times = static_cast<float>(shape.multiplier);
    std::vector<std::int16_t> spaces;
    for (int z = 1; z <= zones; ++z)
        spaces.push_back(f.project.WallOnlySpace(wallOf(z), kPeople, kLightsW, kEquipW, infilOf(z),
                                                 250.0f, 200.0f, "Room " + std::to_string(z)));
    // Outdoor air per zone: a central system's, or a zone unit's own where the case ducts it.
    const float vent = units && !shape.unitOutdoorAir ? 0.0f : kVent;
    auto a = f.project.SingleZoneCav(spaces[0], kCfm * times, units ? 0.0f : vent,
                                     units ? 0.0f : kFanKW, 70.0f);
    a->General().SetSystemType(t);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zones));
    const SupplyTerminal term = TerminalOf(t);
    for (int z = 1; z <= zones; ++z) {
        items::ZoneData& zd = a->Zone(z);
        zd.SetSpaceCount(1);
        zd.SetSpaceIndex(spaces[static_cast<std::size_t>(z - 1)], 1);
        zd.SetSpaceMultiplier(static_cast<std::int16_t>(shape.multiplier), 1);
        zd.SetTerminalType(term);
        // An induction unit heats with its own coil where the system says its units have one
        // (the zones' reheat flag): the central air is cooled only, so a zone without it has
        // no heat at all.
        zd.SetHasReheatCoil(HasReheat(term) || term == SupplyTerminal::Induction);
        zd.SetHeatingUnitType(ZoneHeatingUnit::None);
        zd.SetOccCoolingSetpoint(75.0f);
        zd.SetOccHeatingSetpoint(70.0f);
        zd.SetThrottlingRange(0.1f);
    }
    f.project.SizeForSimulation(*a, kCfm * times, 1000.0f * times);
    a->SizingData().SetVentilationAirflow(vent * times * static_cast<float>(zones));
    if (HasConstantZoneAirflow(t))
        for (int z = 1; z <= zones; ++z) a->ZoneSizing(z).SetMinimumAirflow(kCfm * times);
    if (t == SystemType::TwoFanDualDuctVAV) {
        // The hot deck's own fan moves the air its sizing gives it (the editor takes it from
        // 1 cfm up): as much as the supply, so that each box can heat on hot air alone.
        a->SizingData().SetHotDeckAirflow(a->SizingData().SupplyAirflow());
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
        return times * (wall.OverallUValue() * wallOf(z) + 1.08 * (infilOf(z) + vent));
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
                d += times * (kPeople * 450.0 + (kLightsW + kEquipW) * 3.41214) +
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
    // A zone unit's own outdoor air, ducted to it (the editor's zone sizing column of a
    // terminal unit's ventilation air).
    if (units && shape.unitOutdoorAir) {
        a->SizingData().SetVentilationAirflow(kVent * times * static_cast<float>(zones));
        for (int z = 1; z <= zones; ++z) a->ZoneSizing(z).SetTerminalFanAirflow(kVent * times);
    }
    return a;
}

// Saves a system whose year has run, as simulation control does, for plants to read it; False
// (with `error`) where it could not be saved.
inline bool SaveForPlants(AnnualFixture& f, items::AirSystemData& system, std::string& error) {
    system.SetWorkFolder(f.dir.path().string());
    system.SetFilePrefix("QZT42A");
    system.General().SetIsSized(true);
    system.General().SetDesignLoadsValid(true);
    system.General().SetIsSimulated(true);
    system.General().SetHasChilledWaterCoils(true);
    system.General().SetHasHotWaterCoils(true);
    if (system.Save()) return true;
    error = "the system was not saved";
    return false;
}

// A plant of `type` (a chiller plant: water-cooled chillers, each on the tower `tower`; a
// hot-water boiler plant: boilers of 80 % efficiency) of `capacity` Btu/h in all serving the
// saved `system` `multiplier` times, simulated over its year; none (with `error`) where the
// run failed. Its machines share the capacity as `shares` gives (one machine by default),
// under `control`.
inline std::shared_ptr<items::PlantObject> RunPlant(
    AnnualFixture& f, const items::AirSystemData& system, PlantType type, double capacity,
    std::int16_t tower, std::string& error, const std::vector<double>& shares = {1.0},
    int multiplier = 1, PlantUnitControl control = PlantUnitControl::Sequenced) {
    const bool chillers = type == PlantType::ChillerPlant;
    std::vector<std::int16_t> machines;
    for (const double share : shares) {
        const double each = capacity * share;
        const std::string tag = std::to_string(static_cast<long>(each));
        if (chillers) {
            items::ChillerData c;
            c.SetDatabase(f.project.Db());
            c.SetDataFile(f.project.Path("QZT42CHL.DAT"));
            c.New();
            c.SetName("Chiller " + tag);
            c.SetFullLoadCapacity(static_cast<float>(each / 12000.0));
            if (!c.Save()) error = "chiller not saved";
            machines.push_back(c.Index());
        } else {
            items::BoilerData b;
            b.SetDatabase(f.project.Db());
            b.SetDataFile(f.project.BoilerFile());
            b.New();
            b.SetName("Boiler " + tag);
            b.SetGrossOutput(static_cast<float>(each / 1000.0));
            b.SetEnergyInput(static_cast<float>(each / 1000.0 / 0.8));
            if (!b.Save()) error = "boiler not saved";
            machines.push_back(b.Index());
        }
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
    p->Systems().SetMultiplier(static_cast<std::int16_t>(multiplier), 1);
    p->Data().SetUnitCount(static_cast<std::int16_t>(machines.size()));
    p->Data().SetPlantControl(control);
    // 2.4 gpm a ton of chilled water; 20 F of hot-water drop.
    const auto gpm = [&](double q) {
        return static_cast<float>(chillers ? 2.4 * q / 12000.0 : q / 500.0 / 20.0);
    };
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const int u = static_cast<int>(i) + 1;
        p->Data().SetEquipmentIndex(machines[i], u);
        if (chillers) p->Data().SetTowerIndex(tower, u);
        p->Data().SetPrimaryPumpFlow(gpm(capacity * shares[i]), u);
        p->Data().SetPrimaryPumpHead(40.0f, u);
    }
    p->Data().SetSecondaryPumpFlow(gpm(capacity));
    p->Data().SetSecondaryPumpHead(60.0f);
    p->General().SetOutputFlags();
    calc::cPltSimController c;
    const auto d = f.project.Common();
    c.CommonData().Populate(d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
                            d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(),
                            d->WallFileName(), d->WindowFileName(), d->RoofFileName(),
                            f.project.TowerFile(), f.project.BoilerFile(),
                            f.project.Path("QZT42CHL.DAT"), "", "", f.project.SimWeatherFile(),
                            d->WorkPath(), "QZT42", "QZT42D", false, 0, 0);
    c.SetPlant(p);
    c.OnError.Connect([&](const ErrorEventArgs& e) {
        if (error.empty()) error = e.Method + " " + e.Description;
    });
    if (!c.Calculate()) return nullptr;
    return p;
}

}  // namespace m44::annualsim::testing
