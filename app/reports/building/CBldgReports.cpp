// The building report class: frame, section helpers, row formatters, the input data report
// and the simulation report dispatcher.
#include "app/reports/building/CBldgReports.h"

#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ProjectView.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "app/reports/SysReportRows.h"
#include "app/reports/building/BuildingReportList.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

namespace {

using report::Missing;
// Runs the building reports and hands the finished document to the driver. The two functions at
// the end set up a report object on the driver's viewer and selection, then call MakeBuildings for
// the input data or MakeBldgSimulation for the results. Both walk the selection and reload one
// shared building object, so a section's writers see whichever building was loaded last. A failure
// inside a guarded builder is kept for the end and the run goes on; other errors and failed loads
// stop the run, and sectionOpen_ tells the handler whether a section must be closed first.
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)
// The flag value Heading and Note pass as a long, here in the floating-point form used for the
// data lines. The hex literal stays positive whatever the width of long, so this is 2147483648.0.
constexpr double kFlagsKeep = static_cast<double>(0x80000000L);

// The heading and note paragraphs of the input data report.
void Heading(report::ReportDocument& d, const std::string& text) {
    d.AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, -1);
}
void Note(report::ReportDocument& d, const std::string& text) {
    d.AddParagraph(text, Missing, Missing, Missing, 0, 4.0, -1, 0x80000000L, -1);
}
// Callers whose value text already carries its unit, or has none, pass Missing for the unit.
void DataLine(report::ReportDocument& d, const std::string& label, const std::string& value,
              report::Opt<std::string> unit) {
    d.AddDataLine(label, value, unit, -1.0, 1.0, 1.0, 4.0, Missing, Missing, Missing, 0.0, Missing,
                  Missing, Missing, 2.0, 4.0, kFlagsKeep, -1.0);
}
void TableHeadingCell(report::ReportTableCell& c, double width, const std::string& text) {
    c.SetAlignment(1);
    c.SetBoxed(1);
    c.SetHeight(0.15625);
    c.SetShadeColor(kShade);
    c.SetBold(true);
    c.SetWidth(width);
    c.SetText(text);
}

}  // namespace

std::string Shown(Currency c, const char* pattern) { return Format(c.ToDouble(), pattern); }

// Code 2 is skipped because MeterEnergyName has no name for it. With rates on meters 3 and 5 the
// answer is 3; with no rate at all it is 0, which has no name either and so leads the callers to
// their "not metered" message.
int FirstMeteredEnergy(const items::BuildingData& data) {
    for (int meter = 1; meter <= 8; ++meter)
        if (meter != 2 && data.MeterRate(meter) > 0) return meter;
    return 0;
}

// The empty name is the sign for "no such meter": the simulation run tests for it before it writes
// a billing or profile section or an export.
std::string MeterEnergyName(int meterCode) {
    switch (meterCode) {
        case 1:
            return "Electric";
        case 3:
            return "Natural Gas";
        case 4:
            return "Fuel Oil";
        case 5:
            return "Propane";
        case 6:
            return "Remote Hot Water";
        case 7:
            return "Remote Steam";
        case 8:
            return "Remote Chilled Water";
        default:
            return {};
    }
}

std::string MiscEnergyTypeName(int typeCode) {
    // The item's type code is not the meter code: gas is 2 here and 3 on the meters.
    static const char* const kNames[] = {
        "Electric",     "Natural Gas",         "Fuel Oil", "Propane", "Remote Hot Water",
        "Remote Steam", "Remote Chilled Water"};
    // The check guards the array index. InputMiscEnergy calls this outside Guarded, so an unknown
    // code cancels the whole input data report through the handler of MakeBuildings.
    if (typeCode < 1 || typeCode > 7)
        Raise(errSubscript, "Unknown energy type code " + std::to_string(typeCode) + ".",
              "CBldgReports");
    return kNames[typeCode - 1];
}

CBldgReports::CBldgReports(AppState& s, frmReport& viewer) : ReportRun(s, viewer, false) {
    const auto loaded = m_obDoc->OnAfterLoad.Connect(
        [this](const std::string&) { viewer_.UpdateNavButtons(*this); });
    // Every connection leaves its undo step in this list. This one reaches the document through
    // m_obDoc when it runs, so it has to run while the document is still held here.
    disconnect_.push_back([this, loaded] { m_obDoc->OnAfterLoad.Disconnect(loaded); });
    InitNameTables();
}

