// The plant report class: frame, page frame, name tables, the three runs and the builders of
// the driver's table.
#include "app/reports/plant/CPlantReports.h"

#include <cmath>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/ReportText.h"
#include "app/reports/SimResults.h"
#include "app/reports/plant/RegisterPlant.h"
#include "engines/plant_building/CPltDesignLoad.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "platform/items/KindLabels.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/items/plant/PlantTypeNames.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

using report::Missing;

// Builds the plant reports in three runs: input data, design and simulation. Each run binds one
// shared plant object to the index database, then walks the selected rows, loading each plant into
// that same object before writing its sections or text exports into the run's document. The
// builders read the plant, the options and the name tables from the class's members, so binding,
// filling the tables and loading the row come before any builder call. The functions at the end
// wrap each run for the report driver, which takes over the finished document.
CPlantReports::CPlantReports(AppState& s, frmReport& viewer) : ReportRun(s, viewer, false) {}

CPlantReports::~CPlantReports() = default;

items::PlantObject& CPlantReports::Plant() { return *PlantPtr(); }

// Creates the plant on first call and hands out the same object afterwards. Loading the next row
// refills that object, so a holder of the pointer, such as the design engine, sees the new plant
// and not a copy of the old one.
std::shared_ptr<items::PlantObject> CPlantReports::PlantPtr() {
    if (!m_obPlant) m_obPlant = std::make_shared<items::PlantObject>();
    return m_obPlant;
}

// ---- page frame and name tables ----

void CPlantReports::InitNameTables() {
    // Slot 0 holds the winter design name, so month numbers index the table directly: 1 is January
    // and 12 is December, which is why the array has 13 entries.
    m_szMonth[0] = "Winter Design";
    for (int m = 1; m <= 12; ++m) m_szMonth[static_cast<std::size_t>(m)] = m44::MonthName(m);
    m_szWeekday = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::string CPlantReports::PlantTypeName(PlantType type) const {
    return LabelOf(kPlantTypeNames, type);
}

// Relies on InitNameTables having run; before that every slot is an empty string, the same answer
// that a month such as 13 gets.
std::string CPlantReports::MonthName(long month) const {
    return month >= 0 && month <= 12 ? m_szMonth[static_cast<std::size_t>(month)] : std::string();
}

std::string CPlantReports::WeekdayName(long day) const {
    return day >= 0 && day <= 6 ? m_szWeekday[static_cast<std::size_t>(day)] : std::string();
}

// ---- helpers ----

double CPlantReports::Display(double v, int unit) const {
    // A failed sum stays the missing value: converted it would be a real-looking number.
    if (IsMissing(v)) return kFailedSum;
    // The missing value has been turned away above, so only real numbers reach the converter.
    return s_.input.UnitCnv().ToDisplay(v, unit);
}

void CPlantReports::RedLine(const std::string& text) {
    m_obDoc->AddParagraph(text, std::string("Arial"), 8.0, kMessageRed, 0, Missing, 1, 0x80000000L,
                          -1);
}

void CPlantReports::Heading(const std::string& text, long last) {
    m_obDoc->AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, last);
}

void CPlantReports::DataLine(const std::string& label, const std::string& value,
                             const std::string& unit) {
    m_obDoc->AddDataLine(label, value, unit, -1.0, 1.0, 1.0, 4.0, Missing, Missing, Missing, 0.0,
                         Missing, Missing, Missing, 2.0, 4.0, static_cast<double>(0x80000000L),
                         -1.0);
}

std::shared_ptr<db::Database> CPlantReports::IndexDb() { return Plant().Database(); }

// The table name is joined into the SQL because a parameter cannot stand for a table, so callers
// must pass a fixed table name; the index is bound as a parameter. Null means either that the
// recordset did not open or that no row matched, and the caller cannot tell which. Otherwise the
// recordset stands on the first match.
std::shared_ptr<db::Recordset> CPlantReports::FindRow(const char* table, int index) {
    auto rs = IndexDb()->OpenRecordset(std::string("SELECT * FROM ") + table + " WHERE nIndex = ?",
                                       db::dbOpenDynaset, 0, {db::Value(index)});
    if (!rs || rs->Eof()) return nullptr;
    return rs;
}

