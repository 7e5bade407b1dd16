// The utility-rate checks as tables: seasons and periods in use, valid combinations, coverage,
// overlap, compound charges, block structure and the removal of a charge row.
#include "app/editors/rate/RateChecks.h"

#include <gtest/gtest.h>

#include "app/editors/rate/ChargeRows.h"

namespace m44::editors::rate {
namespace {

// Season and period codes are 1-based, and the "all" code comes last in each set. Rows in the
// tables below often use the bare numbers, so {1, 5} is Summer/All Periods and {4, 4} is All
// Seasons/Off-Peak.
constexpr int kSummer = 1, kMid = 2, kWinter = 3, kAllS = 4;
constexpr int kPeak = 1, kMidPeak = 2, kNormal = 3, kOff = 4, kAllP = 5;

// The blank entry at position 0 lets a code index its name directly: season[3] is "Winter".
// Expected texts below are built from these names, so a change here changes them too.
CodeNames Names() {
    CodeNames n;
    n.season = {"", "Summer", "Mid-Season", "Winter", "All Seasons"};
    n.period = {"", "Peak", "Mid-Peak", "Normal Peak", "Off-Peak", "All Periods"};
    return n;
}

// Profile 1 on every counted day type of every month; hours 0..11 hold `a`, 12..23 hold `b`.
PeriodSchedule TwoPeriodSchedule(int a, int b) {
    // Filling every profile with `a` keeps the unused ones valid as well. Only profile 1, which
    // every day points to, gets `b` from noon. With (1, 4), hours 0 to 11 are Peak and hours 12 to
    // 23 are Off-Peak.
    PeriodSchedule s;
    for (auto& month : s.profileOf) month.fill(1);
    for (auto& profile : s.period) profile.fill(a);
    for (int h = 12; h < 24; ++h) s.period[1][h] = b;
    return s;
}

// Gives every month the same season. Tests then overwrite single months through zero-based
// positions, so position 0 is January.
std::array<int, 12> AllMonths(int season) {
    std::array<int, 12> m{};
    m.fill(season);
    return m;
}

TEST(IdentifyValidSchedTest, SeasonsAndPeriodsInUse) {
    // A schedule of values 1 and 4 gives periods 1, 4 and 5.
    const PeriodSchedule oneAndFour = TwoPeriodSchedule(kPeak, kOff);
    // The same table receives both computations in this test, so the second also shows that
    // results of the first are cleared.
    ValidSchedule v;
    // The input is the seasonal switch, the season of each month, and the time-of-day schedule,
    // where null means that none is in force. With the switch off, All Seasons is the only valid
    // season.
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &oneAndFour}, v));
    EXPECT_TRUE(v.periodInUse[kPeak]);
    EXPECT_FALSE(v.periodInUse[kMidPeak]);
    EXPECT_FALSE(v.periodInUse[kNormal]);
    EXPECT_TRUE(v.periodInUse[kOff]);
    EXPECT_TRUE(v.periodInUse[kAllP]);
    EXPECT_TRUE(v.Valid(kAllS, kPeak));
    EXPECT_TRUE(v.Valid(kAllS, kOff));
    EXPECT_TRUE(v.Valid(kAllS, kAllP));
    EXPECT_FALSE(v.Valid(kAllS, kMidPeak));
    EXPECT_FALSE(v.Valid(kSummer, kAllP)) << "seasonal scheduling is off";

    // Summer and Winter months give seasons 1, 3 and 4.
    std::array<int, 12> months = AllMonths(kWinter);
    // Positions 4 to 8 are May to September. The other seven months stay Winter, and no month is
    // Mid-Season.
    for (int m = 4; m <= 8; ++m) months[m] = kSummer;
    // Without a schedule, All Periods is the only period left, so Summer and Winter are each valid
    // with All Periods but not with Peak.
    ASSERT_TRUE(IdentifyValidSched({true, months, nullptr}, v));
    EXPECT_TRUE(v.seasonInUse[kSummer]);
    EXPECT_FALSE(v.seasonInUse[kMid]);
    EXPECT_TRUE(v.seasonInUse[kWinter]);
    EXPECT_TRUE(v.seasonInUse[kAllS]);
    EXPECT_TRUE(v.Valid(kSummer, kAllP));
    EXPECT_TRUE(v.Valid(kWinter, kAllP));
    EXPECT_FALSE(v.Valid(kMid, kAllP));
    EXPECT_FALSE(v.Valid(kSummer, kPeak)) << "no schedule in force";
    EXPECT_FALSE(v.periodInUse[kPeak]) << "the periods of the earlier schedule are not kept";
}