// After TakeDocument the list is empty and nothing is disconnected twice. When no document is
// held, the steps that would go through it are not run.
CBldgReports::~CBldgReports() {
    if (m_obDoc)
        for (auto& f : disconnect_) f();
}

std::unique_ptr<report::ReportDocument> CBldgReports::TakeDocument() {
    // The navigation and option handlers point at this instance and leave with it; the
    // margins stay with the document (the viewer repaginates later).
    for (auto& f : disconnect_) f();
    // Emptied so that the destructor does not run the same steps again. The steps come before the
    // base call because they still need m_obDoc.
    disconnect_.clear();
    return ReportRun::TakeDocument();
}

void CBldgReports::SetReportOptions(ReportOptions* options) {
    ReportRun::SetReportOptions(options);
    if (!options) return;
    // A print does not mark the project modified: the report choices it keeps are no edit of
    // the project (CIDOReport says why).
    const auto path = options->OnGetJobPath.Connect(
        [this](std::string& p) { p = s_.PDS().Project()->JobPath(); });
    // The options object is borrowed and its handler points at this instance, so the options must
    // live until the disconnect step has run, in TakeDocument or in the destructor.
    disconnect_.push_back([options, path] { options->OnGetJobPath.Disconnect(path); });
}

// Made on first use and then kept for the whole run, so the reference is never null. What
// General(), Data() and Results() give belongs to the building loaded last.
items::BuildingObject& CBldgReports::Building() {
    if (!m_obBuilding) m_obBuilding = std::make_unique<items::BuildingObject>();
    return *m_obBuilding;
}