// Must run before the first LoadRow, and before FindRow too, since IndexDb returns the database
// that is set on the plant here.
void CPlantReports::BindPlant() {
    auto& p = Plant();
    p.SetDatabase(db::OpenDatabase(s_.paths.g_szIndexDb));
    p.SetWorkFolder(s_.paths.g_szPlantFolder);
    p.SetFilePrefix(s_.paths.g_szPlantFilePrefix);
}

// Loads the plant named by the current row and leaves the row position alone; the caller moves on.
// The index is set even when loading fails, because the message names it. The user has then
// already been told, so callers end their loop without a second message.
bool CPlantReports::LoadRow(std::int16_t& index) {
    index = static_cast<std::int16_t>(m_obData->Get("nIndex").AsLong());
    if (Plant().Load(items::ppAll, index)) return true;
    s_.host.MsgBox("An error occurred while loading Plant " + std::to_string(index), vbOKOnly,
                   kAppTitle);
    return false;
}

// Reads m_obPlant directly instead of through Plant(), so a plant must already be loaded. The name
// is stripped of characters a file name cannot hold. Kind "Daily" gives a file ending in
// "_Daily_", the plant's name and ".txt" in the job folder. Two plants with the same cleaned name
// share one path.
std::string CPlantReports::TextExportPath(const std::string& kind) const {
    const std::string folder = Trim(s_.PDS().Project()->JobPath());
    if (folder.empty()) return {};
    return folder + "/" + s_.PDS().Pdsg() + "_" + kind + "_" +
           RemoveInvalidChars(m_obPlant->General().Name()) + ".txt";
}

// ---- the input data run ----

void CPlantReports::MakePlants() {
    InitNameTables();
    BindPlant();
    const long n = m_obData->RecordCount();
    long k = 0;
    m_obDoc->SetRedraw(false);
    m_obDoc->SetAutoRepaginate(false);
    nothingWritten_ = true;
    bool failed = false;
    while (!m_obData->Eof()) {
        ++k;
        std::int16_t index = 0;
        if (!LoadRow(index)) {
            failed = true;
            break;
        }
        auto& pds = s_.PDS();
        bool ok = true;
        // The plant's index is part of the file name, so index 3 gives "P3INPT.RTF" and each plant
        // index has its own section file.
        m_obDoc->BeginSection(
            "P" + std::to_string(index) + "INPT.RTF", pds.Project()->WorkingJobPath(),
            Trim(Plant().General().Name()) + " Input Data", pds.Project()->JobName(),
            pds.CompanyName(), pds.AppName(), pds.AppVersion(), 1, ok);
        long status = 1;
        m_obDoc->ResetFormatting(status);
        m_obDoc->SetFontName("Arial");
        m_obDoc->SetFontSize(8);
        m_obDoc->SetFlowMode(1);
        WriteGeneralDetails();
        WriteServedSystems();
        WriteConfiguration();
        WriteEquipmentSchedule();
        WriteDistribution();
        m_obData->MoveNext();
        EndSection();
        // The record count may fall short of the rows; the bar stays within its range.
        if (n > 0) {
            // With 3 records, the second plant gives floor(66.67) = 66. If a fourth row turned up,
            // 133 would be cut to 100. A count of 0 skips the step, which also avoids dividing by
            // zero.
            const double v = std::floor(100.0 / static_cast<double>(n) * static_cast<double>(k));
            s_.input.Popup().pbBar().Value(static_cast<int>(std::clamp(v, 0.0, 100.0)));
        }
    }
    // A plant that fails to load ends the loop, but the run only counts as failed when nothing had
    // been written by then; otherwise the sections of the earlier plants are kept and the run
    // finishes normally.
    if (failed && nothingWritten_) {
        FailRun();
        return;
    }
    FinishRun(false);
}

