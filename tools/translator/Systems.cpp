// The last category step: air systems with their central equipment, zones, terminals and
// starting sizing data, each given a fan/thermostat schedule built from its own profiles.
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Strings.h"
#include "platform/win/WinPath.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/StepSupport.h"
#include "tools/translator/Translator.h"

namespace m44::translator {
using namespace steps;

namespace {

// Starting name of every schedule TranslateTstatSchedule saves; CheckNames compares it there with
// the names already in the target.
constexpr const char* kFanScheduleName = "Fan/Thermostat Schedule";

// What an old system type code becomes: equipment class, system type and the energy
// sources of the cooling, heating, precool, preheat, terminal heating and zone unit coils.
// The old files hold no sources: a translated system takes the sources a new system of its
// type has (its type defaults), so a chilled-water air handler is translated as one and its
// plants serve it. The positions the old conversion wrote here (2 and 6 for the chilled and
// hot water of every central system) are these sources' places in the editor's lists, not
// their stored codes: stored as numbers they made every such system water-cooled DX with
// propane heat. The tempering ventilation unit, a packaged rooftop here while a new one is a
// chilled-water air handler, is read the same way: air-cooled DX and electric resistance.
struct TypeRow {
    // The rows below fill these fields by position, so changing their order changes the meaning of
    // the whole table.
    std::int16_t equipmentClass, systemType;
    CoolingSource cooling;
    HeatSource heating;
    CoolingSource precool;
    HeatSource preheat, terminalHeat, zoneUnitHeat;
};
constexpr CoolingSource kAny = CoolingSource::Any, kACDX = CoolingSource::AirCooledDX,
                        kWCDX = CoolingSource::WaterCooledDX, kCW = CoolingSource::ChilledWater;
// kNone is the enumeration's Any value, just like kAny for cooling; it marks a coil for which the
// table names no source.
constexpr HeatSource kNone = HeatSource::Any, kElec = HeatSource::ElectricResistance,
                     kWSHP = HeatSource::WaterSourceHeatPump, kHW = HeatSource::HotWater;
// For old codes with no defined equipment: class 1, the given system type and no sources.
constexpr TypeRow kUndefined(std::int16_t type) {
    return {1, type, kAny, kNone, kAny, kNone, kNone, kNone};
}
// The central coils are the same in each of these rows, chilled water for cooling and precool, hot
// water for heating and preheat. Only the terminal and zone unit sources differ.
constexpr TypeRow kWater(std::int16_t cls, std::int16_t type, HeatSource terminal,
                         HeatSource unit) {
    return {cls, type, kCW, kHW, kCW, kHW, terminal, unit};
}
// Indexed by the old code minus 1, so the order of the rows is data: old code 5 reads the fifth
// row and becomes class 5, type 3. Code 8 reads the row with class 2, type 6.
constexpr TypeRow kTypes[21] = {
    kUndefined(1),
    kUndefined(8),
    kUndefined(1),
    kUndefined(2),
    kWater(5, 3, kHW, kHW),
    kWater(5, 4, kHW, kHW),
    kWater(5, 5, kHW, kHW),
    {2, 6, kACDX, kElec, kACDX, kElec, kElec, kElec},
    kWater(5, 7, kHW, kNone),
    kUndefined(8),
    kUndefined(8),
    kUndefined(8),
    kUndefined(8),
    kWater(5, 9, kHW, kHW),
    kWater(5, 10, kHW, kHW),
    {6, 12, kACDX, kElec, kACDX, kElec, kNone, kNone},
    {6, 14, kWCDX, kWSHP, kWCDX, kWSHP, kNone, kNone},
    kWater(6, 15, kNone, kNone),
    kWater(6, 16, kNone, kNone),
    kWater(6, 17, kNone, kNone),
    kUndefined(11),
};
// The table has a row for this code, yet TranslateSystems leaves the system out before any of its
// components are filled.
constexpr std::int16_t kConvectiveOldType = 20;

// A terminal of the old codes 1..9: the new terminal type and whether it has a reheat coil;
// code 6 depends on the old system type. Nothing for another code.
std::optional<std::pair<std::int16_t, bool>> Terminal(std::int16_t code, bool reheat,
                                                      std::int16_t oldSystemType) {
    switch (code) {
        // For codes 1 and 2 the reheat flag selects the neighbouring type: code 1 gives 1 without
        // a coil and 2 with one, code 2 gives 3 or 4.
        case 1:
            return std::pair<std::int16_t, bool>{reheat ? 2 : 1, reheat};
        case 2:
            return std::pair<std::int16_t, bool>{reheat ? 4 : 3, reheat};
        // Codes 3, 4 and 7 have a reheat coil whatever the flag says, and codes 5, 8 and 9 have
        // none.
        case 3:
            return std::pair<std::int16_t, bool>{5, true};
        case 4:
            return std::pair<std::int16_t, bool>{6, true};
        case 5:
            return std::pair<std::int16_t, bool>{7, false};
        case 6:
            // Under old system types 5 and 6 this code is the same terminal as code 1; under the
            // others it becomes 8, or 9 with reheat.
            if (oldSystemType == 5 || oldSystemType == 6)
                return std::pair<std::int16_t, bool>{reheat ? 2 : 1, reheat};
            return std::pair<std::int16_t, bool>{reheat ? 9 : 8, reheat};
        case 7:
            return std::pair<std::int16_t, bool>{10, true};
        case 8:
            return std::pair<std::int16_t, bool>{11, false};
        case 9:
            return std::pair<std::int16_t, bool>{12, false};
        default:
            // Zones then leaves the terminal type and the reheat coil as they were.
            return std::nullopt;
    }
}

// A fan entered by input method 0 holds its power per airflow at the shaft; the target
// holds it as input power with efficiency 1 (value / efficiency when the efficiency is
// positive, else the value as it is).
std::pair<float, float> FanPower(FanPerformance spec, float value, float efficiency) {
    // The other input methods pass through unchanged, efficiency included.
    if (spec != FanPerformance::BrakeHorsepower) return {value, efficiency};
    // A shaft value of 0.8 at efficiency 0.5 becomes 1.6 with efficiency 1. An efficiency of zero
    // or less skips the division, but the returned efficiency is still 1.
    const double v = efficiency > 0 ? static_cast<double>(value) / efficiency : value;
    return {static_cast<float>(v), 1.0f};
}

// The old file holds percentages where the target holds fractions (10 % as 0.10).
float Fraction(float percent) { return static_cast<float>(percent / 100.0); }

// Bundles what the component functions share for one system. It holds references to locals of one
// pass through the slot loop, so it must not be kept beyond that pass. A const context still lets
// the functions change the system behind a.
struct SystemContext {
    const std::string& item;
    const OldAirSystem& o;
    items::AirSystemData& a;
};

// Names the system in the error text; the enclosing Put adds the part, such as the coil or the
// zone.
float F(const SystemContext& c, float v, const char* field) { return Finite(v, c.item, field); }

// Fills both central coils and then makes their fan cycling agree. It depends on the equipment
// class and system type, so these must be set before the call. OtherComponents and Zones later
// read months and sources from the coils.
void Coils(const SystemContext& c) {
    auto& a = c.a;
    const OldAirSystem& o = c.o;
    const std::string& item = c.item;
    // Capacity control from the coil's fan-cycling code and control mode; the single-zone
    // row takes the first zone's occupied setpoint.
    auto control = [&](auto& coil, const OldCoil& old, float singleZoneSetpoint,
                       const char* which) {
        const std::string at = item + ", " + which;
        // A fan-cycling code of -1 takes precedence: the control mode is not looked at and the
        // stored supply temperature is used.
        if (old.fanCycled == -1) {
            coil.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
            coil.SetFanCycled(true);
            Put(at, "ResetSupplyTemp",
                [&] { coil.SetResetSupplyTemp(F(c, old.resetSupplyTemp, "ResetSupplyTemp")); });
            return;
        }
        // A placeholder; each case that goes on to the setters assigns it.
        SupplyAirTempControl mode{};
        float reset = old.resetSupplyTemp;
        switch (old.controlMode) {
            case 0:
                // For this type the temperature that counts is that of the room. With a stored
                // reset of 55 and an occupied setpoint of 75 in the first zone, the coil gets 75.
                if (a.General().SystemType() == SystemType::SingleZoneCAV) {
                    mode = SupplyAirTempControl::CycledOrStagedCoilFanOn;
                    reset = singleZoneSetpoint;
                } else {
                    mode = SupplyAirTempControl::ConstantTempFanOn;
                }
                break;
            case 1:
                mode = SupplyAirTempControl::ResetGreatestZoneDemand;
                break;
            case 2:
                mode = SupplyAirTempControl::ResetOutdoorAirSchedule;
                break;
            default:
                // The capacity control, the cycling flag and the reset temperature all keep their
                // earlier values.
                return;  // an unknown mode sets nothing
        }
        coil.SetCapacityControl(mode);
        coil.SetFanCycled(false);
        Put(at, "ResetSupplyTemp",
            [&] { coil.SetResetSupplyTemp(F(c, reset, "ResetSupplyTemp")); });
    };
    auto months = [](auto& coil, const OldMonthSet& m) {
        // Any nonzero entry makes the month available. The template parameter lets both coil
        // classes share this.
        for (int k = 1; k <= 12; ++k) coil.SetMonthAvailable(m[static_cast<size_t>(k - 1)] != 0, k);
    };
    // The first zone supplies the setpoints for both coils, so the record must hold at least one
    // zone.
    const OldZone& first = o.zones.front();

    auto& cc = a.CoolingCoil();
    const std::string cool = item + ", cooling coil";
    cc.SetPresent(o.cooling.present != 0);
    Put(cool, "DesignValueSpec", [&] {
        // The stored code is converted inside Put, so an error raised by the conversion names the
        // field as well.
        cc.SetDesignValueSpec(KindFromStored<CoilDesignValueSpec>(o.cooling.designValueSpec));
    });
    Put(cool, "DesignValue",
        [&] { cc.SetDesignValue(F(c, o.cooling.designValue, "DesignValue")); });
    // A terminal-unit system may not size this coil by airflow: the specification changes to
    // supply temperature, and 55 replaces the number just set. It must follow both setters, which
    // would otherwise overwrite it.
    if (a.General().EquipmentClass() == EquipmentClass::TerminalUnits &&
        SizesAirflow(cc.DesignValueSpec())) {
        cc.SetDesignValueSpec(m44::CoilDesignValueSpec::SupplyTemperature);
        cc.SetDesignValue(55);
    }
    control(cc, o.cooling, first.occCooling, "cooling coil");
    Put(cool, "ResetMinOAT", [&] { cc.SetResetMinOAT(F(c, o.cooling.resetOAT1, "ResetMinOAT")); });
    Put(cool, "ResetMaxOAT", [&] { cc.SetResetMaxOAT(F(c, o.cooling.resetOAT2, "ResetMaxOAT")); });
    months(cc, o.cooling.months);
    Put(cool, "BypassFactor",
        [&] { cc.SetBypassFactor(F(c, o.cooling.bypassFactor, "BypassFactor")); });
    cc.SetUnoccupiedCoolingAvailable(o.cooling.unoccupiedAvailable != 0);
    // Fans blanks the same two numbers for this type, so they are used once, here.
    if (a.General().SystemType() == SystemType::VVT) {
        // A VVT system keeps its bypass airflow and changeover time in the hot-deck fan's
        // first two numbers.
        Put(cool, "BypassAirflow", [&] { cc.SetBypassAirflow(o.hotDeckFan.fanType); });
        Put(cool, "ChangeoverTime", [&] { cc.SetChangeoverTime(o.hotDeckFan.performanceSpec); });
    } else {
        cc.SetBypassAirflow(0);
        cc.SetChangeoverTime(0);
    }

    auto& hc = a.HeatingCoil();
    const std::string heat = item + ", heating coil";
    hc.SetPresent(o.heating.present != 0);
    Put(heat, "DesignValueSpec", [&] {
        hc.SetDesignValueSpec(KindFromStored<CoilDesignValueSpec>(o.heating.designValueSpec));
    });
    Put(heat, "DesignValue",
        [&] { hc.SetDesignValue(F(c, o.heating.designValue, "DesignValue")); });
    // A VAV system has its heating coil fixed at a supply temperature of 110, whatever the old
    // record gave. The old number is still checked first, so one that is not finite stops the step
    // here too.
    if (a.General().SystemType() == SystemType::VAV) {
        hc.SetDesignValueSpec(m44::CoilDesignValueSpec::SupplyTemperature);
        hc.SetDesignValue(110);
    }
    // Runs after the design value is final, and before the comparison of the two coils, which
    // needs both control modes.
    control(hc, o.heating, first.occHeating, "heating coil");

    // In a single-zone or terminal-unit system one coil cycling the fan makes the other
    // cycle it too.
    const auto type = a.General().SystemType();
    // With only one coil present there is nothing to bring into line.
    if ((type == SystemType::SingleZoneCAV || IsTerminalUnitSystem(type)) && cc.Present() &&
        hc.Present()) {
        // Both states are taken before either coil is changed, so exactly one branch can act, and
        // none when the coils already agree.
        const bool coolCycled = cc.CapacityControl() == SupplyAirTempControl::ConstantTempFanCycled,
                   heatCycled = hc.CapacityControl() == SupplyAirTempControl::ConstantTempFanCycled;
        if (coolCycled && !heatCycled) {
            hc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
            hc.SetFanCycled(true);
            // The heating coil takes its own design value as the reset temperature, not the one
            // stored in the old record.
            Put(heat, "ResetSupplyTemp", [&] { hc.SetResetSupplyTemp(hc.DesignValue()); });
        } else if (!coolCycled && heatCycled) {
            // The cooling coil returns to its stored reset temperature. In a single-zone system
            // control may have put the room setpoint there; with 75 in place and 55 stored, 55 is
            // restored.
            cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanCycled);
            cc.SetFanCycled(true);
            Put(cool, "ResetSupplyTemp",
                [&] { cc.SetResetSupplyTemp(F(c, o.cooling.resetSupplyTemp, "ResetSupplyTemp")); });
        }
    }
    Put(heat, "ResetMinOAT", [&] { hc.SetResetMinOAT(F(c, o.heating.resetOAT1, "ResetMinOAT")); });
    Put(heat, "ResetMaxOAT", [&] { hc.SetResetMaxOAT(F(c, o.heating.resetOAT2, "ResetMaxOAT")); });
    months(hc, o.heating.months);
}

// Fills ventilation, the supply duct and the return plenum. It has to run before Fans, which asks
// whether there is a common ventilation system.
void Ventilation(const SystemContext& c, const ItemMaps& maps) {
    const OldAirSystem& o = c.o;
    auto& v = c.a.Ventilation();
    const std::string item = c.item + ", ventilation";
    Put(item, "AirflowControl",
        [&] { v.SetAirflowControl(KindFromStored<VentilationControl>(o.ventAirflowControl)); });
    v.SetCommonVentSystem(o.ventCommonSystem != 0);
    Put(item, "SizingMethod",
        [&] { v.SetSizingMethod(KindFromStored<VentilationSizingMethod>(o.ventSizingMethod)); });
    Put(item, "MinimumAirflow",
        [&] { v.SetMinimumAirflow(F(c, o.ventAirflow1, "MinimumAirflow")); });
    Put(item, "SecondAirflow", [&] { v.SetSecondAirflow(F(c, o.ventAirflow2, "SecondAirflow")); });
    // One old number has two meanings. Under scheduled control it is a schedule number: 7 is
    // looked up in the map and the damper counts as open. Under the other controls it is a flag
    // and no schedule is set: 0 closes the damper and 1 opens it.
    const bool scheduled = v.AirflowControl() == VentilationControl::Scheduled;
    v.SetSchedule(scheduled ? ScheduleOf(maps, o.ventScheduleOrDamper, item, "Schedule") : 0);
    v.SetUnoccupiedDamperOpen(scheduled || o.ventScheduleOrDamper != 0);
    Put(item, "DamperLeakRate", [&] { v.SetDamperLeakRate(o.ventDamperLeakRate); });

    auto& d = c.a.SupplyDuct();
    // Duct and plenum percentages are passed on as whole numbers; the division by 100 that
    // Fraction makes does not apply to them.
    Put(c.item, "SupplyDuct.HeatGainPercent", [&] { d.SetHeatGainPercent(o.ductHeatGain); });
    Put(c.item, "SupplyDuct.LeakagePercent", [&] { d.SetLeakagePercent(o.ductLeakage); });
    auto& p = c.a.ReturnPlenum();
    p.SetReturnVia(o.plenumReturn != 0);
    Put(c.item, "ReturnPlenum.RoofHeatGainPercent",
        [&] { p.SetRoofHeatGainPercent(o.plenumRoofGain); });
    Put(c.item, "ReturnPlenum.WallHeatGainPercent",
        [&] { p.SetWallHeatGainPercent(o.plenumWallGain); });
    Put(c.item, "ReturnPlenum.LightingHeatGainPercent",
        [&] { p.SetLightingHeatGainPercent(o.plenumLightingGain); });
}

// The hot-deck record is taken by value because it may be altered below while the old system stays
// untouched.
void Fans(const SystemContext& c, OldFan hotDeck) {
    auto& a = c.a;
    auto fill = [&](items::FanData& fan, const OldFan& old, const char* which, bool supply) {
        const std::string item = c.item + ", " + which;
        if (supply) {
            // A terminal-unit system has its supply fan only with a common ventilation system.
            const bool has = old.fanType > 0 &&
                             !(a.General().EquipmentClass() == EquipmentClass::TerminalUnits &&
                               !a.Ventilation().CommonVentSystem());
            // When the supply fan is left out, its type becomes NotUsed, but the numbers that
            // follow are still carried over.
            fan.SetPresent(has);
            Put(item, "FanType", [&] {
                fan.SetFanType(has ? KindFromStored<FanType>(old.fanType) : FanType::NotUsed);
            });
        } else {
            // The return and hot-deck fans depend on their type code alone; a code of 0 or less
            // means no fan.
            fan.SetPresent(old.fanType > 0);
            Put(item, "FanType", [&] { fan.SetFanType(KindFromStored<FanType>(old.fanType)); });
        }
        // Must come before FanPower, which decides from the specification held by the fan.
        Put(item, "PerformanceSpec",
            [&] { fan.SetPerformanceSpec(KindFromStored<FanPerformance>(old.performanceSpec)); });
        // Plain names, not a structured binding: the lambdas below capture them, which
        // older clang refuses.
        const std::pair<float, float> power = FanPower(
            fan.PerformanceSpec(), F(c, old.value, "Value"), F(c, old.efficiency, "Efficiency"));
        const float value = power.first, efficiency = power.second;
        // Checked a second time because the division can overflow: 1e30 divided by 1e-10 no longer
        // fits a float.
        Put(item, "Value", [&] { fan.SetValue(F(c, value, "Value")); });
        Put(item, "Efficiency", [&] { fan.SetEfficiency(efficiency); });
        Put(item, "Configuration",
            [&] { fan.SetConfiguration(KindFromStored<FanConfiguration>(old.configuration)); });
        // Eleven points, numbered from 1 in the target and from 0 in the old record.
        for (int k = 1; k <= 11; ++k)
            Put(item, "PartLoadPower", [&] {
                fan.SetPartLoadPower(
                    F(c, old.partLoad[static_cast<size_t>(k - 1)], "PartLoadPower"), k);
            });
    };
    fill(a.SupplyFan(), c.o.supplyFan, "supply fan", true);
    fill(a.ReturnFan(), c.o.returnFan, "return fan", false);
    // Without this, a bypass airflow such as 2000 would be read as a fan type and a changeover
    // time as a performance code.
    if (a.General().SystemType() == SystemType::VVT) {
        // A VVT system never has a hot-deck fan; the cooling coil has taken its numbers.
        hotDeck.fanType = 0;
        hotDeck.performanceSpec = 1;
    }
    fill(a.HotDeckFan(), hotDeck, "hot-deck fan", false);
}

// Fills the economizer, the tempering coils, humidity control, heat reclaim and the safety
// factors. Coils must have run, since the tempering coils copy their months from the central ones.
void OtherComponents(const SystemContext& c) {
    auto& a = c.a;
    const OldAirSystem& o = c.o;
    const std::string& item = c.item;
    auto& e = a.Economizer();
    // The type is carried over even when it is 0, so presence and type are set separately.
    e.SetPresent(o.economizerType > 0);
    Put(item, "Economizer.ControlType",
        [&] { e.SetControlType(KindFromStored<EconomizerControl>(o.economizerType)); });
    Put(item, "Economizer.UpperCutoff",
        [&] { e.SetUpperCutoff(F(c, o.economizerUpper, "Economizer.UpperCutoff")); });
    Put(item, "Economizer.LowerCutoff",
        [&] { e.SetLowerCutoff(F(c, o.economizerLower, "Economizer.LowerCutoff")); });

    auto& ph = a.PreheatCoil();
    ph.SetPresent(o.preheatPresent != 0);
    Put(item, "PreheatCoil.Setpoint",
        [&] { ph.SetSetpoint(F(c, o.preheatSetpoint, "PreheatCoil.Setpoint")); });
    ph.SetPosition(o.preheatPosition != 0);
    // The preheat coil takes its months from the heating coil as the target now holds them.
    for (int m = 1; m <= 12; ++m) ph.SetMonthAvailable(a.HeatingCoil().MonthAvailable(m), m);
    auto& pc = a.PrecoolCoil();
    pc.SetPresent(o.precoolPresent != 0);
    Put(item, "PrecoolCoil.Setpoint",
        [&] { pc.SetSetpoint(F(c, o.precoolSetpoint, "PrecoolCoil.Setpoint")); });
    pc.SetPosition(o.precoolPosition != 0);
    // In the same way the precool coil follows the cooling coil.
    for (int m = 1; m <= 12; ++m) pc.SetMonthAvailable(a.CoolingCoil().MonthAvailable(m), m);

    auto& h = a.Humidifier();
    h.SetPresent(o.humidifierPresent != 0);
    // The finite check comes first and the scaling second: 30 becomes 0.30.
    Put(item, "Humidifier.MinRHSetpoint",
        [&] { h.SetMinRHSetpoint(Fraction(F(c, o.humidifierMinRH, "Humidifier.MinRHSetpoint"))); });
    // Type, energy source and power are set to the same values for each system, with or without a
    // humidifier.
    h.SetHumidifierType(m44::HumidifierType::DirectSteamInjection);
    h.SetEnergySource(HeatSource::HotWater);
    h.SetInputPower(0);
    auto& d = a.Dehumidifier();
    d.SetPresent(o.dehumidifierPresent != 0);
    Put(item, "Dehumidifier.MaxRHSetpoint", [&] {
        d.SetMaxRHSetpoint(Fraction(F(c, o.dehumidifierMaxRH, "Dehumidifier.MaxRHSetpoint")));
    });

    auto& r = a.VentReclaim();
    r.SetPresent(o.reclaimType > 0);
    Put(item, "VentReclaim.ReclaimType",
        [&] { r.SetReclaimType(KindFromStored<VentilationReclaim>(o.reclaimType)); });
    // The efficiency is turned into a fraction, 60 into 0.6, while the input power below keeps its
    // scale.
    Put(item, "VentReclaim.ThermalEfficiency", [&] {
        r.SetThermalEfficiency(
            Fraction(F(c, o.reclaimEfficiency, "VentReclaim.ThermalEfficiency")));
    });
    Put(item, "VentReclaim.InputPower",
        [&] { r.SetInputPower(F(c, o.reclaimPower, "VentReclaim.InputPower")); });
    // Reclaim has months of its own in the old record, unlike the preheat and precool coils.
    for (int m = 1; m <= 12; ++m)
        r.SetMonthAvailable(o.reclaimMonths[static_cast<size_t>(m - 1)] != 0, m);

    // The setters are called Percent but receive fractions: a 10 percent margin arrives as 0.10.
    auto& s = a.SafetyFactors();
    Put(item, "SafetyFactors.CoolingSensiblePercent", [&] {
        s.SetCoolingSensiblePercent(Fraction(F(c, o.safetyCoolingSensible, "CoolingSensible")));
    });
    Put(item, "SafetyFactors.CoolingLatentPercent",
        [&] { s.SetCoolingLatentPercent(Fraction(F(c, o.safetyCoolingLatent, "CoolingLatent"))); });
    Put(item, "SafetyFactors.HeatingPercent",
        [&] { s.SetHeatingPercent(Fraction(F(c, o.safetyHeating, "Heating"))); });
}

// Declared ahead because Zones calls it before its definition.
void FreshSizing(const SystemContext& c, int zones);

// Fills the settings common to all zones, then each zone with its spaces, setpoints, heating unit
// and terminal, and finally has the sizing cleared. It needs the number of zones, the cooling
// source and the space map to be in place.
void Zones(const SystemContext& c, const ItemMaps& maps) {
    auto& a = c.a;
    const OldAirSystem& o = c.o;
    auto& zc = a.ZoneComponents();
    for (int m = 1; m <= 12; ++m) {
        const auto k = static_cast<size_t>(m - 1);
        zc.SetTerminalHeatingAvailable(o.terminalHeatingMonths[k] != 0, m);
        zc.SetZoneUnitAvailable(o.zoneUnitMonths[k] != 0, m);
        // Terminal cooling uses the cooling coil's months from the old record.
        zc.SetTerminalCoolingAvailable(o.cooling.months[k] != 0, m);
    }
    // The induction units' coils take the chilled water the system's central coil takes.
    zc.SetTerminalCoolingSource(a.CoolingCoil().Source() == CoolingSource::ChilledWater
                                    ? CoolingSource::ChilledWater
                                    : CoolingSource::WaterCooledDX);

    // The count comes from the target item, so the loop covers the zones the item accepted.
    const int zones = a.General().NumberOfZones();
    for (int z = 1; z <= zones; ++z) {
        // at() checks the index, so a count larger than the zones read raises an error instead of
        // reading past the end.
        const OldZone& oz = o.zones.at(static_cast<size_t>(z - 1));
        auto& zd = a.Zone(z);
        const std::string item = c.item + ", zone " + std::to_string(z);
        Put(item, "Name", [&] { zd.SetName(oz.name); });
        // A zone has 50 places for spaces. Number 0 is an empty place and stays 0; 1 to 1200 go
        // through the space map, and a number outside that raises error 9 and ends the step.
        for (int r = 1; r <= 50; ++r) {
            const auto k = static_cast<size_t>(r - 1);
            const std::int16_t number = oz.spaceNumber[k];
            zd.SetSpaceIndex(
                number != 0 ? Mapped(maps.spaces.data(), 1201, number, item, "SpaceNumber") : 0, r);
            // Set for empty places as well, so place and multiplier stay in step.
            Put(item, "SpaceMultiplier", [&] { zd.SetSpaceMultiplier(oz.spaceMultiplier[k], r); });
        }
        // One old flag governs three settings: the zone's "same for all zones" mark, its heating
        // unit and its supply terminal.
        const bool flag = oz.zoneFlag != 0;
        zd.SetSameForAllZones(flag);
        Put(item, "OccCoolingSetpoint",
            [&] { zd.SetOccCoolingSetpoint(F(c, oz.occCooling, "OccCoolingSetpoint")); });
        Put(item, "UnoccCoolingSetpoint",
            [&] { zd.SetUnoccCoolingSetpoint(F(c, oz.unoccCooling, "UnoccCoolingSetpoint")); });
        Put(item, "OccHeatingSetpoint",
            [&] { zd.SetOccHeatingSetpoint(F(c, oz.occHeating, "OccHeatingSetpoint")); });
        Put(item, "UnoccHeatingSetpoint",
            [&] { zd.SetUnoccHeatingSetpoint(F(c, oz.unoccHeating, "UnoccHeatingSetpoint")); });
        Put(item, "ThrottlingRange",
            [&] { zd.SetThrottlingRange(F(c, oz.throttlingRange, "ThrottlingRange")); });
        // A diversity of 90 is stored as 0.9.
        Put(item, "DiversityPercent",
            [&] { zd.SetDiversityPercent(Fraction(F(c, oz.diversity, "DiversityPercent"))); });
        zd.SetExhaustAirflowSpec(1);
        Put(item, "ExhaustAirflow",
            [&] { zd.SetExhaustAirflow(F(c, oz.exhaustAirflow, "ExhaustAirflow")); });
        Put(item, "ExhaustFanPower",
            [&] { zd.SetExhaustFanPower(F(c, oz.exhaustFanPower, "ExhaustFanPower")); });
        zd.SetHasHeatingUnit(flag);
        Put(item, "HeatingUnitType",
            [&] { zd.SetHeatingUnitType(KindFromStored<ZoneHeatingUnit>(oz.heatingUnitType)); });
        Put(item, "HeatingUnitTripTemp", [&] {
            zd.SetHeatingUnitTripTemp(F(c, oz.heatingUnitTripTemp, "HeatingUnitTripTemp"));
        });
        Put(item, "HeatingUnitSupplyTemp", [&] {
            zd.SetHeatingUnitSupplyTemp(F(c, oz.heatingUnitSupplyTemp, "HeatingUnitSupplyTemp"));
        });
        // Set first, because the conversion below reads the specification back from the zone.
        Put(item, "HeatingUnitFanSpec", [&] {
            zd.SetHeatingUnitFanSpec(KindFromStored<FanPerformance>(oz.heatingUnitFanSpec));
        });
        {
            const std::pair<float, float> p = FanPower(
                zd.HeatingUnitFanSpec(), F(c, oz.heatingUnitFanValue, "HeatingUnitFanValue"),
                F(c, oz.heatingUnitFanEfficiency, "HeatingUnitFanEfficiency"));
            const float v = p.first, e = p.second;
            // The power was divided by the efficiency, so it is checked again before it is stored.
            Put(item, "HeatingUnitFanValue", [&] { zd.SetHeatingUnitFanValue(F(c, v, "Value")); });
            Put(item, "HeatingUnitFanEfficiency", [&] { zd.SetHeatingUnitFanEfficiency(e); });
        }
        zd.SetHasSupplyTerminal(flag);
        // The lookup takes the old system type code, not the new type already set on the item; the
        // two number systems differently. A terminal code it does not know changes nothing.
        if (const auto t = Terminal(oz.terminalType, oz.reheat != 0, o.systemType)) {
            zd.SetTerminalType(KindFromStored<SupplyTerminal>(t->first));
            zd.SetHasReheatCoil(t->second);
        }
        const auto type = a.General().SystemType();
        // Only a variable-volume system uses the old number as its minimum, as a percentage of
        // supply air. In the others an old 20 gives a minimum of 0 per person.
        if (IsVariableVolume(type)) {
            zd.SetMinAirflowSpec(m44::MinAirflowSpec::PercentOfSupply);
            Put(item, "MinAirflowValue",
                [&] { zd.SetMinAirflowValue(static_cast<float>(oz.minAirflow)); });
        } else {
            zd.SetMinAirflowSpec(m44::MinAirflowSpec::AirflowPerPerson);
            zd.SetMinAirflowValue(0);
        }
        // The old number is kept here for both kinds of system.
        zd.SetMinAirflowInput(oz.minAirflow);
        Put(item, "TerminalFanSpec",
            [&] { zd.SetTerminalFanSpec(KindFromStored<FanPerformance>(oz.terminalFanSpec)); });
        {
            // The same conversion as for the heating unit fan, so the terminal's own specification
            // must already be set.
            const std::pair<float, float> p =
                FanPower(zd.TerminalFanSpec(), F(c, oz.terminalFanValue, "TerminalFanValue"),
                         F(c, oz.terminalFanEfficiency, "TerminalFanEfficiency"));
            const float v = p.first, e = p.second;
            Put(item, "TerminalFanValue", [&] { zd.SetTerminalFanValue(F(c, v, "Value")); });
            Put(item, "TerminalFanEfficiency", [&] { zd.SetTerminalFanEfficiency(e); });
        }
        Put(item, "TerminalSupplyTemp",
            [&] { zd.SetTerminalSupplyTemp(F(c, oz.terminalSupplyTemp, "TerminalSupplyTemp")); });
    }
    // Comes last; the sizing entries are cleared for the same number of zones that was just
    // filled.
    FreshSizing(c, zones);
}

// Sizing starts afresh: only the zone airflow sizing method is carried over; the zones' sizing
// and the equipment loads are cleared for the first design to fill.
void FreshSizing(const SystemContext& c, int zones) {
    // Nothing from the old sizing results is used. Airflows, areas, loads and coefficients become
    // zero, so that no stale figure can pass for a result.
    auto& a = c.a;
    const OldAirSystem& o = c.o;
    auto& sz = a.SizingData();
    sz.SetCoolingSupplyTemp(0);
    sz.SetTermCoolingSupplyTemp(0);
    sz.SetHeatingSupplyTemp(0);
    sz.SetSupplyAirflow(0);
    sz.SetHotDeckAirflow(0);
    sz.SetVentilationAirflow(0);
    sz.SetExhaustAirflow(0);
    sz.SetFloorArea(0);
    // The one value that comes from the old record, and so the one that needs Put.
    Put(c.item, "AirflowSizingMethod", [&] {
        sz.SetAirflowSizingMethod(KindFromStored<AirflowSizingMethod>(o.airflowSizingMethod));
    });
    sz.SetSizingDataMode(m44::SizingDataMode::Calculated);
    // Starting values, the same for each system: 10 for chilled water and 20 for hot water.
    sz.SetChilledWaterDeltaT(10);
    sz.SetHotWaterDeltaT(20);
    sz.SetFirstCalcMonth(1);
    sz.SetLastCalcMonth(12);
    // With the peak hour chosen, hour and month stay at 0 because no particular one is selected.
    sz.SetDesignLoadsForPeakHour(true);
    sz.SetDesignLoadsHour(0);
    sz.SetDesignLoadsMonth(0);
    // Clears just the zones in use; entries beyond the count are not touched.
    for (int z = 1; z <= zones; ++z) {
        auto& zs = a.ZoneSizing(z);
        zs.SetSupplyAirflow(0);
        zs.SetMinimumAirflow(0);
        zs.SetTerminalFanAirflow(0);
        zs.SetReheatCoilCapacity(0);
        zs.SetHeatingUnitCapacity(0);
        zs.SetFloorArea(0);
        zs.SetTermCoolingLoad(0);
        zs.SetTermHeatingLoad(0);
        zs.SetMaxCoolingLoad(0);
        zs.SetMaxHeatingLoad(0);
        zs.SetMaxPeople(0);
        zs.SetCoeffG0(0);
        zs.SetCoeffG1(0);
        zs.SetCoeffG2(0);
        zs.SetCoeffP1(0);
    }
    auto& el = a.EquipmentLoads();
    // Months run from 1 and hours from 0, which makes 288 entries for each of the three hourly
    // loads.
    for (int m = 1; m <= 12; ++m)
        for (int h = 0; h < 24; ++h) {
            el.SetCentralCoolingHourlyLoad(m, h, 0);
            el.SetPrecoolHourlyLoad(m, h, 0);
            el.SetTerminalCoolingHourlyLoad(m, h, 0);
        }
    el.SetCentralCoolingLoad(0);
    el.SetCentralHeatingLoad(0);
    el.SetPrecoolLoad(0);
    el.SetPreheatLoad(0);
    el.SetTerminalCoolingLoad(0);
    el.SetTerminalHeatingLoad(0);
    el.SetZoneHeatingUnitLoad(0);
    el.SetHumidifierLoad(0);
}

}  // namespace

