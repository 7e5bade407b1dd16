// The "Schedule Input Data" section: each schedule's hourly profiles and the table that
// assigns them to months and day types.
#include <cstdlib>

#include "app/core/AppState.h"
#include "app/reports/element_input/ElementFrame.h"
#include "app/reports/element_input/ElementInputReports.h"
#include "platform/items/KindLabels.h"
#include "platform/items/ScheduleData.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using namespace element;
using report::Missing;

namespace {

constexpr KindLabel<ScheduleKind> kTypeSuffix[] = {
    {ScheduleKind::Fractional, " (Fractional)"},
    {ScheduleKind::FanThermostat, " (Fan / Thermostat)"},
    {ScheduleKind::UtilityTimeOfDay, " (Utility Rate Time-of-Day)"}};
static_assert(KeysEveryMember(kTypeSuffix));
const char* const kDayTypes[] = {"Design", "Monday",   "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday",  "Holiday"};
const char* const kFanLetter[] = {"U", "O"};
const char* const kRateLetter[] = {"P", "M", "N", "Off"};

// Cell text of one hourly value by schedule type; a value without a letter shows as itself.
std::string HourText(ScheduleKind type, int value) {
    if (type == ScheduleKind::FanThermostat) return NameOf(kFanLetter, std::abs(value));
    if (type == ScheduleKind::UtilityTimeOfDay) return NameOf(kRateLetter, value, 1);
    return std::to_string(value);
}

}  // namespace

void pScheduleInputData(CIDOReport& r) {
    auto schedule = std::make_unique<items::ScheduleData>();
    items::ScheduleData& o = *schedule;
    report::ReportDocument& d = *r.DocumentObject();
    const Writer w{d};
    FrameSpec spec{"SCHEDULE.RTF", "Schedule Input Data"};
    spec.trimNames = true;
    RunFrame(r, o, r.State().paths.g_szScheduleFile, spec, [&] {
        const ScheduleKind type = o.ScheduleType();
        d.BeginBlock();
        // A type the report has no name for is shown by its number rather than ending the run.
        const std::string unknown = " (" + std::to_string(ToStored(type)) + ")";
        const std::string suffix = LabelOf(kTypeSuffix, type, unknown.c_str());
        w.ItemHeading(Trim(o.Name()) + suffix);
        d.AddBlankLines(1);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.BeginBlock();
        w.BlockHeading("Hourly Profiles:");
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        const bool designOnly = r.Mode() == 0;
        for (const std::int16_t p : o.UsedProfileList(designOnly)) {
            d.BeginBlock();
            d.AddParagraph(Trim(o.ProfileName(p)), Missing, 8.0, kPurple, 2, Missing, -1,
                           0x80000000L, 0);
            report::ReportTable t;
            t.SetDocument(d);
            long first = 0;
            CIDOReport::AddHourlyProfileRow(first, t, -1, -1, -1, -1, false, true);
            t.Cell(first + 1).SetText("Hour");
            for (int h = 0; h < 24; ++h) t.Cell(first + h + 2).SetText(Format(h, "00"));
            CIDOReport::AddHourlyProfileRow(first, t, -1, -1, -1, -1, false, false);
            t.Cell(first + 1).SetBold(true);
            t.Cell(first + 1).SetText("Value");
            for (int h = 0; h < 24; ++h)
                t.Cell(first + h + 2).SetText(HourText(type, o.HourlyValue(p, h)));
            t.FinishTable(false);
            bool ok = false;
            t.WriteTo(d, ok);
            d.SetBlockFlags(report::kBlockKeepWithNext, true);
            d.AddBlankLines(1);
        }
        d.BeginBlock();
        const char* legend = type == ScheduleKind::FanThermostat ? "O = Occupied; U = Unoccupied"
                             : type == ScheduleKind::UtilityTimeOfDay
                                 ? "Off = Off-Peak; N = Normal-Peak; M = Mid-Peak; P = Peak"
                                 : nullptr;
        if (legend) d.AddParagraph(legend, Missing, 8.0, kBlack, 2, 4.0, -1, 0x80000000L, -1);
        d.SetBlockFlags(report::kBlockKeepTogether, true);
        d.AddBlankLines(1);
        d.BeginBlock();
        w.BlockHeading("Assignments:", 0);
        report::ReportTable t;
        t.SetDocument(d);
        long first = 0;
        CIDOReport::AddAssignmentRow(first, t, -1, -1, -1, -1, true, true);
        t.Cell(first + 1).Borders().Item(4).SetLineStyle(0);
        t.Cell(first + 1).SetText("");
        for (int m = 1; m <= 12; ++m) t.Cell(first + m + 1).SetText(kMonthAbbreviations[m - 1]);
        const int lastDayType = designOnly ? 0 : 8;
        for (int day = 0; day <= lastDayType; ++day) {
            CIDOReport::AddAssignmentRow(first, t, -1, -1, -1, -1, false, false);
            if (day == 0) t.Cell(first + 1).Borders().Item(2).SetLineStyle(0);
            t.Cell(first + 1).SetBold(true);
            t.Cell(first + 1).SetText(kDayTypes[day]);
            for (int m = 1; m <= 12; ++m)
                t.Cell(first + m + 1).SetText(std::to_string(o.Assignment(m, day)));
        }
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
        d.SetBlockFlags(report::kBlockKeepWithNext, true);
        d.AddBlankLines(1);
    });
}

}  // namespace m44::qzt