// ---- the design run ----

void CPlantReports::MakePlantDesign() {
    auto design = std::make_unique<calc::CPltDesignLoad>();
    BindPlant();
    InitNameTables();
    // The count is a member, so it is reset here; it is compared after the loop with the number of
    // reports asked for.
    m_nReportCount = 0;
    m_obDoc->SetRedraw(false);
    m_obDoc->SetAutoRepaginate(false);
    if (!m_obData->Eof()) s_.input.Popup().PopUp(s_.mainWindow);
    nothingWritten_ = true;
    std::shared_ptr<calc::PltDesignCommonData> common;
    auto& o = m_obOptions->PlantDesign();
    long rows = 0;
    while (!m_obData->Eof()) {
        ++rows;
        std::int16_t index = 0;
        // Unlike the input data run, a plant that cannot be loaded fails this run at once, even
        // when earlier plants already have sections.
        if (!LoadRow(index)) {
            FailRun();
            return;
        }
        design->SetPlant(PlantPtr());
        // One common data object serves all plants of the run; its names and paths are copied
        // again for each plant when the run was given common data.
        if (!common) common = std::make_shared<calc::PltDesignCommonData>();
        if (m_obCommonData) {
            common->SetErrorDBName(m_obCommonData->ErrorDBName());
            common->SetFilePrefix(m_obCommonData->FilePrefix());
            common->SetIndexDBName(m_obCommonData->IndexDBName());
            common->SetWorkPath(m_obCommonData->WorkPath());
        }
        design->Setup(common);
        const std::string p = "P" + std::to_string(index);
        const std::string name = Trim(Plant().General().Name());
        const PlantType type = Plant().General().PlantType();
        // The plant type decides which of the chosen reports apply. One that does not is skipped
        // without being counted, and the messages after the loop depend on that.
        const bool cooling = IsCoolingPlant(type);
        const bool heating = IsHeatingPlant(type);
        if (o.TableSelected(0) && cooling) {
            ++m_nReportCount;
            Section(p + "CPSS.RTF", "Cooling Plant Sizing Summary for " + name);
            pCoolingPlantSizingSummary();
            EndSection();
        }
        if (o.TableSelected(1) && heating) {
            ++m_nReportCount;
            Section(p + "HPSS.RTF", "Heating Plant Sizing Summary for " + name);
            pHeatingPlantSizingSummary();
            EndSection();
        }
        if (o.TableSelected(2) && cooling) {
            ++m_nReportCount;
            Section(p + "HC-T.RTF", "Hourly Chiller Load Profiles for " + name);
            pChillerLoadProfilesTab();
            EndSection();
        }
        if (o.GraphSelected(2) && cooling) {
            ++m_nReportCount;
            Section(p + "HC-G.RTF", "Chiller Design Day Loads for " + name);
            int month = o.Month(2), last = o.EndMonth(2);
            // A range that passes December is unrolled: November to February becomes 11 to 14.
            // When the month steps to 13, both month and last drop by 12, giving 1 and 2, so the
            // builder only sees months 1 to 12 and the loop still ends after February.
            if (last < month) last += 12;
            int onPage = 0;
            while (month <= last) {
                // A month whose graph could not be drawn inserts no picture but still takes its
                // place in the count of two per page.
                if (pChillerLoadGraph(month)) InsertGraphPicture();
                ++onPage;
                // Two graphs go on a page: the first is followed by blank lines and a separator
                // paragraph, the second by a page break. Nothing follows the last month, so the
                // section does not end in an empty page.
                if (month != last) {
                    if (onPage == 2) {
                        m_obDoc->InsertBreak(report::kBreakPage);
                        onPage = 0;
                    } else {
                        m_obDoc->AddBlankLines(1);
                        m_obDoc->AddParagraph("", Missing, Missing, Missing, 0, Missing, -1, 32,
                                              -1);
                        m_obDoc->AddBlankLines(1);
                    }
                }
                ++month;
                if (month > 12) {
                    month -= 12;
                    last -= 12;
                }
            }
            EndSection();
        }
        m_obData->MoveNext();
    }
    // The loop leaves the selection past its last row, so it is put back to the first; an empty
    // selection has no first row to move to.
    if (rows > 0) m_obData->MoveFirst();
    design.reset();
    const int wanted = int(o.TableSelected(0)) + int(o.TableSelected(1)) + int(o.TableSelected(2)) +
                       int(o.GraphSelected(2));
    // Reached when no chosen report fits any plant, and also when the selection was empty. The
    // explanation is passed to FailRun as a callback instead of being shown here.
    if (m_nReportCount == 0) {
        FailRun([&] {
            s_.host.MsgBox(
                "No reports can be generated because none of the requested reports apply to the "
                "plant(s) you selected.",
                vbOKOnly, kAppTitle);
        });
        return;
    }
    // Tables 0 and 1 chosen for one cooling and one heating plant make 2 * 2 = 4 wanted reports,
    // but only 2 are written, so the notice is shown.
    const bool someDidNotApply = m_nReportCount < wanted * rows;
    // The box comes once the wait box is gone: shown while it was up, the box could stand
    // without the keys beside it.
    FinishRun(false);
    if (someDidNotApply)
        s_.host.MsgBox(
            "One or more of the requested reports did not apply to your plant(s) selection.\n"
            "Cooling Plant Reports cannot be generated for any heating plant(s) you selected.\n"
            "Likewise, Heating Plant Reports cannot be generated for any cooling plant(s) you "
            "selected.",
            vbOKOnly, kAppTitle);
}

