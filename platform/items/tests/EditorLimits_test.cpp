// The editors' limits against the field tables, and the stored values they refuse: every limit
// over every system type, cooling and heat source and design value kind (from the kinds).
#include "platform/items/airsystem/EditorLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

// Each limit bounds a number of its part's field table, in that field's unit, and lies inside
// the range the table stores (a value the editor takes can always be saved).
TEST(EditorLimits, EachNamesANumberOfItsFieldTable) {
    for (const EditorLimit& l : AirSystemEditorLimits()) {
        const Schema& schema = SchemaOf(l.part);
        const int f = schema.Find(l.field);
        ASSERT_GE(f, 0) << l.field;
        const FieldDef& d = schema.Field(f);
        EXPECT_TRUE(d.type == FieldType::Single || d.type == FieldType::Double) << l.field;
        if (d.unitCode != 0) EXPECT_EQ(d.unitCode, l.unitCode) << l.label;
        EXPECT_LT(l.min, l.max) << l.label;
        EXPECT_GE(l.min, d.minValue) << l.label;
        EXPECT_LE(l.max, d.maxValue) << l.label;
        EXPECT_EQ(&EditorLimitOf(l.id), &l);
        EXPECT_NE(EditorTag(l.id).find('/'), std::string::npos);
    }
    EXPECT_EQ(EditorTag(EditorLimitId::CoolingSupplyTemperature), "35,95/##0.0");
    EXPECT_EQ(EditorTag(EditorLimitId::CoolingSupplyAirflowPerArea), ".01,99/#0.00");
}

// A system of one configuration; a setting its type refuses is left as it was.
struct Config {
    SystemType type;
    CoolingSource cool;
    HeatSource heat;
    CoilDesignValueSpec spec;
};

AirSystemData Make(const Config& c) {
    AirSystemData a;
    a.New();
    const auto set = [](auto&& f) { testing::SetIfTaken(f); };
    set([&] {
        a.General().SetEquipmentClass(HasZoneEquipment(c.type) ? EquipmentClass::TerminalUnits
                                                               : EquipmentClass::PackagedRooftop);
    });
    set([&] { a.General().SetSystemType(c.type); });
    set([&] { a.General().SetNumberOfZones(IsSingleZoneType(c.type) ? 1 : 3); });
    a.CoolingCoil().SetPresent(true);
    set([&] { a.CoolingCoil().SetSource(c.cool); });
    a.HeatingCoil().SetPresent(true);
    set([&] { a.HeatingCoil().SetSource(c.heat); });
    a.CoolingCoil().SetDesignValueSpec(c.spec);
    a.HeatingCoil().SetDesignValueSpec(CoilDesignValueSpec::SupplyTemperature);
    for (FanData* fan : {&a.SupplyFan(), &a.HotDeckFan(), &a.ReturnFan()})
        set([&] { fan->SetPresent(true); });
    a.PrecoolCoil().SetPresent(true);
    a.PreheatCoil().SetPresent(true);
    // Every zone's terminal and heating unit with a fan given by its static pressure, the
    // case whose efficiency the run reads.
    for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
        ZoneData& d = a.Zone(z);
        set([&] {
            d.SetTerminalType(HasZoneEquipment(c.type) ? SupplyTerminal::FanCoil
                                                       : SupplyTerminal::SeriesFanPoweredBox);
        });
        d.SetTerminalFanSpec(FanPerformance::StaticPressure);
        d.SetHasHeatingUnit(true);
        d.SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
        d.SetHeatingUnitFanSpec(FanPerformance::StaticPressure);
    }
    return a;
}

// The record a limit reads, to be written (the system is the test's own).
Record& RecordOf(AirSystemData& a, LimitPart part, int z) {
    return const_cast<Record&>(LimitRecord(a, part, z));
}