// Goes through the 250 slots of the old index. For each system in use it reads the file, sets the
// type, fills the components, finds or makes a fan/thermostat schedule and saves. It uses its own
// Trap because it works with a status that starts as success, so each early return has to set
// failure first. The schedule and space steps must have filled their maps.
std::int16_t Translator::TranslateSystems(ItemMaps& maps) {
    SetTitle("Translating Air System Data From");
    const std::string title = Title("TranslateSystems");
    items::AirSystemData a;
    items::ScheduleData schedule;
    for (items::InputDataObject* o : {static_cast<items::InputDataObject*>(&a),
                                      static_cast<items::InputDataObject*>(&schedule)}) {
        // The system and the schedule item share one hook number and both report into err_.
        o->SetSaveFaultHook(HookFor(7));
        KeepErrors(o->OnError);
    }
    // Forgets the schedules of an earlier run, so TranslateTstatSchedule reads the target's table
    // again.
    fanSchedules_ = {};
    std::int16_t status = kSuccess;
    Trap(
        [&] {
            std::string inaPath, calPath;
            const auto ina = ReadSource(sourcePrefix_, "INA.DAT", 500, inaPath);
            const auto index = ParseOldSystemIndex(OldBytes(ina, inaPath));
            const auto cal = ReadSource(sourcePrefix_, "CAL.DAT", OldCalendar::kBytes, calPath);
            const OldCalendar calendar = ParseOldCalendar(OldBytes(cal, calPath));

            // The work folder is the target prefix without its five-character tag.
            a.SetWorkFolder(targetPrefix_.substr(0, targetPrefix_.size() - 5));
            a.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            a.SetFilePrefix(targetTag_ + "A");
            a.SetLoadParts(0x1FFFFE);
            // Both items work on the one open database, so the single close at the end serves
            // both.
            schedule.SetDatabase(a.Database());
            // The same target file that TranslateSchedules writes; the fan schedules join those
            // already there.
            schedule.SetDataFile(targetPrefix_ + "SCH.DAT");

            std::vector<std::string> names(250);
            OldSchedule work;  // only its hourly values are handed on
            for (int slot = 1; slot <= 250; ++slot) {
                // An entry of -1 marks a slot in use; the others are passed over without counting
                // progress.
                if (index[static_cast<size_t>(slot - 1)] != -1) continue;
                // Starts each system from a fresh item. Coils and Zones leave some fields alone
                // for codes they do not know, and these would otherwise keep values of the system
                // before.
                a.New();
                a.SetLoadParts(0x1FFFFE);
                const std::string file = OldSystemFileName(slot);
                const std::string path = win::ResolveNoCase(sourcePrefix_ + file);
                // An indexed system without its file ends the whole step, not just this slot;
                // nothing here takes back systems already saved.
                if (!FileThere(path)) {
                    ShowError("Air system data file does not exist.  System: " + std::string(" ") +
                                  std::to_string(slot),
                              kWarning, title, "");
                    status = kFailure;
                    return 0;
                }
                // The read limit is the size of a record with the largest number of zones, which
                // covers every valid zone count.
                const OldAirSystem o = ParseOldSystem(
                    OldBytes(ReadOldFile(path, OldSystemBytes(OldAirSystem::kMaxZones)), path));
                const std::string item =
                    "system " + std::to_string(slot) + " \"" + RTrim(o.name) + "\"";
                Put(item, "Name", [&] { a.SetName(o.name); });
                // A code outside the table would be saved with whatever the reset left.
                if (o.systemType < 1 || o.systemType > 21)
                    Raise(errInvalidPropertyValue, "Invalid property value: system type code " +
                                                       std::to_string(o.systemType) +
                                                       " is not 1 to 21 (" + item +
                                                       ", field SystemType)");
                // The check above has limited the code to 1 to 21, so the index stays within 0 to
                // 20.
                const TypeRow& t = kTypes[o.systemType - 1];
                // Class, type and sources come before the component functions, all of which work
                // from the item's current state.
                a.General().SetEquipmentClass(KindFromStored<EquipmentClass>(t.equipmentClass));
                a.General().SetSystemType(KindFromStored<SystemType>(t.systemType));
                a.CoolingCoil().SetSource(t.cooling);
                a.HeatingCoil().SetSource(t.heating);
                a.PrecoolCoil().SetPrecoolSource(t.precool);
                a.PreheatCoil().SetPreheatSource(t.preheat);
                a.ZoneComponents().SetTerminalHeatSource(t.terminalHeat);
                a.ZoneComponents().SetZoneUnitHeatSource(t.zoneUnitHeat);
                // Has to be set before Zones, which takes its loop limit from it.
                Put(item, "NumberOfZones", [&] { a.General().SetNumberOfZones(o.zoneCount); });
                if (o.systemType == kConvectiveOldType) {
                    // No counterpart in the target: left out, and counted as done.
                    Advance();
                    continue;
                }
                const SystemContext c{item, o, a};
                // The order matters. Fans asks Ventilation's result for the common system,
                // OtherComponents copies the coil months, and Zones reads the cooling source.
                Coils(c);
                Ventilation(c, maps);
                Fans(c, o.hotDeckFan);
                OtherComponents(c);
                Zones(c, maps);
                // The old files hold no unit design points: the units start at their source's.
                items::StartTerminalHeatingDesign(a);

                // The system's own thermostat profiles become the hourly values of the reused
                // record.
                work.value = o.thermostat;
                std::int16_t fanSchedule = 0;
                // The schedule routine traps its own errors and returns a status, so a failure
                // there has to be passed on here.
                if (TranslateTstatSchedule(work, calendar, schedule, fanSchedule) != kSuccess) {
                    status = kFailure;
                    return 0;
                }
                a.ZoneComponents().SetThermostatSchedule(fanSchedule);
                // The same rule as UniqueName with a limit of 32. Slot 1 has nothing before it,
                // and slots not in use leave empty entries.
                if (slot > 1) {
                    std::string name = a.General().Name();
                    if (CheckNames(name, names, 32, slot - 1) != kSuccess) {
                        status = kFailure;
                        return 0;
                    }
                    a.SetName(name);
                }
                // Takes the name as the item holds it, after any change, so later slots are
                // checked against what is saved.
                names[static_cast<size_t>(slot - 1)] = a.General().Name();
                // Marks the system as new, so that Save stores it as an item of its own.
                a.SetIndex(-1);
                if (!a.Save(0)) {
                    ShowError("Fatal error while saving system data.", kWarning, title, "");
                    status = kFailure;
                    return 0;
                }
                Advance();
            }
            return 0;
        },
        [&](const ErrObject& e) {
            // Errors raised while reading, converting or setting values arrive here and end the
            // step; the slots after it are not tried.
            err_ = e;
            ShowError("Fatal error while translating system.", kWarning, title, "");
            status = kFailure;
            return 0;
        });
    // Reached on success, on each early return and after a raised error.
    dbm_->CloseDatabase(kIndexDb);
    return status;
}

