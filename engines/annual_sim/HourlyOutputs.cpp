// Hourly simulation outputs: each chosen output id's value of the hour into its series.
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::annualsim {

void CAirSysAnnual::PrepareOutputs() {
    m_outputs.clear();
    items::AirSystemData& a = *m_AirSystem;
    const int count = a.General().OutputCount();
    // The list is the caller's (SetOutputFlags builds it from the configuration before the
    // run); here its series are only sized.
    if (a.Outputs().Count() != count &&
        !items::PrepareOutputSeries(a.Outputs(), count,
                                    [&a](int i) { return a.General().OutputFlag(i); }))
        Raise(errInvalidPropertyValue, "The output list of the system is not valid.", kClass);
    for (int i = 1; i <= count; ++i) {
        const int id = a.General().OutputFlag(i);
        m_outputs.emplace_back(id, a.OutputItem(id).Data());
    }
}

namespace {
// The result of the second model when it exists, else the first's, else 0.
template <class A, class B, class GA, class GB>
float Replaced(const A& first, const B& second, GA ga, GB gb) {
    if (second) return ((*second).*gb)();
    if (first) return ((*first).*ga)();
    return 0.0f;
}
template <class M, class G>
float Of(const M& m, G g) {
    return m ? ((*m).*g)() : 0.0f;
}
}  // namespace

void CAirSysAnnual::AssignHourlyOutputs(int hour, const AnnualSeoRecord& seo,
                                        const CArray<float>& skinHeat, float skinFanKWTotal) {
    using namespace calc;
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const int n = a.General().NumberOfZones();
        float S = 0.0f;
        for (int i = 1; i <= n; ++i) S += skinHeat(i);
        const std::size_t slot = Slot(hour);
        for (const auto& [id, series] : m_outputs) {
            float v = 0.0f;
            switch (id) {
                case OutputId::CentralCoolingCoilLoad:
                case OutputId::CentralCoolingCoilLoadChilledWater:
                    // The panels' cooling is carried in the engine's coil load, but it is
                    // their terminal cooling (below): no central coil cools.
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? 0.0f
                            : MBH(seo.QTotCoolCoil);
                    break;
                case OutputId::PrecoolCoilLoad:
                case OutputId::PrecoolCoilLoadChilledWater:
                    v = MBH(seo.QTotPrecool);
                    break;
                case OutputId::TerminalCoolingLoad:
                case OutputId::TerminalCoolingLoadChilledWater:
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(seo.QTotCoolCoil)
                            : MBH(seo.QZoneCool);
                    break;
                case OutputId::WSHPCoolingLoad:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingLoadResult);
                    break;
                case OutputId::CentralHeatingCoilLoad:
                case OutputId::CentralHeatingCoilLoadHotWater:
                case OutputId::CentralHeatingCoilLoadSteam:
                    v = MBH(static_cast<double>(seo.QHeat) + seo.QReheat);
                    break;
                case OutputId::PreheatCoilLoad:
                case OutputId::PreheatCoilLoadHotWater:
                case OutputId::PreheatCoilLoadSteam:
                    v = MBH(seo.QPreheat);
                    break;
                case OutputId::TerminalHeatingLoad:
                case OutputId::TerminalHeatingLoadHotWater:
                case OutputId::TerminalHeatingLoadSteam:
                    // Convective panels heat the zones directly: their heat is the space
                    // heat of the hour, as their cooling is the cooling coil's.
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(seo.QSpaceHeat)
                            : MBH(seo.QTermHeat);
                    break;
                case OutputId::WSHPHeatingLoad:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingLoadResult);
                    break;
                case OutputId::ZoneHeatingUnitLoad:
                case OutputId::ZoneHeatingUnitLoadHotWater:
                case OutputId::ZoneHeatingUnitLoadSteam:
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(S)
                            : MBH(static_cast<double>(S) + seo.QSpaceHeat);
                    break;
                case OutputId::HumidifierWater:
                    v = WaterLbPerHour(seo.VolWater);
                    break;
                case OutputId::HumidifierLoad:
                case OutputId::HumidifierLoadSteam:
                    v = MBH(static_cast<double>(seo.QHumidLat) + seo.QHumidSens);
                    break;
                case OutputId::CentralASHPAuxiliaryHeatingLoad:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxHeatingLoad);
                    break;
                case OutputId::TerminalASHPAuxiliaryHeatingLoad:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxHeatingLoad);
                    break;
                case OutputId::WSHPAuxiliaryHeatingLoad:
                case OutputId::WSHPAuxiliaryHeatingLoadLoop:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::AuxHeatingLoad);
                    break;
                case OutputId::CentralCoolingUnitLoadMet:
                    v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX,
                                 &CAirCooledDXUnit::MainResult, &CWaterCooledDXSystem::MainResult);
                    break;
                case OutputId::PrecoolUnitLoadMet:
                    v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::MainResult);
                    break;
                case OutputId::TerminalCoolingUnitLoadMet:
                    v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::MainResult);
                    break;
                case OutputId::WSHPCoolingLoadMet:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingMainResult);
                    break;
                case OutputId::CentralHeatingUnitLoadMet:
                    v = Replaced(m_objHeatCoilASHP, m_objHeatCoilCOMB,
                                 &CAirSourceHeatPump::MainResult, &CCombustionHeater::MainResult);
                    break;
                case OutputId::PreheatUnitLoadMet:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::MainResult);
                    break;
                case OutputId::TerminalHeatingUnitLoadMet:
                    v = Replaced(m_objTermHeatASHP, m_objTermHeatCOMB,
                                 &CAirSourceHeatPumps::MainResult, &CCombustionHeaters::MainResult);
                    break;
                case OutputId::WSHPHeatingLoadMet:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingMainResult);
                    break;
                case OutputId::SupplyFan:
                case OutputId::SupplyFanConstantVolume:
                    v = seo.PFan1;
                    break;
                case OutputId::HotDeckSupplyFan:
                    v = seo.PFan2;
                    break;
                case OutputId::ReturnFan:
                case OutputId::ReturnFanConstantVolume:
                    v = seo.PReturnFan;
                    break;
                case OutputId::TerminalFans:
                    v = seo.PTermFan;
                    break;
                case OutputId::ZoneHeatingUnitFans:
                    v = skinFanKWTotal + seo.PSpaceFan;
                    break;
                case OutputId::ExhaustFans:
                    v = seo.PExhFan;
                    break;
                case OutputId::HeatRecoveryVentilator:
                    v = seo.PHrv;
                    break;
                case OutputId::HumidifierElectric:
                case OutputId::HumidifierNaturalGas:
                case OutputId::HumidifierPropane:
                    v = Of(m_objHumid, &CHumidifierUnit::EnergyResult);
                    break;
                case OutputId::CentralCoolingCompressor:
                    v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX,
                                 &CAirCooledDXUnit::SecondResult,
                                 &CWaterCooledDXSystem::SecondResult);
                    break;
                case OutputId::WSHPCoolingCompressors:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingSecondResult);
                    break;
                case OutputId::TerminalCoolingCompressors:
                    v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::SecondResult);
                    break;
                case OutputId::PrecoolCompressor:
                    v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::SecondResult);
                    break;
                case OutputId::CentralHeatPumpCompressor:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::SecondResult);
                    break;
                case OutputId::TerminalHeatPumpCompressors:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::SecondResult);
                    break;
                case OutputId::WSHPHeatingCompressors:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingSecondResult);
                    break;
                case OutputId::CentralElectricHeating:
                    v = Of(m_objHeatCoilELEC, &CElectricHeater::EnergyResult);
                    break;
                case OutputId::PreheatElectric:
                    v = Of(m_objPreheatELEC, &CElectricHeater::EnergyResult);
                    break;
                case OutputId::TerminalHeatingElectric:
                case OutputId::TerminalHeatingNaturalGas:
                case OutputId::TerminalHeatingFuelOil:
                case OutputId::TerminalHeatingPropane:
                    v = Replaced(m_objTermHeatELEC, m_objTermHeatCOMB,
                                 &CElectricHeaters::EnergyResult,
                                 &CCombustionHeaters::EnergyResult);
                    break;
                case OutputId::ZoneHeatingUnitsElectric:
                case OutputId::ZoneHeatingUnitsNaturalGas:
                case OutputId::ZoneHeatingUnitsFuelOil:
                case OutputId::ZoneHeatingUnitsPropane:
                    v = Of(m_objZoneHeatELEC, &CElectricHeaters::EnergyResult);
                    break;
                case OutputId::CentralASHPAuxiliaryElectric:
                case OutputId::CentralASHPAuxiliaryNaturalGas:
                case OutputId::CentralASHPAuxiliaryFuelOil:
                case OutputId::CentralASHPAuxiliaryPropane:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxEnergyResult);
                    break;
                case OutputId::TerminalASHPAuxiliaryElectric:
                case OutputId::TerminalASHPAuxiliaryNaturalGas:
                case OutputId::TerminalASHPAuxiliaryFuelOil:
                case OutputId::TerminalASHPAuxiliaryPropane:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxEnergyResult);
                    break;
                case OutputId::WSHPLoopBoilerElectric:
                case OutputId::WSHPLoopBoilerRemoteHotWater:
                case OutputId::WSHPLoopBoilerNaturalGas:
                case OutputId::WSHPLoopBoilerFuelOil:
                case OutputId::WSHPLoopBoilerPropane:
                    // Only the output of the fuel the boiler burns: a list made before the
                    // boiler item changed must not bill its fuel on another meter.
                    if (m_objWSHP &&
                        items::LoopBoilerEnergyOutput(m_objWSHP->Boiler().FuelType()) == id)
                        v = m_objWSHP->BoilerEnergyResult();
                    break;
                case OutputId::CentralHeatingNaturalGas:
                case OutputId::CentralHeatingFuelOil:
                case OutputId::CentralHeatingPropane:
                    v = Of(m_objHeatCoilCOMB, &CCombustionHeater::EnergyResult);
                    break;
                case OutputId::PreheatNaturalGas:
                case OutputId::PreheatFuelOil:
                case OutputId::PreheatPropane:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::EnergyResult);
                    break;
                case OutputId::CentralHeatingMiscElectric:
                    v = Of(m_objHeatCoilCOMB, &CCombustionHeater::MiscElectricResult);
                    break;
                case OutputId::PreheatMiscElectric:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::MiscElectricResult);
                    break;
                case OutputId::TerminalHeatingMiscElectric:
                    v = Of(m_objTermHeatCOMB, &CCombustionHeaters::MiscElectricResult);
                    break;
                case OutputId::CentralHeatPumpMiscElectric:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::MiscElectricResult);
                    break;
                case OutputId::TerminalHeatPumpMiscElectric:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::MiscElectricResult);
                    break;
                case OutputId::WSHPLoopBoilerAccessories:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::BoilerSecondResult);
                    break;
                case OutputId::WaterCooledDXTowerFan:
                    v = Of(m_objCoolCoilWCDX, &CWaterCooledDXSystem::TowerResult);
                    break;
                case OutputId::WSHPLoopTowerFan:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::TowerResult);
                    break;
                case OutputId::CondenserWaterPump:
                    v = Replaced(m_objCoolCoilWCDX, m_objWSHP, &CWaterCooledDXSystem::PumpResult,
                                 &CWSHPLoopSystem::PumpResult);
                    break;
                case OutputId::Lighting:
                    v = m_sngLightingKW[slot];
                    break;
                case OutputId::ElectricEquipment:
                    v = m_sngEquipmentKW[slot];
                    break;
                default:
                    break;
            }
            series[slot] = v;
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignHourlyOutputs()");
    }
}

}  // namespace m44::annualsim
