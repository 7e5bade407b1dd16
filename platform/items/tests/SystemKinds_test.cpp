// The named kinds of an air system against the stored codes and the tables of system types:
// the names stand for the codes the records hold, and each predicate holds for exactly the
// types the type tables give it.
#include "platform/items/airsystem/SystemKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/items/airsystem/AirSystemTypes.h"

namespace m44 {
namespace {

TEST(SystemKinds, TypeNamesAreTheStoredCodesOfTheEditorsList) {
    const std::pair<long, const char*> cases[] = {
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
    for (const auto& [code, text] : cases) {
        const auto* names = items::FindAirSystemType(static_cast<int>(code));
        ASSERT_NE(names, nullptr) << code;
        EXPECT_EQ(std::string(names->editor), text) << code;
    }
    EXPECT_EQ(
        std::string(items::FindAirSystemType(SystemType::ConvectiveCoolingHeating)->projectView),
        "Convective Cooling & Heating");
}

// Each predicate over every code from -1 (no list entry selected) to 18 (past the table).
TEST(SystemKinds, EachTypePredicateHoldsForItsTypesOnly) {
    struct Case {
        const char* name;
        bool (*holds)(long);
        std::set<long> types;
    };
    const Case cases[] = {
        {"IsSystemType", IsSystemType, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"IsCentralSystem", IsCentralSystem, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"IsTerminalUnitSystem", IsTerminalUnitSystem, {12, 13, 14, 15, 16}},
        {"HasZoneEquipment", HasZoneEquipment, {12, 13, 14, 15, 16, 17}},
        {"IsSingleZoneType", IsSingleZoneType, {1, 6}},
        {"IsDXTerminalUnit", IsDXTerminalUnit, {12, 13}},
        {"IsFanCoilSystem", IsFanCoilSystem, {15, 16}},
        {"IsTwoPipe", IsTwoPipe, {15}},
        {"IsOneFanDualDeck", IsOneFanDualDeck, {3, 4, 5, 9}},
        {"IsDualDeck", IsDualDeck, {3, 4, 5, 9, 10}},
        {"IsCAVDualDeck", IsCAVDualDeck, {3, 4, 5}},
        {"IsVariableVolume", IsVariableVolume, {8, 9, 10, 11}},
        {"HasCentralCooling", HasCentralCooling, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases)
        for (long t = -1; t <= 18; ++t)
            EXPECT_EQ(c.holds(t), c.types.count(t) == 1) << c.name << " of type " << t;
}

TEST(SystemKinds, ClassTerminalUnitAndSourcePredicates) {
    struct Case {
        const char* name;
        bool (*holds)(long);
        std::set<long> codes;
    };
    const Case cases[] = {
        {"IsTerminalUnitClass", IsTerminalUnitClass, {6}},
        {"IsCentralClass", IsCentralClass, {1, 2, 3, 4, 5}},
        // Terminals: 2 diffuser, 4 VAV box, 5 and 6 fan-powered boxes, 9 CAV mixing box with
        // reheat.
        {"HasReheat", HasReheat, {2, 4, 5, 6, 9}},
        {"IsFanPoweredBox", IsFanPoweredBox, {5, 6}},
        {"IsOATControlledUnit", IsOATControlledUnit, {1, 2}},
        {"IsFanCoilUnit", IsFanCoilUnit, {2, 4}},
        {"IsDXCooling", IsDXCooling, {1, 2}},
        {"IsHeatPump", IsHeatPump, {1, 2}},
        {"IsCombustion", IsCombustion, {4, 5, 6}},
        {"IsPlantHeat", IsPlantHeat, {7, 8}},
    };
    for (const Case& c : cases)
        for (long v = -1; v <= 13; ++v)
            EXPECT_EQ(c.holds(v), c.codes.count(v) == 1) << c.name << " of " << v;
}

}  // namespace
}  // namespace m44
