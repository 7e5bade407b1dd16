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
                case 1:
                case 2:
                    v = MBH(seo.QTotCoolCoil);
                    break;
                case 11:
                case 12:
                    v = MBH(seo.QTotPrecool);
                    break;
                case 21:
                case 22:
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(seo.QTotCoolCoil)
                            : MBH(seo.QZoneCool);
                    break;
                case 23:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingLoadResult);
                    break;
                case 31:
                case 32:
                case 33:
                    v = MBH(static_cast<double>(seo.QHeat) + seo.QReheat);
                    break;
                case 41:
                case 42:
                case 43:
                    v = MBH(seo.QPreheat);
                    break;
                case 51:
                case 52:
                case 53:
                    // Convective panels heat the zones directly: their heat is the space
                    // heat of the hour, as their cooling is the cooling coil's.
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(seo.QSpaceHeat)
                            : MBH(seo.QTermHeat);
                    break;
                case 54:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingLoadResult);
                    break;
                case 61:
                case 62:
                case 63:
                    v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                            ? MBH(S)
                            : MBH(static_cast<double>(S) + seo.QSpaceHeat);
                    break;
                case 71:
                    v = WaterLbPerHour(seo.VolWater);
                    break;
                case 72:
                case 73:
                    v = MBH(static_cast<double>(seo.QHumidLat) + seo.QHumidSens);
                    break;
                case 81:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxHeatingLoad);
                    break;
                case 91:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxHeatingLoad);
                    break;
                case 92:
                case 312:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::AuxHeatingLoad);
                    break;
                case 111:
                    v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX,
                                 &CAirCooledDXUnit::MainResult, &CWaterCooledDXSystem::MainResult);
                    break;
                case 112:
                    v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::MainResult);
                    break;
                case 113:
                    v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::MainResult);
                    break;
                case 114:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingMainResult);
                    break;
                case 121:
                    v = Replaced(m_objHeatCoilASHP, m_objHeatCoilCOMB,
                                 &CAirSourceHeatPump::MainResult, &CCombustionHeater::MainResult);
                    break;
                case 122:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::MainResult);
                    break;
                case 123:
                    v = Replaced(m_objTermHeatASHP, m_objTermHeatCOMB,
                                 &CAirSourceHeatPumps::MainResult, &CCombustionHeaters::MainResult);
                    break;
                case 125:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingMainResult);
                    break;
                case 151:
                case 157:
                    v = seo.PFan1;
                    break;
                case 152:
                    v = seo.PFan2;
                    break;
                case 153:
                case 158:
                    v = seo.PReturnFan;
                    break;
                case 154:
                    v = seo.PTermFan;
                    break;
                case 155:
                    v = skinFanKWTotal + seo.PSpaceFan;
                    break;
                case 156:
                    v = seo.PExhFan;
                    break;
                case 159:
                    v = seo.PHrv;
                    break;
                case 160:
                case 171:
                case 173:
                    v = Of(m_objHumid, &CHumidifierUnit::EnergyResult);
                    break;
                case 201:
                    v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX,
                                 &CAirCooledDXUnit::SecondResult,
                                 &CWaterCooledDXSystem::SecondResult);
                    break;
                case 202:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingSecondResult);
                    break;
                case 206:
                    v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::SecondResult);
                    break;
                case 211:
                    v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::SecondResult);
                    break;
                case 221:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::SecondResult);
                    break;
                case 231:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::SecondResult);
                    break;
                case 232:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingSecondResult);
                    break;
                case 251:
                    v = Of(m_objHeatCoilELEC, &CElectricHeater::EnergyResult);
                    break;
                case 252:
                    v = Of(m_objPreheatELEC, &CElectricHeater::EnergyResult);
                    break;
                case 253:
                case 263:
                case 273:
                case 283:
                    v = Replaced(m_objTermHeatELEC, m_objTermHeatCOMB,
                                 &CElectricHeaters::EnergyResult,
                                 &CCombustionHeaters::EnergyResult);
                    break;
                case 254:
                case 264:
                case 274:
                case 284:
                    v = Of(m_objZoneHeatELEC, &CElectricHeaters::EnergyResult);
                    break;
                case 255:
                case 265:
                case 275:
                case 285:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxEnergyResult);
                    break;
                case 256:
                case 266:
                case 276:
                case 286:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxEnergyResult);
                    break;
                case 258:
                case 501:
                case 511:
                case 512:
                case 513:
                    // Only the output of the fuel the boiler burns: a list made before the
                    // boiler item changed must not bill its fuel on another meter.
                    if (m_objWSHP &&
                        items::LoopBoilerEnergyOutput(m_objWSHP->Boiler().FuelType()) == id)
                        v = m_objWSHP->BoilerEnergyResult();
                    break;
                case 261:
                case 271:
                case 281:
                    v = Of(m_objHeatCoilCOMB, &CCombustionHeater::EnergyResult);
                    break;
                case 262:
                case 272:
                case 282:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::EnergyResult);
                    break;
                case 291:
                    v = Of(m_objHeatCoilCOMB, &CCombustionHeater::MiscElectricResult);
                    break;
                case 292:
                    v = Of(m_objPreheatCOMB, &CCombustionHeater::MiscElectricResult);
                    break;
                case 293:
                    v = Of(m_objTermHeatCOMB, &CCombustionHeaters::MiscElectricResult);
                    break;
                case 295:
                    v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::MiscElectricResult);
                    break;
                case 296:
                    v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::MiscElectricResult);
                    break;
                case 503:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::BoilerSecondResult);
                    break;
                case 711:
                    v = Of(m_objCoolCoilWCDX, &CWaterCooledDXSystem::TowerResult);
                    break;
                case 721:
                    v = Of(m_objWSHP, &CWSHPLoopSystem::TowerResult);
                    break;
                case 801:
                    v = Replaced(m_objCoolCoilWCDX, m_objWSHP, &CWaterCooledDXSystem::PumpResult,
                                 &CWSHPLoopSystem::PumpResult);
                    break;
                case 1001:
                    v = m_sngLightingKW[slot];
                    break;
                case 1002:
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
