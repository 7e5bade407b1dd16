// Text pieces shared by the design report bodies: design times, display values, the markers
// that stand for results stored as -1, and the line and heading calls of their blocks.
#pragma once

#include <string>
#include <string_view>

#include "app/reports/ReportText.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace m44::app {
class InputServices;
}
namespace m44::forms {
class UiHost;
}

namespace m44::qzt {

class CSysReports;

// Colours of the design reports, blue-green-red.
inline constexpr long kHeadingBlue = 0xFF0000L;
inline constexpr long kSubHeadingGreen = 0x8000L;
inline constexpr long kZoneNamePurple = 0x800080L;
// RGB(245, 245, 245): the shading of heading cells.
inline constexpr long kHeadingShade = 0xF5F5F5L;
// The paragraph and line flags every design report passes.
inline constexpr long kDesignFlags = 0x80000000L;

// What the design reports show instead of a result stored as -1 ("not given"); kNoValue
// (ReportText.h) where no value is.
inline constexpr std::string_view kNotApplicable = "N/A";

// The design results mark a value that is not given with exactly -1.
inline bool IsNotGiven(double stored) { return stored == -1.0; }

// Month 0 is the heating design condition ("Des Htg"), 1..12 "January".."December"; another
// month raises the subscript error.
const std::string& DesignMonthName(int month);
// The first three characters of the month's name ("Jan"; month 0 gives "Des").
std::string ShortMonthName(int month);
// "Jul 1500" for month 7, hour 15; month 0 gives "Des Htg". The hour always has two digits
// followed by "00". A month outside 0..12 raises the subscript error.
std::string DesignTimeText(int month, int hour);

// A stored inch-pound value in the user's units (unit code 0: as stored), formatted with the
// number pattern. Converter errors reach the caller.
std::string DisplayValue(const app::InputServices& s, float stored, int unitCode,
                         std::string_view pattern);
std::string DisplayValue(CSysReports& r, float stored, int unitCode, std::string_view pattern);
// As DisplayValue, but a value stored as exactly -1 shows `marker` instead.
std::string DisplayOrMarker(const app::InputServices& s, float stored, int unitCode,
                            std::string_view pattern, std::string_view marker);
std::string DisplayOrMarker(CSysReports& r, float stored, int unitCode, std::string_view pattern,
                            std::string_view marker);

// The caption of a unit code from the report class's unit-label object.
std::string UnitText(CSysReports& r, int unitCode);

// One data line of a design report block: label, value and unit. `tabbed` puts it in the
// block's first group (the 3.8 column). `valueStop` (inches) moves the value's tab stop;
// `colour` colours the line.
void WriteDataLine(report::ReportDocument& d, const std::string& label, const std::string& value,
                   const std::string& unit, bool tabbed,
                   report::Opt<double> valueStop = report::Missing,
                   report::Opt<long> colour = report::Missing);

// A heading, sub-heading or message paragraph: kind 2, alignment -1 unless given.
void WriteHeading(report::ReportDocument& d, const std::string& text, double size, long colour,
                  bool tabbed = false, long kind = 2, long alignment = -1, long last = -1);
// A block heading: size 9, blue.
void WriteBlockHeading(report::ReportDocument& d, const std::string& text, long last = -1);

// The trap of the bodies that go on past a failed step (the zone sizing summary, the hourly
// tables): a failed step writes nothing more of itself and the body goes on with the next; a
// test that failed counts as failed, so the block it guards is skipped. At the end one box
// tells the first error and how many steps failed, instead of one box per failed step.
class StepTrap {
  public:
    // `buttons` of the closing box (the zone sizing summary adds the Help button).
    explicit StepTrap(forms::UiHost& host, int buttons = vbOKOnly)
        : host_(host), buttons_(buttons) {}

    // Runs one step; false when it raised a runtime error (kept for the closing box).
    template <class F>
    bool Step(F&& f) {
        ErrObject err;
        if (ResumeNext(err, std::forward<F>(f))) return true;
        if (failures_++ == 0) first_ = err;
        return false;
    }
    // A test that may fail: its value, or false when it failed.
    template <class F>
    bool Test(F&& f) {
        bool result = false;
        return Step([&] { result = static_cast<bool>(f()); }) && result;
    }

    int Failures() const { return failures_; }
    const ErrObject& FirstError() const { return first_; }
    // What the closing box names before the error (a zone, a space, a month); none: nothing.
    void SetSubject(std::string subject) { subject_ = std::move(subject); }
    // The closing box when a step failed; nothing otherwise. Call once, at the end.
    void Tell();

  private:
    forms::UiHost& host_;
    int buttons_;
    int failures_ = 0;
    ErrObject first_;
    std::string subject_;
};

}  // namespace m44::qzt