// Day type 0 is the design day and day type 8 the holidays. Each gets a profile with a period
// found nowhere else, so the period flags tell exactly which day types were counted.
TEST(IdentifyValidSchedTest, DesignDayDoesNotCountHolidaysDo) {
    PeriodSchedule s = TwoPeriodSchedule(kOff, kOff);
    for (int h = 0; h < 24; ++h) {
        s.period[2][h] = kPeak;    // profile 2: design day only
        s.period[3][h] = kNormal;  // profile 3: holidays only
    }
    // The other day types keep profile 1, which is Off-Peak all day. Peak can therefore be reached
    // only through position 0, and Normal Peak only through position 8.
    for (auto& month : s.profileOf) {
        month[0] = 2;
        month[8] = 3;
    }
    ValidSchedule v;
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &s}, v));
    EXPECT_FALSE(v.periodInUse[kPeak]);
    EXPECT_TRUE(v.periodInUse[kNormal]);
    EXPECT_TRUE(v.periodInUse[kOff]);
}

// A pair is valid only if the period occurs in a month of that season; it is not enough that both
// are in use somewhere. All Seasons gathers the periods of every month, so it accepts Peak and
// Off-Peak alike.
TEST(IdentifyValidSchedTest, SeasonPeriodPairsFollowTheMonths) {
    // Summer months use a peak profile, winter months an off-peak one.
    PeriodSchedule s = TwoPeriodSchedule(kOff, kOff);
    for (int h = 0; h < 24; ++h) s.period[2][h] = kPeak;
    std::array<int, 12> months = AllMonths(kWinter);
    // June to August change season and profile together. If only one of the two changed, a season
    // would see the other's period and the negative checks below would fail.
    for (int m = 5; m <= 7; ++m) {
        months[m] = kSummer;
        s.profileOf[m].fill(2);
    }
    ValidSchedule v;
    ASSERT_TRUE(IdentifyValidSched({true, months, &s}, v));
    EXPECT_TRUE(v.Valid(kSummer, kPeak));
    EXPECT_FALSE(v.Valid(kSummer, kOff));
    EXPECT_TRUE(v.Valid(kWinter, kOff));
    EXPECT_FALSE(v.Valid(kWinter, kPeak));
    EXPECT_TRUE(v.Valid(kAllS, kPeak));
    EXPECT_TRUE(v.Valid(kAllS, kOff));
}

TEST(IdentifyValidSchedTest, BadScheduleLeavesThePreviousTable) {
    const PeriodSchedule good = TwoPeriodSchedule(kPeak, kOff);
    ValidSchedule v;
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &good}, v));
    PeriodSchedule badValue = good;
    // Period 7 stands in hour 5 of profile 1, which the days do use, so the whole computation is
    // refused.
    badValue.period[1][5] = 7;
    EXPECT_FALSE(IdentifyValidSched({false, AllMonths(kAllS), &badValue}, v));
    PeriodSchedule badProfile = good;
    // Profile 9 is given to the holidays of April, a counted day type, so the bad reference is
    // met.
    badProfile.profileOf[3][8] = 9;
    EXPECT_FALSE(IdentifyValidSched({false, AllMonths(kAllS), &badProfile}, v));
    PeriodSchedule unusedBad = good;
    unusedBad.period[6].fill(0);  // a profile no day uses may hold anything
    EXPECT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &unusedBad}, v));
    EXPECT_TRUE(v.Valid(kAllS, kPeak));
    // Season 0 is no season once seasonal scheduling is on. This call also passes no schedule, so
    // a table overwritten before the failure was found would have lost All Seasons/Peak; the next
    // check shows that it is still there.
    EXPECT_FALSE(IdentifyValidSched({true, AllMonths(0), nullptr}, v));
    EXPECT_TRUE(v.Valid(kAllS, kPeak)) << "a failed computation keeps the table";
}

