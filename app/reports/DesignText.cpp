// Text pieces shared by the design report bodies (see DesignText.h).
#include "app/reports/DesignText.h"

#include <array>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

namespace {

// The heating design condition, then the calendar's month names.
const std::array<std::string, 13> kDesignMonths = [] {
    std::array<std::string, 13> t;
    t[0] = "Des Htg";
    for (int m = 1; m <= 12; ++m) t[static_cast<std::size_t>(m)] = m44::MonthName(m);
    return t;
}();

}  // namespace

const std::string& DesignMonthName(int month) {
    if (month < 0 || month > 12) Raise(errSubscript);
    return kDesignMonths[static_cast<std::size_t>(month)];
}

std::string ShortMonthName(int month) { return DesignMonthName(month).substr(0, 3); }

std::string DesignTimeText(int month, int hour) {
    if (month == 0) return DesignMonthName(0);
    return ShortMonthName(month) + " " + Format(hour, "00") + "00";
}

std::string DisplayValue(const app::InputServices& s, float stored, int unitCode,
                         std::string_view pattern) {
    // A plain number is never converted (and needs no converter).
    const float shown = unitCode == 0 ? stored : app::ToDisplayUnits(s, stored, unitCode);
    return Format(shown, pattern);
}

std::string DisplayValue(CSysReports& r, float stored, int unitCode, std::string_view pattern) {
    return DisplayValue(r.State().input, stored, unitCode, pattern);
}

std::string DisplayOrMarker(const app::InputServices& s, float stored, int unitCode,
                            std::string_view pattern, std::string_view marker) {
    if (IsNotGiven(stored)) return std::string(marker);
    return DisplayValue(s, stored, unitCode, pattern);
}

std::string DisplayOrMarker(CSysReports& r, float stored, int unitCode, std::string_view pattern,
                            std::string_view marker) {
    return DisplayOrMarker(r.State().input, stored, unitCode, pattern, marker);
}

std::string UnitText(CSysReports& r, int unitCode) {
    if (app::clsUnitCaption* units = r.Lemvor()) return units->UnitCaption(unitCode);
    return r.State().input.UnitCaption().UnitCaption(unitCode);
}

void WriteDataLine(report::ReportDocument& d, const std::string& label, const std::string& value,
                   const std::string& unit, bool tabbed, report::Opt<double> valueStop,
                   report::Opt<long> colour) {
    using report::Missing;
    const report::Opt<double> colourArg =
        colour ? report::Opt<double>(static_cast<double>(*colour)) : Missing;
    d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, valueStop, Missing, Missing, Missing, 0.0,
                  Missing, Missing, colourArg, 2.0, tabbed ? report::Opt<double>(3.8) : Missing,
                  static_cast<double>(kDesignFlags), -1.0);
}

void WriteHeading(report::ReportDocument& d, const std::string& text, double size, long colour,
                  bool tabbed, long kind, long alignment, long last) {
    d.AddParagraph(text, report::Missing, size, colour, kind,
                   tabbed ? report::Opt<double>(3.8) : report::Missing, alignment, kDesignFlags,
                   last);
}

void WriteBlockHeading(report::ReportDocument& d, const std::string& text, long last) {
    WriteHeading(d, text, 9.0, kHeadingBlue, false, 2, -1, last);
}

void StepTrap::Tell() {
    if (failures_ == 0) return;
    std::string text = subject_.empty() ? first_.Description : subject_ + ": " + first_.Description;
    if (failures_ > 1)
        text += "\n\n" + std::to_string(failures_) + " steps of this report could not be written.";
    host_.MsgBox(text, buttons_);
}

}  // namespace m44::qzt