// Every value inside its limits (the middle of each applying limit).
void PutInside(AirSystemData& a) {
    for (const EditorLimit& l : AirSystemEditorLimits()) {
        if (!LimitApplies(l, a)) continue;
        const int f = SchemaOf(l.part).Find(l.field);
        const double mid = 0.5 * (l.min + l.max);
        if (l.part != LimitPart::Zone) RecordOf(a, l.part, 0).SetNumber(f, mid);
        if (l.part == LimitPart::Zone)
            for (int z = 1; z <= a.General().NumberOfZones(); ++z)
                RecordOf(a, l.part, z).SetNumber(f, mid);
    }
}

std::string Plain(double v, int) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", v);
    return t;
}

// Each limit that holds for a configuration refuses a value just outside either bound, in its
// own record only (the last zone for a zone's limit), naming the field, the value and both
// bounds; values inside every limit pass.
TEST(EditorLimits, AValueOutsideItsEditorsLimitsIsABreach) {
    int refused = 0;
    std::vector<int> seen(AirSystemEditorLimits().size(), 0);
    for (SystemType type : KindMembers<SystemType>::members)
        for (CoolingSource cool : KindMembers<CoolingSource>::members)
            for (HeatSource heat : KindMembers<HeatSource>::members)
                for (CoilDesignValueSpec spec : KindMembers<CoilDesignValueSpec>::members) {
                    AirSystemData a = Make({type, cool, heat, spec});
                    PutInside(a);
                    const std::string where =
                        std::to_string(ToStored(type)) + "/" + std::to_string(ToStored(cool)) +
                        "/" + std::to_string(ToStored(heat)) + "/" + std::to_string(ToStored(spec));
                    ASSERT_TRUE(EditorLimitBreaches(a).empty()) << where;
                    const auto limits = AirSystemEditorLimits();
                    for (std::size_t k = 0; k < limits.size(); ++k) {
                        const EditorLimit& l = limits[k];
                        if (!LimitApplies(l, a)) continue;
                        ++seen[k];
                        const int f = SchemaOf(l.part).Find(l.field);
                        const FieldDef& d = SchemaOf(l.part).Field(f);
                        const int zone =
                            l.part == LimitPart::Zone ? a.General().NumberOfZones() : 0;
                        if (!LimitAppliesToZone(l, a, zone)) continue;
                        Record& rec = RecordOf(a, l.part, zone);
                        const double keep = rec.Number(f);
                        const double step = std::max(0.01, 0.01 * (l.max - l.min));
                        for (const double v : {l.min - step, l.max + step}) {
                            if (v < d.minValue || v > d.maxValue) continue;  // cannot be stored
                            rec.SetNumber(f, v);
                            const auto found = EditorLimitBreaches(a);
                            ASSERT_EQ(found.size(), 1u) << where << " " << l.label << " " << v;
                            EXPECT_EQ(found[0].limit, &l);
                            EXPECT_EQ(found[0].zone, zone);
                            const std::string text = DescribeBreach(found[0], Plain);
                            for (const std::string& part :
                                 {std::string(l.field), std::string(l.label),
                                  SchemaOf(l.part).Name(), Plain(rec.Number(f) * l.display, 0),
                                  Plain(l.min * l.display, 0), Plain(l.max * l.display, 0)})
                                EXPECT_NE(text.find(part), std::string::npos) << text;
                            ++refused;
                        }
                        rec.SetNumber(f, keep);
                    }
                }
    // Every limit holds for some configuration.
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << k;
    EXPECT_GT(refused, 1000);
}

