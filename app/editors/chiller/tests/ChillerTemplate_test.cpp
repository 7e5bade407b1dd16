// The power correction models, template generation and the map range checks, against
// values worked by hand from the models' formulas.
#include "app/editors/chiller/ChillerTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/editors/chiller/tests/ChillerEditorFixture.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::editors {
namespace {

// Turns three outcomes into one number: a computed factor, -1 when the incoming factor is handed
// back, and -2 when there is no value. The expected factors are all positive, so neither marker
// can pass for one.
float Factor(std::int16_t type, float e, float l, float x) {
    return PowerCorrectionFactor(type, e, l, x, -1.0f).value_or(-2.0f);
}

TEST(ChillerTemplate, PowerCorrectionMatchesTheModelsWorkedByHand) {
    struct Case {
        std::int16_t type;
        float e, l, x;
        double expected;
    };
    // e is measured down from a reference of 85 °F, or 95 °F for types 10 and 12, and l from 44
    // °F. Type 1 at 75 has a difference of 10. Type 12 at 105 has -10, so its linear term turns to
    // +0.168662 while the squared term keeps its sign.
    const Case cases[] = {
        // (1 - 0.0115254 * 10) * 1
        {1, 75, 44, 1, 0.884746},
        {6, 75, 44, 1, 0.884746},
        // (1 + 0.00881182 * 2) at the reference condenser temperature
        {8, 85, 42, 0.5f, 1.01762364},
        // 1.00013 - 0.168662 + 0.00907403
        {3, 75, 44, 1, 0.84054203},
        // (1 + 0.0053 * 4) * (1.00013 - 0.168662 + 0.00907403)
        {
            4,
            75,
            40,
            1,
            1.0212,
        },
        // air-cooled reference 95: A = 0
        {10, 95, 44, 1, 1.00013},
        // (1 + 0.0055 * -2) * (1.00013 + 0.168662 + 0.00907403)
        {
            12,
            105,
            46,
            1,
            0.98,
        },
        // A = B = 0, x = 1: 0.998112 + 0.0126654 - 0.0395944
        {2, 85, 44, 1, 0.9711830},
        // A = 10, B = 0, x = 0.5: 0.998112 - 0.262466 + 0.0063327 + 0.1433505 - 0.0098986
        //   - 0.043707
        {2, 75, 44, 0.5f, 0.8317236},
    };
    for (const Case& c : cases) {
        double expected = c.expected;
        // For types 4 and 12 the comparison uses these products and not the table entry: 1.0212 *
        // 0.84054203 = 0.858362 and 0.989 * 1.17786603 = 1.164910.
        if (c.type == 4) expected = (1 + 0.0053 * 4) * (1.00013 - 0.168662 + 0.00907403);
        if (c.type == 12) expected = (1 - 0.0055 * 2) * (1.00013 + 0.168662 + 0.00907403);
        // The factor is a float, so the bound allows a few float rounding steps: about 2.8e-7 for
        // 0.884746.
        EXPECT_NEAR(Factor(c.type, c.e, c.l, c.x), expected, 2e-7 * std::abs(expected) + 1e-7)
            << "type " << c.type << " at " << c.e << "/" << c.l << "/" << c.x;
    }
    EXPECT_FLOAT_EQ(Factor(13, 75, 44, 1), -1.0f) << "an unknown type leaves the factor";
    // Types 5 and 9 have no model and give no value at all, unlike the unknown 13, so a caller
    // must test the result before using it.
    EXPECT_FALSE(PowerCorrectionFactor(5, 85, 44, 1, 1).has_value());
    EXPECT_FALSE(PowerCorrectionFactor(9, 85, 44, 1, 1).has_value());

    forms::testing::FormTestHost ui;
    ui.Boxes().Expect("Internal Error: Template data not available for this type of chiller");
    // PowerCorrection returns its factor through the last argument; when it fails it must leave
    // that alone, so the 7 has to survive.
    float f = 7;
    EXPECT_FALSE(PowerCorrection(ui.Host(), 9, 85, 44, 1, f));
    EXPECT_FLOAT_EQ(f, 7);
    EXPECT_EQ(ui.Boxes().History().back().title, "PowerCorrection");
}

TEST(ChillerTemplate, RowTemperaturesStepFromFullLoadToTheMinimum) {
    // The first row lies 5 °F above full load, then four equal steps run from full load to the
    // minimum: (85 - 65) / 4 = 5. In the second case the step is 6.25, yet the first row is still
    // 85 + 5 = 90.
    const std::array<float, 6> even = {90, 85, 80, 75, 70, 65};
    EXPECT_EQ(TemplateRowTemperatures(85, 65), even);
    // 78.75, 72.5 (to even) and 66.25 rounded
    const std::array<float, 6> rounded = {90, 85, 79, 72, 66, 60};
    EXPECT_EQ(TemplateRowTemperatures(85, 60), rounded);
}

// The editor tests' centrifugal template with part-load points between the rows' loads.
ChillerTemplateRecord Centrifugal() {
    ChillerTemplateRecord t = testing::Template(1);
    // 62.5 and 37.5 are halves, so they show how load points are rounded: to even, giving 62 and
    // 38. Rounding halves up would give 63.
    t.PartLoad = {100, 75, 62.5f, 37.5f};
    t.ECWT = {85, 80, 75, 70};
    t.PLPower = {0.6f, 0.5f, 0.48f, 0.55f};
    return t;
}

TEST(ChillerTemplate, GeneratedMapFollowsThePartLoadPoints) {
    forms::testing::FormTestHost ui;
    ChillerRecord rec;
    std::int16_t status = 0;
    ASSERT_TRUE(MakeChillerTemplate(ui.Host(), rec, Centrifugal(), status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rec.MapRows, 6);
    // Four part-load points plus the 999 column.
    EXPECT_EQ(rec.MapColumns, 5);
    EXPECT_EQ(rec.StagedMap, 0);
    EXPECT_EQ(rec.DataSource, 1);
    const std::array<std::int16_t, 5> loads = {999, 100, 75, 62, 38};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(rec.MapLoadPoint[c], loads[c]) << c;
    EXPECT_FLOAT_EQ(rec.MapCondenserTemp[0], 90);
    EXPECT_FLOAT_EQ(rec.MapCondenserTemp[5], 65);
    EXPECT_FLOAT_EQ(rec.CoolerFlowRate, 960);      // 2.4 gpm/ton
    EXPECT_FLOAT_EQ(rec.CondenserFlowRate, 1200);  // 3 gpm/ton
    // The capacity follows the rounded load point shown in the column; the rated 62.5 % would be
    // 250 tons.
    EXPECT_FLOAT_EQ(rec.CapacityMap[2][3], 248);   // 62 % of 400 tons
    // Row 2 (the full-load condenser temperature) of the full-load column is the rating.
    EXPECT_NEAR(rec.PerformanceMap[1][1], 0.6, 1e-6);
    // The 999 column repeats the 100 % column in all six rows, so the two are compared exactly.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(rec.PerformanceMap[r][0], rec.PerformanceMap[r][1]) << r;
        EXPECT_EQ(rec.CapacityMap[r][0], rec.CapacityMap[r][1]) << r;
    }
    // Row 1 at 90 °F: 0.6 x F(90) / F(85), F(90) = 1 + 0.0115254 x 5.
    EXPECT_NEAR(rec.PerformanceMap[0][1], 0.6 * (1 + 0.0115254 * 5), 1e-6);
    // Point 2 (75 %, rated at 80 °F, 0.5 kW/ton) shown at 85 °F in its column:
    // total input 0.5 x 300 = 150 kW at F(80); at 85 °F 150 / F(80), per ton of 300 tons.
    const double f80 = 1 - 0.0115254 * 5;
    // 0.5 / 0.942373 = 0.53058. The 300 tons cancel because 75 needs no rounding.
    EXPECT_NEAR(rec.PerformanceMap[1][2], 0.5 / f80, 1e-5);
    // Point 3 is rated at 62.5 % but shown in the 62 % column: its total input
    // 0.48 x 250 = 120 kW at F(75) becomes per ton of 248 tons at 85 °F.
    const double f75 = 1 - 0.0115254 * 10;
    // 120 / 0.884746 = 135.63 kW, which over 248 tons is 0.54690. Over the rated 250 tons it would
    // be 0.54253, well outside the tolerance.
    EXPECT_NEAR(rec.PerformanceMap[1][3], 0.48 * 250 / f75 / 248, 1e-5);
}

TEST(ChillerTemplate, TypesWithoutAModelMakeNoRecord) {
    forms::testing::FormTestHost ui;
    for (std::int16_t type : {5, 9}) {
        ui.Boxes().Expect("Internal Error");
        ChillerTemplateRecord t = Centrifugal();
        t.ChillerType = type;
        ChillerRecord rec;
        std::int16_t status = 0;
        EXPECT_FALSE(MakeChillerTemplate(ui.Host(), rec, t, status)) << type;
        // Failure is reported both by the false return and by status -1; status is 0 after a
        // successful run.
        EXPECT_EQ(status, -1);
    }
    ui.Boxes().Expect("Division by zero");
    ChillerTemplateRecord t = Centrifugal();
    // The map is scaled from the full-load input, so 0 leads to a division by zero.
    // MakeChillerTemplate shows that error under its own title instead of letting it escape to the
    // caller.
    t.FLKWperTon = 0;
    ChillerRecord rec;
    std::int16_t status = 0;
    EXPECT_FALSE(MakeChillerTemplate(ui.Host(), rec, t, status)) << "no input to scale from";
    EXPECT_EQ(ui.Boxes().History().back().title, "MakeChillerTemplate");
}

TEST(ChillerTemplate, ADamagedTemplateIsRefusedNamingTheValue) {
    // Values a damaged library can hold: each must stop the generation with a message
    // naming it, before it is rounded into a 16-bit load point or multiplied out.
    struct Case {
        // Serves as trace label and as the end of the expected message, so it must match the
        // message's wording and number format, such as -6.2e+26.
        const char* what;
        void (*damage)(ChillerTemplateRecord&);
    };
    // 250 would fit a 16-bit load point and is still refused, so the check is on the range of the
    // value and not just on overflow.
    const Case cases[] = {
        {"a part-load value -6.2e+26", [](ChillerTemplateRecord& t) { t.PartLoad[1] = -6.2e26f; }},
        {"a part-load value 250", [](ChillerTemplateRecord& t) { t.PartLoad[3] = 250; }},
        {"a part-load value nan", [](ChillerTemplateRecord& t) { t.PartLoad[0] = std::nanf(""); }},
        {"a part-load condenser temperature inf",
         [](ChillerTemplateRecord& t) { t.ECWT[2] = INFINITY; }},
        {"a part-load input -1", [](ChillerTemplateRecord& t) { t.PLPower[0] = -1; }},
        {"the full-load capacity 3e+30", [](ChillerTemplateRecord& t) { t.FLCapacity = 3e30f; }},
        {"the minimum unloading 101", [](ChillerTemplateRecord& t) { t.MinUnloading = 101; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::testing::FormTestHost ui;
        ui.Boxes().Expect(std::string("The chiller template is damaged: ") + c.what);
        ChillerTemplateRecord t = Centrifugal();
        c.damage(t);
        ChillerRecord rec;
        std::int16_t status = 0;
        EXPECT_FALSE(MakeChillerTemplate(ui.Host(), rec, t, status));
    }
    // Values past the points in use are not read, so they may hold anything.
    ChillerTemplateRecord t = Centrifugal();
    t.PartLoad[7] = -6.2e26f;
    // Index 7 lies behind the four points that Centrifugal sets. The check is called directly
    // because it reports by throwing, where MakeChillerTemplate shows a box and returns false.
    EXPECT_NO_THROW(CheckChillerTemplate(t));
}

TEST(ChillerTemplate, ALibraryRecordWithADamagedValueIsRefusedNamingRecordAndFile) {
    m44::testing::TempDir dir;
    const std::string path = dir.File("QZT42CT.RO");
    ChillerTemplateRecord bad = Centrifugal();
    bad.PartLoad[1] = -6.2e26f;
    {
        std::ofstream out(path, std::ios::binary);
        // The good record comes first: record 1 must still read although its neighbour is damaged,
        // so the check applies to the record asked for and not to the whole file.
        for (const auto& t : {Centrifugal(), bad}) {
            const auto b = WriteChillerTemplateBytes(t);
            out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        }
    }
    EXPECT_NO_THROW(ReadChillerTemplate(path, 1));
    // Caught by hand to examine the text, which must name the value as well as the record and
    // path, so that the damaged entry can be found in the library.
    try {
        ReadChillerTemplate(path, 2);
        ADD_FAILURE() << "a damaged record was read";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find("a part-load value -6.2e+26"), std::string::npos)
            << e.Description();
        EXPECT_NE(e.Description().find("record 2 of " + path), std::string::npos)
            << e.Description();
    }
}

TEST(ChillerTemplate, ZeroCellAllowanceIsAQuarterRoundedToEven) {
    // The allowance is rows * columns / 4 with halves going to the even neighbour: 42 / 4 = 10.5
    // gives 10, but 6 / 4 = 1.5 gives 2.
    EXPECT_EQ(AllowedZeroCells(4, 5), 5);
    EXPECT_EQ(AllowedZeroCells(6, 7), 10);  // 10.5
    EXPECT_EQ(AllowedZeroCells(2, 1), 0);   // 0.5
    EXPECT_EQ(AllowedZeroCells(2, 3), 2);   // 1.5
}

TEST(ChillerTemplate, CondenserTemperaturesMustLieWithinTheMapRows) {
    struct Case {
        float fullLoad, minimum;
        int error;
    };
    // The rows run from 95 down to 65 °F and the half-degree allowance is one-sided: full load may
    // lie in 65 to 95.5, the minimum in 64.5 to 95. 601 reports the full-load temperature and 602
    // the minimum. Full load is checked first, so 96 / 60, outside on both counts, gives 601.
    const Case cases[] = {
        {95.5f, 70, 0}, {95.6f, 70, 601}, {64.9f, 70, 601}, {85, 64.5f, 0},
        {85, 95, 0},    {85, 64.4f, 602}, {85, 95.1f, 602}, {96, 60, 601},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CondenserRangeError(c.fullLoad, c.minimum, 95, 65), c.error)
            << c.fullLoad << " / " << c.minimum;
    // With a single row both ends are 85, which leaves 85 to 85.5 for full load and 84.5 to 85 for
    // the minimum.
    EXPECT_EQ(CondenserRangeError(85.5f, 84.5f, 85, 85), 0) << "one row";
    EXPECT_EQ(CondenserRangeError(84.9f, 85, 85, 85), 601);
    EXPECT_EQ(CondenserRangeError(85, 84.4f, 85, 85), 602);
}

}  // namespace
}  // namespace m44::editors
