// Tests of the unit converter against published conversion factors and its error rules.
#include "platform/units/UnitConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "platform/runtime/Error.h"

namespace m44 {
namespace {

// Tolerances. Factors that are exact by definition are compared to 1e-12 relative (a few
// double roundings). NIST SP 811 Appendix B prints most factors to 7 significant digits,
// so a published 7-digit value is good to half a unit of its last digit, 5e-7 relative;
// a ratio of two such values to 1e-6.
constexpr double kExact = 1e-12;
constexpr double kSevenDigits = 5e-7;
constexpr double kRatio = 1e-6;

struct KnownFactor {
    std::int32_t code;
    double siPerIp;  // SI value of one inch-pound unit
    double relTol;
    const char* reference;
};

// One stored unit of every factor-only code, against published values (NIST SP 811,
// Appendix B, unless said otherwise). Temperature and enthalpy, which have an offset, are
// tested separately below.
const KnownFactor kKnownFactors[] = {
    {1, 0.09290304, kExact, "ft2 = 9.290304E-02 m2, exact"},
    {2, 0.09290304 / 3.516853, kRatio, "ft2 per ton of refrigeration (3.516853 kW)"},
    {3, 0.2930711, kSevenDigits, "EER: Btu_IT/h = 2.930711E-01 W"},
    {4, 1.055056, kSevenDigits, "kBtu_IT = 1.055056 MJ; one therm (100 kBtu) = 105.5056 MJ"},
    {5, 3.6, kExact, "kWh = 3.6 MJ, exact"},
    {6, 3.516853, kSevenDigits, "ton-hour of refrigeration = 3.516853 kWh"},
    {7, 11.35653, kSevenDigits, "Btu_IT/ft2 = 1.135653E+04 J/m2"},
    {8, 11.35653, kSevenDigits, "Btu_IT/ft2 = 1.135653E+04 J/m2"},
    {9, 3.725895e4 / 4186.8, kRatio, "Btu_IT/ft3 = 3.725895E+04 J/m3; kcal_IT = 4186.8 J"},
    {10, 2.787163e5 / 4186.8 / 1000, kRatio, "Btu_IT/gal = 2.787163E+05 J/m3"},
    {11, 4.719474e-4, kSevenDigits, "ft3/min = 4.719474E-04 m3/s"},
    {12, 4.719474e-4 * 3600, kSevenDigits, "ft3/min = 4.719474E-04 m3/s"},
    {13, 0.4719474, kSevenDigits, "ft3/min = 4.719474E-04 m3/s"},
    {14, 0.06309020, kSevenDigits, "gal/min = 6.309020E-05 m3/s"},
    {15, 5.08, kExact, "ft/min = 5.08E-03 m/s, exact"},
    {16, 0.4719474 / 3.516853, kRatio, "cfm per ton"},
    {17, 0.06309020 / 3.516853, kRatio, "gpm per ton"},
    {18, 25.4, kExact, "in = 2.54E-02 m, exact"},
    {19, 0.3048, kExact, "ft = 3.048E-01 m, exact"},
    {20, 0.45359237, kExact, "lb = 4.5359237E-01 kg, exact"},
    {21, 4.882428, kSevenDigits, "lb/ft2 = 4.882428 kg/m2"},
    {22, 0.45359237 / 3.516853, kRatio, "lb per ton-hour"},
    {23, 16.01846, kSevenDigits, "lb/ft3 = 1.601846E+01 kg/m3"},
    {24, 3.516853, kSevenDigits, "ton of refrigeration = 3.516853E+03 W"},
    {25, 0.7456999, kSevenDigits, "hp (550 ft lbf/s) = 7.456999E+02 W"},
    {26, 0.7456999, kSevenDigits, "hp (550 ft lbf/s) = 7.456999E+02 W"},
    {27, 0.2930711, kSevenDigits, "Btu_IT/h = 2.930711E-01 W"},
    {28, 0.2930711, kSevenDigits, "kBtu_IT/h = 2.930711E-01 kW"},
    {29, 1.0, kExact, "kW in both systems"},
    {30, 1 / 0.09290304, kExact, "W/ft2 from ft2 = 9.290304E-02 m2"},
    {31, 3.154591, kSevenDigits, "Btu_IT/(h ft2) = 3.154591 W/m2"},
    {32, 1.0 / 12.0, kExact, "ton of refrigeration = 12 000 Btu/h by definition"},
    {33, 1 / 3.516853, kRatio, "kW per ton of refrigeration"},
    {34, 2.989067, kSevenDigits, "foot of water, conventional = 2.989067E+03 Pa"},
    {35, 0.2490889, kSevenDigits, "inch of water, conventional = 2.490889E+02 Pa"},
    {36, 6.894757, kSevenDigits, "psi = 6.894757E+03 Pa"},
    {37, 4.1868, kExact, "Btu_IT/(lb F) = 4.1868E+03 J/(kg K), exact"},
    {39, 5.0 / 9.0, kExact, "degree Rankine = 5/9 K"},
    {40, 5.0 / 9.0, kExact, "Fahrenheit degree = 5/9 K (a difference: no offset)"},
    {41, 1.730735, kSevenDigits, "Btu_IT ft/(h ft2 F) = 1.730735 W/(m K)"},
    {42, 0.1761102, kSevenDigits, "h ft2 F/Btu_IT = 1.761102E-01 m2 K/W"},
    {43, 176.1102, kSevenDigits, "h ft2 F/Btu_IT = 1.761102E-01 m2 K/W"},
    {44, 5.678263, kSevenDigits, "Btu_IT/(h ft2 F) = 5.678263 W/(m2 K)"},
    {45, 0.3048, kExact, "ft/s = 3.048E-01 m/s, exact"},
    {46, 0.00508, kExact, "ft/min = 5.08E-03 m/s, exact"},
    {47, 4.133789e-4, kSevenDigits, "lb/(ft h) = 4.133789E-04 Pa s"},
    {48, 0.02831685, kSevenDigits, "ft3 = 2.831685E-02 m3"},
    {49, 3.785412, kSevenDigits, "gal = 3.785412E-03 m3"},
    {50, 0.02831685, kSevenDigits, "ft3/h to m3/h"},
    {51, 3.785412, kSevenDigits, "gal/h to L/h"},
    {52, 6.894757, kSevenDigits, "psi = 6.894757E+03 Pa (gauge to gauge)"},
    {54, 1.0, kExact, "BHP in both systems"},
    {55, 249.0889, kSevenDigits, "inch of water, conventional = 2.490889E+02 Pa"},
    {56, 1.055056 / 3.6, kRatio, "kBtu_IT = 1.055056 MJ; kWh = 3.6 MJ"},
    {57, 1.0, kExact, "kWh in both systems"},
    {58, 6.894757, kSevenDigits, "psi = 6.894757E+03 Pa"},
    {59, 1 / 0.45359237, kExact, "per lb to per kg, lb = 0.45359237 kg exact"},
    {60, 2.326 / 3.6, kExact, "Btu_IT/lb = 2.326E+03 J/kg exact; kWh = 3.6 MJ"},
    {61, 1.0, kExact, "percent in both systems"},
    {62, 0.45359237, kExact, "lb/h to kg/h, lb = 0.45359237 kg exact (NIST SP 811)"},
};

UnitConverter MakeConverter(std::int32_t system) {
    UnitConverter c;
    c.UnitSystem(system);
    c.ConversionOption(0);
    return c;
}

void ExpectRelNear(double actual, double expected, double relTol, const std::string& what) {
    double scale = std::max(std::fabs(expected), 1e-300);
    EXPECT_LE(std::fabs(actual - expected) / scale, relTol)
        << what << ": got " << actual << ", expected " << expected;
}

long ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(UnitConverterTest, EveryFactorCodeMatchesItsPublishedValueBothWays) {
    UnitConverter si = MakeConverter(kUnitSystemSI);
    for (const KnownFactor& k : kKnownFactors) {
        const std::string what = "code " + std::to_string(k.code) + " (" + k.reference + ")";
        ExpectRelNear(si.ToDisplay(1.0, k.code), k.siPerIp, k.relTol, what);
        ExpectRelNear(si.ToDisplay(250.0, k.code), 250.0 * k.siPerIp, k.relTol, what);
        ExpectRelNear(si.ToStored(k.siPerIp, k.code), 1.0, k.relTol, what + " stored");
        ExpectRelNear(si.UnitFactor(1.0, k.code, kUnitSystemSI), k.siPerIp, k.relTol, what);
    }
}

TEST(UnitConverterTest, EveryBuiltInCodeHasAVerifiedConversion) {
    // A code added to the table without a checked value here fails this test.
    std::set<std::int32_t> verified{38, 53};  // offsets: see the temperature and enthalpy tests
    for (const KnownFactor& k : kKnownFactors) verified.insert(k.code);
    UnitConverter c;
    for (std::int32_t code = 1; code <= c.UnitCount(); ++code) {
        EXPECT_TRUE(verified.count(code)) << "code " << code << " has no published check";
    }
    EXPECT_EQ(c.UnitCount(), 62);
}

struct TemperatureCase {
    std::int32_t code;
    double ip;
    double si;
};

TEST(UnitConverterTest, TemperatureHasAnOffsetAndTemperatureDifferenceHasNone) {
    // t_C = (t_F - 32) x 5/9; a difference of 1 F is 5/9 K; 491.67 R = 273.15 K (NIST SP 811, B.9).
    const TemperatureCase cases[] = {
        {38, 32.0, 0.0},  {38, 212.0, 100.0},      {38, -40.0, -40.0},
        {38, 98.6, 37.0}, {38, 75.0, 215.0 / 9.0}, {38, 0.0, -160.0 / 9.0},
        {40, 18.0, 10.0}, {40, 1.0, 5.0 / 9.0},    {40, 0.0, 0.0},
        {40, -9.0, -5.0}, {40, 75.0, 375.0 / 9.0}, {39, 491.67, 273.15},
    };
    UnitConverter si = MakeConverter(kUnitSystemSI);
    for (const TemperatureCase& t : cases) {
        SCOPED_TRACE("code " + std::to_string(t.code) + " at " + std::to_string(t.ip));
        EXPECT_NEAR(si.ToDisplay(t.ip, t.code), t.si, 1e-12 * std::max(1.0, std::fabs(t.si)));
        EXPECT_NEAR(si.ToStored(t.si, t.code), t.ip, 1e-12 * std::max(1.0, std::fabs(t.ip)));
    }
}

TEST(UnitConverterTest, MoistAirEnthalpyFollowsTheShiftedZeroOfTheTwoDatums) {
    // ASHRAE Fundamentals, moist-air enthalpy: IP h = 0.240 t + W (1061 + 0.444 t) with t in F,
    // SI h = 1.006 t + W (2501 + 1.86 t) with t in C. The two fits differ by about 0.1 %,
    // hence the 0.1 kJ/kg tolerance.
    struct State {
        double tF;
        double w;
    };
    const State states[] = {{32, 0}, {77, 0}, {77, 0.010}, {95, 0.020}, {55, 0.009}, {0, 0.0005}};
    UnitConverter si = MakeConverter(kUnitSystemSI);
    for (const State& s : states) {
        double tC = (s.tF - 32) * 5 / 9;
        double hIp = 0.240 * s.tF + s.w * (1061 + 0.444 * s.tF);
        double hSi = 1.006 * tC + s.w * (2501 + 1.86 * tC);
        EXPECT_NEAR(si.ToDisplay(hIp, 53), hSi, 0.1) << s.tF << " F, W " << s.w;
        EXPECT_NEAR(si.ToStored(si.ToDisplay(hIp, 53), 53), hIp, 1e-12 * 100);
    }
}

TEST(UnitConverterTest, EveryCodeRoundTripsToDoublePrecisionInBothSystems) {
    const double values[] = {-40.0, -1.5, 0.0, 1e-6, 0.1, 1.0, 75.0, 12345.678, 9.75e6};
    for (std::int32_t system : {kUnitSystemInchPound, kUnitSystemSI}) {
        UnitConverter c = MakeConverter(system);
        for (std::int32_t code = 0; code <= c.UnitCount(); ++code) {
            for (double x : values) {
                double back = c.ToStored(c.ToDisplay(x, code), code);
                // Two roundings of the product and the quotient, plus the offset's when the
                // code has one: a few units in the last place of the larger magnitude.
                double scale = std::max(std::fabs(x), 500.0 * (code == 38 || code == 53));
                EXPECT_NEAR(back, x,
                            8 * std::numeric_limits<double>::epsilon() * std::max(scale, 1e-300))
                    << "system " << system << ", code " << code << ", value " << x;
            }
        }
    }
}

TEST(UnitConverterTest, InchPoundModeLeavesEveryValueUnchanged) {
    UnitConverter ip = MakeConverter(kUnitSystemInchPound);
    for (std::int32_t code = 0; code <= ip.UnitCount(); ++code) {
        EXPECT_EQ(ip.ToDisplay(75.0, code), 75.0) << code;
        EXPECT_EQ(ip.ToStored(75.0, code), 75.0) << code;
        EXPECT_EQ(ip.ToDisplay(-0.123, code), -0.123) << code;
    }
}

TEST(UnitConverterTest, CodeZeroIsUnitlessInBothSystems) {
    for (std::int32_t system : {kUnitSystemInchPound, kUnitSystemSI}) {
        UnitConverter c = MakeConverter(system);
        EXPECT_EQ(c.ToDisplay(0.45, 0), 0.45);
        EXPECT_EQ(c.ToStored(123.0, 0), 123.0);
        EXPECT_EQ(c.UnitFactor(7.0, 0, kUnitSystemSI), 7.0);
        EXPECT_EQ(c.UnitCaption(0), "");
        EXPECT_EQ(c.UnitName(0), "NO_CONV");
    }
}

TEST(UnitConverterTest, UnknownCodesRaiseInEveryMemberAndSystem) {
    for (std::int32_t system : {kUnitSystemInchPound, kUnitSystemSI}) {
        UnitConverter c = MakeConverter(system);
        for (std::int32_t code : {-1, 63, 1000, std::numeric_limits<std::int32_t>::min()}) {
            SCOPED_TRACE("system " + std::to_string(system) + ", code " + std::to_string(code));
            EXPECT_EQ(ErrorNumberOf([&] { c.ToDisplay(1.0, code); }), errInvalidProcCall);
            EXPECT_EQ(ErrorNumberOf([&] { c.ToStored(1.0, code); }), errInvalidProcCall);
            EXPECT_EQ(ErrorNumberOf([&] { c.UnitCaption(code); }), errInvalidProcCall);
            EXPECT_EQ(ErrorNumberOf([&] { c.UnitCaptionOf(code, 0); }), errInvalidProcCall);
            EXPECT_EQ(ErrorNumberOf([&] { c.UnitFactor(1.0, code, 1); }), errInvalidProcCall);
            EXPECT_EQ(ErrorNumberOf([&] { c.UnitName(code); }), errInvalidProcCall);
        }
    }
}

TEST(UnitConverterTest, UnitSystemAndOptionAcceptOnlyTheirDefinedValues) {
    UnitConverter c;
    EXPECT_EQ(c.UnitSystem(), kUnitSystemInchPound);
    EXPECT_EQ(c.ConversionOption(), 0);
    c.UnitSystem(kUnitSystemSI);
    for (std::int32_t bad : {2, -1, 100}) {
        EXPECT_EQ(ErrorNumberOf([&] { c.UnitSystem(bad); }), errInvalidPropertyValue) << bad;
        EXPECT_EQ(c.UnitSystem(), kUnitSystemSI) << "a refused value must not change the system";
        EXPECT_EQ(ErrorNumberOf([&] { c.ConversionOption(bad); }), errInvalidPropertyValue);
        EXPECT_EQ(c.ConversionOption(), 0);
    }
    EXPECT_EQ(ErrorNumberOf([&] { c.UnitFactor(1.0, 1, 2); }), errInvalidProcCall);
    EXPECT_EQ(ErrorNumberOf([&] { c.UnitCaptionOf(1, -1); }), errInvalidProcCall);
}

struct CaptionCase {
    std::int32_t code;
    const char* ip;
    const char* si;
};

TEST(UnitConverterTest, CaptionsFollowTheUnitSystemAndAreTheEditorsTexts) {
    const CaptionCase cases[] = {
        {1, "ft²", "m²"},
        {2, "ft²/Ton", "m²/kW"},
        {6, "Ton-hr", "kWh"},
        {13, "CFM", "L/s"},
        {14, "GPM", "L/s"},
        {15, "CFM/ft²", "L/s/m²"},
        {18, "in", "mm"},
        {19, "ft", "m"},
        {20, "lb", "kg"},
        {21, "lb/ft²", "kg/m²"},
        {23, "lb/ft³", "kg/m³"},
        {24, "Tons", "kW"},
        {27, "BTU/hr", "W"},
        {28, "MBH", "kW"},
        {29, "kW", "kW"},
        {30, "W/ft²", "W/m²"},
        {31, "BTU/hr/ft²", "W/m²"},
        {33, "kW/Ton", "kW/kW"},
        {37, "BTU/lb/F", "kJ/kg/K"},
        {38, "°F", "°C"},
        {40, "°F", "K"},
        {41, "BTU/hr/ft/F", "W/m/K"},
        {42, "hr-ft²-F/BTU", "m²-K/W"},
        {44, "BTU/hr/ft²/F", "W/m²/K"},
        {54, "BHP", "BHP"},
        {55, "in. wg.", "Pa"},
        {56, "kBTU", "kWh"},
        {59, "kWh/lb", "kWh/kg"},
        {60, "KBTU/lb", "kWh/kg"},
        {61, "%", "%"},
    };
    UnitConverter c;
    for (const CaptionCase& k : cases) {
        SCOPED_TRACE("code " + std::to_string(k.code));
        c.UnitSystem(kUnitSystemInchPound);
        EXPECT_EQ(c.UnitCaption(k.code), k.ip);
        EXPECT_EQ(c.UnitLabel(k.code), k.ip);
        EXPECT_EQ(c.UnitCaptionOf(k.code, kUnitSystemSI), k.si) << "whatever the current system";
        c.UnitSystem(kUnitSystemSI);
        EXPECT_EQ(c.UnitCaption(k.code), k.si);
        EXPECT_EQ(c.CaptionOf(k.code, kUnitSystemInchPound), k.ip);
    }
}

TEST(UnitConverterTest, ResultsBeyondTheDoubleRangeRaiseOverflow) {
    UnitConverter si = MakeConverter(kUnitSystemSI);
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(ErrorNumberOf([&] { si.ToDisplay(big, 55); }), errOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { si.ToStored(big, 1); }), errOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { si.UnitFactor(big, 24, 1); }), errOverflow);
    EXPECT_EQ(ErrorNumberOf([&] { si.ToDisplay(std::nan(""), 13); }), errOverflow);
    EXPECT_EQ(si.ToDisplay(big, 0), big) << "no conversion, no overflow";
    EXPECT_NO_THROW(si.ToDisplay(big, 1)) << "a factor below 1 stays in range";
}

