// Shared routines of the air-system input data report: headings, data lines, block ends,
// converted values, month text, names of codes, schedules and spaces, grids and tables.
#include <cstdio>

#include "app/core/AppState.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using report::Missing;

std::string FormatMonthMask(const std::vector<bool>& flags) {
    static constexpr char kLetters[] = "JFMAMJJASOND";
    std::string out;
    int off = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            // A month past December has no letter.
            if (i < 12) out += kLetters[i];
        } else {
            out += "* ";
            ++off;
        }
    }
    return off == 12 ? "Off all year" : out;
}

InputReport::InputReport(CSysReports& rep)
    : rep_(rep), s_(rep.State()), doc_(*rep.DocumentObject()), sys_(rep.AirSystem()) {}

InputReport::~InputReport() {
    // The run's connection is closed on every path; the schedule object goes with it.
    schedules_.reset();
    if (db_) {
        ErrObject ignored;
        ResumeNext(ignored, [&] { db_->Close(); });
    }
}

void InputReport::Heading(const std::string& text, long colour, long kind) {
    doc_.AddParagraph(text, Missing, 8.0, colour, kind, Missing, -1, 0x80000000L, -1);
}

void InputReport::BlockHeading(const std::string& text) {
    doc_.BeginBlock();
    Heading(text, kBlockColour);
}

void InputReport::Line(const std::string& label, const std::string& value,
                       const std::string& unit) {
    doc_.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, 4.0, Missing, Missing, Missing, 0.0,
                     Missing, Missing, Missing, 2.0, 3.8, static_cast<double>(0x80000000L), -1.0);
}

void InputReport::LineAt(const std::string& label, const std::string& value,
                         report::Opt<std::string> unit, double sixteenth) {
    doc_.AddDataLine(label, value, std::move(unit), -1.0, 1.0, 1.0, 4.0, Missing, Missing, Missing,
                     0.0, Missing, Missing, Missing, 2.0, sixteenth,
                     static_cast<double>(0x80000000L), -1.0);
}

std::string InputReport::Caption(int unit) const {
    app::clsUnitCaption* c = rep_.Lemvor();
    return c ? c->UnitCaption(unit) : s_.input.UnitCaption().UnitCaption(unit);
}

bool InputReport::SI() const { return s_.input.UnitCaption().UnitType() != 0; }

std::string InputReport::Converted(float stored, int unit, const char* pattern) const {
    return Format(app::ToDisplayUnits(s_.input, stored, unit), pattern);
}

void InputReport::Value(const std::string& label, float stored, int unit, const char* pattern) {
    Line(label, Converted(stored, unit, pattern), Caption(unit));
}

void InputReport::Percent(const std::string& label, float fraction) {
    // Single-precision product, as stored: 0.7 shows 70.
    Line(label, Format(fraction * 100.0f, "##0"), "%");
}

void InputReport::BlockEnd() {
    doc_.AddBlankLines(1);
    doc_.SetBlockFlags(report::kBlockKeepTogether, true);
}

std::string InputReport::SystemLabel() const {
    return "Air System " + std::to_string(sys_.Index()) + " (" + Trim(sys_.General().Name()) + ")";
}

std::string InputReport::ScheduleName(long index) {
    if (index < 1) return "None";
    if (index > 32767) return kErrorLoadingData;
    if (!schedules_) {
        schedules_ = std::make_unique<items::ScheduleData>();
        schedules_->SetDatabase(db_);
        schedules_->SetDataFile(s_.paths.g_szScheduleFile);
    }
    // A schedule that cannot be read must not show the name the object held before.
    bool loaded = false;
    ErrObject err;
    ResumeNext(err, [&] { loaded = schedules_->Load(static_cast<std::int16_t>(index)); });
    if (!loaded) return kErrorLoadingData;
    return Trim(schedules_->Name());
}

const std::map<long, std::string>& InputReport::SpaceNames() {
    if (spacesRead_) return spaceNames_;
    auto rs = db_->OpenRecordset("SpaceIndex");
    while (!rs->Eof()) {
        spaceNames_[rs->Get("nIndex").AsLong()] = rs->Get("szName").AsText();
        rs->MoveNext();
    }
    rs->Close();
    spacesRead_ = true;
    return spaceNames_;
}

void InputReport::GridHeadCell(report::ReportGrid& g, int row, int col, const std::string& text,
                               long shadeLevel) {
    auto& c = g.Cell(row, col);
    c.SetText(text);
    c.SetBold(true);
    c.SetAlignment(1);
    c.SetVerticalAlignment(row == 1 ? 0 : 2);
    c.SetShadeColor(kHeadingShade);
    // The heading rows read as one cell: no line between them.
    c.Borders().Item(row == 1 ? 4 : 2).SetLineStyle(0);
    c.SetShadeLevel(shadeLevel);
}

void InputReport::Commit(report::ReportGrid& g) {
    bool ok = false;
    g.Commit(ok);
    if (!ok) Raise(errDeviceIO, "A table of " + SystemLabel() + " could not be written.");
}

void InputReport::WriteTable(report::ReportTable& t) {
    bool ok = false;
    t.WriteTo(doc_, ok);
    if (!ok) Raise(errDeviceIO, "A table of " + SystemLabel() + " could not be written.");
}

items::ZoneData& InputReport::FirstZone() { return sys_.Zone(1); }

}  // namespace m44::qzt
