// Packaged equipment set-up: which units the simulation models itself, their models and
// design data, the water loops with their tower, pump and boiler, and the unmet-load
// categories the system reports.
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantKinds.h"

namespace m44::annualsim {

namespace {

// Values outside -32768 to 32767 raise errOverflow instead of wrapping: 32768 would otherwise
// become -32768 and pick another library item or energy source.
std::int16_t Narrow16(long v) {
    if (v < -32768 || v > 32767) Raise(errOverflow);
    return static_cast<std::int16_t>(v);
}
// Turns a stored percent into the fraction the models take: 80 becomes 0.8.
float Percent(double v) { return static_cast<float>(v * 0.01); }

// Table A: an air-cooled DX unit from a precool or central cooling part.
template <class Part>
void TableA(calc::CAirCooledDXUnit& u, const Part& p) {
    // The template serves both the precool and the central cooling part, which offer the same
    // getters. Initialize comes last, once the design data it may draw on are in the unit.
    u.SetCutoffOAT(p.CutoffOAT());
    u.SetLowTempCutoffOAT(p.LowTempCutoffOAT());
    u.SetGrossCapacity(p.GrossCapacity());
    u.SetDesignOAT(p.DesignOAT());
    u.SetCompressorPower(p.CompressorPower());
    u.SetLowTempOperation(p.LowTempOperation());
    u.Initialize();
}
// Does for one zone's unit what TableA does for a whole coil, from the zone's own cooling columns.
void TableATerminal(calc::CAirCooledDXUnit& u, const items::ZoneData& z) {
    u.SetCutoffOAT(z.TermCoolingCutoffOAT());
    // The low-temperature settings are not read from the zone: each terminal unit gets the fixed
    // cutoff of -60 here and low-temperature operation off below.
    u.SetLowTempCutoffOAT(-60.0f);
    u.SetGrossCapacity(z.TermCoolingGrossCapacity());
    u.SetDesignOAT(z.TermCoolingDesignOAT());
    u.SetCompressorPower(z.TermCoolingCompressorPower());
    u.SetLowTempOperation(false);
    u.Initialize();
}
// Table B: an air-source heat pump.
void TableB(calc::CAirSourceHeatPump& u, const items::HeatingCoilData& h) {
    u.SetDesignOAT(h.DesignOAT());
    u.SetGrossCapacity(h.GrossCapacity());
    u.SetCompressorPower(h.CompressorPower());
    u.SetCutoffOAT(h.CutoffOAT());
    u.SetAuxHeatingType(h.AuxHeatingType());
    // The auxiliary type decides which of the coil's stored fields may be used, so it is tested
    // before capacity, efficiency or accessories' power is read.
    if (h.AuxHeatingType() == HeatSource::ElectricResistance) {
        // The capacity, efficiency and accessories' power are a burner's: the editor hides
        // them for resistance heat, which keeps what a burner chosen before left there. The
        // heater makes up the shortfall and draws its heat, as a terminal heat pump's does.
        u.SetAuxHeatingCapacity(0.0f);
        u.SetAuxEfficiency(1.0f);
        u.SetMiscElectricPower(0.0f);
    } else {
        // A burner has its own capacity, and its efficiency is stored as a percent: 85 reaches the
        // unit as 0.85, where resistance heat gets exactly 1.
        u.SetAuxHeatingCapacity(h.HeatingCapacity());
        u.SetAuxEfficiency(Percent(h.AverageEfficiency()));
        u.SetMiscElectricPower(h.MiscElectricPower());
    }
    u.Initialize();
}
// A terminal heat pump is backed by resistance heat whatever the zone holds: zero capacity,
// efficiency 1 and no accessories' power, the same values TableB gives its resistance branch.
void TableBTerminal(calc::CAirSourceHeatPump& u, const items::ZoneData& z) {
    u.SetDesignOAT(z.TermHeatingDesignOAT());
    u.SetGrossCapacity(z.TermHeatingGrossCapacity());
    u.SetCompressorPower(z.TermHeatingCompressorPower());
    u.SetCutoffOAT(z.TermHeatingCutoffOAT());
    u.SetAuxHeatingType(HeatSource::ElectricResistance);
    u.SetAuxHeatingCapacity(0.0f);
    u.SetAuxEfficiency(1.0f);
    u.SetMiscElectricPower(0.0f);
    u.Initialize();
}
// Table C: a combustion heater (preheat, central or terminal column, in their orders).
void TableCPreheat(calc::CCombustionHeater& u, const items::PreconditioningCoilData& p) {
    // Unlike the DX units and heat pumps, a combustion heater has no Initialize step, so its three
    // values are all the set-up it gets.
    u.SetHeatingCapacity(p.HeatingCapacity());
    u.SetEfficiency(Percent(p.AverageEfficiency()));
    u.SetMiscElectricPower(p.MiscElectricPower());
}
void TableCCentral(calc::CCombustionHeater& u, const items::HeatingCoilData& h) {
    u.SetEfficiency(Percent(h.AverageEfficiency()));
    u.SetHeatingCapacity(h.HeatingCapacity());
    u.SetMiscElectricPower(h.MiscElectricPower());
}
// The zone's combustion efficiency is a percent as well and goes through Percent; capacity and
// accessories' power pass unchanged.
void TableCTerminal(calc::CCombustionHeater& u, const items::ZoneData& z) {
    u.SetEfficiency(Percent(z.TermCombustionEfficiency()));
    u.SetHeatingCapacity(z.TermCombustionCapacity());
    u.SetMiscElectricPower(z.TermMiscElectricPower());
}

}  // namespace

// The hourly methods take a null pointer to mean that a unit is not modelled and skip it, so a
// model member added to the class must be reset here too, or it would carry on into the next
// system.
void CAirSysAnnual::ReleaseModels() {
    m_objPrecoolACDX.reset();
    m_objPreheatELEC.reset();
    m_objPreheatCOMB.reset();
    m_objCoolCoilACDX.reset();
    m_objCoolCoilWCDX.reset();
    m_objHeatCoilASHP.reset();
    m_objHeatCoilELEC.reset();
    m_objHeatCoilCOMB.reset();
    m_objTermCoolACDX.reset();
    m_objTermHeatASHP.reset();
    m_objTermHeatCOMB.reset();
    m_objTermHeatELEC.reset();
    m_objZoneHeatELEC.reset();
    m_objHumid.reset();
    m_objWSHP.reset();
    m_objTower.reset();
    m_objPump.reset();
    m_objBoiler.reset();
    // Only WaterLoopSetup sets this flag. Left true, it would let the hourly code treat the last
    // unit of the next system's loop, a zone's own, as the ventilation unit.
    m_bVentUnitsOnLoop = false;
}

// Works in three steps: drop the old models, build those the equipment class calls for, then add
// heating and preheat models that selected outputs need. A RuntimeError in any step ends the
// set-up and is handed to ProcError.
void CAirSysAnnual::DXEquipSetup() {
    try {
        // One instance may simulate several systems: a model left from an earlier run would
        // report that system's energy.
        ReleaseModels();
        // A class that is neither central nor terminal gets nothing from these two branches; only
        // the output loop below can still make models for it.
        const EquipmentClass cls = m_AirSystem->General().EquipmentClass();
        if (IsCentralClass(cls))
            CentralSetup();
        else if (cls == EquipmentClass::TerminalUnits)
            TerminalSetup();
        // Selected heating and preheat outputs need their models even where the set-up made
        // none.
        const auto& g = m_AirSystem->General();
        // Outputs are numbered from 1. Several flags of one range may be selected, and the null
        // tests below make sure that the model is built once and that one built by the set-up is
        // kept.
        for (int i = 1; i <= g.OutputCount(); ++i) {
            const int f = g.OutputFlag(i);
            // The test relies on the order of the OutputId values: whatever lies between the plain
            // load and the steam load counts as a central heating output, so a new id placed
            // between them would be taken in.
            if (f >= OutputId::CentralHeatingCoilLoad &&
                f <= OutputId::CentralHeatingCoilLoadSteam) {
                const auto& h = m_AirSystem->HeatingCoil();
                const HeatSource s = h.Source();
                if (s == HeatSource::AirSourceHeatPump && !m_objHeatCoilASHP) {
                    m_objHeatCoilASHP = std::make_unique<calc::CAirSourceHeatPump>();
                    TableB(*m_objHeatCoilASHP, h);
                } else if (s == HeatSource::ElectricResistance && !m_objHeatCoilELEC) {
                    // A resistance heater needs no design data, so there is no table to fill; the
                    // hourly code gives it only a load.
                    m_objHeatCoilELEC = std::make_unique<calc::CElectricHeater>();
                } else if (IsCombustion(s) && !m_objHeatCoilCOMB) {
                    m_objHeatCoilCOMB = std::make_unique<calc::CCombustionHeater>();
                    TableCCentral(*m_objHeatCoilCOMB, h);
                }
            } else if (f >= OutputId::PreheatCoilLoad && f <= OutputId::PreheatCoilLoadSteam) {
                const auto& ph = m_AirSystem->PreheatCoil();
                const HeatSource s = ph.PreheatSource();
                // Follows the same pattern for the preheat coil. Sources other than resistance and
                // combustion get no model here.
                if (s == HeatSource::ElectricResistance && !m_objPreheatELEC) {
                    m_objPreheatELEC = std::make_unique<calc::CElectricHeater>();
                } else if (IsCombustion(s) && !m_objPreheatCOMB) {
                    m_objPreheatCOMB = std::make_unique<calc::CCombustionHeater>();
                    TableCPreheat(*m_objPreheatCOMB, ph);
                }
            }
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "DXEquipSetup()");
    }
}

// Builds a model only for a part that is present and has a source handled here. CentralUnitsHour
// and VentUnitsHour test the pointers again, so a part left out is skipped in each hour.
void CAirSysAnnual::CentralSetup() {
    items::AirSystemData& a = *m_AirSystem;
    const auto& pc = a.PrecoolCoil();
    if (pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX) {
        m_objPrecoolACDX = std::make_unique<calc::CAirCooledDXUnit>();
        TableA(*m_objPrecoolACDX, pc);
        // Category 1 is the one VentUnitsHour reports the precool unit's band to.
        // DXEquipOutputSetup clears the mark and sets it again from the model.
        a.UnmetLoads().SetEquipmentUsed(true, 1);
        a.UnmetLoads().SetEquipmentName("Air-Cooled DX", 1);
    }
    // The preheat (vent heating) unit, also where it only reheats for the dehumidifier.
    const auto& ph = a.PreheatCoil();
    // VentUnitsHour asks the same PreheatUnitRuns question, so the condition for having a model
    // and the condition for running it must stay the same.
    if (items::PreheatUnitRuns(a)) {
        if (ph.PreheatSource() == HeatSource::ElectricResistance) {
            m_objPreheatELEC = std::make_unique<calc::CElectricHeater>();
        } else if (IsCombustion(ph.PreheatSource())) {
            m_objPreheatCOMB = std::make_unique<calc::CCombustionHeater>();
            TableCPreheat(*m_objPreheatCOMB, ph);
        }
    }
    const auto& cc = a.CoolingCoil();
    if (cc.Present()) {
        if (cc.Source() == CoolingSource::AirCooledDX) {
            m_objCoolCoilACDX = std::make_unique<calc::CAirCooledDXUnit>();
            TableA(*m_objCoolCoilACDX, cc);
        } else if (cc.Source() == CoolingSource::WaterCooledDX) {
            // This branch also loads the tower and the pump, which an air-cooled unit does
            // without.
            WaterCooledDXSetup();
        }
    }
    // The central heating unit, also where it only reheats for the dehumidifier.
    const auto& hc = a.HeatingCoil();
    if (items::CentralHeatingUnitRuns(a)) {
        if (hc.Source() == HeatSource::AirSourceHeatPump) {
            m_objHeatCoilASHP = std::make_unique<calc::CAirSourceHeatPump>();
            TableB(*m_objHeatCoilASHP, hc);
        } else if (hc.Source() == HeatSource::ElectricResistance) {
            m_objHeatCoilELEC = std::make_unique<calc::CElectricHeater>();
        } else if (IsCombustion(hc.Source())) {
            m_objHeatCoilCOMB = std::make_unique<calc::CCombustionHeater>();
            TableCCentral(*m_objHeatCoilCOMB, hc);
        }
    }
    const int n = a.General().NumberOfZones();
    const auto& zc = a.ZoneComponents();
    // These counts size packed lists, not lists by zone. CentralUnitsHour walks the zones in the
    // same order and takes the next item for each one that qualifies: with reheat coils in zones 1
    // and 3 of 4, the count is 2 and zone 3 uses item 2. Conditions changed here must be changed
    // there too.
    std::int16_t reheat = 0, units = 0;
    for (int i = 1; i <= n; ++i) {
        // The heat source is one setting for the whole system, so either every zone's reheat coil
        // is counted or none is.
        if (a.Zone(i).HasReheatCoil() && zc.TerminalHeatSource() == HeatSource::ElectricResistance)
            ++reheat;
        if (a.Zone(i).HeatingUnitType() != ZoneHeatingUnit::None &&
            zc.ZoneUnitHeatSource() == HeatSource::ElectricResistance)
            ++units;
    }
    // With a count of zero the pointer stays null, and the hourly step for these heaters is passed
    // over.
    if (reheat > 0) {
        m_objTermHeatELEC = std::make_unique<calc::CElectricHeaters>();
        m_objTermHeatELEC->SetUnitCount(reheat);
    }
    if (units > 0) {
        m_objZoneHeatELEC = std::make_unique<calc::CElectricHeaters>();
        m_objZoneHeatELEC->SetUnitCount(units);
    }
    const auto& hu = a.Humidifier();
    // Only self-contained steam humidifiers use energy through this model; for another type
    // m_objHumid stays null and the hour's water flow is not charged here.
    if (hu.Present() && IsSelfContainedSteam(hu.HumidifierType())) {
        m_objHumid = std::make_unique<calc::CHumidifierUnit>();
        m_objHumid->SetEnergySource(Narrow16(ToStored(hu.EnergySource())));
        m_objHumid->SetInputPower(hu.InputPower());
    }
}

// Each zone has its own cooling and heating model, and item i belongs to zone i, unlike the packed
// heater lists of CentralSetup. The ventilation units are single models, as in a central system.
void CAirSysAnnual::TerminalSetup() {
    items::AirSystemData& a = *m_AirSystem;
    const auto& pc = a.PrecoolCoil();
    if (pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX) {
        m_objPrecoolACDX = std::make_unique<calc::CAirCooledDXUnit>();
        TableA(*m_objPrecoolACDX, pc);
    }
    // The preheat (vent heating) unit, also where it only reheats for the dehumidifier.
    const auto& ph = a.PreheatCoil();
    if (items::PreheatUnitRuns(a)) {
        if (ph.PreheatSource() == HeatSource::ElectricResistance) {
            m_objPreheatELEC = std::make_unique<calc::CElectricHeater>();
        } else if (IsCombustion(ph.PreheatSource())) {
            m_objPreheatCOMB = std::make_unique<calc::CCombustionHeater>();
            TableCPreheat(*m_objPreheatCOMB, ph);
        }
    }
    // The lists below take one item for every zone, with no test of the zone itself, because
    // TerminalUnitsHour indexes them directly by zone number.
    const std::int16_t n = a.General().NumberOfZones();
    if (a.CoolingCoil().Present() && a.CoolingCoil().Source() == CoolingSource::AirCooledDX) {
        m_objTermCoolACDX = std::make_unique<calc::CAirCooledDXUnits>();
        m_objTermCoolACDX->SetUnitCount(n);
        for (std::int16_t i = 1; i <= n; ++i) TableATerminal(m_objTermCoolACDX->Item(i), a.Zone(i));
    }
    const auto& hc = a.HeatingCoil();
    if (hc.Present()) {
        if (hc.Source() == HeatSource::AirSourceHeatPump) {
            m_objTermHeatASHP = std::make_unique<calc::CAirSourceHeatPumps>();
            m_objTermHeatASHP->SetUnitCount(n);
            for (std::int16_t i = 1; i <= n; ++i)
                TableBTerminal(m_objTermHeatASHP->Item(i), a.Zone(i));
        } else if (hc.Source() == HeatSource::ElectricResistance) {
            // The same member holds the reheat coils of a central system. ReleaseModels empties it
            // before either set-up runs, so the two uses never mix.
            m_objTermHeatELEC = std::make_unique<calc::CElectricHeaters>();
            m_objTermHeatELEC->SetUnitCount(n);
        } else if (IsCombustion(hc.Source())) {
            m_objTermHeatCOMB = std::make_unique<calc::CCombustionHeaters>();
            m_objTermHeatCOMB->SetUnitCount(n);
            for (std::int16_t i = 1; i <= n; ++i)
                TableCTerminal(m_objTermHeatCOMB->Item(i), a.Zone(i));
        }
    }
    // The heat pumps of this system type live in the loop object, with their tower, pump and
    // perhaps boiler, not in the lists above.
    if (a.General().SystemType() == SystemType::WaterSourceHeatPump) WaterLoopSetup();
}

namespace {

// Loads a tower or boiler item through its own connection; false when it does not load.
template <class Item>
bool LoadLibraryItem(std::unique_ptr<Item>& holder, const std::string& indexDb,
                     const std::string& file, long index) {
    // The new item replaces whatever the holder had before loading is tried, so on false the
    // holder owns an item without its data; both set-ups that call this raise an error then.
    // Database and data file must be set before Load reads them.
    holder = std::make_unique<Item>();
    holder->SetDatabase(db::OpenDatabase(indexDb));
    holder->SetDataFile(file);
    return holder->Load(Narrow16(index));
}

// Shared by the heat pump loop and the water-cooled DX system. Fan efficiency and low-speed
// airflow are stored as percents and passed as fractions, 50 as 0.5.
void TowerInputs(calc::CCoolingTowerModel& t, const items::TowerData& d, double pressure,
                 double setpoint) {
    t.SetSitePressure(pressure);
    t.SetTowerControl(d.TowerControl());
    t.SetDesignApproach(d.DesignApproach());
    t.SetFanElecEfficiency(d.FanElecEfficiency() * 0.01);
    t.SetLowSpeedAirflow(d.LowSpeedAirflow() * 0.01);
    t.SetDesignRange(d.DesignRange());
    t.SetDesignWetBulb(d.DesignWetBulb());
    // The caller chooses the setpoint: the loop's maximum for the heat pump loop, its minimum for
    // the water-cooled DX system.
    t.SetWaterSetpoint(setpoint);
}

// Fan power of the tower: kW, or kW per ton of the heat the units reject (capacity Q, MBH,
// plus compressor heat P, kW); another unit code sets nothing.
void TowerFanPower(calc::CCoolingTowerModel& t, const items::TowerData& d, float Q, float P) {
    // For kW per ton, the compressor heat is turned into MBH, added to the capacity and divided by
    // 12 MBH per ton. With Q = 120, P = 10 and 0.05 kW per ton: 34.12 + 120 = 154.12 MBH, or 12.84
    // tons, giving about 0.64 kW.
    const auto units = d.FanPowerUnits();
    if (units == TowerFanPowerUnits::Kilowatts)
        t.SetFanPower(d.FanPower());
    else if (units == TowerFanPowerUnits::KilowattsPerTon)
        t.SetFanPower((P * 3412.121 * 0.001 + Q) / 12.000001 * d.FanPower());
}

// The pump model stays in the caller's holder after the call. Its power is a result, so it may be
// read only after Calculate has run on the four inputs.
double PumpPower(std::unique_ptr<calc::CPumpModel>& pump, const items::TowerData& d) {
    pump = std::make_unique<calc::CPumpModel>();
    pump->SetElecEfficiency(d.PumpElecEfficiency() * 0.01);
    pump->SetMechEfficiency(d.PumpMechEfficiency() * 0.01);
    pump->SetWaterFlow(d.CondenserWaterFlow());
    pump->SetHead(d.PumpHead());
    pump->Calculate();
    return pump->Power();
}

// Gives the system the code of its water source: 0 for the modelled tower, 1 for river, sea or
// well water. Another method raises an error, so the function never ends without a value.
std::int16_t WaterSource(const items::TowerData& d) {
    const auto method = d.ModelingMethod();
    if (method == TowerModelingMethod::DetailedModel) return 0;
    if (method == TowerModelingMethod::RiverSeaWell) return 1;
    RaiseZero("Cooling tower model not supported.");
}

}  // namespace

// Tells whether the cooling or heating side of the ventilation unit draws on the loop, which takes
// a common ventilation system. The hourly code asks again to decide which side gets loads and
// entering air, so set-up and hours must share this one test.
bool CAirSysAnnual::VentUnitOnLoop(bool heating) const {
    const items::AirSystemData& a = *m_AirSystem;
    if (!a.Ventilation().CommonVentSystem()) return false;
    if (heating)
        return a.PreheatCoil().Present() &&
               a.PreheatCoil().PreheatSource() == HeatSource::WaterSourceHeatPump;
    return a.PrecoolCoil().Present() &&
           a.PrecoolCoil().PrecoolSource() == CoolingSource::WaterCooledDX;
}

// The order matters: units get their capacities first, since the tower's fan power may depend on
// their sum, and the tower and the units are initialized only after their own inputs are set.
void CAirSysAnnual::WaterLoopSetup() {
    items::AirSystemData& a = *m_AirSystem;
    const auto& pc = a.PrecoolCoil();
    const auto& ph = a.PreheatCoil();
    const auto& misc = a.MiscComponents();
    const bool cools = VentUnitOnLoop(false), heats = VentUnitOnLoop(true);
    const bool v = cools || heats;
    m_bVentUnitsOnLoop = v;
    const std::int16_t n = a.General().NumberOfZones();
    m_objWSHP = std::make_unique<calc::CWSHPLoopSystem>();
    calc::CWSHPLoopSystem& loop = *m_objWSHP;
    loop.SetLoopConfiguration(misc.LoopConfiguration());
    loop.SetLoopMaxSetpoint(misc.LoopMaxSetpoint());
    loop.SetLoopMinSetpoint(misc.LoopMinSetpoint());
    // A ventilation unit on the loop is the extra last item, and one item serves both its sides:
    // five zones with precool on the loop make six units. The hourly code finds it at Count(), so
    // nothing may be added after it.
    loop.Units().SetUnitCount(static_cast<std::int16_t>(n + (v ? 1 : 0)));
    const bool open = misc.LoopConfiguration() == WaterLoopConfiguration::Open;
    for (std::int16_t i = 1; i <= n; ++i) {
        const items::ZoneData& z = a.Zone(i);
        calc::CWaterLoopUnit& u = loop.Units().Item(i);
        u.SetCoolingCapacity(z.TermCoolingGrossCapacity());
        // For units on the loop the stored design OAT is passed on as EWT, the water temperature,
        // not as an outdoor air temperature.
        u.SetCoolingEWT(z.TermCoolingDesignOAT());
        u.SetCoolingPower(z.TermCoolingCompressorPower());
        u.SetHeatingCapacity(z.TermHeatingGrossCapacity());
        u.SetHeatingEWT(z.TermHeatingDesignOAT());
        u.SetHeatingPower(z.TermHeatingCompressorPower());
        u.SetOpenLoop(open);
    }
    if (v) {
        calc::CWaterLoopUnit& u = loop.Units().Item(static_cast<std::int16_t>(n + 1));
        // Only the side whose source is the loop gets design data, just as WaterLoopHour gives a
        // load only to that side.
        if (cools) {
            u.SetCoolingCapacity(pc.GrossCapacity());
            u.SetCoolingEWT(pc.DesignOAT());
            u.SetCoolingPower(pc.CompressorPower());
        }
        if (heats) {
            u.SetHeatingCapacity(ph.GrossCapacity());
            u.SetHeatingEWT(ph.DesignOAT());
            u.SetHeatingPower(ph.CompressorPower());
        }
        u.SetOpenLoop(open);
    }
    if (!LoadLibraryItem(m_objTower, m_obCommon->IndexDBName(), m_obCommon->TowerFileName(),
                         misc.CoolingTowerIndex()))
        RaiseZero("Unable to load cooling tower data.");
    const items::TowerData& t = *m_objTower;
    loop.SetCondenserWaterSource(WaterSource(t));
    TowerInputs(loop.Tower(), t, m_sngSitePressure, misc.LoopMaxSetpoint());
    // The fan is sized on the heat rejected in cooling, so heating capacities stay out of the sum.
    // Three zones of 24 MBH and 2 kW with a precool unit of 60 MBH and 5 kW give Q = 132 and P =
    // 11.
    float Q = 0.0f, P = 0.0f;
    for (std::int16_t i = 1; i <= n; ++i) {
        Q += loop.Units().Item(i).CoolingCapacity();
        P += loop.Units().Item(i).CoolingPower();
    }
    // The zone loop stops at n and does not reach the ventilation unit, so its cooling side is
    // added here; a unit that only heats adds nothing.
    if (cools) {
        Q += pc.GrossCapacity();
        P += pc.CompressorPower();
    }
    TowerFanPower(loop.Tower(), t, Q, P);
    loop.Tower().Initialize();
    loop.SetCondenserWaterFlow(t.CondenserWaterFlow());
    loop.SetPumpPower(static_cast<float>(PumpPower(m_objPump, t)));
    // Only a closed loop has an auxiliary boiler. For an open one the boiler index is not read and
    // m_objBoiler stays null.
    if (loop.LoopConfiguration() == WaterLoopConfiguration::Closed) {
        if (!LoadLibraryItem(m_objBoiler, m_obCommon->IndexDBName(), m_obCommon->BoilerFileName(),
                             misc.AuxBoilerIndex()))
            RaiseZero("Unable to load boiler data.");
        const items::BoilerData& b = *m_objBoiler;
        calc::CBoilerModel& m = loop.Boiler();
        m.SetGrossOutput(b.GrossOutput());
        // The efficiency curve has eleven points numbered from 1, each stored as a percent.
        for (int k = 1; k <= 11; ++k) m.SetEfficiency(k, b.Efficiency(k) * 0.01);
        m.SetFuelType(b.FuelType());
        m.SetAccessoriesPower(b.AccessoriesKw());
    }
    // Cooling and heating are initialized separately, and both calls are needed because these
    // units do both.
    loop.Units().Initialize();
    loop.Units().InitializeHeating();
}

// Sets up a system of one unit, the central coil's, with its own tower and pump. UnitLimits and
// CentralUnitsHour both reach that unit as Item(1).
void CAirSysAnnual::WaterCooledDXSetup() {
    items::AirSystemData& a = *m_AirSystem;
    const auto& cc = a.CoolingCoil();
    const auto& misc = a.MiscComponents();
    m_objCoolCoilWCDX = std::make_unique<calc::CWaterCooledDXSystem>();
    calc::CWaterCooledDXSystem& sys = *m_objCoolCoilWCDX;
    sys.Units().SetUnitCount(1);
    if (!LoadLibraryItem(m_objTower, m_obCommon->IndexDBName(), m_obCommon->TowerFileName(),
                         misc.CoolingTowerIndex()))
        RaiseZero("Unable to load cooling tower data.");
    const items::TowerData& t = *m_objTower;
    TowerInputs(sys.Tower(), t, m_sngSitePressure, misc.LoopMinSetpoint());
    // With a single unit, the coil's own capacity and compressor power stand where the heat pump
    // loop uses sums.
    TowerFanPower(sys.Tower(), t, cc.GrossCapacity(), cc.CompressorPower());
    sys.SetCondenserWaterSource(WaterSource(t));
    sys.Tower().Initialize();
    sys.SetPumpPower(static_cast<float>(PumpPower(m_objPump, t)));
    sys.SetCondenserWaterFlow(t.CondenserWaterFlow());
    calc::CWaterLoopUnit& u = sys.Units().Item(1);
    u.SetCoolingCapacity(cc.GrossCapacity());
    u.SetCoolingEWT(cc.DesignOAT());
    u.SetCoolingPower(cc.CompressorPower());
    // The unit only cools, so there is no heating side to initialize; CentralUnitsHour sets its
    // heating load to zero.
    sys.Units().Initialize();
}

// Needs the models DXEquipSetup built: a category is marked only where the source matches and the
// model exists. Resistance heaters get none, as the hourly code judges no capacity band for them.
void CAirSysAnnual::DXEquipOutputSetup() {
    try {
        items::AirSystemData& a = *m_AirSystem;
        auto& u = a.UnmetLoads();
        // All six categories are cleared first, so marks from another system or an earlier choice
        // of equipment do not linger; an unknown equipment class leaves them all cleared.
        for (int e : {3, 4, 1, 2, 5, 6}) u.SetEquipmentUsed(false, e);
        const auto mark = [&u](int e, const char* kind) {
            u.SetEquipmentUsed(true, e);
            u.SetEquipmentName(kind, e);
        };
        const EquipmentClass cls = a.General().EquipmentClass();
        if (!IsKnownKind(cls)) return;
        const SystemType type = a.General().SystemType();
        const auto& pc = a.PrecoolCoil();
        const auto& ph = a.PreheatCoil();
        if (pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX && m_objPrecoolACDX)
            mark(1, "Air-Cooled DX");
        if (items::PreheatUnitRuns(a) && IsCombustion(ph.PreheatSource()) && m_objPreheatCOMB)
            mark(2, "Combustion");
        const auto& cc = a.CoolingCoil();
        const auto& hc = a.HeatingCoil();
        // Central units report to categories 3 and 4, terminal units to 5 and 6. The numbers must
        // match those the hourly methods pass with their bands, or hours would be counted under an
        // unmarked category.
        if (IsCentralClass(cls)) {
            if (cc.Present()) {
                if (cc.Source() == CoolingSource::AirCooledDX && m_objCoolCoilACDX)
                    mark(3, "Air-Cooled DX");
                if (cc.Source() == CoolingSource::WaterCooledDX && m_objCoolCoilWCDX)
                    mark(3, "Water-Cooled DX");
            }
            // The heating test matches the one in CentralSetup, so a unit that only reheats for
            // the dehumidifier is reported too.
            if (!items::CentralHeatingUnitRuns(a)) return;
            if (hc.Source() == HeatSource::AirSourceHeatPump && m_objHeatCoilASHP) mark(4, "ASHP");
            if (IsCombustion(hc.Source()) && m_objHeatCoilCOMB) mark(4, "Combustion");
            return;
        }
        if (cc.Present() && cc.Source() == CoolingSource::AirCooledDX && m_objTermCoolACDX)
            mark(5, "Air-Cooled DX");
        if (hc.Present()) {
            if (hc.Source() == HeatSource::AirSourceHeatPump && m_objTermHeatASHP) mark(6, "ASHP");
            if (IsCombustion(hc.Source()) && m_objTermHeatCOMB) mark(6, "Combustion");
        }
        // Loop units report cooling and heating to the same two categories as other terminal
        // units. Coming last, these marks would replace a name set just above.
        if (type == SystemType::WaterSourceHeatPump && m_objWSHP) {
            mark(5, "WSHP");
            mark(6, "WSHP");
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "DXEquipOutputSetup()");
    }
}

}  // namespace m44::annualsim
