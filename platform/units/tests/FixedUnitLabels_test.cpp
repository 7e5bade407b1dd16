// Tests of the fixed unit labels of editor forms and their agreement with the converter.
#include "platform/units/FixedUnitLabels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/units/UnitConverter.h"

namespace m44 {
namespace {

struct LabelCode {
    const char* control;
    std::int32_t code;
};

TEST(FixedUnitLabelsTest, LabelsShowTheConvertersCaptionsOfTheirQuantity) {
    // A label beside a box must name the unit the box's value is converted to.
    const LabelCode pairs[] = {
        {"lblInch", 18},       {"lblFt", 19},         {"lblLbPerCuFt", 23},     {"lblDegF", 38},
        {"lblDegR", 40},       {"lblBTULbF", 37},     {"lblConductivity", 41},  {"lblWpSqM", 30},
        {"lblSqFt", 1},        {"lblBTUHrSqftF", 44}, {"lblHrSqftFPerBTU", 42}, {"lblBTUPerHr", 27},
        {"lblLbsPerSqFt", 21}, {"lblCFM", 13},        {"lblCFMsqft", 15},       {"lblInWg", 55},
        {"lblKWhlb", 59},      {"lblBTUHrFt2", 31},   {"lblMBH", 28},
    };
    UnitConverter c;
    for (const LabelCode& p : pairs) {
        const FixedUnitLabel* l = FindFixedUnitLabel(p.control);
        ASSERT_NE(l, nullptr) << p.control;
        EXPECT_EQ(std::string(l->Caption(0)), c.UnitCaptionOf(p.code, 0)) << p.control;
        EXPECT_EQ(std::string(l->Caption(1)), c.UnitCaptionOf(p.code, 1)) << p.control;
    }
}

TEST(FixedUnitLabelsTest, PerPersonLabelsAndLookups) {
    struct Expected {
        const char* control;
        const char* ip;
        const char* si;
    };
    const Expected expected[] = {
        {"lblBtuPerHourPerson", "BTU/hr/person", "W/person"},
        {"lblSqftPerson", "ft²/person", "m²/person"},
        {"lblCFMPerson", "CFM/person", "L/s/person"},
        {"lblDegR", "°F", "K"},
    };
    for (const Expected& e : expected) {
        const FixedUnitLabel* l = FindFixedUnitLabel(e.control);
        ASSERT_NE(l, nullptr) << e.control;
        EXPECT_EQ(l->Caption(0), e.ip);
        EXPECT_EQ(l->Caption(1), e.si);
    }
    EXPECT_EQ(FixedUnitLabels().size(), 22u);
    EXPECT_EQ(FindFixedUnitLabel("lblsqft"), nullptr) << "names match exactly";
    EXPECT_EQ(FindFixedUnitLabel("txtFt"), nullptr);
    EXPECT_EQ(FindFixedUnitLabel(""), nullptr);
}

}  // namespace
}  // namespace m44
