// The named kinds of an air system against the stored codes and the tables of system types:
// the names stand for the codes the records hold (the questions asked of each set are checked
// in Kinds_test.cpp).
#include "platform/items/airsystem/SystemKinds.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/AirSystemTypes.h"

namespace m44 {
namespace {

// Each case goes from a name to its stored code by ToStored, from that code to a row of the type
// table by FindAirSystemType, and from the row to its editor text, which must equal the literal
// written here. A name with the wrong code therefore shows up as a missing row or as another
// type's text. The check runs from names to rows only: no count is compared, unlike in the output
// test below, so a new system type is covered only once a case is added by hand.
TEST(SystemKinds, TypeNamesAreTheStoredCodesOfTheEditorsList) {
    // The texts are written out as literals and not taken from the type table, because a list
    // built from the table would agree with it whatever the codes were. They must match character
    // for character, including the spaces around the dash and the digit in "2-Deck", so rewording
    // a label in the table means changing it here too.
    const std::pair<SystemType, const char*> cases[] = {
        {SystemType::SingleZoneCAV, "CAV - Single Zone"},
        {SystemType::CAVTerminalReheat, "CAV - Terminal Reheat"},
        {SystemType::TwoDeckMultizone, "CAV - 2-Deck Multizone"},
        {SystemType::ThreeDeckMultizone, "CAV - 3-Deck Multizone"},
        {SystemType::DualDuctCAV, "CAV - Dual Duct"},
        {SystemType::TemperingVentilation, "CAV - Tempering Ventilation"},
        {SystemType::FourPipeInduction, "CAV - Four Pipe Induction"},
        {SystemType::VAV, "VAV"},
        {SystemType::OneFanDualDuctVAV, "VAV - 1-Fan Dual Duct"},
        {SystemType::TwoFanDualDuctVAV, "VAV - 2-Fan Dual Duct"},
        {SystemType::VVT, "VVT"},
        {SystemType::PackagedDXFanCoil, "Packaged DX Fan Coil"},
        {SystemType::SplitDXFanCoil, "Split DX Fan Coil"},
        {SystemType::WaterSourceHeatPump, "Water Source Heat Pump"},
        {SystemType::TwoPipeFanCoil, "2-Pipe Fan Coil"},
        {SystemType::FourPipeFanCoil, "4-Pipe Fan Coil"},
    };
    // The order of the cases carries no meaning, since each is looked up by its own code. A new
    // case can go anywhere in the list.
    for (const auto& [code, text] : cases) {
        // The lookup takes the stored code and not the enumerator, so the conversion in ToStored
        // is under test together with the table.
        const auto* names = items::FindAirSystemType(static_cast<int>(ToStored(code)));
        // This has to be an ASSERT because the next statement dereferences the pointer. On a null
        // it leaves the whole test, so the cases after the failing one and the projectView check
        // below are not run; the streamed code tells which case stopped it.
        ASSERT_NE(names, nullptr) << ToStored(code);
        // The std::string makes this a comparison of characters, where two plain char pointers
        // would be compared as addresses. As an EXPECT it lets the loop go on, so one run reports
        // every case whose text differs. Two names with their codes exchanged, say VAV and VVT,
        // would give two failures, each showing the other's text.
        EXPECT_EQ(std::string(names->editor), text) << ToStored(code);
    }
    // This type is checked apart from the loop because its text is compared in another field of
    // the row, projectView, where the cases above use editor. Adding it to the list would test it
    // against the wrong field.
    EXPECT_EQ(
        std::string(
            items::FindAirSystemType(ToStored(SystemType::ConvectiveCoolingHeating))->projectView),
        "Convective Cooling & Heating");
}

// Every output id's name stands for the row of the output table with that label, and every row
// has a name: a row added to or renumbered in the table fails here until its name follows.
TEST(SystemKinds, OutputIdsNameTheRowsOfTheOutputTable) {
    // Pairs are matched by id, so their order is free, but each needs an id and a label of its
    // own. Many labels differ by very little: "Condenser Water Pump" and "Condenser Water Pumps"
    // belong to two ids, as do "WSHP Auxiliary Heating Load" and the same text with "(Loop)". Only
    // the exact comparison below tells such rows apart, so copy a label from the table whole when
    // adding one.
    const std::pair<int, const char*> names[] = {
        {OutputId::CentralCoolingCoilLoad, "Central Cooling Coil Load"},
        {OutputId::CentralCoolingCoilLoadChilledWater, "Central Cooling Coil Load (Chilled Water)"},
        {OutputId::PrecoolCoilLoad, "Precool Coil Load"},
        {OutputId::PrecoolCoilLoadChilledWater, "Precool Coil Load (Chilled Water)"},
        {OutputId::TerminalCoolingLoad, "Terminal Cooling Load"},
        {OutputId::TerminalCoolingLoadChilledWater, "Terminal Cooling Load (Chilled Water)"},
        {OutputId::WSHPCoolingLoad, "WSHP Cooling Load"},
        {OutputId::CentralHeatingCoilLoad, "Central Heating Coil Load"},
        {OutputId::CentralHeatingCoilLoadHotWater, "Central Heating Coil Load (Hot Water)"},
        {OutputId::CentralHeatingCoilLoadSteam, "Central Heating Coil Load (Steam)"},
        {OutputId::PreheatCoilLoad, "Preheat Coil Load"},
        {OutputId::PreheatCoilLoadHotWater, "Preheat Coil Load (Hot Water)"},
        {OutputId::PreheatCoilLoadSteam, "Preheat Coil Load (Steam)"},
        {OutputId::TerminalHeatingLoad, "Terminal Heating Load"},
        {OutputId::TerminalHeatingLoadHotWater, "Terminal Heating Load (Hot Water)"},
        {OutputId::TerminalHeatingLoadSteam, "Terminal Heating Load (Steam)"},
        {OutputId::WSHPHeatingLoad, "WSHP Heating Load"},
        {OutputId::ZoneHeatingUnitLoad, "Zone Heating Unit Load"},
        {OutputId::ZoneHeatingUnitLoadHotWater, "Zone Heating Unit Load (Hot Water)"},
        {OutputId::ZoneHeatingUnitLoadSteam, "Zone Heating Unit Load (Steam)"},
        {OutputId::HumidifierWater, "Humidifier Water"},
        {OutputId::HumidifierLoad, "Humidifier Load"},
        {OutputId::HumidifierLoadSteam, "Humidifier Load (Steam)"},
        {OutputId::CentralASHPAuxiliaryHeatingLoad, "Central ASHP Auxiliary Heating Load"},
        {OutputId::TerminalASHPAuxiliaryHeatingLoad, "Terminal ASHP Auxiliary Heating Load"},
        {OutputId::WSHPAuxiliaryHeatingLoad, "WSHP Auxiliary Heating Load"},
        {OutputId::CentralCoolingUnitLoadMet, "Central Cooling Unit Load Met"},
        {OutputId::PrecoolUnitLoadMet, "Precool Unit Load Met"},
        {OutputId::TerminalCoolingUnitLoadMet, "Terminal Cooling Unit Load Met"},
        {OutputId::WSHPCoolingLoadMet, "WSHP Cooling Load Met"},
        {OutputId::CentralHeatingUnitLoadMet, "Central Heating Unit Load Met"},
        {OutputId::PreheatUnitLoadMet, "Preheat Unit Load Met"},
        {OutputId::TerminalHeatingUnitLoadMet, "Terminal Heating Unit Load Met"},
        {OutputId::WSHPHeatingLoadMet, "WSHP Heating Load Met"},
        {OutputId::ZoneUnmetCoolingLoad, "Zone Unmet Cooling Load"},
        {OutputId::ZoneUnmetHeatingLoad, "Zone Unmet Heating Load"},
        {OutputId::SupplyFan, "Supply Fan"},
        {OutputId::HotDeckSupplyFan, "Hot Deck Supply Fan"},
        {OutputId::ReturnFan, "Return Fan"},
        {OutputId::TerminalFans, "Terminal Fans"},
        {OutputId::ZoneHeatingUnitFans, "Zone Heating Unit Fans"},
        {OutputId::ExhaustFans, "Exhaust Fans"},
        {OutputId::SupplyFanConstantVolume, "Supply Fan (Constant Volume)"},
        {OutputId::ReturnFanConstantVolume, "Return Fan (Constant Volume)"},
        {OutputId::HeatRecoveryVentilator, "Heat Recovery Ventilator"},
        {OutputId::HumidifierElectric, "Humidifier Electric"},
        {OutputId::HumidifierNaturalGas, "Humidifier Natural Gas"},
        {OutputId::HumidifierFuelOil, "Humidifier Fuel Oil"},
        {OutputId::HumidifierPropane, "Humidifier Propane"},
        {OutputId::CentralCoolingCompressor, "Central Cooling Compressor"},
        {OutputId::WSHPCoolingCompressors, "WSHP Cooling Compressors"},
        {OutputId::TerminalCoolingCompressors, "Terminal Cooling Compressors"},
        {OutputId::PrecoolCompressor, "Precool Compressor"},
        {OutputId::CentralHeatPumpCompressor, "Central Heat Pump Compressor"},
        {OutputId::TerminalHeatPumpCompressors, "Terminal Heat Pump Compressors"},
        {OutputId::WSHPHeatingCompressors, "WSHP Heating Compressors"},
        {OutputId::CentralElectricHeating, "Central Electric Heating"},
        {OutputId::PreheatElectric, "Preheat Electric"},
        {OutputId::TerminalHeatingElectric, "Terminal Heating Electric"},
        {OutputId::ZoneHeatingUnitsElectric, "Zone Heating Units Electric"},
        {OutputId::CentralASHPAuxiliaryElectric, "Central ASHP Auxiliary Electric"},
        {OutputId::TerminalASHPAuxiliaryElectric, "Terminal ASHP Auxiliary Electric"},
        {OutputId::WSHPLoopBoilerElectric, "WSHP Loop Boiler Electric"},
        {OutputId::CentralHeatingNaturalGas, "Central Heating Natural Gas"},
        {OutputId::PreheatNaturalGas, "Preheat Natural Gas"},
        {OutputId::TerminalHeatingNaturalGas, "Terminal Heating Natural Gas"},
        {OutputId::ZoneHeatingUnitsNaturalGas, "Zone Heating Units Natural Gas"},
        {OutputId::CentralASHPAuxiliaryNaturalGas, "Central ASHP Auxiliary Natural Gas"},
        {OutputId::TerminalASHPAuxiliaryNaturalGas, "Terminal ASHP Auxiliary Natural Gas"},
        {OutputId::CentralHeatingFuelOil, "Central Heating Fuel Oil"},
        {OutputId::PreheatFuelOil, "Preheat Fuel Oil"},
        {OutputId::TerminalHeatingFuelOil, "Terminal Heating Fuel Oil"},
        {OutputId::ZoneHeatingUnitsFuelOil, "Zone Heating Units Fuel Oil"},
        {OutputId::CentralASHPAuxiliaryFuelOil, "Central ASHP Auxiliary Fuel Oil"},
        {OutputId::TerminalASHPAuxiliaryFuelOil, "Terminal ASHP Auxiliary Fuel Oil"},
        {OutputId::CentralHeatingPropane, "Central Heating Propane"},
        {OutputId::PreheatPropane, "Preheat Propane"},
        {OutputId::TerminalHeatingPropane, "Terminal Heating Propane"},
        {OutputId::ZoneHeatingUnitsPropane, "Zone Heating Units Propane"},
        {OutputId::CentralASHPAuxiliaryPropane, "Central ASHP Auxiliary Propane"},
        {OutputId::TerminalASHPAuxiliaryPropane, "Terminal ASHP Auxiliary Propane"},
        {OutputId::CentralHeatingMiscElectric, "Central Heating Misc. Electric"},
        {OutputId::PreheatMiscElectric, "Preheat Misc. Electric"},
        {OutputId::TerminalHeatingMiscElectric, "Terminal Heating Misc. Electric"},
        {OutputId::CentralHeatPumpMiscElectric, "Central Heat Pump Misc. Electric"},
        {OutputId::TerminalHeatPumpMiscElectric, "Terminal Heat Pump Misc. Electric"},
        {OutputId::WSHPAuxiliaryHeatingLoadLoop, "WSHP Auxiliary Heating Load (Loop)"},
        {OutputId::WSHPLoopBoilerRemoteHotWater, "WSHP Loop Boiler Remote Hot Water"},
        {OutputId::WSHPLoopBoilerAccessories, "WSHP Loop Boiler Accessories"},
        {OutputId::WSHPLoopBoilerNaturalGas, "WSHP Loop Boiler Natural Gas"},
        {OutputId::WSHPLoopBoilerFuelOil, "WSHP Loop Boiler Fuel Oil"},
        {OutputId::WSHPLoopBoilerPropane, "WSHP Loop Boiler Propane"},
        {OutputId::WaterCooledDXTowerFan, "Water-Cooled DX Tower Fan"},
        {OutputId::WSHPLoopTowerFan, "WSHP Loop Tower Fan"},
        {OutputId::CondenserWaterPump, "Condenser Water Pump"},
        {OutputId::Lighting, "Lighting"},
        {OutputId::ElectricEquipment, "Electric Equipment"},
        {OutputId::PlantLoad, "Plant Load"},
        {OutputId::PlantUnmetLoad, "Plant Unmet Load"},
        {OutputId::FreeCoolingLoad, "Free Cooling Load"},
        {OutputId::ChillersElectric, "Chillers Electric"},
        {OutputId::ChillersNaturalGas, "Chillers Natural Gas"},
        {OutputId::ChillersFuelOil, "Chillers Fuel Oil"},
        {OutputId::ChillersPropane, "Chillers Propane"},
        {OutputId::ChillersRemoteHotWater, "Chillers Remote Hot Water"},
        {OutputId::ChillersRemoteSteam, "Chillers Remote Steam"},
        {OutputId::CoolingTowerFans, "Cooling Tower Fans"},
        {OutputId::PrimaryPumps, "Primary Pumps"},
        {OutputId::SecondaryPumps, "Secondary Pumps"},
        {OutputId::CondenserWaterPumps, "Condenser Water Pumps"},
        {OutputId::BoilersElectric, "Boilers Electric"},
        {OutputId::BoilersNaturalGas, "Boilers Natural Gas"},
        {OutputId::BoilersFuelOil, "Boilers Fuel Oil"},
        {OutputId::BoilersPropane, "Boilers Propane"},
        {OutputId::BoilersRemoteHotWater, "Boilers Remote Hot Water"},
        {OutputId::BoilersRemoteSteam, "Boilers Remote Steam"},
        {OutputId::BoilerAccessories, "Boiler Accessories"},
        {OutputId::RemoteChilledWater, "Remote Chilled Water"},
        {OutputId::RemoteHotWater, "Remote Hot Water"},
        {OutputId::RemoteSteam, "Remote Steam"},
    };
    // Without the equal counts the loop would pass for a table with one row more than there are
    // names, since it visits only the ids listed here. With them it reaches every row: no label
    // occurs twice in the list, so n matching pairs stand for n different rows, and the table has
    // just n. A pair entered twice in place of a missing one would keep the count right and leave
    // a row unnamed.
    ASSERT_EQ(std::size(names), items::OutputTable().size());
    for (const auto& [id, label] : names) {
        const items::OutputDefinition* row = items::FindOutput(id);
        // A null here means that no row has this id, for instance after a row was renumbered and
        // its constant was not. The test ends at the first such id, before the row is read.
        ASSERT_NE(row, nullptr) << id;
        // A wrong label does not stop the loop, so when several rows have moved one run lists all
        // the ids whose labels no longer fit, up to the first id without a row.
        EXPECT_EQ(std::string(row->label), label) << id;
    }
}

}  // namespace
}  // namespace m44