// The graph builder leaves its picture in the viewer's clipboard, and this moves it into the
// document. The slot is cleared even when it held no picture, so a later graph cannot pick up an
// old one.
void CPlantReports::InsertGraphPicture() {
    auto& clip = viewer_.GraphClipboard();
    if (auto pic = clip.GetData(3)) m_obDoc->InsertPicture(pic, nullptr, 1, true);
    clip.Clear();
}

// ---- the simulation run ----

void CPlantReports::MakePlantSimulation() {
    InitNameTables();
    BindPlant();
    m_obDoc->SetRedraw(false);
    m_obDoc->SetAutoRepaginate(false);
    if (!m_obData->Eof()) s_.input.Popup().PopUp(s_.mainWindow);
    nothingWritten_ = true;
    auto& o = m_obOptions->PlantSimulation();
    // A builder that cannot read what it needs says so in its own section and the run goes
    // on with the next report.
    auto guarded = [this](const std::function<void()>& body) {
        // Only RuntimeError is caught; any other exception leaves the run. Because the error stops
        // here, the section helper below still reaches EndSection and the red line lands inside
        // the section it concerns.
        try {
            body();
        } catch (const RuntimeError& e) {
            RedLine("The report could not be completed: " + e.Description());
        }
    };
    auto section = [&](const std::string& file, const std::string& title,
                       const std::function<void()>& body) {
        Section(file, title);
        guarded(body);
        EndSection();
    };
    // Text exports have no section: a failure is said in a box, once.
    auto text = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            s_.host.MsgBox("The text file could not be written: " + e.Description(),
                           vbExclamation | vbOKOnly, kAppTitle);
        }
    };
    while (!m_obData->Eof()) {
        std::int16_t index = 0;
        // A failed load ends the whole run, in contrast to a failed builder, which costs only its
        // own report.
        if (!LoadRow(index)) {
            FailRun();
            return;
        }
        const std::string p = "P" + std::to_string(index);
        const std::string name = Trim(Plant().General().Name());
        // Table, graph and text of the same results are chosen independently. The "-G" in the
        // graph's file name keeps it apart from the table's section for the same plant.
        if (o.TableSelected(0))
            section(p + "MSR.RTF", "Monthly Simulation Results for " + name,
                    [&] { pPlantSimResultsTab(); });
        if (o.GraphSelected(0))
            section(p + "MSR-G.RTF", "Monthly Simulation Results for " + name,
                    [&] { pPlantSimResultsGraph(); });
        if (o.TextSelected(0)) text([&] { pPlantSimResultsASCII(); });
        // The daily reports cover a single month, so only the start month is passed; the hourly
        // ones below take a full range of start and end dates.
        if (o.TableSelected(1))
            section(p + "DSR.RTF", "Daily Simulation Results for " + name,
                    [&] { pPlantDailySimResultsTab(o.StartMonth(1)); });
        if (o.GraphSelected(1))
            section(p + "DSR-G.RTF", "Daily Simulation Results for " + name,
                    [&] { pPlantDailySimResultsGraph(o.StartMonth(1)); });
        if (o.TextSelected(1)) text([&] { pPlantDailySimResultsASCII(o.StartMonth(1)); });
        if (o.TableSelected(2))
            section(p + "HSR.RTF", "Hourly Simulation Results for " + name, [&] {
                pPlantHourlySimResultsTab(o.StartMonth(2), o.StartDay(2), o.EndMonth(2),
                                          o.EndDay(2));
            });
        if (o.GraphSelected(2))
            section(p + "HSR-G.RTF", "Hourly Simulation Results for " + name, [&] {
                pPlantHourlySimResultsGraph(o.StartMonth(2), o.StartDay(2), o.EndMonth(2),
                                            o.EndDay(2));
            });
        if (o.TextSelected(2))
            text([&] {
                pPlantHourlySimResultsASCII(o.StartMonth(2), o.StartDay(2), o.EndMonth(2),
                                            o.EndDay(2));
            });
        if (o.TableSelected(3))
            section(p + "UL.RTF", "Unmet Load Report for " + name, [&] { pUnmetLoadReport(); });
        m_obData->MoveNext();
    }
    FinishRun(true);
}