// Builds the schedule for one system in s and compares its hourly values with those known in the
// target. On a match it hands back the existing index; otherwise it saves a new schedule and
// remembers it. Index is set only when the result is success. Ten systems with the same profiles
// therefore share one schedule.
std::int16_t Translator::TranslateTstatSchedule(const OldSchedule& record,
                                                const OldCalendar& calendar, items::ScheduleData& s,
                                                std::int16_t& index) {
    const std::string title = Title("TranslateTstatSchedule");
    return Trap(
        [&]() -> std::int16_t {
            s.New();
            s.SetIndex(-1);
            s.SetScheduleType(ScheduleKind::FanThermostat);
            s.SetProfileName(1, "1:Design_Day");
            for (int p = 2; p <= 4; ++p)
                s.SetProfileName(
                    p, std::to_string(p) + ":" + calendar.profileName[static_cast<size_t>(p - 2)]);
            for (int p = 5; p <= 8; ++p)
                s.SetProfileName(p, std::to_string(p) + ":Profile " + std::to_string(p));
            // Four profiles of 24 hours in one row: profile 2 at hour 5 is entry 24 + 5 = 29. A
            // single array compares with one ==.
            std::array<std::int16_t, 96> values{};
            for (int d = 1; d <= 4; ++d)
                for (int h = 0; h < 24; ++h) {
                    const std::int16_t v =
                        record.value[static_cast<size_t>(d - 1)][static_cast<size_t>(h)];
                    Put("fan/thermostat schedule", "HourlyValue",
                        [&] { s.SetHourlyValue(d, h, v); });
                    // Read back from the item, so the comparison uses values in the form a loaded
                    // schedule has, not the raw old number.
                    values[static_cast<size_t>(24 * (d - 1) + h)] = s.HourlyValue(d, h);
                }
            // The assignments follow the rule of TranslateSchedules: design day to profile 1, the
            // calendar's codes raised by one.
            for (int m = 1; m <= 12; ++m) s.SetAssignment(m, 0, 1);
            for (int t = 1; t <= 8; ++t)
                for (int m = 1; m <= 12; ++m)
                    Put("fan/thermostat schedule", "Assignment", [&] {
                        s.SetAssignment(
                            m, t,
                            static_cast<std::int16_t>(
                                calendar.dayTypeProfile[static_cast<size_t>(t - 1)] + 1));
                    });

            FanSchedules& known = fanSchedules_;
            // The table is read once for the step. After that the lists are kept up to date by the
            // entries added below.
            if (!known.read) {
                // The target's schedules as they stand before the first system: the names
                // of all of them, the hourly values of the fan/thermostat ones.
                db::Database& d = *s.Database();
                // A separate item for loading, because s already holds the schedule being built.
                items::ScheduleData compare;
                compare.SetDatabase(s.Database());
                compare.SetDataFile(s.DataFile());
                std::shared_ptr<db::Recordset> rs;
                try {
                    rs = d.OpenRecordset("SELECT * FROM ScheduleIndex ORDER BY [nIndex] ASC");
                } catch (const RuntimeError& e) {
                    // A target in which no schedule was ever saved has no table yet.
                    if (e.Number() != errDbNoSuchTableOrQuery) throw;
                }
                // Stays null when the table does not exist; both lists are then empty and the
                // schedule is simply saved.
                if (rs) {
                    while (!rs->Eof()) {
                        // Names are collected from schedules of all types, since a new name must
                        // differ from each of them.
                        known.names.push_back(rs->Get("szName").AsText());
                        // The type in the index table saves loading the others; the loaded item's
                        // own type is tested again below.
                        if (rs->Get("nScheduleType").AsLong() == 1) {
                            const auto n = static_cast<std::int16_t>(rs->Get("nIndex").AsLong());
                            if (!compare.Load(n)) {
                                ShowError("Fatal error while reading thermostat schedule data.",
                                          kWarning, title, "");
                                return kFailure;
                            }
                            if (compare.ScheduleType() == ScheduleKind::FanThermostat) {
                                std::array<std::int16_t, 96> v{};
                                for (int p = 1; p <= 4; ++p)
                                    for (int h = 0; h < 24; ++h)
                                        v[static_cast<size_t>(24 * (p - 1) + h)] =
                                            compare.HourlyValue(p, h);
                                known.fan.emplace_back(n, v);
                            }
                        }
                        rs->MoveNext();
                    }
                    rs->Close();
                }
                // Set only when the whole table has been read, so a partial read never counts as
                // complete.
                known.read = true;
            }
            // The hourly values alone decide; names and assignments are not compared. The first
            // match wins, which among the target's own schedules is the lowest index.
            for (const auto& [n, v] : known.fan)
                if (v == values) {
                    index = n;
                    return kSuccess;
                }

            s.SetIndex(-1);
            s.SetName(kFanScheduleName);
            // Unique among every schedule of the target, so that an old schedule that
            // happens to carry this name cannot make the save fail.
            if (!known.names.empty()) {
                std::string name = s.Name();
                // The whole list counts here, so its length is passed as the number of entries to
                // check.
                if (CheckNames(name, known.names, 30, static_cast<int>(known.names.size())) !=
                    kSuccess)
                    return kFailure;
                s.SetName(name);
            }
            if (!s.Save()) {
                ShowError("Fatal error while saving thermostat schedule data.", kWarning, title,
                          "");
                return kFailure;
            }
            // Lets the next system with the same values find this schedule instead of saving
            // another.
            known.fan.emplace_back(s.Index(), values);
            // Taken from the item after the save, so the next new schedule is compared with the
            // final name.
            known.names.push_back(s.Name());
            index = s.Index();
            return kSuccess;
        },
        [&](const ErrObject& e) -> std::int16_t {
            // Handled here and turned into a status, so the caller's own handler does not show a
            // second message.
            err_ = e;
            ShowError("Fatal error while translating thermostat schedule.", kWarning, title, "");
            return kFailure;
        });
}

}  // namespace m44::translator