// The valid table here has All Seasons with Peak, Off-Peak or All Periods, and nothing else.
// Energy rows, demand rows and clauses are judged separately, each with its own flag.
TEST(ChkSchedTest, RowsAndClausesAgainstTheValidTable) {
    const PeriodSchedule s = TwoPeriodSchedule(kPeak, kOff);
    ValidSchedule v;
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &s}, v));
    // Value-initialised clauses pass even when demand rows exist, as the first case shows. A
    // clause is checked only when its first member is true.
    const std::array<ClauseCode, 2> noClause{};
    // Summer/Peak is invalid because seasonal scheduling is off. The same clause is used with and
    // without demand rows, so the rows alone decide whether it is reported.
    const std::array<ClauseCode, 2> badClause{ClauseCode{true, kSummer, kPeak}, ClauseCode{}};
    struct Case {
        const char* what;
        std::vector<ChargeCode> energy, demand;
        std::array<ClauseCode, 2> clauses;
        bool energyFails, demandFails, clauseFails;
    } cases[] = {
        {"all valid",
         {{kAllS, kPeak}, {kAllS, kOff}},
         {{kAllS, kAllP}},
         noClause,
         false,
         false,
         false},
        {"energy Mid-Peak", {{kAllS, kMidPeak}}, {}, noClause, true, false, false},
        {"demand Summer", {{kAllS, kAllP}}, {{kSummer, kAllP}}, noClause, false, true, false},
        {"clause without demand rows is not looked at",
         {{kAllS, kAllP}},
         {},
         badClause,
         false,
         false,
         false},
        {"clause with demand rows",
         {{kAllS, kAllP}},
         {{kAllS, kAllP}},
         badClause,
         false,
         false,
         true},
        {"stored code outside the table", {{9, 1}}, {}, noClause, true, false, false},
        {"clause list without a choice",
         {},
         {{kAllS, kAllP}},
         {ClauseCode{true, 0, 0}, ClauseCode{}},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        // A season code such as 9 must come back as a failed energy check, not as a lookup beyond
        // the table.
        const SchedCheck r = ChkSched(v, c.energy, c.demand, c.clauses);
        EXPECT_EQ(r.energyFails, c.energyFails) << c.what;
        EXPECT_EQ(r.demandFails, c.demandFails) << c.what;
        EXPECT_EQ(r.clauseFails, c.clauseFails) << c.what;
        EXPECT_EQ(r.Passed(), !c.energyFails && !c.demandFails && !c.clauseFails) << c.what;
    }
}

// Every valid combination of the scheduling in force needs a row that prices it, and an "all" code
// covers each specific one. With Summer all year and a Peak/Off-Peak schedule, (1,1) leaves
// Summer, Off-Peak open; adding (4,4) covers it through All Seasons.
TEST(CoverageTest, MissingCombinationsAreListed) {
    const PeriodSchedule s = TwoPeriodSchedule(kPeak, kOff);
    ValidSchedule both, seasonalOnly, todOnly, neither;
    // Every month is Summer, so just two combinations need a price: Summer, Peak and Summer,
    // Off-Peak. They are listed in the order of their codes.
    ASSERT_TRUE(IdentifyValidSched({true, AllMonths(kSummer), &s}, both));
    std::array<int, 12> months = AllMonths(kWinter);
    // One summer month, July, is enough to make Summer a season that needs its own coverage beside
    // Winter.
    months[6] = kSummer;
    ASSERT_TRUE(IdentifyValidSched({true, months, nullptr}, seasonalOnly));
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), &s}, todOnly));
    ASSERT_TRUE(IdentifyValidSched({false, AllMonths(kAllS), nullptr}, neither));
    struct Case {
        const char* what;
        std::vector<ChargeCode> rows;
        const ValidSchedule* valid;
        // The two switches are passed beside the table and must agree with the input it was
        // computed from. With both off, even an empty list of rows passes, yet a row with season 0
        // still gives BadCode.
        bool seasonal, tod;
        CheckResult result;
        std::string missing;
    } cases[] = {
        {"both on, (1,1) and (4,4)", {{1, 1}, {4, 4}}, &both, true, true, CheckResult::Passed, ""},
        {"both on, (1,1) alone",
         {{1, 1}},
         &both,
         true,
         true,
         CheckResult::Failed,
         "Summer, Off-Peak\r\n"},
        {"both on, (1,5) covers both", {{1, 5}}, &both, true, true, CheckResult::Passed, ""},
        {"both on, nothing",
         {},
         &both,
         true,
         true,
         CheckResult::Failed,
         "Summer, Peak\r\nSummer, Off-Peak\r\n"},
        {"seasonal, Winter missing",
         {{1, 5}},
         &seasonalOnly,
         true,
         false,
         CheckResult::Failed,
         "Winter, All Periods\r\n"},
        {"seasonal, all-all covers", {{4, 5}}, &seasonalOnly, true, false, CheckResult::Passed, ""},
        {"time of day, Off-Peak missing",
         {{4, 1}},
         &todOnly,
         false,
         true,
         CheckResult::Failed,
         "All Seasons, Off-Peak\r\n"},
        {"neither on", {}, &neither, false, false, CheckResult::Passed, ""},
        {"code out of range", {{0, 5}}, &neither, false, false, CheckResult::BadCode, ""},
    };
    for (const Case& c : cases) {
        // The old text must be replaced, not appended to: a check that passes has to leave the
        // string empty. After BadCode the text is left unchecked, so callers should not rely on
        // it.
        std::string missing = "stale";
        EXPECT_EQ(CheckChargeCoverage(c.rows, *c.valid, c.seasonal, c.tod, Names(), missing),
                  c.result)
            << c.what;
        if (c.result != CheckResult::BadCode) {
            EXPECT_EQ(missing, c.missing) << c.what;
        }
    }
}