TEST(UnitConverterTest, DerivedUnitsRegisteredAtStartUpConvertAndCaption) {
    UnitConverter c = MakeConverter(kUnitSystemSI);
    const std::int32_t first = c.UnitCount() + 1;
    std::int32_t heatPerPerson = 0;
    c.AddUnit(c.UnitFactor(1.0, 27, kUnitSystemSI), "BTU/hr/person", "W/person", "", heatPerPerson);
    std::int32_t massPerKWh = c.AddUnit(1 / 2.204671, "lb/kWh", "kg/kWh", "LBKWH_TO_KGKWH");
    std::int32_t steam = c.AddUnit(2.326, "BTU/lb", "kJ/kg", "BTULB_KJKG_STEAM");
    EXPECT_EQ(heatPerPerson, first);
    EXPECT_EQ(massPerKWh, first + 1);
    EXPECT_EQ(steam, first + 2);
    EXPECT_EQ(c.UnitCount(), first + 2) << "codes run from 1 to UnitCount";

    // 250 Btu/h per person is 73.27 W per person (Btu_IT/h = 0.2930711 W).
    EXPECT_NEAR(c.ToDisplay(250.0, heatPerPerson), 250.0 * 0.2930711,
                250.0 * 0.2930711 * kSevenDigits);
    EXPECT_EQ(c.UnitCaption(heatPerPerson), "W/person");
    EXPECT_EQ(c.UnitCaptionOf(heatPerPerson, 0), "BTU/hr/person");
    EXPECT_NEAR(c.ToDisplay(10.0, massPerKWh), 4.5358, 5e-5);
    // Steam enthalpy has no datum shift, unlike the moist-air code 53.
    EXPECT_NEAR(c.ToDisplay(1000.0, steam), 2326.0, 1e-9);
    EXPECT_NEAR(c.ToStored(c.ToDisplay(1000.0, steam), steam), 1000.0, 1e-9);
    c.UnitSystem(kUnitSystemInchPound);
    EXPECT_EQ(c.ToDisplay(250.0, heatPerPerson), 250.0);
    EXPECT_EQ(c.UnitCaption(steam), "BTU/lb");
}

