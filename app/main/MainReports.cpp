// The report commands: input data, design and simulation reports for the selected items,
// run through the report driver.
#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ProjectView.h"
#include "app/input/UnitServices.h"
#include "app/main/frmMain.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {

namespace {

// The report driver's category code (0 to 16): the item categories without the two
// grouping views, in order; 0 for none.
int ReportCategoryCode(int c) {
    if (c >= 2 && c <= 6) return c - 1;
    if (c >= 8 && c <= 18) return c - 2;
    return 0;
}

}  // namespace

using namespace forms;

void frmMain::RunReport(int& mode, bool preview, bool showLogo) {
    // The previous run's driver goes first; the new one gets the unit-label object.
    s_.reportDriver.reset();
    if (!s_.plugins.reportDriver) {
        ShowNotAvailable(s_.host, "report driver");
        return;
    }
    s_.reportDriver = s_.plugins.reportDriver();
    IReportDriver& driver = *s_.reportDriver;
    driver.UnitCaption = &s_.input.UnitCaption();
    int c = GetCurrentCategory(ListView1);
    bool allowed =
        mode == 1 || (mode == 2 && (c == 4 || c == 5)) || (mode == 3 && (c >= 4 && c <= 6));
    if (!allowed) {
        s_.host.MsgBox(
            "Design Reports for the selected category are not available. "
            "Please select systems or plants on the QZT main program "
            "window before using the Design Reports option.",
            vbOKOnly, kAppTitle);
        return;
    }
    std::vector<double> selection;
    auto collect = [&](bool selectedOnly) {
        for (const auto& item : ListView1.Items()) {
            if (item->Index() <= 1 || (selectedOnly && !item->Selected())) continue;
            double n =
                app::ParseNumber(item->Key().size() > 4 ? item->Key().substr(4) : std::string());
            if (n > 0) selection.push_back(n);
        }
    };
    collect(true);
    if (selection.empty()) collect(false);
    // In the grouping views (project, libraries) the report is of the category of the row
    // last clicked, named by the word of its key ("ProjSpaces", "LibrClgTwrs").
    if ((c == 1 || c == 7) && LastHitItem()) c = CategoryOfViewWord(LastHitItem()->Key().substr(4));
    const int code = ReportCategoryCode(c);
    driver.SetOwner(this);
    driver.SetMode(QZTMode());
    driver.BuildReport(mode, code, selection, preview, showLogo);
}

void frmMain::ReportInputCommand(int index) {
    m_nPendingReport = 101;
    if (m_bPopupActive) {
        PreviewInputData = index != 0;
        return;
    }
    int mode = 1;
    RunReport(mode, index != 0, ShowLogo);
    m_nPendingReport = 0;
}

void frmMain::ReportInputVPCommand() {
    m_nPendingReport = 101;
    if (m_bPopupActive) {
        PreviewInputData = true;
        return;
    }
    int mode = 1;
    RunReport(mode, true, ShowLogo);
    m_nPendingReport = 0;
}

void frmMain::DesignOrSimulation(int mode) {
    std::vector<long> before, after;
    bool hadBefore = false, hadAfter = false;
    try {
        hadBefore = GetStatusList(before);
    } catch (const RuntimeError&) {
        // No status list before: the project is not marked modified below.
    }
    try {
        RunReport(mode, true, ShowLogo);
    } catch (const RuntimeError&) {
        // The report driver shows its own failures; the status lists are compared either way.
    }
    try {
        hadAfter = GetStatusList(after);
    } catch (const RuntimeError&) {
        // No status list after: the project is marked modified below, to be safe.
    }
    if (!hadBefore) return;
    if (!hadAfter || before != after) {
        s_.PDS().AppDirty(true);
        // The run sized or simulated items: the list shows their new status at once, with
        // the same rows selected.
        const int c = GetCurrentCategory(ListView1);
        std::vector<std::string> selected;
        for (const auto& item : ListView1.Items())
            if (item->Selected()) selected.push_back(item->Key());
        const std::string current =
            ListView1.SelectedItem() ? ListView1.SelectedItem()->Key() : std::string();
        try {
            FillListView(s_, ListView1, c);
            if (ListItem* cur = current.empty() ? nullptr : ListView1.FindKey(current))
                ListView1.SetSelectedItem(cur);
            for (const auto& key : selected)
                if (ListItem* item = ListView1.FindKey(key)) item->SetSelected(true);
        } catch (const RuntimeError&) {
            // A list that cannot be read again keeps its rows until the next refresh.
        }
    }
}

void frmMain::ReportDesignCommand() { DesignOrSimulation(2); }
void frmMain::ReportSimulationCommand() { DesignOrSimulation(3); }

}  // namespace m44::qzt