// Two rows clash when one's combination lies wholly inside the other's, as (1,1) does in (4,5).
// Equal codes pass, since they are blocks of one group. (1,5) and (4,2) pass too: they meet in
// Summer/Mid-Peak, but neither contains the other. An unset (0,0) row is accepted here.
TEST(OverlapTest, PricedTwice) {
    struct Case {
        std::vector<ChargeCode> rows;
        CheckResult result;
    } cases[] = {
        {{{4, 5}, {1, 1}}, CheckResult::Failed}, {{{1, 5}, {1, 2}}, CheckResult::Failed},
        {{{1, 5}, {4, 2}}, CheckResult::Passed}, {{{4, 2}, {3, 2}}, CheckResult::Failed},
        {{{4, 5}, {4, 5}}, CheckResult::Passed}, {{{1, 1}, {2, 1}, {1, 4}}, CheckResult::Passed},
        {{{0, 0}}, CheckResult::Passed},         {{{5, 1}}, CheckResult::BadCode},
        {{{1, 6}}, CheckResult::BadCode},
    };
    // The failure message reads the first row, so every case needs at least one.
    for (const Case& c : cases)
        EXPECT_EQ(CheckChargeOverlap(c.rows), c.result)
            << c.rows.front().season << "," << c.rows.front().period;
}

// Short builders for a demand step and, below, an energy step. Both default to Summer/All Periods,
// so rows without codes belong to one group and a third row group must be named explicitly.
EnergyStep D(double size, int s = 1, int p = 5) {
    return {m44::EnergyStepType::DemandStep, s, p, size};
}
EnergyStep E(double size, int s = 1, int p = 5) {
    return {m44::EnergyStepType::EnergyStep, s, p, size};
}

