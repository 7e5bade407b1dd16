// What the psychrometric tables and chart share: the state-point record, unit display and
// captions through the report class, the design time text, and the gathering of failed steps.
#pragma once

#include <cstdint>
#include <string>

#include "engines/design_load/results/ResultRecords.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

class CSysReports;

// The state points of the air system at one design hour, as the calculator stores them
// (temperatures F, humidity ratios lb/lb, airflows cfm, heat Btu/h, CO2 ppm).
using PsychroRecord = designload::SysPsychroRecord;

namespace psychro {

// Unit codes of the psychrometric reports.
inline constexpr std::int32_t kTemperature = 38, kAirflow = 13, kHeatRate = 27, kAltitude = 19;

// A stored inch-pound value in the user's display units.
float Display(CSysReports& r, float value, std::int32_t unitCode);
// The caption of a unit code in the user's unit system.
std::string Caption(CSysReports& r, std::int32_t unitCode);
// The caption of the mass ratio (lb/lb, kg/kg).
std::string MassRatioCaption(CSysReports& r);
// 0 inch-pound, any other value SI.
std::int32_t UnitType(CSysReports& r);

// The design condition a table or chart shows: "WINTER DESIGN HEATING" for month 0, else
// "July DESIGN COOLING DAY, 1500" (month names from the report class's name table; a month
// outside it raises error 9).
std::string DesignConditionTitle(CSysReports& r, long month, long hour);
// The red line that stands in for a record the calculation never filled:
// "No design results are available for July 1500."
std::string NoResultsText(CSysReports& r, long month, long hour);

// True when every one of the record's fields is 0: a month or condition the design
// calculation did not cover.
bool RecordIsEmpty(const PsychroRecord& r);

// Fills `record` with the state points of the design hour: month 0 the heating design,
// 1..12 the cooling day of that month at `hour`. Errors reach the caller.
void LoadPsychroRecord(CSysReports& r, PsychroRecord& record, long month, long hour);

// Steps that may fail one by one: each failure is counted and the first description kept, so
// that a whole section says what went wrong in one box at its end.
class FailedSteps {
  public:
    // Runs `f`; a runtime error is recorded and false returned.
    template <class F>
    bool Run(F&& f) {
        ErrObject e;
        if (ResumeNext(e, std::forward<F>(f))) return true;
        Record(e);
        return false;
    }
    // Evaluates the test of a choice; a failed test takes the guarded branch (true).
    template <class F>
    bool Test(F&& f) {
        bool result = true;
        Run([&] { result = static_cast<bool>(f()); });
        return result;
    }
    void Record(const ErrObject& e) {
        if (count_ == 0)
            first_ = e.Description.empty() ? DefaultErrorDescription(e.Number) : e.Description;
        ++count_;
    }
    int Count() const { return count_; }
    const std::string& First() const { return first_; }
    // The one box of the section: the first failure's description, and how many steps
    // failed when there were more.
    std::string Message() const;

  private:
    int count_ = 0;
    std::string first_;
};

}  // namespace psychro
}  // namespace m44::qzt
