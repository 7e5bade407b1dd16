// The utility-rate editor's checks over season, period and block codes.
#include "app/editors/rate/RateChecks.h"

#include <algorithm>
#include <cmath>

namespace m44::editors::rate {

namespace {

constexpr const char* kLineBreak = "\r\n";

// Code 0, a list left without a choice, fails here, and so does a value past the last code.
// Callers rely on this to keep the code within the tables it then indexes.
bool SeasonCode(int s) { return s >= 1 && s <= kAllSeasons; }
bool PeriodCode(int p) { return p >= 1 && p <= kAllPeriods; }

// priced[s][p] over the codes a row may carry; false when a row carries a code outside
// 0..4 / 0..5 (0 is the code of a list left without a choice).
bool PricedTable(const std::vector<ChargeCode>& rows, std::array<std::array<bool, 6>, 5>& priced,
                 int lowest) {
    for (auto& line : priced) line.fill(false);
    for (const ChargeCode& r : rows) {
        // The bounds are tested before the codes are used as indexes. Coverage passes 1 as the
        // lowest code, so a row without a choice is refused; overlap passes 0 and lets such a row
        // through.
        if (r.season < lowest || r.season > kAllSeasons || r.period < lowest ||
            r.period > kAllPeriods)
            return false;
        // Rows with the same codes share one mark, so several blocks of 1/1 count as one priced
        // combination and not as an overlap.
        priced[r.season][r.period] = true;
    }
    return true;
}

}  // namespace

ValidSchedule::ValidSchedule() {
    seasonInUse[kAllSeasons] = true;
    periodInUse[kAllPeriods] = true;
    combo[kAllSeasons][kAllPeriods] = true;
}

bool ValidSchedule::Valid(int season, int period) const {
    // The order matters: both codes are proved in range before they index the table.
    return SeasonCode(season) && PeriodCode(period) && combo[season][period];
}

bool IdentifyValidSched(const SeasonPeriodInput& in, ValidSchedule& out) {
    // The result is built aside and copied out at the end, so each early return leaves the
    // caller's table as it was.
    ValidSchedule next;  // only (All Seasons, All Periods) until shown otherwise
    // Periods of each month (union over the profiles its counted day types use).
    std::array<std::array<bool, 6>, 12> monthPeriods{};
    if (in.schedule != nullptr) {
        const PeriodSchedule& sch = *in.schedule;
        std::array<std::array<bool, 6>, 9> profilePeriods{};
        for (int profile = 1; profile <= 8; ++profile)
            for (int hour = 0; hour < 24; ++hour) {
                const int v = sch.period[profile][hour];
                if (v < 1 || v > 4) {
                    // Only profiles in use are read; an unused profile may hold anything.
                    profilePeriods[profile][0] = true;  // marks "holds a value out of range"
                    continue;
                }
                profilePeriods[profile][v] = true;
            }
        for (int month = 0; month < 12; ++month)
            for (int day = 1; day <= 8; ++day) {  // the design day (0) is not looked at
                const int p = sch.profileOf[month][day];
                if (p < 1 || p > 8) return false;
                // Column 0 is free for this mark because period codes start at 1. A bad value
                // therefore matters just when a counted day uses the profile.
                if (profilePeriods[p][0]) return false;
                for (int v = 1; v <= 4; ++v)
                    if (profilePeriods[p][v]) {
                        monthPeriods[month][v] = true;
                        next.periodInUse[v] = true;
                    }
            }
    }
    if (in.seasonal) {
        for (int m = 0; m < 12; ++m) {
            const int s = in.monthSeason[m];
            // The season is checked before it serves as an index, here and in the combination loop
            // below.
            if (!SeasonCode(s)) return false;
            next.seasonInUse[s] = true;
        }
        // Season and period meet through the month. If July has season 1 and its profiles hold
        // periods 1 and 4, combinations 1/1 and 1/4 become valid, while 1/2 needs another summer
        // month that uses it.
        if (in.schedule != nullptr)
            for (int m = 0; m < 12; ++m)
                for (int p = 1; p <= 4; ++p)
                    if (monthPeriods[m][p]) next.combo[in.monthSeason[m]][p] = true;
    }
    // A season in use may also be priced for all periods at once; the next loop does the same for
    // a period across all seasons. 4/5 itself is already set by the constructor.
    for (int s = 1; s <= 3; ++s)
        if (next.seasonInUse[s]) next.combo[s][kAllPeriods] = true;
    for (int p = 1; p <= 4; ++p)
        if (next.periodInUse[p]) next.combo[kAllSeasons][p] = true;
    out = next;
    return true;
}

SchedCheck ChkSched(const ValidSchedule& valid, const std::vector<ChargeCode>& energy,
                    const std::vector<ChargeCode>& demand,
                    const std::array<ClauseCode, 2>& clauses) {
    SchedCheck out;
    for (const ChargeCode& r : energy)
        if (!valid.Valid(r.season, r.period)) out.energyFails = true;
    for (const ChargeCode& r : demand)
        if (!valid.Valid(r.season, r.period)) out.demandFails = true;
    // A ticked clause with no chosen entry carries code 0, which Valid refuses, so it fails as
    // soon as there is a demand row.
    if (!demand.empty())
        for (const ClauseCode& c : clauses)
            if (c.inForce && !valid.Valid(c.season, c.period)) out.clauseFails = true;
    return out;
}

CheckResult CheckChargeCoverage(const std::vector<ChargeCode>& rows, const ValidSchedule& valid,
                                bool seasonal, bool timeOfDay, const CodeNames& names,
                                std::string& missing) {
    missing.clear();
    std::array<std::array<bool, 6>, 5> priced{};
    if (!PricedTable(rows, priced, 1)) return CheckResult::BadCode;
    const bool all = priced[kAllSeasons][kAllPeriods];
    auto miss = [&](int s, int p) {
        missing += names.season[s] + ", " + names.period[p] + kLineBreak;
    };
    // With one box ticked, just the margin of the table is asked about: seasons against All
    // Periods here, periods against All Seasons in the next branch. With neither ticked nothing is
    // asked and the check passes.
    if (seasonal && !timeOfDay) {
        for (int s = 1; s <= 3; ++s)
            if (valid.combo[s][kAllPeriods] && !priced[s][kAllPeriods] && !all)
                miss(s, kAllPeriods);
    } else if (timeOfDay && !seasonal) {
        for (int p = 1; p <= 4; ++p)
            if (valid.combo[kAllSeasons][p] && !priced[kAllSeasons][p] && !all)
                miss(kAllSeasons, p);
    } else if (seasonal && timeOfDay) {
        // Four rows can cover a combination. For 1/2 these are 1/2 itself, 4/2, 1/5 and 4/5; it is
        // reported when none of them is there.
        for (int s = 1; s <= 3; ++s)
            for (int p = 1; p <= 4; ++p)
                if (valid.combo[s][p] && !priced[s][p] && !priced[kAllSeasons][p] &&
                    !priced[s][kAllPeriods] && !all)
                    miss(s, p);
    }
    return missing.empty() ? CheckResult::Passed : CheckResult::Failed;
}

CheckResult CheckChargeOverlap(const std::vector<ChargeCode>& rows) {
    std::array<std::array<bool, 6>, 5> priced{};
    if (!PricedTable(rows, priced, 0)) return CheckResult::BadCode;
    // A 4/5 row prices everything, so one more row with any other placed code fails. Marks under
    // code 0 are not read by these loops.
    if (priced[kAllSeasons][kAllPeriods]) {
        for (int s = 1; s <= kAllSeasons; ++s)
            for (int p = 1; p <= kAllPeriods; ++p)
                if ((s != kAllSeasons || p != kAllPeriods) && priced[s][p])
                    return CheckResult::Failed;
    }
    // A row for all periods of a season clashes with a row for one period of it: 1/5 and 1/3 fail,
    // 1/5 and 2/3 do not. The next loop applies the same rule to 4/p.
    for (int s = 1; s <= 3; ++s)
        if (priced[s][kAllPeriods])
            for (int p = 1; p <= 4; ++p)
                if (priced[s][p]) return CheckResult::Failed;
    for (int p = 1; p <= 4; ++p)
        if (priced[kAllSeasons][p])
            for (int s = 1; s <= 3; ++s)
                if (priced[s][p]) return CheckResult::Failed;
    return CheckResult::Passed;
}

CompoundCheck CheckCompoundEC(const std::vector<EnergyStep>& rows) {
    CompoundCheck out;
    auto add = [&](int id) {
        if (std::find(out.faults.begin(), out.faults.end(), id) == out.faults.end())
            out.faults.push_back(id);
    };
    const int n = static_cast<int>(rows.size());
    if (n == 0) {
        out.result = CheckResult::BadCode;  // a complex rate needs rows before this check
        return out;
    }
    constexpr m44::EnergyStepType kDemandStep = m44::EnergyStepType::DemandStep;
    if (rows[0].stepType != kDemandStep) add(kFirstNotDemandStep);

    struct Group {
        int season, period, demandSteps;
        double lastDemandBlock;
    };
    std::vector<Group> groups;
    std::array<std::array<bool, 6>, 5> met{};
    int r = 0;
    while (r < n && rows[r].stepType != kDemandStep) ++r;
    while (r < n) {
        const EnergyStep& d = rows[r];
        // Demand steps index the met table, so their codes are checked first. Code 0 is accepted
        // and forms a group of its own.
        if (d.season < 0 || d.season > kAllSeasons || d.period < 0 || d.period > kAllPeriods) {
            out.result = CheckResult::BadCode;
            return out;
        }
        // A group is a run of demand steps with equal codes. In the order 1/1, 1/2, 1/1 the third
        // run finds its mark in met and is reported as repeated.
        if (groups.empty() || groups.back().season != d.season ||
            groups.back().period != d.period) {
            if (met[d.season][d.period]) add(kGroupRepeated);
            met[d.season][d.period] = true;
            groups.push_back({d.season, d.period, 0, 0.0});
        }
        Group& g = groups.back();
        ++g.demandSteps;
        // Overwritten by each demand step, so the last one's size remains for the closing test.
        // 9999998.6 rounds to 9999999 and closes the group, 9999998.5 goes to 9999998 and does
        // not.
        g.lastDemandBlock = std::nearbyint(d.blockSize);  // halves to even
        // The energy steps that belong to this demand step.
        int e = r + 1;
        while (e < n && rows[e].stepType != kDemandStep) {
            if (rows[e].season != g.season || rows[e].period != g.period)
                add(kEnergyStepOtherGroup);
            ++e;
        }
        // This case must come first: without energy steps, rows[e - 1] would be the demand step
        // itself.
        if (e == r + 1)
            add(kDemandStepWithoutEnergy);
        else if (rows[e - 1].blockSize != kOpenBlock)
            add(kEnergyStepsNotClosed);
        // e is at least r + 1, so the outer loop moves on even when a demand step has no energy
        // steps.
        r = e;
    }
    for (const Group& g : groups) {
        if (g.demandSteps < 2) add(kGroupSingleDemandStep);
        if (g.lastDemandBlock < kOpenBlock) add(kGroupNotClosed);
    }
    out.result = out.faults.empty() ? CheckResult::Passed : CheckResult::Failed;
    return out;
}

BlockCheck CheckBlockStructure(const std::vector<BlockRow>& rows, BlockTable table) {
    BlockCheck out;
    const bool demand = table == BlockTable::Demand;
    const int openId = table == BlockTable::EnergyElectric ? 726
                       : table == BlockTable::EnergyFuel   ? 727
                                                           : 728;
    const int repeatId = table == BlockTable::EnergyElectric ? 729
                         : table == BlockTable::EnergyFuel   ? 730
                                                             : 731;
    if (rows.empty()) return out;
    auto bad = [](const BlockRow& r) {
        return r.season < 0 || r.season > kAllSeasons || r.period < 0 || r.period > kAllPeriods;
    };
    auto fail = [&](int id, int s, int p) {
        out.result = CheckResult::Failed;
        out.messageId = id;
        out.season = s;
        out.period = p;
        return out;
    };
    std::array<std::array<bool, 6>, 5> met{};
    if (bad(rows[0])) return BlockCheck{CheckResult::BadCode};
    int season = rows[0].season, period = rows[0].period, clause = rows[0].clause;
    met[season][period] = true;
    double last = rows[0].blockSize;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const BlockRow& row = rows[r];
        if (bad(row)) return BlockCheck{CheckResult::BadCode};
        if (row.season == season && row.period == period) {
            if (demand && row.clause != clause) return fail(732, 0, 0);
        } else {
            // The codes have changed, so last still holds the final size of the group being left.
            // Rows 1/1 of 500 and then 1/2 fail here, and the message names 1/1.
            if (last != kOpenBlock) return fail(openId, season, period);
            season = row.season;
            period = row.period;
            clause = row.clause;
            // Season and period already hold the new codes, so a repeat names the group that came
            // back.
            if (met[season][period]) return fail(repeatId, season, period);
            met[season][period] = true;
        }
        last = row.blockSize;
    }
    // The loop tests a group when the next one starts; the final group has no successor and is
    // tested here.
    if (rows.back().blockSize != kOpenBlock) return fail(openId, season, period);
    return out;
}

std::string BlockCheckLine(const BlockCheck& check, const std::string& message,
                           const CodeNames& names) {
    std::string line = message;
    // A fault that names no group has codes 0/0, which would pick the empty names. For 1/1 the
    // line becomes the message, a blank, then the two names with a slash between them.
    if (check.messageId != 732 && check.season >= 1 && check.season <= kAllSeasons &&
        check.period >= 1 && check.period <= kAllPeriods)
        line += " " + names.season[check.season] + "/" + names.period[check.period];
    return line + kLineBreak;
}

}  // namespace m44::editors::rate