// A valid group has at least two demand steps, each followed by energy steps of the same group
// that end in the open block, and its last demand step is open as well. A group may not come back
// after another one has started. Each case breaks one of these rules, except the one that checks
// the order of several faults.
TEST(CompoundTest, OneCasePerFault) {
    const double open = kOpenBlock;
    struct Case {
        const char* what;
        std::vector<EnergyStep> rows;
        // Expected faults in the order they are found; the comparison is exact. In the case of
        // several faults, E(10) comes first, E(500) ends before the next demand step without being
        // open, and D(300) leaves the group unclosed. E(600) repeats the second fault and adds no
        // entry.
        std::vector<int> faults;
    } cases[] = {
        {"the example that passes", {D(200), E(1000), E(open), D(open), E(open)}, {}},
        {"first row an energy step",
         {E(open), D(200), E(open), D(open), E(open)},
         {kFirstNotDemandStep}},
        {"no demand step at all", {E(open), E(open)}, {kFirstNotDemandStep}},
        {"group repeated after another",
         {D(200), E(open), D(open), E(open), D(200, 3), E(open, 3), D(open, 3), E(open, 3), D(200),
          E(open), D(open), E(open)},
         {kGroupRepeated}},
        {"demand step followed by a demand step",
         {D(200), D(300), E(open), D(open), E(open)},
         {kDemandStepWithoutEnergy}},
        {"demand step in the last row", {D(200), E(open), D(open)}, {kDemandStepWithoutEnergy}},
        {"energy steps end at 5000", {D(200), E(5000), D(open), E(open)}, {kEnergyStepsNotClosed}},
        {"energy step of another season",
         {D(200), E(open, 3), D(open), E(open)},
         {kEnergyStepOtherGroup}},
        {"group of one demand step", {D(open), E(open)}, {kGroupSingleDemandStep}},
        {"last demand step below the open block",
         {D(200), E(open), D(5000), E(open)},
         {kGroupNotClosed}},
        {"each fault listed once, in the order found",
         {E(10), D(200), E(500), D(300), E(600)},
         {kFirstNotDemandStep, kEnergyStepsNotClosed, kGroupNotClosed}},
        // 9999998.5 rounds (halves to even) to 9999998, below the open block.
        {"demand block rounded halves to even",
         {D(200), E(open), D(9999998.5), E(open)},
         {kGroupNotClosed}},
        {"demand block 9999999.4 rounds to the open block",
         {D(200), E(open), D(9999999.4), E(open)},
         {}},
    };
    for (const Case& c : cases) {
        const CompoundCheck r = CheckCompoundEC(c.rows);
        EXPECT_EQ(r.faults, c.faults) << c.what;
        EXPECT_EQ(r.result, c.faults.empty() ? CheckResult::Passed : CheckResult::Failed) << c.what;
    }
    // Season 7 is a code error and not a fault of structure. It stands outside the table because
    // the loop can expect only Passed or Failed.
    EXPECT_EQ(CheckCompoundEC({D(200), E(open), D(open, 7), E(open)}).result, CheckResult::BadCode);
}