TEST(UnitConverterTest, RegisteringANamedUnitAgainGivesItsCodeBack) {
    UnitConverter c = MakeConverter(kUnitSystemSI);
    std::int32_t perDegree = c.AddUnit(1.8, "1/F", "1/K", "ONEF_TO_ONEK");
    std::int32_t count = c.UnitCount();
    // The chiller editors register their units on every load of the form.
    EXPECT_EQ(c.AddUnit(1.8, "1/F", "1/K", "ONEF_TO_ONEK"), perDegree);
    EXPECT_EQ(c.AddUnit(1.8, "1/F", "1/K", "onef_to_onek"), perDegree) << "names ignore case";
    EXPECT_EQ(c.UnitCount(), count);
    EXPECT_EQ(c.FindUnit("OneF_To_OneK"), perDegree);
    EXPECT_EQ(c.FindUnit("CFM_TO_LPS"), 13);
    EXPECT_EQ(c.FindUnit("NO_SUCH_UNIT"), 0);
    // A coefficient of 0.01 per F is 0.018 per K.
    EXPECT_NEAR(c.ToDisplay(0.01, perDegree), 0.018, 1e-15);

    // The same name for another unit would silently give wrong numbers: refused.
    EXPECT_EQ(ErrorNumberOf([&] { c.AddUnit(3.24, "1/F", "1/K", "ONEF_TO_ONEK"); }),
              errKeyAlreadyAssociated);
    EXPECT_EQ(ErrorNumberOf([&] { c.AddUnit(1.8, "1/F²", "1/K", "ONEF_TO_ONEK"); }),
              errKeyAlreadyAssociated);
    EXPECT_EQ(ErrorNumberOf([&] { c.AddUnit(0.0929, "ft²", "m²", "SQFT_TO_SQM"); }),
              errKeyAlreadyAssociated);
    EXPECT_EQ(c.UnitCount(), count);

    // Unnamed units are always new.
    std::int32_t a = c.AddUnit(2.0, "x", "y", "");
    std::int32_t b = c.AddUnit(2.0, "x", "y", "");
    EXPECT_NE(a, b);
}

TEST(UnitConverterTest, DerivedUnitsNeedAFinitePositiveFactor) {
    UnitConverter c;
    const double bad[] = {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")};
    for (double f : bad) {
        std::int32_t code = -7;
        EXPECT_EQ(ErrorNumberOf([&] { c.AddUnit(f, "a", "b", "BAD", code); }), errInvalidProcCall)
            << f;
        EXPECT_EQ(code, -7) << "a refused unit returns no code";
    }
    EXPECT_EQ(c.UnitCount(), 62);
}

TEST(UnitConverterTest, CaptionsStayValidWhileUnitsAreAdded) {
    UnitConverter c;
    std::int32_t code = c.AddUnit(1.0, "first", "premier", "");
    const std::string& caption = c.UnitCaption(code);
    for (int i = 0; i < 500; ++i) c.AddUnit(1.0 + i, "x", "y", "");
    EXPECT_EQ(caption, "first");
}

}  // namespace
}  // namespace m44
