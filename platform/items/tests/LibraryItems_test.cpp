// Chillers, towers, boilers and rates: every member round-trips through a save and a load;
// season, period and charge-row limits refuse the write.
#include <gtest/gtest.h>

#include <functional>

#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/tests/ItemTestSupport.h"
#include "platform/items/tests/RecordFill.h"
#include "platform/runtime/Error.h"

namespace m44::items {
namespace {

using testing::FillDistinct;
using testing::FirstDifference;
using testing::RaisedNumber;
using testing::TempProject;

// Gives an empty string when the loaded record equals the saved one, otherwise the step that
// failed or the first member that differs, so a caller compares the result with "".
template <class T>
std::string RoundTrip(const char* file, const std::function<void(T&)>& prepare) {
    TempProject p;
    T a;
    a.SetDatabase(p.Db());
    a.SetDataFile(p.Path(file));
    // An empty std::function throws when called, and the cases without preparation pass {}, hence
    // the test.
    if (prepare) prepare(a);
    a.New();
    FillDistinct(a.Rec(), 11);
    // Prepared a second time because New and the fill come after the first call and may replace
    // what it set.
    if (prepare) prepare(a);
    // Named after the fill, so that the name checked on the loaded item is a known one.
    a.SetName("Every member");
    if (!a.Save()) return "save failed";
    T b;
    b.SetDatabase(p.Db());
    b.SetDataFile(p.Path(file));
    if (prepare) prepare(b);
    if (!b.Load(a.Index())) return "load failed";
    if (b.Name() != "Every member") return "name";
    return FirstDifference(a.Rec(), b.Rec());
}

// Used charge rows first, so a filled rate keeps every row in use.
void AllRowsUsed(RateData& r) {
    r.SetRateKind(m44::RateKind::Fuel);
    // Rows count from 1 and are set in ascending order with none skipped; a gap between used rows
    // makes Save refuse the rate.
    for (int i = 1; i <= RateData::kChargeRows; ++i) {
        r.SetEnergyChargeUsed(true, i);
        r.SetDemandChargeUsed(true, i);
    }
}

TEST(LibraryItems, EveryMemberRoundTrips) {
    struct Case {
        const char* name;
        std::function<std::string()> run;
    } cases[] = {
        {"chiller", [] { return RoundTrip<ChillerData>("QZT42CHL.DAT", {}); }},
        {"tower", [] { return RoundTrip<TowerData>("QZT42TWR.DAT", {}); }},
        {"boiler", [] { return RoundTrip<BoilerData>("QZT42BLR.DAT", {}); }},
        {"fuel rate", [] { return RoundTrip<RateData>("QZT42FRT.DAT", AllRowsUsed); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), "") << c.name;
}

TEST(LibraryItems, LimitsRefuseTheWrite) {
    RateData r;
    ChillerData c;
    BoilerData b;
    // Each entry holds a label, a call and the error number it must raise, 0 for a call that is
    // accepted. A value out of range gives errInvalidPropertyValue, an index out of range
    // errSubscript. The calls share r, c and b, so accepted writes can be read back below.
    testing::ExpectRaises({
        {"season 4", [&] { r.SetMonthSeason(4, 12); }, 0},
        {"season 5", [&] { r.SetMonthSeason(5, 1); }, errInvalidPropertyValue},
        {"month 13", [&] { r.SetMonthSeason(1, 13); }, errSubscript},
        {"period 5", [&] { r.SetEnergyPeriod(5, 14); }, 0},
        {"period 6", [&] { r.SetDemandPeriod(6, 1); }, errInvalidPropertyValue},
        {"row 15", [&] { r.SetEnergyPrice(0.1, 15); }, errSubscript},
        {"clause 3", [&] { r.SetRatchetClause(true, 3); }, errSubscript},
        {"rate type 3", [&] { r.SetRateType(m44::KindFromStored<m44::RateType>(3)); },
         errInvalidPropertyValue},
        {"map row 7", [&] { c.SetCapacityMap(7, 1, 1.0f); }, errSubscript},
        {"map column 24", [&] { c.SetPerformanceMap(6, 24, 0.55f); }, 0},
        {"map rows 7", [&] { c.SetMapRows(7); }, errInvalidPropertyValue},
        {"efficiency point 12", [&] { b.SetEfficiency(80.0f, 12); }, errSubscript},
        {"fuel 9", [&] { b.SetFuelType(KindFromStored<PlantFuel>(9)); }, errInvalidPropertyValue},
    });
    EXPECT_EQ(r.MonthSeason(12), 4);
    EXPECT_FLOAT_EQ(c.PerformanceMap(6, 24), 0.55f);
    // The single index reaches the same cell: row 6, column 24 is the last of 6 * 24 = 144.
    EXPECT_FLOAT_EQ(c.PerformanceMap(144), 0.55f);
}

TEST(LibraryItems, ChargeRowsWithAGapAreRefusedWithOnError) {
    TempProject p;
    RateData r;
    p.Bind(r, "QZT42ERT.DAT");
    r.New();
    r.SetEnergyChargeUsed(true, 1);
    // Row 2 stays unused between rows 1 and 3, which is the gap.
    r.SetEnergyChargeUsed(true, 3);
    int errors = 0;
    r.OnError.Connect([&](const ErrorEventArgs&) { ++errors; });
    // The refusal comes back as false with one OnError event, not as an exception.
    EXPECT_FALSE(r.Save());
    EXPECT_EQ(errors, 1);
    // Rows 1 to 3 are now contiguous, and the same object saves after its earlier refusal.
    r.SetEnergyChargeUsed(true, 2);
    EXPECT_TRUE(r.Save());
}

}  // namespace
}  // namespace m44::items
