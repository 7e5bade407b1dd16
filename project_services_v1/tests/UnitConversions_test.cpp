// The older library's unit conversion table: the installed factors against NIST SP 811,
// the fixed formulas, the lookups and the refused tables.
#include "project_services_v1/UnitConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "install/testing/GoldenInstall.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/units/UnitTable.h"
#include "project_services/LibraryState.h"

namespace m44::ps1 {
namespace {

namespace fs = std::filesystem;

class UnitTable : public ::testing::Test {
  protected:
    void SetUp() override {
        config = temp.File("M44xycfg.mdb");
        fs::copy_file(install::testing::GoldenInstallRoot() + "/M44xycfg.mdb", config);
        fs::permissions(config, fs::perms::owner_write, fs::perm_options::add);
        st.retry.window = std::chrono::milliseconds(100);
        st.retry.pause = std::chrono::milliseconds(10);
    }
    bool Load(UnitConversionTable& t) { return t.Load(st, config, message); }

    m44::testing::TempDir temp;
    std::string config;
    forms::testing::FormTestHost ui;
    ps::LibraryState st{ui.Host()};
    std::string message;
};

// Metric units per English unit, worked from the factors of NIST SP 811 (appendix B.8/B.9,
// seven significant digits) for the unit pair each kind names.
struct Published {
    int kind;
    const char* reference;
    double factor;
};
const Published kNist[] = {
    {1, "SQFT_TO_SQM", 0.09290304},         // ft² = 9.290304E-02 m²
    {2, "SQFTTON_TO_SQMKW", 0.02641653},    // 0.09290304 / 3.516853 kW per ton
    {3, "EER_TO_COP", 0.2930711},           // Btu/h per W = 0.2930711 W/W
    {4, "KBTU_TO_MJ", 1.055056},            // Btu = 1055.056 J
    {5, "KWH_TO_MJ", 3.6},                  // kWh = 3.6 MJ
    {6, "TONHR_TO_KWH", 3.516853},          // ton of refrigeration = 3516.853 W
    {7, "KBTUSQFT_TO_MJSQM", 11.35653},     // Btu/ft² = 1.135653E+04 J/m²
    {8, "BTUSQFT_TO_KJSQM", 11.35653},      //
    {9, "BTUCUFT_TO_KCALM3", 8.899146},     // 1055.056 J / 0.02831685 m³ / 4186.8 J
    {10, "BTUGAL_TO_KCALL", 0.06657024},    // 1055.056 J / 3.785412 L / 4186.8 J
    {11, "CFM_TO_M3S", 4.719474e-4},        // ft³/min = 4.719474E-04 m³/s
    {12, "CFM_TO_M3H", 1.699011},           // x 3600
    {13, "CFM_TO_LPS", 0.4719474},          //
    {14, "GPM_TO_LPS", 0.0630902},          // gal/min = 6.309020E-05 m³/s
    {15, "CFMSQFT_TO_LSSQM", 5.08},         // 0.4719474 / 0.09290304
    {16, "CFMTON_TO_LSKW", 0.1341959},      // 0.4719474 / 3.516853
    {17, "GPMTON_TO_LSKW", 0.01793939},     // 0.0630902 / 3.516853
    {18, "INCH_TO_MM", 25.4},               //
    {19, "FT_TO_M", 0.3048},                //
    {20, "LB_TO_KG", 0.4535924},            // lb = 4.535924E-01 kg
    {21, "LBSQFT_TO_KGSQM", 4.882428},      // lb/ft² = 4.882428 kg/m²
    {22, "LBTONHR_TO_KGKWH", 0.1289769},    // 0.4535924 / 3.516853
    {23, "LBCUFT_TO_KGM3", 16.01846},       // lb/ft³ = 1.601846E+01 kg/m³
    {24, "TONS_TO_KW", 3.516853},           //
    {25, "BHP_TO_KW", 0.7456999},           // hp (550 ft·lbf/s) = 745.6999 W
    {26, "HP_TO_KW", 0.7456999},            //
    {27, "BTUHR_TO_W", 0.2930711},          // Btu/h = 2.930711E-01 W
    {28, "MBH_TO_KW", 0.2930711},           //
    {29, "KW_TO_KW", 1.0},                  //
    {30, "WSQFT_TO_WSQM", 10.76391},        // 1 / 0.09290304
    {31, "BTUHRSQFT_TO_WSQM", 3.154591},    // Btu/(h·ft²) = 3.154591 W/m²
    {32, "MBHTON_TO_IKWKW", 0.08333333},    // 0.2930711 / 3.516853 = 1/12
    {33, "KWTON_TO_IKWKW", 0.2843451},      // 1 / 3.516853
    {34, "FTWG_TO_KPA", 2.989067},          // ftH2O (conventional) = 2989.067 Pa
    {35, "INWG_TO_KPA", 0.2490889},         // inH2O (conventional) = 249.0889 Pa
    {36, "PSI_TO_KPA", 6.894757},           // lbf/in² = 6894.757 Pa
    {37, "BTULBF_TO_KJKGK", 4.1868},        // Btu/(lb·°F) = 4186.8 J/(kg·K)
    {38, "F_TO_C", 0.5555556},              // one degree: 5/9 K
    {39, "R_TO_K", 0.5555556},              //
    {40, "F_TO_K", 0.5555556},              //
    {41, "BTUHRFTF_TO_WMK", 1.730735},      // Btu/(h·ft·°F) = 1.730735 W/(m·K)
    {42, "HRSQFTFBTU_TO_SQMW", 0.1761102},  // h·ft²·°F/Btu = 0.1761102 m²·K/W
    {43, "HRSQFTFBTU_TO_SQMKW", 176.1102},  // per kW
    {44, "BTUHRSQFTF_TO_WSQMK", 5.678263},  // Btu/(h·ft²·°F) = 5.678263 W/(m²·K)
    {45, "FTS_TO_MS", 0.3048},              //
    {46, "FPM_TO_MS", 0.00508},             // ft/min = 5.08E-03 m/s
    {47, "LBFTHR_TO_PAS", 4.133789e-4},     // lb/(ft·h) = 4.133789E-04 Pa·s
    {48, "CUFT_TO_M3", 0.02831685},         // ft³ = 2.831685E-02 m³
    {49, "GAL_TO_L", 3.785412},             // gal = 3.785412E-03 m³
    {50, "CFH_TO_M3H", 0.02831685},         //
    {51, "GPH_TO_LH", 3.785412},            //
    {52, "PSIG_TO_KPA", 6.894757},          //
    {53, "BTULB_TO_KJKG", 2.326},           // Btu/lb = 2326 J/kg (exact)
    {54, "BHP_TO_BHP", 1.0},                //
    {55, "INWG_TO_PA", 249.0889},           //
    {56, "KBTU_TO_KWH", 0.2930711},         // 1055.056 J x 1000 / 3.6E6 J
    {57, "KWH_TO_KWH", 1.0},                //
    {58, "PSIA_TO_KPA", 6.894757},          //
    {59, "KWHLB_TOKWHKG", 2.204623},        // 1 / 0.4535924
    {60, "KBTULB_TO_KWHKG", 0.6461112},     // 0.2930711 / 0.4535924
    {61, "PCT_TO_PCT", 1.0},                //
};

TEST_F(UnitTable, InstalledFactorsMatchNist) {
    UnitConversionTable t;
    ASSERT_TRUE(Load(t)) << message;
    ASSERT_EQ(t.Count(), 61);
    for (const auto& p : kNist) {
        SCOPED_TRACE(p.reference);
        const UnitConversionEntry* e = t.ByPosition(p.kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->index, p.kind);
        EXPECT_EQ(e->reference, p.reference);
        // Seven significant digits published: agree to a few parts in ten million.
        EXPECT_NEAR(e->constant / p.factor, 1.0, 2e-6);
    }
}

TEST_F(UnitTable, InstalledRowsFollowTheSuitesUnitTable) {
    // The installed table is a copy of the suite's unit table: the two may not drift.
    UnitConversionTable t;
    ASSERT_TRUE(Load(t)) << message;
    auto units = units::BuiltInUnits();
    for (long k = 1; k <= 61; ++k) {
        const auto& u = units[static_cast<size_t>(k - 1)];
        const UnitConversionEntry* e = t.ByPosition(k);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->reference, u.name);
        EXPECT_EQ(e->englishText, u.ipCaption);
        EXPECT_EQ(e->metricText, u.siCaption);
        EXPECT_NEAR(e->constant / u.factor, 1.0, 1e-12) << u.name;
    }
}

TEST_F(UnitTable, FormulaKindsAndEdges) {
    UnitConversionTable empty;  // the formula kinds need no entry
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(212.0f, kFToC, 1), 100.0f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(100.0f, kFToC, 0), 212.0f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(-40.0f, kFToC, 1), -40.0f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(0.0f, kBtuLbToKjKg, 0), 7.687f);
    // Dry air at 32 °F holds 0.240 x 32 = 7.68 Btu/lb, which is about 0 kJ/kg at 0 °C.
    EXPECT_NEAR(empty.ConvertUnitValue(7.68f, kBtuLbToKjKg, 1), 0.0f, 0.02f);
    EXPECT_NEAR(empty.ConvertUnitValue(0.0f, kBtuLbToKjKg, 0), 7.68f, 0.01f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(12.5f, kNoConv, 0), 12.5f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(12.5f, kNoConv, 7), 12.5f);
    EXPECT_FLOAT_EQ(empty.ConvertUnitValue(12.5f, 1, 1), 0.0f) << "no entry converts to 0";
    EXPECT_EQ(empty.Lemvor(1, 0), "");