// Index 0 is the design entry, so months 1 to 12 index the table directly. Weekdays start with
// Sunday at 0.
void CBldgReports::InitNameTables() {
    m_szMonth[0] = "Winter Design";
    for (int m = 1; m <= 12; ++m) m_szMonth[static_cast<std::size_t>(m)] = m44::MonthName(m);
    m_szWeekday = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

void CBldgReports::CommonHdrFtr() {
    ErrObject err;
    Trap(
        [&] {
            // Unlike the driver's header, no field labels stand before the names.
            ReportRun::CommonHdrFtr();
            return 0;
        },
        [&](ErrObject& e) {
            // A header left half-written must not leave the insertion point in it.
            ErrObject ignored;
            // Header and footer are closed in separate steps, so a failure in the first does not
            // skip the second. Their errors go to another object, which leaves e as the error that
            // is shown.
            ResumeNext(ignored, [&] { m_obDoc->EditHeader(false, -1); });
            ResumeNext(ignored, [&] { m_obDoc->EditFooter(false, -1); });
            app::ShowError(s_.host, e, "", 48, "CommonHdrFtr");
            return 0;
        });
}

// Unit code 1 is the one InputMiscData converts the floor area with.
std::string CBldgReports::AreaCaption() const { return Caption(1); }

// Each building's load failure is said once in a run, however often it is met; MakeBldgSimulation
// empties the list when it starts.
void CBldgReports::SayLoadFailure(std::int16_t index) {
    for (auto i : loadFailuresSaid_)
        if (i == index) return;
    loadFailuresSaid_.push_back(index);
    s_.host.MsgBox("An error occurred while loading Building " + std::to_string(index), vbOKOnly,
                   kAppTitle);
}

float CBldgReports::Display(float v, int unit) const {
    return app::ToDisplayUnits(s_.input, v, unit);
}

namespace {
// The unit code of fuel energy: kBTU in inch-pound units, kWh in SI.
constexpr int kFuelEnergyUnit = 56;
}  // namespace

// Code 0 means "show as stored". In SI a meter kept in kBtu gets the converted caption and code
// 56; a meter stored in kWh keeps its own caption with code 0, and so does every meter in
// inch-pound units.
CBldgReports::MeterEnergyUnit CBldgReports::EnergyUnitOf(int meter) {
    const std::string stored = Trim(std::as_const(Building()).Results().EnergyUnits(meter));
    // The system the values are converted to (Display), so that value and caption agree.
    const bool si = s_.input.UnitCnv().UnitSystem() != 0;
    if (si && TextEquals(stored, "kBtu")) return {Caption(kFuelEnergyUnit), kFuelEnergyUnit};
    return {stored, 0};
}

// The unit must come from EnergyUnitOf for the same meter, or the value and the caption part ways.
// Code 0 returns the value untouched; a conversion goes through float and has only its precision.
double CBldgReports::ShownEnergy(double stored, const MeterEnergyUnit& unit) const {
    return unit.code ? Display(static_cast<float>(stored), unit.code) : stored;
}

void CBldgReports::BuilderFailed(ErrObject& err, const std::string& title) {
    // A builder's failure does not end the run (the rows after it are still written): it is
    // said once the wait box is closed, and the viewer opens on nothing.
    FailAtEnd([this, err, title]() mutable { app::ShowError(s_.host, err, "", 48, title); });
}

// Wraps one builder or row. What it had written before failing stays, and control returns
// normally, so Section still adds its shortfall notes and closes the section. The title is the
// routine name shown with the error.
void CBldgReports::Guarded(const std::string& title, const std::function<void()>& body) {
    Trap(
        [&] {
            body();
            return 0;
        },
        [&](ErrObject& e) {
            BuilderFailed(e, title);
            return 0;
        });
}

// ---- table rows ----

void CBldgReports::RowFormatter(const char* title, long& first, int n, report::ReportTable& t,
                                double labelWidth, long labelAlign, double valueWidth, long b2,
                                long b4, long b1, long b3, bool shaded, bool bold) {
    // n counts the value columns only; the label is the extra cell, so a row for five values has
    // six cells. The four wrappers below differ just in their widths, the label's alignment and
    // the name they report.
    Guarded(title, [&] {
        AddBoxedRow(first, t, n + 1, labelWidth, labelAlign, valueWidth, b2, b4, b1, b3, shaded,
                    bold);
    });
}

void CBldgReports::pInsertBldgDataRow(long& first, int n, report::ReportTable& t, long b2, long b4,
                                      long b1, long b3, bool shaded, bool bold) {
    // Label 1.5 and values 1.0 wide: a row of five values is 6.5 wide.
    RowFormatter("pInsertBldgDataRow", first, n, t, 1.5, 1, 1.0, b2, b4, b1, b3, shaded, bold);
}
void CBldgReports::pInsertCompDataRow(long& first, int n, report::ReportTable& t, long b2, long b4,
                                      long b1, long b3, bool shaded, bool bold) {
    // As above with half the label width: six values make a row 6.75 wide.
    RowFormatter("pInsertCompDataRow", first, n, t, 0.75, 1, 1.0, b2, b4, b1, b3, shaded, bold);
}
void CBldgReports::pInsertMonthlyEnergyUseRow(long& first, int n, report::ReportTable& t, long b2,
                                              long b4, long b1, long b3, bool shaded, bool bold) {
    // Narrow enough for a full year: 1.5625 + 12 * 0.703125 gives a row exactly 10 wide.
    RowFormatter("pInsertMonthlyEnergyUseRow", first, n, t, 1.5625, 1024, 0.703125, b2, b4, b1, b3,
                 shaded, bold);
}
void CBldgReports::pInsertMonthlyEUETRow(long& first, int n, report::ReportTable& t, long b2,
                                         long b4, long b1, long b3, bool shaded, bool bold) {
    // The billing tables use this row with three or five values: 0.625 + 5 * 0.96875 is 5.46875
    // wide.
    RowFormatter("pInsertMonthlyEUETRow", first, n, t, 0.625, 1024, 0.96875, b2, b4, b1, b3, shaded,
                 bold);
}

void CBldgReports::InsertSysDataRow(long& first, report::ReportTable& t) {
    // The widths 2.2 and 0.5 repeat those of the heading cells in InputAirSystems; change them
    // together or the columns no longer line up. As in the other row helpers, first + 1 is the
    // row's first cell.
    Guarded("InsertSysDataRow", [&] { first = AddNameRow(t, 2.2, 1, 0.5); });
}

// ---- input data report ----

void CBldgReports::MakeBuildings() {
    auto& d = *m_obDoc;
    auto& popup = s_.input.Popup();
    Trap(
        [&] {
            InitNameTables();
            auto& b = Building();
            // The database, folder and prefix are set up once, before the first Load; the loop
            // then changes only the building index.
            b.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
            b.SetWorkFolder(s_.paths.g_szBuildingFolder);
            b.SetFilePrefix(s_.paths.g_szBuildingFilePrefix);
            auto db = b.Database();
            d.SetRedraw(false);
            const long total = m_obData->RecordCount();
            d.SetAutoRepaginate(false);
            long count = 0;
            while (!m_obData->Eof()) {
                ++count;
                const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
                // General details and input data are enough here, as no results are read; the
                // simulation run loads everything. A failed load ends the report, and since no
                // section is open at this point there is none to close.
                if (!b.Load(items::bpGeneral | items::bpData, index)) {
                    // As the simulation run ends: the message, no viewer, the main window back.
                    FailRun([&] {
                        s_.host.MsgBox(
                            "An error occurred while loading Building " + std::to_string(index),
                            vbOKOnly, kAppTitle);
                    });
                    return 0;
                }
                const std::string name = Trim(b.General().Name());
                // Calls the base version on purpose: the class's own Section would add shortfall
                // notes, which belong to simulation results. Building 12 gets the file
                // "B12INPT.RTF".
                ReportRun::Section("B" + std::to_string(index) + "INPT.RTF", name + " Input Data");
                sectionOpen_ = true;
                d.SetFlowMode(1);
                // 1. General details.
                d.AddBlankLines(1);
                d.BeginBlock();
                Heading(d, "1. General Details:");
                DataLine(d, "Building Name", name, std::string());
                const auto& data = b.Data();
                // The calls follow the numbers in the block headings, 2 to 6.
                InputPlants(data, *db);
                InputAirSystems(data, *db);
                InputMiscEnergy(data, *db);
                InputMeters(data, *db);
                InputMiscData(data);
                m_obData->MoveNext();
                EndSection();
                sectionOpen_ = false;
                ErrObject ignored;
                // A progress bar that cannot be updated must not cancel the report. Building 3 of
                // 8 gives 37.5, cut to 37; total is not zero here, as the loop has a record.
                ResumeNext(ignored, [&] {
                    popup.pbBar().Value(static_cast<int>(
                        static_cast<float>(static_cast<double>(count) * (100.0 / total))));
                });
            }
            FinishRun(false);
            return 0;
        },
        [&](ErrObject& e) {
            // End as the simulation run does: no section left open, the main window usable
            // again, and no partial report shown after the message.
            ErrObject ignored;
            // An error while closing is dropped, so that the message below still tells the one
            // that stopped the report.
            if (sectionOpen_) ResumeNext(ignored, [&] { d.EndSection(true, 0); });
            sectionOpen_ = false;
            FailRun([&] {
                app::ShowError(s_.host, e, "Unexpected Error - Report Canceled", 16,
                               "MakeBuildings");
            });
            return 0;
        });
}

// A numbered block of the input data: a blank line, the block before kept together, the
// heading.
void CBldgReports::InputBlock(const char* heading) {
    auto& d = *m_obDoc;
    d.AddBlankLines(1);
    d.SetBlockFlags(0x4000, true);
    Heading(d, heading);
}

// 2. Plants, in slot order.
void CBldgReports::InputPlants(const items::BuildingData& data, db::Database& indexDb) {
    auto& d = *m_obDoc;
    bool ok = false;
    InputBlock("2. Plants Included in this Building:");
    report::ReportTable t;
    t.SetDocument(d);
    long result = 0;
    t.AddCells(1, {}, result);
    t.Cell(1).SetStartsRow(true);
    t.MarkCell(t.Cell(1));
    t.FinishTable(true);
    TableHeadingCell(t.Cell(1), 2.2, "Plant Name");
    t.Cell(1).SetIndent(0.12);
    for (int j = 1; j <= items::BuildingData::kMaxPlants; ++j) {
        // An empty slot (index 0) names no row: no query for it.
        if (data.PlantIndex(j) <= 0) continue;
        auto rs = indexDb.OpenRecordset("SELECT * FROM Plantindex WHERE nIndex = ?",
                                        db::dbOpenDefault, 0, {db::Value(data.PlantIndex(j))});
        // No recordset at all ends the list with the plants found so far, while an index without a
        // record is just passed over.
        if (!rs) break;
        if (rs->Eof()) continue;
        // The count is taken before the cell is added, so the new cell is n + 1. The heading is
        // cell 1 and the first plant found becomes cell 2.
        const long n = t.CellCount();
        t.AddCells(1, {}, result);
        auto& c = t.Cell(static_cast<int>(n) + 1);
        c.SetStartsRow(true);
        c.SetIndent(0.12);
        c.SetAlignment(1024);
        c.SetBoxed(1);
        c.SetHeight(0.15625);
        c.SetWidth(2.2);
        c.SetText(rs->Get("szName").AsText());
    }
    // Just the heading cell means that no plant was found, in the slots or in the index; the table
    // is then dropped for a note.
    if (t.CellCount() == 1) {
        Note(d, "None");
    } else {
        t.WriteTo(d, ok);
    }
}

// 3. Air systems with their multipliers.
void CBldgReports::InputAirSystems(const items::BuildingData& data, db::Database& indexDb) {
    auto& d = *m_obDoc;
    bool ok = false;
    InputBlock("3. Air Systems Included in this Building:");
    report::ReportTable t;
    t.SetDocument(d);
    long result = 0;
    t.AddCells(2, {}, result);
    t.Cell(1).SetStartsRow(true);
    t.MarkCell(t.Cell(1));
    t.FinishTable(true);
    TableHeadingCell(t.Cell(1), 2.2, "System Name");
    t.Cell(1).SetIndent(0.12);
    TableHeadingCell(t.Cell(2), 0.5, "Mult.");
    for (int j = 1; j <= items::BuildingData::kMaxSystems; ++j) {
        if (data.SystemIndex(j) <= 0) continue;
        auto rs = indexDb.OpenRecordset("SELECT * FROM AirSystemIndex WHERE nIndex = ?",
                                        db::dbOpenDefault, 0, {db::Value(data.SystemIndex(j))});
        // Ends or skips as the plant list does.
        if (!rs) break;
        if (rs->Eof()) continue;
        long first = 0;
        InsertSysDataRow(first, t);
        t.Cell(static_cast<int>(first) + 1).SetText(rs->Get("szName").AsText());
        // The name comes from the index record, but the multiplier belongs to the building's slot
        // j.
        t.Cell(static_cast<int>(first) + 2).SetText(Format(data.SystemMultiplier(j), "#0"));
    }
    t.WriteTo(d, ok);
}

// 4. Miscellaneous energy: every item in use, in slot order (an unused slot
// before a used one does not hide it).
void CBldgReports::InputMiscEnergy(const items::BuildingData& data, db::Database& indexDb) {
    auto& d = *m_obDoc;
    bool ok = false;
    auto& uc = s_.input.UnitCnv();
    // before a used one does not hide it).
    std::vector<int> items;
    // Collected first because the grid needs its number of rows when it is made: one for each item
    // and one for the heading.
    for (int k = 1; k <= items::BuildingData::kMiscItems; ++k)
        if (data.MiscUsed(k)) items.push_back(k);
    InputBlock("4: Miscellaneous Energy");
    if (items.empty()) {
        Note(d, "(no items defined)");
    } else {
        auto grid = d.AddGrid(static_cast<int>(items.size()) + 1, 4);
        const double widths[4] = {2.0, 1.5, 1.5, 2.0};
        for (int c = 1; c <= 4; ++c) grid->Columns().Item(c).SetWidth(widths[c - 1]);
        grid->SetLeftIndent(0.12);
        WriteGridHeading(*grid, {"Name", "Energy/Fuel Type", "Peak use", "Schedule"});
        const std::string schedules = GetIndexTableName(s_, 8);
        int row = 1;
        for (int k : items) {
            // Row 1 holds the heading, so the first item goes to row 2.
            ++row;
            grid->Cell(row, 1).SetText(data.MiscName(k));
            const MiscEnergyKind type = data.MiscEnergyType(k);
            grid->Cell(row, 2).SetText(MiscEnergyTypeName(static_cast<int>(ToStored(type))));
            // Electric use and fuel use have different units. The same code converts the value and
            // picks the caption, which keeps the two in step.
            const int unit = type == MiscEnergyKind::Electric ? 29 : 28;
            const double v = uc.ToDisplay(static_cast<double>(data.MiscPeakUse(k)), unit);
            grid->Cell(row, 3).SetText(Format(v, "####0.0") + " " +
                                       Trim(uc.CaptionOf(unit, uc.UnitSystem())));
            // Stays blank when the schedule has no record of type 0 in the index.
            grid->Cell(row, 4).SetText(std::string());
            // The table name is looked up at run time and has to be joined into the text, while
            // the index is bound as a parameter.
            auto rs = indexDb.OpenRecordset(
                "SELECT * FROM " + schedules + " WHERE nScheduleType = 0 AND nIndex = ?",
                db::dbOpenDefault, 0, {db::Value(data.MiscSchedule(k))});
            if (rs && !rs->Eof()) grid->Cell(row, 4).SetText(Trim(rs->Get("szName").AsText()));
        }
        grid->Commit(ok);
    }
}

// 5. Meters with a rate.
void CBldgReports::InputMeters(const items::BuildingData& data, db::Database& indexDb) {
    auto& d = *m_obDoc;
    InputBlock("5: Meters");
    // The same codes that FirstMeteredEnergy tries, again without 2. Electric rates are looked up
    // in one index table, the six other meters in another.
    for (int meter : {1, 3, 4, 5, 6, 7, 8}) {
        const std::string table = GetIndexTableName(s_, meter == 1 ? 17 : 18);
        auto rs = indexDb.OpenRecordset("SELECT * FROM " + table + " WHERE nIndex = ?",
                                        db::dbOpenDefault, 0, {db::Value(data.MeterRate(meter))});
        // Bof and Eof together mean an empty recordset. A meter without a matching rate record
        // gets no line, so there is no test for a zero rate beforehand.
        if (rs && !(rs->Bof() && rs->Eof()))
            DataLine(d, MeterEnergyName(meter), rs->Get("szName").AsText(), Missing);
    }
}

// 6. Miscellaneous data.
void CBldgReports::InputMiscData(const items::BuildingData& data) {
    auto& d = *m_obDoc;
    auto& uc = s_.input.UnitCnv();
    InputBlock("6: Miscellaneous Data");
    // Printed as stored, with the sign added as text and no scaling: 85 reads "85.00 %".
    DataLine(d, "Average Building Power Factor", Format(data.PowerFactor(), "##0.00") + " %",
             Missing);
    DataLine(d, "Source Electric Generating Efficiency",
             Format(data.GeneratingEfficiency(), "##0.00") + " %", Missing);
    DataLine(
        d, "Additional Floor Area",
        Format(uc.ToDisplay(static_cast<double>(data.AdditionalFloorArea()), 1), "#######0.0") +
            " " + Trim(uc.CaptionOf(1, uc.UnitSystem())),
        Missing);
}

// ---- simulation report dispatcher ----

void CBldgReports::Section(const BuildingReportChoice& report, const std::string& file,
                           const std::string& title, const std::function<void()>& body) {
    // The flag goes up once the section exists and comes down after EndSection. If something in
    // between throws, it stays up and the handler of MakeBldgSimulation closes the section.
    ReportRun::Section(file, title);
    sectionOpen_ = true;
    // Set before the body, so that the tables are written into a section that is already
    // landscape.
    if (report.landscape) m_obDoc->SetOrientation(2);
    body();
    // The figures leave out the load that short equipment did not meet: every report says
    // which plants and units fell short, here and not in each builder.
    if (report.summary)
        SelectedBuildingsShortfallNotes(report.figures);
    else
        ShortfallNotes(Building(), "", report.figures);
    EndSection();
    sectionOpen_ = false;
}

void CBldgReports::NotAvailable(const std::string& name) { WriteNotAvailable(*m_obDoc, name); }

// The index and name must be those of the building loaded now, as the builders take their figures
// from Building(). Choice 3 for building 7 writes "B7AEC.RTF", titled "Annual Energy Costs - " and
// the name.
void CBldgReports::BuildingSection(int choice, std::int16_t index, const std::string& name) {
    {
        const auto& c = BuildingReport(choice);
        const std::string title = c.title;
        Section(c, "B" + std::to_string(index) + c.file, title + " - " + name, [&] {
            switch (choice) {
                case 2:
                    pComponentCosts();
                    break;
                case 3:
                    pEnergyCosts();
                    break;
                case 4:
                    pHVACCostTotals();
                    break;
                case 5:
                    pEnergyBudgetBySystemComponent();
                    break;
                case 6:
                    pEnergyBudgetByEnergySource();
                    break;
                case 7:
                    pMonthlyComponentCost();
                    break;
                case 8:
                    pMonthlyEnergyCost();
                    break;
                case 9:
                    pMonthlyEnergyUseByComponent();
                    break;
                case 10:
                    pMonthlyEnergyUseByEnergyType();
                    break;
                default:
                    // A choice without a builder in this switch gets a notice in its section
                    // instead of an empty page.
                    NotAvailable(title);
                    break;
            }
        });
    }
}

// The summaries come first, then for each building choices 2 to 10, billing, hourly profiles, the
// text export and the profile graphs. A building that cannot be loaded ends the whole run.
void CBldgReports::MakeBldgSimulation() {
    auto& popup = s_.input.Popup();
    Trap(
        [&] {
            InitNameTables();
            auto& b = Building();
            b.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
            b.SetWorkFolder(s_.paths.g_szBuildingFolder);
            b.SetFilePrefix(s_.paths.g_szBuildingFilePrefix);
            m_obDoc->SetRedraw(false);
            m_obDoc->SetAutoRepaginate(false);
            popup.PopUp(s_.mainWindow);
            nothingWritten_ = true;
            loadFailuresSaid_.clear();
            const auto& o = m_obOptions->Building();
            const auto summary = [&](int choice, void (CBldgReports::*builder)()) {
                const auto& r = BuildingReport(choice);
                // A summary covers all selected buildings, so its file code gets no "B" and index
                // in front.
                Section(r, r.file, r.title, [&] { (this->*builder)(); });
            };
            if (o.ReportSelected(0)) summary(0, &CBldgReports::pAnnualCostSummary);
            if (o.ReportSelected(1)) {
                summary(1, &CBldgReports::pAnnualEnergyEmissionSummary);
                m_obData->MoveFirst();
            }
            // The building loop must start at the first record, wherever the selection stands
            // after the summaries.
            m_obData->MoveFirst();
            bool unmeteredExportSaid = false;
            exportFolderSaid_ = false;
            std::vector<std::string> exported;  // text files written by the run
            while (!m_obData->Eof()) {
                const auto index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
                if (!b.Load(items::bpAll, index)) {
                    FailRun([&] { SayLoadFailure(index); });
                    return 0;
                }
                const std::string name = Trim(b.General().Name());
                const std::string prefix = "B" + std::to_string(index);
                for (int choice = 2; choice <= 10; ++choice)
                    if (o.ReportSelected(static_cast<std::int16_t>(choice)))
                        BuildingSection(choice, index, name);
                // The billing and profile reports name their energy type; a code that no
                // meter has is said in the section instead of a body under a wrong name.
                auto energySection = [&](int choice, int code) {
                    const auto& r = BuildingReport(choice);
                    const std::string file = r.file;
                    // An energy type left unchosen is the building's first metered one.
                    if (code <= 0) code = FirstMeteredEnergy(b.Data());
                    std::string energy = MeterEnergyName(code);
                    const bool metered = !energy.empty();
                    if (!metered) energy = "Energy Type " + std::to_string(code);
                    Section(r, prefix + file, std::string(r.title) + " - " + energy + " - " + name,
                            [&] {
                                // The builder is picked by the file code in kBuildingReports. A
                                // code renamed there must be renamed here too, or its section
                                // falls through to the profile graph.
                                if (!metered)
                                    m_obDoc->AddParagraph(
                                        "Energy type code " + std::to_string(code) +
                                            " is not metered; there is nothing to report.",
                                        Missing, 8.0, kMessageRed, 0, Missing, -1, 0, -1);
                                else if (file == "BD.RTF")
                                    pBillingDetails(code);
                                else if (file == "UP-T.RTF")
                                    pUseProfilesTab(code);
                                else
                                    pUseProfileGraph(code, energy);
                            });
                };
                if (o.ReportSelected(11)) energySection(11, o.BillingEnergyType());
                if (o.ReportSelected(12)) energySection(12, o.ProfileEnergyType());
                // Choice 14 does not go through energySection: it has no entry in the list, and
                // BuildingReport would answer with entry 0.
                if (o.ReportSelected(14)) {
                    int code = o.ProfileEnergyType();
                    if (code <= 0) code = FirstMeteredEnergy(b.Data());
                    const std::string energy = MeterEnergyName(code);
                    if (energy.empty()) {
                        // The flag lives outside the loop, so many unmetered buildings bring one
                        // message box, not one each.
                        if (!unmeteredExportSaid) {
                            unmeteredExportSaid = true;
                            s_.host.MsgBox("Energy type code " + std::to_string(code) +
                                               " is not metered; there is no hourly use profile "
                                               "to export.",
                                           vbExclamation | vbOKOnly, kAppTitle);
                        }
                    } else {
                        const std::string path = pUseProfileASCII(code, energy);
                        // An empty path stands for no file, so the closing message lists just the
                        // exports that gave one.
                        if (!path.empty()) exported.push_back(path);
                    }
                }
                if (o.ReportSelected(13)) energySection(13, o.ProfileEnergyType());
                m_obData->MoveNext();
            }
            FinishRun(true, [&] {
                // A run of exports alone opens no viewer: say where the files went.
                if (exported.empty()) return;
                std::string text = "The hourly use profiles were written to:";
                for (const auto& f : exported) text += "\r\n" + f;
                s_.host.MsgBox(text, vbInformation | vbOKOnly, kAppTitle);
            });
            return 0;
        },
        [&](ErrObject& e) {
            // The viewer must not open on an undrawn document with no section loaded.
            ErrObject ignored;
            if (sectionOpen_) ResumeNext(ignored, [&] { m_obDoc->EndSection(true, 0); });
            sectionOpen_ = false;
            FailRun([&] { app::ShowError(s_.host, e, "", 48, "MakeBldgSimulation"); });
            return 0;
        });
}

// ---- the driver's builders ----

namespace {
// True means that the viewer could be attached and the run was made, not that it succeeded: the
// run reports its own failures and its document is handed over all the same.
template <class Run>
bool RunBuildingReports(ReportBuildRequest& request, bool withOptions, Run run) {
    CIDOReport& driver = request.driver;
    frmReport& viewer = *driver.Viewer();
    CBldgReports rep(driver.State(), viewer);
    // The section files hold the charts as pictures: the run's renderer draws them. The
    // driver owns it for the whole run and adopts this document, so it is only borrowed.
    if (driver.DocumentObject())
        if (auto* r = driver.DocumentObject()->PictureRenderer())
            rep.DocumentObject()->SetPictureRenderer(
                std::shared_ptr<report::IPictureRenderer>(std::shared_ptr<void>(), r));
    if (!rep.Attach(viewer.Scrivane1)) return false;
    rep.SetLemvor(driver.Lemvor());
    // The selection, and the options where they are used, must be in place before run, which reads
    // them from its first steps.
    rep.SetDataObject(driver.Selection());
    if (withOptions) rep.SetReportOptions(&driver.Options());
    run(rep);
    // TakeDocument unhooks the handlers before rep is destroyed; otherwise the document kept by
    // the driver would call into an object that is gone.
    driver.AdoptDocument(rep.TakeDocument());
    return true;
}
}  // namespace

// Goes without the report options, as MakeBuildings reads none; the simulation run needs them for
// its choices and energy types.
bool BuildBuildingInput(ReportBuildRequest& request) {
    return RunBuildingReports(request, false, [](CBldgReports& r) { r.MakeBuildings(); });
}

bool BuildBuildingSimulation(ReportBuildRequest& request) {
    return RunBuildingReports(request, true, [](CBldgReports& r) { r.MakeBldgSimulation(); });
}

}  // namespace m44::qzt