// ---- the driver's builders ----

namespace {

// Runs one of the class's runs for the driver. Attach comes first, and when it fails nothing is
// run and false is returned. After that the result is true even if the run itself failed, since
// the runs return nothing and report their own failures.
bool RunPlantReports(ReportBuildRequest& request, void (CPlantReports::*run)(), bool options) {
    CIDOReport& driver = request.driver;
    frmReport& viewer = *driver.Viewer();
    CPlantReports rep(driver.State(), viewer);
    if (!rep.Attach(viewer.Scrivane1)) return false;
    // The viewer hands the class's document the renderer of its graph pictures, which the
    // section files need as soon as a section with a graph ends.
    viewer.SetDocument(rep.DocumentObject());
    rep.SetLemvor(driver.Lemvor());
    rep.SetDataObject(driver.Selection());
    // The design and simulation runs dereference the options straight away, so their builders must
    // pass true; MakePlants does not read them itself.
    if (options) rep.SetReportOptions(&driver.Options());
    (rep.*run)();
    // The report object is local to this call, so its document is handed to the driver before it
    // goes out of scope.
    driver.AdoptDocument(rep.TakeDocument());
    return true;
}

}  // namespace

bool BuildPlantInput(ReportBuildRequest& request) {
    return RunPlantReports(request, &CPlantReports::MakePlants, false);
}

bool BuildPlantDesign(ReportBuildRequest& request) {
    return RunPlantReports(request, &CPlantReports::MakePlantDesign, true);
}

bool BuildPlantSimulation(ReportBuildRequest& request) {
    return RunPlantReports(request, &CPlantReports::MakePlantSimulation, true);
}

}  // namespace m44::qzt

namespace m44::qzt {

// Enters the three builders under the names by which the table is keyed. An entry already present
// under one of these names is replaced.
void RegisterPlantReports(ReportDriverServices& services) {
    services.builders.entries["PlantInput"] = BuildPlantInput;
    services.builders.entries["PlantDesign"] = BuildPlantDesign;
    services.builders.entries["PlantSimulation"] = BuildPlantSimulation;
}

}  // namespace m44::qzt