    UnitConversionTable t;
    ASSERT_TRUE(Load(t)) << message;
    EXPECT_FLOAT_EQ(t.ConvertUnitValue(3.0f, 1, 2), 0.0f) << "unknown unit system";
    EXPECT_NEAR(t.ConvertUnitValue(1000.0f, 13, 1), 471.9474f, 1e-3f);  // cfm -> L/s
    EXPECT_NEAR(t.ConvertUnitValue(471.9474f, 13, 0), 1000.0f, 1e-2f);
    EXPECT_NEAR(t.ConvertUnitValue(10.0f, 24, 1), 35.16853f, 1e-4f);  // tons -> kW
    // Past the single-precision range: the infinity of the sign, never an undefined cast.
    const float big = std::numeric_limits<float>::max();
    EXPECT_EQ(t.ConvertUnitValue(big, 24, 1), std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.ConvertUnitValue(-big, 13, 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(empty.ConvertUnitValue(big, kFToC, 0), std::numeric_limits<float>::infinity());
    // Device conversions only while metric is shown, and only for kinds 1..61.
    EXPECT_FLOAT_EQ(t.CnvToDevice(10.0f, 19), 10.0f);
    EXPECT_FLOAT_EQ(t.CnvFromDevice(10.0f, 19), 10.0f);
    EXPECT_EQ(t.UnitStr(19), "ft");
    t.currentUnitOfMeasure = 1;
    EXPECT_NEAR(t.CnvToDevice(10.0f, 19), 3.048f, 1e-6f);
    EXPECT_NEAR(t.CnvFromDevice(3.048f, 19), 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.CnvToDevice(10.0f, 0), 10.0f);
    EXPECT_FLOAT_EQ(t.CnvToDevice(10.0f, 62), 10.0f);
    EXPECT_EQ(t.UnitStr(19), "m");
    EXPECT_EQ(t.UnitStr(0), "");
    EXPECT_EQ(t.Lemvor(62, 0), "");
    EXPECT_EQ(t.Lemvor(19, 0), "ft");
    EXPECT_EQ(t.Lemvor(19, 1), "m");
    EXPECT_EQ(t.Lemvor(19, 2), "");
}

TEST_F(UnitTable, ItemByPositionNumericTextOrReference) {
    UnitConversionTable t;
    ASSERT_TRUE(Load(t)) << message;
    EXPECT_EQ(t.ByPosition(5), t.ByText("5"));
    EXPECT_EQ(t.ByText(" 5 ")->reference, "KWH_TO_MJ");
    EXPECT_EQ(t.ByText("kwh_to_mj"), t.ByPosition(5));
    EXPECT_EQ(t.ByPosition(0), nullptr);
    EXPECT_EQ(t.ByPosition(62), nullptr);
    EXPECT_EQ(t.ByText("NO_SUCH"), nullptr);
    // A second load adds nothing: every reference is taken already.
    EXPECT_EQ(t.Add(62, 1.0, "a", "b", "ft_to_m"), nullptr);
    EXPECT_EQ(t.Count(), 61);
}

TEST_F(UnitTable, RefusedTables) {
    struct Case {
        const char* name;
        const char* sql;
        const char* message;  // part of the text naming the row; "" for none
        const char* box;      // the open routine's own box, if any
    };
    const Case cases[] = {
        {"RepeatedReference", "UPDATE UnitCnv SET sReference = 'SQFT_TO_SQM' WHERE nIndex = 3",
         "row 3 repeats the reference [SQFT_TO_SQM]", ""},
        {"RowOffItsPlace", "DELETE FROM UnitCnv WHERE nIndex = 10",
         "row 10 (CFM_TO_M3S) holds number 11", ""},
        {"EmptyTable", "DELETE FROM UnitCnv", "", ""},
        {"NoTable", "DROP TABLE UnitCnv", "", "Invalid operation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        fs::remove(config);
        SetUp();
        db::testing::ExecSql(config, c.sql);
        if (*c.box) ui.Boxes().Expect(c.box);
        UnitConversionTable t;
        EXPECT_FALSE(Load(t));
        EXPECT_EQ(t.Count(), 0) << "a refused table leaves no entries behind";
        if (*c.message)
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        else
            EXPECT_EQ(message, "");
    }
}

}  // namespace
}  // namespace m44::ps1
