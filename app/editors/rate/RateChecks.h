// The utility-rate editor's checks over season, period and block codes, kept free of any window
// so that the rules can be read and tested as tables: which seasons and periods a rate has,
// whether every charge names one of them, covers them once, and forms sound block groups.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/items/RateKinds.h"

namespace m44::editors::rate {

// Season codes 1 Summer, 2 Mid-Season, 3 Winter, 4 All Seasons; period codes 1 Peak,
// 2 Mid-Peak, 3 Normal Peak, 4 Off-Peak, 5 All Periods.
inline constexpr int kAllSeasons = 4;
inline constexpr int kAllPeriods = 5;
inline constexpr int kMaxChargeRows = 14;
// The block size that stands for "all the rest" and closes a group of blocks.
inline constexpr double kOpenBlock = 9999999.0;

// What the pricing periods of a time-of-day schedule are: the profile used on each day type
// (1..7 Monday to Sunday, 8 holidays; 0 the design day, which does not count) of each month,
// and the period code (1..4) each profile holds in each hour.
struct PeriodSchedule {
    std::array<std::array<int, 9>, 12> profileOf{};  // [month 0..11][day type 0..8], 1..8
    std::array<std::array<int, 24>, 9> period{};     // [profile 1..8][hour 0..23], 1..4
};

// What the General tab says about seasons and periods.
struct SeasonPeriodInput {
    bool seasonal = false;                     // seasonal scheduling is ticked
    std::array<int, 12> monthSeason{};         // chosen season code of each month, 1..4
    const PeriodSchedule* schedule = nullptr;  // the schedule in force, or none
};

// The seasons and periods in use and the season/period combinations a charge may name.
struct ValidSchedule {
    std::array<bool, 5> seasonInUse{};           // index 1..4
    std::array<bool, 6> periodInUse{};           // index 1..5
    std::array<std::array<bool, 6>, 5> combo{};  // [season 1..4][period 1..5]

    ValidSchedule();  // nothing scheduled: only All Seasons with All Periods
    // False for codes outside the table as well.
    bool Valid(int season, int period) const;
};

// Recomputes `out` from the General tab. While seasonal scheduling is off the only season in
// use is All Seasons; while no schedule is in force the only period is All Periods. A schedule
// holding a profile outside 1..8 on a counted day type or a period outside 1..4, or a month
// season outside 1..4, gives false and leaves `out` as it was.
bool IdentifyValidSched(const SeasonPeriodInput& in, ValidSchedule& out);

struct ChargeCode {
    int season = kAllSeasons;
    int period = kAllPeriods;
};

struct ClauseCode {
    bool inForce = false;  // the demand-multiplier clause is ticked
    int season = 0;        // code of the chosen entry, 0 when none is chosen
    int period = 0;
};

// Which parts of a rate name a combination that is not valid.
struct SchedCheck {
    bool energyFails = false;
    bool demandFails = false;
    bool clauseFails = false;  // only looked at when there are demand rows
    bool Passed() const { return !energyFails && !demandFails && !clauseFails; }
};

SchedCheck ChkSched(const ValidSchedule& valid, const std::vector<ChargeCode>& energy,
                    const std::vector<ChargeCode>& demand,
                    const std::array<ClauseCode, 2>& clauses);

// Result of a check that can also meet codes it cannot place; such a check counts as failed.
enum class CheckResult { Passed, Failed, BadCode };

// Names of the seasons (1..4) and periods (1..5) as the lists show them.
struct CodeNames {
    std::array<std::string, 5> season;
    std::array<std::string, 6> period;
};

// Every combination in use is priced by a row of its own or by a row covering it. `seasonal`
// and `timeOfDay` are the two check boxes of the General tab. Each missing combination adds
// "<season>, <period>" and a line break to `missing`.
CheckResult CheckChargeCoverage(const std::vector<ChargeCode>& rows, const ValidSchedule& valid,
                                bool seasonal, bool timeOfDay, const CodeNames& names,
                                std::string& missing);

// No combination is priced both by a row of its own and by a row for all seasons or all periods.
CheckResult CheckChargeOverlap(const std::vector<ChargeCode>& rows);

struct EnergyStep {
    m44::EnergyStepType stepType = m44::EnergyStepType::EnergyStep;
    int season = kAllSeasons;
    int period = kAllPeriods;
    double blockSize = kOpenBlock;
};

// Message ids of the compound-charge faults, each listed once in the order found.
enum CompoundFault {
    kFirstNotDemandStep = 733,
    kGroupRepeated = 734,
    kDemandStepWithoutEnergy = 735,
    kEnergyStepsNotClosed = 736,
    kEnergyStepOtherGroup = 737,
    kGroupSingleDemandStep = 738,
    kGroupNotClosed = 739,
};

struct CompoundCheck {
    CheckResult result = CheckResult::Passed;
    std::vector<int> faults;  // translation ids 733..739
};

CompoundCheck CheckCompoundEC(const std::vector<EnergyStep>& rows);

struct BlockRow {
    int season = kAllSeasons;
    int period = kAllPeriods;
    double blockSize = kOpenBlock;
    int clause = 1;  // demand rows only
};

enum class BlockTable { EnergyElectric, EnergyFuel, Demand };

struct BlockCheck {
    CheckResult result = CheckResult::Passed;
    int messageId = 0;           // 726..732 when failed
    int season = 0, period = 0;  // the group named, for the open and repeated faults
};

// The rows of one season and period stand together and end with the open block; demand rows of
// one group name one clause.
BlockCheck CheckBlockStructure(const std::vector<BlockRow>& rows, BlockTable table);

// The detail line a failed block check adds: the message, then for a named group " ",
// season name, "/", period name; always ending in CR LF.
std::string BlockCheckLine(const BlockCheck& check, const std::string& message,
                           const CodeNames& names);

}  // namespace m44::editors::rate
