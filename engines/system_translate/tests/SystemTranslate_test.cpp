// The shared translation: zone inputs from the air-system item, fan motor power, outdoor-air
// controlled zone heating, coil availability and the zone-state exchange with the engine.
#include "engines/system_translate/SystemTranslate.h"

#include <gtest/gtest.h>

#include "platform/items/airsystem/AirSystemData.h"

namespace m44::systranslate {
namespace {

TEST(FanMotorKW, ByPerformanceInputKind) {
    const struct {
        long spec;  // the stored code: 3 and -1 are outside the set
        float value, eff, cfm, kw;
    } cases[] = {{0, 2.0f, 0.5f, 1000.0f, 1.4913998f}, {1, 1.0f, 0.5f, 1000.0f, 0.23464f},
                 {1, 1.0f, 0.0f, 1000.0f, 11.732f},    {2, 3.5f, 0.2f, 5.0f, 3.5f},
                 {3, 1.0f, 0.5f, 1000.0f, 0.0f},       {-1, 1.0f, 0.5f, 1000.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(fnFanMotorKW(KindFromStored<FanPerformance>(c.spec), c.value, c.eff, c.cfm),
                    c.kw, 1e-4)
            << c.spec;
}

TEST(SetSeiDataTYPE, MinimumFlowAndThousandsToBtuh) {
    const struct {
        float supply, minimum, minFlow;
    } cases[] = {{2000.0f, 15.0f, 20.0f}, {2000.0f, 300.0f, 300.0f}, {0.0f, 40.0f, 40.0f}};
    for (const auto& c : cases) {
        items::AirSystemData a;
        a.General().SetNumberOfZones(1);
        a.ZoneSizing(1).SetSupplyAirflow(c.supply);
        a.ZoneSizing(1).SetMinimumAirflow(c.minimum);
        a.ZoneSizing(1).SetMaxCoolingLoad(12.5f);
        SeiArray sei(1, 1);
        SetSeiDataTYPE(a, sei);
        EXPECT_FLOAT_EQ(sei(1).MinFlow, c.minFlow);
        EXPECT_NEAR(sei(1).MaxCooling, 12500.0f, 0.01f);
    }
}

TEST(CalcSkinHeating, OutdoorControlledUnits) {
    SeiArray sei(1, 2);
    for (int z = 1; z <= 2; ++z) {
        sei(z).HeatUnitTripTemp = 60.0f;
        sei(z).SpaceHtCapy = 10000.0f;
        sei(z).TOccHeat = 70.0f;
        sei(z).TOccCool = 75.0f;
        sei(z).HeatUnitSupTemp = 120.0f;
        sei(z).HeatUnitFanSpec = FanPerformance::MotorKW;
        sei(z).HeatUnitFanVal = 0.2f;
    }
    sei(1).HeatUnitType = ZoneHeatingUnit::BaseboardOATControl;
    sei(2).HeatUnitType = ZoneHeatingUnit::FanCoilOATControl;
    CArray<float> heat(1, 2), fan(1, 2);
    float total = 0.0f;
    const struct {
        float odb;
        float baseboard, fanCoil, fanKW;
    } cases[] = {
        {60.0f, 0.0f, 0.0f, 0.0f},                      // at the trip temperature
        {10.0f, 10000.0f, 10000.0f - 682.4242f, 0.2f},  // at the design temperature
        {35.0f, 5000.0f, 5000.0f - 682.4242f, 0.2f},    // half way
        {59.96f, 8.0f, 8.0f, 0.0f},                     // below 1 % of capacity
    };
    for (const auto& c : cases) {
        SkinHeatingInputs in;
        in.outdoorDB = c.odb;
        in.winterDesign = 10.0f;
        in.available = true;
        CalcSkinHeating(sei, 2, in, heat, fan, total);
        EXPECT_NEAR(heat(1), c.baseboard, 0.05f) << c.odb;
        EXPECT_NEAR(heat(2), c.fanCoil, 0.05f) << c.odb;
        EXPECT_NEAR(fan(2), c.fanKW, 1e-6f) << c.odb;
        EXPECT_NEAR(total, c.fanKW, 1e-6f);
    }
    SkinHeatingInputs off;
    off.outdoorDB = 0.0f;
    off.winterDesign = 10.0f;
    off.available = false;
    CalcSkinHeating(sei, 2, off, heat, fan, total);
    EXPECT_EQ(heat(1), 0.0f);
    EXPECT_EQ(total, 0.0f);

    // A zone whose heating unit the room thermostat runs, or that has none, takes no heat by
    // the outdoor temperature however cold, and its fan stays off; the zones beside it
    // still do.
    for (const ZoneHeatingUnit other :
         {ZoneHeatingUnit::None, ZoneHeatingUnit::BaseboardTstatControl,
          ZoneHeatingUnit::FanCoilTstatControl}) {
        SeiArray mixed = sei;
        mixed(1).HeatUnitType = other;
        SkinHeatingInputs design;
        design.outdoorDB = 10.0f;
        design.winterDesign = 10.0f;
        design.available = true;
        CalcSkinHeating(mixed, 2, design, heat, fan, total);
        EXPECT_EQ(heat(1), 0.0f) << static_cast<int>(other);
        EXPECT_EQ(fan(1), 0.0f) << static_cast<int>(other);
        EXPECT_NEAR(heat(2), 10000.0f - 682.4242f, 0.05f) << static_cast<int>(other);
        EXPECT_NEAR(total, 0.2f, 1e-6f) << static_cast<int>(other);
    }

    // The fan coil's airflow is taken against the occupied heating set point (70 F), not the
    // cooling one: a supply at 72 F still heats; at or below 70 F it is a data error.
    SkinHeatingInputs cold;
    cold.outdoorDB = 0.0f;
    cold.winterDesign = 10.0f;
    cold.available = true;
    sei(2).HeatUnitSupTemp = 72.0f;
    sei(2).HeatUnitFanSpec =
        FanPerformance::StaticPressure;  // static pressure: the power follows the airflow
    sei(2).HeatUnitFanVal = 1.0f;
    sei(2).HeatUnitFanEff = 0.5f;
    CalcSkinHeating(sei, 2, cold, heat, fan, total);
    // 10000 / (2 F x 1.08) = 4629.6 cfm; kW = 1 in. x cfm x 0.00011732 / 0.5.
    EXPECT_NEAR(fan(2), 4629.63f * 0.00011732f / 0.5f, 1e-4f);
    for (float t : {70.0f, 65.0f}) {
        sei(2).HeatUnitSupTemp = t;
        try {
            CalcSkinHeating(sei, 2, cold, heat, fan, total);
            ADD_FAILURE() << t;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errInvalidProcCall);
            EXPECT_NE(e.Description().find("occupied heating set point"), std::string::npos);
        }
    }
}

TEST(CoilAvailability, UnoccupiedCoolingAndReclaimType) {
    items::AirSystemData a;
    a.CoolingCoil().SetPresent(true);
    a.CoolingCoil().SetUnoccupiedCoolingAvailable(false);
    EXPECT_TRUE(CentralCoilAvailability(a, 7, true, false).cooling);
    EXPECT_FALSE(CentralCoilAvailability(a, 7, false, false).cooling);
    EXPECT_TRUE(CentralCoilAvailability(a, 7, false, true).cooling);
    a.CoolingCoil().SetMonthAvailable(false, 7);
    EXPECT_FALSE(CentralCoilAvailability(a, 7, true, false).cooling);
    a.VentReclaim().SetPresent(false);
    EXPECT_FALSE(CentralCoilAvailability(a, 1, true, false).reclaim);
}

TEST(ZoneExchange, AnnualFormKeepsItsCO2GenerationAndReadsNoCO2Level) {
    CSimEngine e;
    e.Sei().Add();
    e.Curr().Add();
    e.Prev().Add();
    CzsArray<AnnualCzsRecord> czs(1, 1);
    czs(1).Qz = 1234.0f;
    czs(1).CO2Generation = 0.5f;
    TranslateCurrToDLL(e, 1, czs);
    e.Curr().Item(1).CO2Generation(0.9f);
    e.Curr().Item(1).TZone(74.0f);
    TranslateDLLToCurr(e, 1, czs);
    EXPECT_FLOAT_EQ(czs(1).CO2Generation, 0.5f);
    EXPECT_FLOAT_EQ(czs(1).TZone, 74.0f);
    EXPECT_FLOAT_EQ(czs(1).Qz, 1234.0f);
    CzsArray<CzsRecord> design(1, 1);
    design(1).InfilCFM = 40.0f;
    TranslateCurrToDLL(e, 1, design);
    EXPECT_FLOAT_EQ(e.Curr().Item(1).InfilCFM(), 40.0f);
    // Fewer engine zones than records: the routine fails at the missing item.
    CzsArray<AnnualCzsRecord> two(1, 2);
    EXPECT_THROW(TranslateCurrToDLL(e, 2, two), RuntimeError);
}

TEST(TranslateSysToDLL, FractionsAndTheEconomizerControlGoOverUnchanged) {
    CSimEngine e;
    items::AirSystemData a;
    // A new system's economizer and reclaim carry a working control, used once ticked present.
    EXPECT_EQ(a.Economizer().ControlType(), EconomizerControl::IntegratedEnthalpy);
    EXPECT_EQ(a.VentReclaim().ReclaimType(), VentilationReclaim::Sensible);
    EXPECT_FLOAT_EQ(a.Humidifier().MinRHSetpoint(), 0.3f);
    EXPECT_FLOAT_EQ(a.Dehumidifier().MaxRHSetpoint(), 0.6f);
    EXPECT_FLOAT_EQ(a.VentReclaim().ThermalEfficiency(), 0.6f);
    a.Humidifier().SetMinRHSetpoint(0.35f);
    a.Dehumidifier().SetMaxRHSetpoint(0.55f);
    a.VentReclaim().SetThermalEfficiency(0.7f);
    a.Ventilation().SetMinimumAirflow(0.2f);
    a.Economizer().SetPresent(false);
    a.Economizer().SetControlType(EconomizerControl::None);  // how the item holds "no economizer"
    a.CoolingCoil().SetBypassAirflow(25);
    TranslateSysToDLL(e, a);
    EXPECT_FLOAT_EQ(e.ASHumiditySetpoint(), 0.35f);
    EXPECT_FLOAT_EQ(e.ASDehumidSetpoint(), 0.55f);
    EXPECT_FLOAT_EQ(e.ASVentReclaimThermEff(), 0.7f);
    EXPECT_FLOAT_EQ(e.ASVentMinRate(), 0.2f);
    EXPECT_EQ(e.ASEconomizerType(), EconomizerControl::None);
    EXPECT_FLOAT_EQ(e.ASCoolSysBypassFlowRate(), 25.0f);
    a.Economizer().SetPresent(true);
    a.Economizer().SetControlType(EconomizerControl::IntegratedDryBulb);
    TranslateSysToDLL(e, a);
    EXPECT_EQ(e.ASEconomizerType(), EconomizerControl::IntegratedDryBulb);
}

}  // namespace
}  // namespace m44::systranslate
