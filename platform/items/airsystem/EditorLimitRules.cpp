// Where each air-system editor limit holds: one rule a limit, which the run check reads and
// the editors read for the boxes they show, the selectors that pick a box's limit by what the
// system asks (a coil's design value, a fan's performance units, a coil's reset), and the
// equipment buttons, sizing boxes and components those rules are written from.
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Error.h"

namespace m44::items {

using enum EditorLimitId;

std::array<EquipmentButton, 5> EquipmentButtonsOf(const AirSystemData& a, EquipmentClass listed) {
    const EquipmentClass cls = a.General().EquipmentClass();
    const SystemType type = a.General().SystemType();
    const bool common = a.Ventilation().CommonVentSystem();
    const CoolingSource preSrc = a.PrecoolCoil().PrecoolSource();
    const HeatSource pheSrc = a.PreheatCoil().PreheatSource();
    const CoolingSource coolSrc = a.CoolingCoil().Source();
    const HeatSource heatSrc = a.HeatingCoil().Source();
    std::array<EquipmentButton, 5> b{};
    b[0].shown = a.PrecoolCoil().Present() && IsDXCooling(preSrc);
    // Present, or reheating for the dehumidifier, and a listed source.
    b[1].shown =
        PreheatUnitRuns(a) && (pheSrc == HeatSource::WaterSourceHeatPump || IsCombustion(pheSrc));
    if (listed == EquipmentClass::TerminalUnits && !common) b[0].shown = b[1].shown = false;
    b[2].shown = a.CoolingCoil().Present() && IsDXCooling(coolSrc);
    b[4].shown = b[2].shown && coolSrc == CoolingSource::WaterCooledDX;
    b[3].shown = CentralHeatingUnitRuns(a) &&
                 (heatSrc == HeatSource::AirSourceHeatPump ||
                  heatSrc == HeatSource::WaterSourceHeatPump || IsCombustion(heatSrc));
    const auto view = [&](int k, int frame, int t) {
        b[static_cast<std::size_t>(k)].frame = frame;
        b[static_cast<std::size_t>(k)].type = t;
    };
    const bool vent = type == SystemType::TemperingVentilation;
    if (listed == EquipmentClass::TerminalUnits) {
        if (preSrc == CoolingSource::AirCooledDX) view(0, 21, 2);
        if (preSrc == CoolingSource::WaterCooledDX) view(0, 22, 4);
        if (IsCombustion(pheSrc)) view(1, 23, 7);
        if (pheSrc == HeatSource::WaterSourceHeatPump) view(1, 24, 9);
        if (coolSrc == CoolingSource::AirCooledDX) view(2, 26, 11);
        if (coolSrc == CoolingSource::WaterCooledDX) view(2, 27, 12);
        if (heatSrc == HeatSource::AirSourceHeatPump) view(3, 28, 13);
        if (heatSrc == HeatSource::WaterSourceHeatPump) view(3, 29, 14);
        if (IsCombustion(heatSrc)) view(3, 30, 15);
    } else {
        if (preSrc == CoolingSource::AirCooledDX) view(0, 21, vent ? 2 : 1);
        if (IsCombustion(pheSrc)) view(1, 23, vent ? 7 : 6);
        if (coolSrc == CoolingSource::AirCooledDX) view(2, 21, 3);
        if (coolSrc == CoolingSource::WaterCooledDX) view(2, 22, 5);
        if (heatSrc == HeatSource::AirSourceHeatPump) view(3, 25, 10);
        if (IsCombustion(heatSrc)) view(3, 23, 8);
    }
    if (type == SystemType::WaterSourceHeatPump)
        view(4, 32, 17);
    else if (cls == EquipmentClass::PackagedVertical && coolSrc == CoolingSource::WaterCooledDX)
        view(4, 31, 16);
    return b;
}

bool OpensEquipmentView(const AirSystemData& sys, int type) {
    for (const EquipmentButton& b : EquipmentButtonsOf(sys, sys.General().EquipmentClass()))
        if (b.shown && b.type == type) return true;
    return false;
}

UserSizingBox UserSizingBoxOf(const AirSystemData& sys, SystemType type, int i) {
    const UserSizingBox box = UserSizingBoxesOf(type).at(static_cast<std::size_t>(i));
    if (box != UserSizingBox::ByCoil) return box;
    const bool has = i == 0 ? sys.CoolingCoil().Present() : sys.HeatingCoil().Present();
    return has ? UserSizingBox::Typed : UserSizingBox::Locked;
}

bool ZoneSizingCellTyped(const AirSystemData& sys, int z, int column) {
    const auto& g = sys.General();
    const SystemType type = g.SystemType();
    const ZoneData& zone = sys.Zone(z);
    switch (column) {
        case 0:
            return type != SystemType::TemperingVentilation &&
                   type != SystemType::ConvectiveCoolingHeating;
        case 1:
            return zone.HeatingUnitType() != ZoneHeatingUnit::None;
        case 2:
            return zone.HasReheatCoil();
        case 3:
            // A terminal unit's ventilation air, where it has outdoor air of its own; a
            // parallel fan-powered box's fan.
            return g.EquipmentClass() == EquipmentClass::TerminalUnits
                       ? type != SystemType::ConvectiveCoolingHeating ||
                             sys.Ventilation().CommonVentSystem()
                       : zone.TerminalType() == SupplyTerminal::ParallelFanPoweredBox;
        default:
            Raise(errSubscript, "ZoneSizingCellTyped");
    }
}

bool ComponentPresent(LimitPart part, const AirSystemData& sys) {
    switch (part) {
        case LimitPart::CoolingCoil:
            return sys.CoolingCoil().Present();
        case LimitPart::HeatingCoil:
            return sys.HeatingCoil().Present();
        case LimitPart::PrecoolCoil:
            return sys.PrecoolCoil().Present();
        case LimitPart::PreheatCoil:
            return sys.PreheatCoil().Present();
        case LimitPart::SupplyFan:
            return sys.SupplyFan().Present();
        case LimitPart::HotDeckFan:
            return sys.HotDeckFan().Present();
        case LimitPart::ReturnFan:
            return sys.ReturnFan().Present();
        case LimitPart::Economizer:
            return sys.Economizer().Present();
        case LimitPart::Humidifier:
            return sys.Humidifier().Present();
        case LimitPart::Dehumidifier:
            return sys.Dehumidifier().Present();
        case LimitPart::VentReclaim:
            return sys.VentReclaim().Present();
        default:
            return true;
    }
}

std::optional<EditorLimitId> HumidifierInputLimit(HeatSource source) {
    if (source == HeatSource::ElectricResistance) return HumidifierElectricInput;
    if (source == HeatSource::NaturalGas || source == HeatSource::Propane)
        return HumidifierFuelInput;
    return std::nullopt;
}

EditorLimitId MinAirflowLimit(MinAirflowSpec spec) {
    switch (spec) {
        case MinAirflowSpec::Airflow:
            return ZoneMinAirflow;
        case MinAirflowSpec::AirflowPerFloorArea:
            return ZoneMinAirflowPerArea;
        case MinAirflowSpec::AirflowPerPerson:
            return ZoneMinAirflowPerPerson;
        case MinAirflowSpec::PercentOfSupply:
            return ZoneMinAirflowPercent;
        case MinAirflowSpec::AirChangesPerHour:
            break;
    }
    return ZoneMinAirflowAirChanges;
}

namespace {
// How a zone gives its minimum airflow, for each minimum-airflow limit.
MinAirflowSpec MinAirflowSpecOf(EditorLimitId id) {
    for (MinAirflowSpec spec : KindMembers<MinAirflowSpec>::members)
        if (MinAirflowLimit(spec) == id) return spec;
    Raise(errSubscript, "MinAirflowSpecOf");
}
}  // namespace

std::optional<EditorLimitId> CoolingDesignValueLimit(CoilDesignValueSpec spec) {
    switch (spec) {
        case CoilDesignValueSpec::SupplyTemperature:
            return CoolingSupplyTemperature;
        case CoilDesignValueSpec::Airflow:
            return CoolingSupplyAirflow;
        case CoilDesignValueSpec::AirflowPerFloorArea:
            return CoolingSupplyAirflowPerArea;
    }
    return std::nullopt;
}

bool ResetAsks(EditorLimitId id, SupplyAirTempControl control) {
    switch (id) {
        case CoolingResetSupplyTemperature:
        case HeatingResetSupplyTemperature:
            return IsSupplyTempReset(control);
        case CoolingResetMinOAT:
        case CoolingResetMaxOAT:
        case HeatingResetMinOAT:
        case HeatingResetMaxOAT:
            return control == SupplyAirTempControl::ResetOutdoorAirSchedule;
        default:
            Raise(errSubscript, "ResetAsks");
    }
}

FanValueLimits CentralFanValueLimits(int f) {
    constexpr FanValueLimits fans[3] = {
        {SupplyFanBrakeHorsepower, SupplyFanStaticPressure, SupplyFanMotorKW},
        {HotDeckFanBrakeHorsepower, HotDeckFanStaticPressure, HotDeckFanMotorKW},
        {ReturnFanBrakeHorsepower, ReturnFanStaticPressure, ReturnFanMotorKW}};
    if (f < 0 || f > 2) Raise(errSubscript, "CentralFanValueLimits");
    return fans[f];
}

FanValueLimits TerminalFanValueLimits() {
    return {TerminalFanBrakeHorsepower, TerminalFanStaticPressure, TerminalFanMotorKW};
}

FanValueLimits HeatingUnitFanValueLimits() {
    return {HeatingUnitFanBrakeHorsepower, HeatingUnitFanStaticPressure, HeatingUnitFanMotorKW};
}

std::optional<EditorLimitId> FanValueLimit(FanPerformance spec, const FanValueLimits& l) {
    switch (spec) {
        case FanPerformance::BrakeHorsepower:
            return l.brakeHorsepower;
        case FanPerformance::MotorKW:
            return l.motorKW;
        case FanPerformance::StaticPressure:
            return l.staticPressure;
    }
    return std::nullopt;
}

namespace {

// ---- The rules: each says where its limits' boxes are shown for a stored system ----

using SystemRule = bool (*)(const EditorLimit&, const AirSystemData&);
using ZoneRule = bool (*)(const EditorLimit&, const AirSystemData&, int zone);

// The terminal units the year runs, whose views the editor opens: an air-cooled DX unit, an
// air-source heat pump, a burner, or the water-source heat pumps on their loop (run on the
// loop whatever the coils' sources say).
struct TerminalUnitsRun {
    bool dx, ashp, burner, wshp;
};
TerminalUnitsRun TerminalUnitsOf(const AirSystemData& sys) {
    const bool terminal = IsTerminalUnitClass(sys.General().EquipmentClass());
    const bool wshp = terminal && sys.General().SystemType() == SystemType::WaterSourceHeatPump;
    const CoolingCoilData& cc = sys.CoolingCoil();
    const HeatingCoilData& hc = sys.HeatingCoil();
    return {terminal && !wshp && cc.Present() && cc.Source() == CoolingSource::AirCooledDX,
            terminal && !wshp && hc.Present() && hc.Source() == HeatSource::AirSourceHeatPump,
            terminal && hc.Present() && IsCombustion(hc.Source()), wshp};
}

bool Present(const EditorLimit& l, const AirSystemData& sys) {
    return ComponentPresent(l.part, sys);
}
bool EveryConfiguration(const EditorLimit&, const AirSystemData&) { return true; }
SystemType TypeOf(const AirSystemData& sys) { return sys.General().SystemType(); }

bool CoolingDesignValueShown(const EditorLimit& l, const AirSystemData& sys) {
    return CoolingDesignValueLimit(sys.CoolingCoil().DesignValueSpec()) == l.id;
}
bool HeatingDesignTemperatureShown(const EditorLimit&, const AirSystemData& sys) {
    return sys.HeatingCoil().DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature;
}
bool UnitDX(const EditorLimit&, const AirSystemData& sys) { return TerminalUnitsOf(sys).dx; }
bool UnitASHP(const EditorLimit&, const AirSystemData& sys) { return TerminalUnitsOf(sys).ashp; }
bool UnitWSHP(const EditorLimit&, const AirSystemData& sys) { return TerminalUnitsOf(sys).wshp; }
bool UnitBurner(const EditorLimit&, const AirSystemData& sys) {
    return TerminalUnitsOf(sys).burner;
}
bool UnitCools(const EditorLimit&, const AirSystemData& sys) {
    const TerminalUnitsRun u = TerminalUnitsOf(sys);
    return u.dx || u.wshp;
}
bool UnitHeats(const EditorLimit&, const AirSystemData& sys) {
    const TerminalUnitsRun u = TerminalUnitsOf(sys);
    return u.ashp || u.wshp;
}
// The tempering unit asks an average zone temperature in its place, to other limits.
bool ZonesHaveSetpoints(const EditorLimit&, const AirSystemData& sys) {
    return !ServesAverageZoneTemperature(TypeOf(sys));
}
bool TemperingAverageShown(const EditorLimit&, const AirSystemData& sys) {
    return ServesAverageZoneTemperature(TypeOf(sys));
}
// The panels' coil is no air coil.
bool CoolingBypassShown(const EditorLimit&, const AirSystemData& sys) {
    return sys.CoolingCoil().Present() && TypeOf(sys) != SystemType::ConvectiveCoolingHeating;
}
// The terminal panel, shown where the type has terminals.
bool TerminalPanelShown(const EditorLimit&, const AirSystemData& sys) {
    return !TerminalsOffered(TypeOf(sys)).empty();
}
// The central coil's boxes under its control, shown while the control resets the supply as
// the box asks.
bool HeatingResetShown(const EditorLimit& l, const AirSystemData& sys) {
    const HeatingCoilData& hc = sys.HeatingCoil();
    return IsCentralSystem(TypeOf(sys)) && hc.Present() && ResetAsks(l.id, hc.CapacityControl());
}
// The same where the type's rows ask a reset and offer the control.
bool CoolingResetShown(const EditorLimit& l, const AirSystemData& sys) {
    const SystemType type = TypeOf(sys);
    const CoolingCoilData& cc = sys.CoolingCoil();
    const SupplyAirTempControl control = cc.CapacityControl();
    const auto offered = CoolingControlsOffered(type);
    return HasCentralCooling(type) && cc.Present() && CoolingResetRowsShown(type) &&
           ResetAsks(l.id, control) && std::ranges::find(offered, control) != offered.end();
}
// VVT bypasses air and changes over instead of resetting the supply.
bool VVTShown(const EditorLimit&, const AirSystemData& sys) {
    return BypassesAndChangesOver(TypeOf(sys)) && sys.CoolingCoil().Present();
}
bool EconomizerCutoffShown(const EditorLimit& l, const AirSystemData& sys) {
    return Present(l, sys) && sys.Economizer().ControlType() != EconomizerControl::None;
}
// A central fan's value box, by the fan's performance units, while the system has the fan.
bool CentralFanValueShown(const EditorLimit& l, const AirSystemData& sys) {
    const int f = l.part == LimitPart::SupplyFan ? 0 : l.part == LimitPart::HotDeckFan ? 1 : 2;
    const FanData* fans[3] = {&sys.SupplyFan(), &sys.HotDeckFan(), &sys.ReturnFan()};
    return Present(l, sys) &&
           FanValueLimit(fans[f]->PerformanceSpec(), CentralFanValueLimits(f)) == l.id;
}
bool CO2Shown(const EditorLimit&, const AirSystemData& sys) {
    return CO2DifferentialsAsked(sys.General().EquipmentClass(), TypeOf(sys),
                                 sys.Ventilation().CommonVentSystem(),
                                 sys.Ventilation().AirflowControl());
}
// Typed where the user keeps a sizing of their own and the type lets them (the supply
// temperature of a coil the system has, where it follows the coil).
bool UserSizingTyped(const EditorLimit& l, const AirSystemData& sys) {
    if (sys.SizingData().SizingDataMode() != SizingDataMode::UserModified) return false;
    constexpr EditorLimitId boxes[5] = {SizingCoolingSupplyTemperature,
                                        SizingHeatingSupplyTemperature, SizingSupplyAirflow,
                                        SizingVentilationAirflow, SizingHotDeckAirflow};
    const auto at = std::ranges::find(boxes, l.id) - std::begin(boxes);
    return UserSizingBoxOf(sys, TypeOf(sys), static_cast<int>(at)) == UserSizingBox::Typed;
}
bool UserSizingKept(const EditorLimit&, const AirSystemData& sys) {
    return sys.SizingData().SizingDataMode() == SizingDataMode::UserModified;
}
// Asked of a self-contained steam humidifier, the one the year charges itself; a steam or
// hot-water one takes its heat from the plant.
bool HumidifierInputShown(const EditorLimit& l, const AirSystemData& sys) {
    const HumidifierData& h = sys.Humidifier();
    return h.Present() && IsSelfContainedSteam(h.HumidifierType()) &&
           HumidifierInputLimit(h.EnergySource()) == l.id;
}
// A central water-cooled unit's condenser water; the heat pumps' loop where it floats
// between its set points.
bool WaterCooledLoopShown(const EditorLimit&, const AirSystemData& sys) {
    const CoolingCoilData& cc = sys.CoolingCoil();
    return IsCentralClass(sys.General().EquipmentClass()) && cc.Present() &&
           cc.Source() == CoolingSource::WaterCooledDX;
}
bool HeatPumpLoopShown(const EditorLimit& l, const AirSystemData& sys) {
    return UnitWSHP(l, sys) && LoopFloatsBetweenSetpoints(sys.MiscComponents().LoopConfiguration());
}

// The central and preconditioning units' equipment boxes: each holds where the air-system
// editor's equipment button opens a view that shows it (EquipmentButtonsOf, the rule the
// editor shows its buttons by), some only while the unit runs below its conventional cutoff
// or heats with a burner.
template <int... Views>
bool ViewOpens(const EditorLimit&, const AirSystemData& sys) {
    return (OpensEquipmentView(sys, Views) || ...);
}
template <int... Views>
bool ViewOpensLowTempCooling(const EditorLimit& l, const AirSystemData& sys) {
    const bool low = l.part == LimitPart::PrecoolCoil ? sys.PrecoolCoil().LowTempOperation()
                                                      : sys.CoolingCoil().LowTempOperation();
    return ViewOpens<Views...>(l, sys) && low;
}
bool AuxBurnerShown(const EditorLimit& l, const AirSystemData& sys) {
    return ViewOpens<10>(l, sys) && IsCombustion(sys.HeatingCoil().AuxHeatingType());
}

// Each zone's terminal and heating unit decide.
bool TerminalFanBy(const AirSystemData& sys, int z, FanPerformance spec) {
    const ZoneData& zone = sys.Zone(z);
    return HasTerminalFan(zone.TerminalType()) && zone.TerminalFanSpec() == spec;
}
bool HeatingUnitFanBy(const AirSystemData& sys, int z, FanPerformance spec) {
    const ZoneData& zone = sys.Zone(z);
    return IsFanCoilUnit(zone.HeatingUnitType()) && zone.HeatingUnitFanSpec() == spec;
}
// A fan's efficiency only where its value is a static pressure, the one case the run reads it;
// its value by the limit of the units the zone gives it in.
bool TerminalFanEfficiencyHeld(const EditorLimit&, const AirSystemData& sys, int z) {
    return TerminalFanBy(sys, z, FanPerformance::StaticPressure);
}
bool HeatingUnitFanEfficiencyHeld(const EditorLimit&, const AirSystemData& sys, int z) {
    return HeatingUnitFanBy(sys, z, FanPerformance::StaticPressure);
}
bool TerminalFanValueHeld(const EditorLimit& l, const AirSystemData& sys, int z) {
    const ZoneData& zone = sys.Zone(z);
    return HasTerminalFan(zone.TerminalType()) &&
           FanValueLimit(zone.TerminalFanSpec(), TerminalFanValueLimits()) == l.id;
}
bool HeatingUnitFanValueHeld(const EditorLimit& l, const AirSystemData& sys, int z) {
    const ZoneData& zone = sys.Zone(z);
    return IsFanCoilUnit(zone.HeatingUnitType()) &&
           FanValueLimit(zone.HeatingUnitFanSpec(), HeatingUnitFanValueLimits()) == l.id;
}
// A fan coil's air is the unit's own; a box without a fan has no supply of its own.
bool FanPoweredBoxSupply(const EditorLimit&, const AirSystemData& sys, int z) {
    return IsFanPoweredBox(sys.Zone(z).TerminalType());
}
bool FanCoilSupply(const EditorLimit&, const AirSystemData& sys, int z) {
    return IsFanCoilUnit(sys.Zone(z).HeatingUnitType());
}
bool ZoneMinAirflowGiven(const EditorLimit& l, const AirSystemData& sys, int z) {
    const ZoneData& zone = sys.Zone(z);
    return IsKnownKind(zone.TerminalType()) && zone.MinAirflowSpec() == MinAirflowSpecOf(l.id);
}
// The zone sizing grid's cells the user types, as the sizing tab unlocks them.
template <int Column>
bool ZoneSizingCell(const EditorLimit&, const AirSystemData& sys, int z) {
    return ZoneSizingCellTyped(sys, z, Column);
}

// One row a limit whose box the editors show by the system's configuration (a limit held at
// its field's own range wherever its value is stored has none): where its box is shown for a
// system, and for a zone's limit in which zones (null: every zone the system's rule holds).
struct ShownWhere {
    EditorLimitId id;
    SystemRule system;
    ZoneRule zone = nullptr;
};

constexpr ShownWhere kShownWhere[] = {
    {CoolingSupplyTemperature, CoolingDesignValueShown},
    {CoolingSupplyAirflow, CoolingDesignValueShown},
    {CoolingSupplyAirflowPerArea, CoolingDesignValueShown},
    {HeatingSupplyTemperature, HeatingDesignTemperatureShown},
    {UnitCoolingDesignOAT, UnitDX},
    {UnitCoolingCutoffOAT, UnitDX},
    {UnitHeatingDesignOAT, UnitASHP},
    {UnitHeatingCutoffOAT, UnitASHP},
    {UnitCoolingDesignEWT, UnitWSHP},
    {UnitHeatingDesignEWT, UnitWSHP},
    {UnitCoolingCapacity, UnitCools},
    {UnitCoolingPower, UnitCools},
    {UnitHeatingCapacity, UnitHeats},
    {UnitHeatingPower, UnitHeats},
    {UnitCombustionCapacity, UnitBurner},
    {UnitCombustionEfficiency, UnitBurner},
    {UnitMiscElectricPower, UnitBurner},
    {OccupiedCoolingSetpoint, ZonesHaveSetpoints},
    {OccupiedHeatingSetpoint, ZonesHaveSetpoints},
    {UnoccupiedCoolingSetpoint, ZonesHaveSetpoints},
    {UnoccupiedHeatingSetpoint, ZonesHaveSetpoints},
    {ThrottlingRange, ZonesHaveSetpoints},
    {CoolingCoilBypassFactor, CoolingBypassShown},
    {PrecoolCoilBypassFactor, Present},
    {PrecoolSetpoint, Present},
    {PreheatSetpoint, Present},
    {TerminalFanEfficiency, EveryConfiguration, TerminalFanEfficiencyHeld},
    {HeatingUnitFanEfficiency, EveryConfiguration, HeatingUnitFanEfficiencyHeld},
    {TerminalFanStaticPressure, EveryConfiguration, TerminalFanValueHeld},
    {TerminalFanBrakeHorsepower, EveryConfiguration, TerminalFanValueHeld},
    {TerminalFanMotorKW, EveryConfiguration, TerminalFanValueHeld},
    {HeatingUnitFanStaticPressure, EveryConfiguration, HeatingUnitFanValueHeld},
    {HeatingUnitFanBrakeHorsepower, EveryConfiguration, HeatingUnitFanValueHeld},
    {HeatingUnitFanMotorKW, EveryConfiguration, HeatingUnitFanValueHeld},
    {TerminalSupplyTemperature, EveryConfiguration, FanPoweredBoxSupply},
    {HeatingUnitSupplyTemperature, EveryConfiguration, FanCoilSupply},
    {ZoneMinAirflow, TerminalPanelShown, ZoneMinAirflowGiven},
    {ZoneMinAirflowPerArea, TerminalPanelShown, ZoneMinAirflowGiven},
    {ZoneMinAirflowPerPerson, TerminalPanelShown, ZoneMinAirflowGiven},
    {ZoneMinAirflowPercent, TerminalPanelShown, ZoneMinAirflowGiven},
    {ZoneMinAirflowAirChanges, TerminalPanelShown, ZoneMinAirflowGiven},
    {HeatingResetSupplyTemperature, HeatingResetShown},
    {HeatingResetMinOAT, HeatingResetShown},
    {HeatingResetMaxOAT, HeatingResetShown},
    {CoolingResetSupplyTemperature, CoolingResetShown},
    {CoolingResetMinOAT, CoolingResetShown},
    {CoolingResetMaxOAT, CoolingResetShown},
    {VVTBypassAirflow, VVTShown},
    {VVTChangeoverTime, VVTShown},
    {EconomizerUpperCutoff, EconomizerCutoffShown},
    {EconomizerLowerCutoff, EconomizerCutoffShown},
    {SupplyFanEfficiency, Present},
    {HotDeckFanEfficiency, Present},
    {ReturnFanEfficiency, Present},
    {SupplyFanStaticPressure, CentralFanValueShown},
    {SupplyFanBrakeHorsepower, CentralFanValueShown},
    {SupplyFanMotorKW, CentralFanValueShown},
    {HotDeckFanStaticPressure, CentralFanValueShown},
    {HotDeckFanBrakeHorsepower, CentralFanValueShown},
    {HotDeckFanMotorKW, CentralFanValueShown},
    {ReturnFanStaticPressure, CentralFanValueShown},
    {ReturnFanBrakeHorsepower, CentralFanValueShown},
    {ReturnFanMotorKW, CentralFanValueShown},
    {SupplyFanPartLoadPower, Present},
    {HotDeckFanPartLoadPower, Present},
    {ReturnFanPartLoadPower, Present},
    {VentilationMaxCO2Differential, CO2Shown},
    {HumidifierMinRH, Present},
    {HumidifierElectricInput, HumidifierInputShown},
    {HumidifierFuelInput, HumidifierInputShown},
    {WaterCooledLoopMinSetpoint, WaterCooledLoopShown},
    {HeatPumpLoopMinSetpoint, HeatPumpLoopShown},
    {HeatPumpLoopMaxSetpoint, HeatPumpLoopShown},
    {SizingCoolingSupplyTemperature, UserSizingTyped},
    {SizingHeatingSupplyTemperature, UserSizingTyped},
    {SizingSupplyAirflow, UserSizingTyped},
    {SizingVentilationAirflow, UserSizingTyped},
    {SizingHotDeckAirflow, UserSizingTyped},
    {ZoneSizingSupplyAirflow, UserSizingKept, ZoneSizingCell<0>},
    {ZoneSizingHeatingUnitCapacity, UserSizingKept, ZoneSizingCell<1>},
    {ZoneSizingReheatCoilCapacity, UserSizingKept, ZoneSizingCell<2>},
    {ZoneSizingTerminalFanAirflow, UserSizingKept, ZoneSizingCell<3>},
    {TemperingAverageZoneTemperature, TemperingAverageShown},
    // The equipment views (their numbers EquipmentButtonsOf's).
    {CentralCoolingDesignOAT, ViewOpens<3>},
    {CentralCoolingCutoffOAT, ViewOpens<3>},
    {CentralCoolingDesignEWT, ViewOpens<5>},
    {CentralCoolingCapacity, ViewOpens<3, 5>},
    {CentralCoolingPower, ViewOpens<3, 5>},
    {CentralCoolingLowTempCutoffOAT, ViewOpensLowTempCooling<3>},
    {CentralHeatingDesignOAT, ViewOpens<10>},
    {CentralHeatingCapacity, ViewOpens<10>},
    {CentralHeatingPower, ViewOpens<10>},
    {CentralHeatingCutoffOAT, ViewOpens<10>},
    // The auxiliary boxes show for a burner; electric resistance asks nothing.
    {AuxHeatingCapacity, AuxBurnerShown},
    {AuxHeatingEfficiency, AuxBurnerShown},
    {AuxMiscElectricPower, AuxBurnerShown},
    {CentralCombustionCapacity, ViewOpens<8>},
    {CentralCombustionEfficiency, ViewOpens<8>},
    {CentralMiscElectricPower, ViewOpens<8>},
    {PrecoolDesignOAT, ViewOpens<1, 2>},
    {PrecoolCutoffOAT, ViewOpens<1, 2>},
    {PrecoolDesignEWT, ViewOpens<4>},
    {PrecoolCapacity, ViewOpens<1, 2, 4>},
    {PrecoolPower, ViewOpens<1, 2, 4>},
    {PrecoolLowTempCutoffOAT, ViewOpensLowTempCooling<1, 2>},
    {PreheatDesignEWT, ViewOpens<9>},
    {PreheatCapacity, ViewOpens<9>},
    {PreheatPower, ViewOpens<9>},
    {PreheatCombustionCapacity, ViewOpens<6, 7>},
    {PreheatCombustionEfficiency, ViewOpens<6, 7>},
    {PreheatMiscElectricPower, ViewOpens<6, 7>},
};

// No limit has two rules.
constexpr bool EachLimitRuledOnce() {
    for (const ShownWhere& a : kShownWhere) {
        int rows = 0;
        for (const ShownWhere& b : kShownWhere) rows += a.id == b.id ? 1 : 0;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EachLimitRuledOnce());

// The rule of a limit its configuration decides; a limit with neither a rule nor a range held
// everywhere is a fault of the table, which the test of every limit's configurations sees.
const ShownWhere& RuleOf(const EditorLimit& limit) {
    for (const ShownWhere& r : kShownWhere)
        if (r.id == limit.id) return r;
    Raise(errSubscript, std::string("No rule for the editor limit of ") + limit.label);
}

}  // namespace

bool LimitApplies(const EditorLimit& limit, const AirSystemData& sys) {
    return limit.heldWhereverStored || RuleOf(limit).system(limit, sys);
}

bool LimitAppliesToZone(const EditorLimit& limit, const AirSystemData& sys, int z) {
    if (!IsZonePart(limit.part) || limit.heldWhereverStored) return true;
    const ZoneRule zone = RuleOf(limit).zone;
    return !zone || zone(limit, sys, z);
}

}  // namespace m44::items