// Neighbouring rows with the same season and period form a group. Its last row must be the open
// block, and it may not reappear after another group. The message number depends on both the fault
// and the table: 726 to 728 for a group left open, 729 to 731 for a repeated one, 732 for mixed
// clauses.
TEST(BlockStructureTest, GroupsEndOpenStandTogetherAndShareAClause) {
    const double open = kOpenBlock;
    struct Case {
        const char* what;
        std::vector<BlockRow> rows;
        BlockTable table;
        int messageId;
        // Names the offending group. Both stay 0 when the check passes and also for mixed clauses,
        // which are reported without a group.
        int season, period;
    } cases[] = {
        {"passes", {{1, 5, 1000}, {1, 5, open}, {3, 5, open}}, BlockTable::EnergyElectric, 0, 0, 0},
        {"group left open", {{1, 5, 1000}, {3, 5, open}}, BlockTable::EnergyElectric, 726, 1, 5},
        {"fuel, group left open", {{1, 5, 1000}, {3, 5, open}}, BlockTable::EnergyFuel, 727, 1, 5},
        {"demand, group left open", {{1, 5, 1000}, {3, 5, open}}, BlockTable::Demand, 728, 1, 5},
        {"group repeated",
         {{1, 5, open}, {3, 5, open}, {1, 5, open}},
         BlockTable::EnergyElectric,
         729,
         1,
         5},
        {"fuel, group repeated",
         {{1, 5, open}, {3, 5, open}, {1, 5, open}},
         BlockTable::EnergyFuel,
         730,
         1,
         5},
        {"demand, group repeated",
         {{1, 5, open}, {3, 5, open}, {1, 5, open}},
         BlockTable::Demand,
         731,
         1,
         5},
        {"single row 5000", {{2, 3, 5000}}, BlockTable::EnergyElectric, 726, 2, 3},
        {"single open row", {{2, 3, open}}, BlockTable::EnergyElectric, 0, 0, 0},
        {"9999998.5 does not close a group",
         {{1, 5, 9999998.5}, {3, 5, open}},
         BlockTable::EnergyElectric,
         726,
         1,
         5},
        {"last row not open", {{1, 5, open}, {3, 5, 12}}, BlockTable::EnergyElectric, 726, 3, 5},
        {"mixed clauses", {{1, 1, 500, 1}, {1, 1, open, 2}}, BlockTable::Demand, 732, 0, 0},
        {"clauses of different groups may differ",
         {{1, 1, open, 1}, {2, 1, open, 2}},
         BlockTable::Demand,
         0,
         0,
         0},
        {"energy rows carry no clause",
         {{1, 1, 500, 1}, {1, 1, open, 2}},
         BlockTable::EnergyElectric,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        const BlockCheck r = CheckBlockStructure(c.rows, c.table);
        EXPECT_EQ(r.result, c.messageId == 0 ? CheckResult::Passed : CheckResult::Failed) << c.what;
        EXPECT_EQ(r.messageId, c.messageId) << c.what;
        EXPECT_EQ(r.season, c.season) << c.what;
        EXPECT_EQ(r.period, c.period) << c.what;
    }
    // Seasons end at 4, so code 5 is rejected even though both groups are properly closed.
    EXPECT_EQ(CheckBlockStructure({{1, 5, open}, {5, 5, open}}, BlockTable::Demand).result,
              CheckResult::BadCode);
}

TEST(BlockStructureTest, DetailLines) {
    // The first group ends at 1000, so the result carries season 1 and period 5, which the line
    // spells out after the given text.
    const BlockCheck open =
        CheckBlockStructure({{1, 5, 1000}, {3, 5, kOpenBlock}}, BlockTable::EnergyElectric);
    EXPECT_EQ(BlockCheckLine(open, "Group not closed:", Names()),
              "Group not closed: Summer/All Periods\r\n");
    // Here season and period are 0, so the line is the given text alone, without a slash between
    // two blank names.
    const BlockCheck mixed =
        CheckBlockStructure({{1, 1, 500, 1}, {1, 1, kOpenBlock, 2}}, BlockTable::Demand);
    EXPECT_EQ(BlockCheckLine(mixed, "Mixed clauses.", Names()), "Mixed clauses.\r\n");
}

// Row removal over plain values: each row is its number, 0 the cleared row.
TEST(ChargeRowsTest, RemovalMovesRowsUp) {
    struct Case {
        const char* what;
        int inUse;
        int remove;
        // The list expected afterwards includes the cleared row at its end, so its length also
        // shows whether the table shrank.
        std::vector<int> after;
        bool dropped;
    } cases[] = {
        // Five rows in use (1..5) and the offered row 6; removing the second row (index 1).
        {"5 rows, remove row 2", 5, 1, {1, 3, 4, 5, 0}, true},
        {"14 rows, remove row 5", 14, 4, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}, false},
        {"14 rows, remove row 14", 14, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}, false},
        {"1 row, remove it", 1, 0, {0}, true},
    };
    for (const Case& c : cases) {
        std::vector<int> rows;
        for (int i = 1; i <= c.inUse; ++i) rows.push_back(i);
        // Below the limit of fourteen, an empty row is offered after those in use. A full table
        // has no room for it, so the rows start as 1 to 14 with no 0.
        if (c.inUse < kMaxChargeRows) rows.push_back(0);
        int n = c.inUse;
        // The rows and the count are both changed in place. Five rows in use make six entries;
        // removing one leaves four in use and the offered row, five entries in all. From a full
        // table the list stays at fourteen, and its last place becomes the cleared, newly offered
        // row, so nothing is dropped.
        const RowRemoval r = RemoveChargeRow(rows, n, c.remove, 0, kMaxChargeRows);
        EXPECT_EQ(rows, c.after) << c.what;
        EXPECT_EQ(n, c.inUse - 1) << c.what;
        EXPECT_EQ(r.offeredRowDropped, c.dropped) << c.what;
    }
    std::vector<int> rows{1, 0};
    int n = 1;
    // Index 1 is the offered row, not one in use. Removing it is refused with an exception, so
    // callers must pass an index below the count.
    EXPECT_THROW(RemoveChargeRow(rows, n, 1, 0, kMaxChargeRows), RuntimeError);
}

}  // namespace
}  // namespace m44::editors::rate