// The values of the cases: a 96, 120 or 3,727 F cooling supply and a water-source heat
// pump at 0 F entering water.
TEST(EditorLimits, TheStoredValuesNoEditorAccepts) {
    for (const float t : {96.0f, 120.0f, 3727.0f, 34.0f}) {
        AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                                CoilDesignValueSpec::SupplyTemperature});
        a.CoolingCoil().SetDesignValue(t);
        const auto found = EditorLimitBreaches(a);
        ASSERT_EQ(found.size(), 1u) << t;
        EXPECT_EQ(found[0].limit->id, EditorLimitId::CoolingSupplyTemperature);
        EXPECT_FLOAT_EQ(static_cast<float>(found[0].value), t);
    }
    AirSystemData w =
        Make({SystemType::WaterSourceHeatPump, CoolingSource::Any, HeatSource::WaterSourceHeatPump,
              CoilDesignValueSpec::SupplyTemperature});
    for (int z = 1; z <= w.General().NumberOfZones(); ++z) {
        w.Zone(z).SetTermCoolingDesignOAT(85.0f);
        w.Zone(z).SetTermHeatingDesignOAT(70.0f);
    }
    EXPECT_TRUE(EditorLimitBreaches(w).empty());
    w.Zone(2).SetTermHeatingDesignOAT(0.0f);
    const auto found = EditorLimitBreaches(w);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::UnitHeatingDesignEWT);
    EXPECT_EQ(found[0].zone, 2);
}

// A fan of no efficiency (which would draw infinite power) and a 40 F occupied cooling set
// point are refused; an absent fan's efficiency and a tempering unit's set point (its average
// zone temperature, to other limits) are not read, so not held.
TEST(EditorLimits, NoFanWithoutEfficiencyNorAColdCoolingSetpoint) {
    AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                            CoilDesignValueSpec::SupplyTemperature});
    a.SupplyFan().SetEfficiency(0.0f);
    a.Zone(3).SetOccCoolingSetpoint(40.0f);
    auto found = EditorLimitBreaches(a);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::OccupiedCoolingSetpoint);
    EXPECT_EQ(found[0].zone, 3);
    EXPECT_EQ(found[1].limit->id, EditorLimitId::SupplyFanEfficiency);
    EXPECT_NE(DescribeBreach(found[1], Plain).find("0.00 %; its editor allows 1.00 % to 100.00 %"),
              std::string::npos)
        << DescribeBreach(found[1], Plain);
    a.SupplyFan().SetPresent(false);
    found = EditorLimitBreaches(a);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].limit->id, EditorLimitId::OccupiedCoolingSetpoint);
    AirSystemData t = Make({SystemType::TemperingVentilation, CoolingSource::ChilledWater,
                            HeatSource::HotWater, CoilDesignValueSpec::SupplyTemperature});
    t.Zone(1).SetOccCoolingSetpoint(40.0f);
    EXPECT_TRUE(EditorLimitBreaches(t).empty());
}

// A terminal's or heating unit's fan of no efficiency is refused where its power is figured
// from its static pressure, and not read (so not held) where it is given in kW or brake
// horsepower; a zone's unoccupied heating set point below the editor's 35 F is refused.
TEST(EditorLimits, AZoneFanOfNoEfficiencyAndAColdNightSetpoint) {
    AirSystemData a = Make({SystemType::VAV, CoolingSource::ChilledWater, HeatSource::HotWater,
                            CoilDesignValueSpec::SupplyTemperature});
    a.Zone(1).SetTerminalFanEfficiency(0.0f);
    a.Zone(2).SetHeatingUnitFanEfficiency(0.0f);
    a.Zone(3).SetUnoccHeatingSetpoint(30.0f);
    // Each breach as its limit and zone.
    using Breach = std::pair<EditorLimitId, int>;
    const auto breaches = [&a] {
        std::vector<Breach> out;
        for (const LimitBreach& b : EditorLimitBreaches(a)) out.emplace_back(b.limit->id, b.zone);
        return out;
    };
    using enum EditorLimitId;
    EXPECT_EQ(breaches(), (std::vector<Breach>{{UnoccupiedHeatingSetpoint, 3},
                                               {TerminalFanEfficiency, 1},
                                               {HeatingUnitFanEfficiency, 2}}));
    a.Zone(1).SetTerminalFanSpec(FanPerformance::MotorKW);
    a.Zone(2).SetHeatingUnitFanSpec(FanPerformance::BrakeHorsepower);
    EXPECT_EQ(breaches(), (std::vector<Breach>{{UnoccupiedHeatingSetpoint, 3}}));
}

}  // namespace
}  // namespace m44::items
