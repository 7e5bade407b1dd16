// A report run from the main window, headless: a fake simulation control that answers as the
// test says, the viewer driven without a screen, and the sections it was shown with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/reports/CIDOReport.h"
#include "app/reports/tests/SavedItem.h"
#include "app/reports/tests/ViewerCheck.h"
#include "app/testing/MainFixture.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/Editor.h"
#include "platform/report/ReportModel.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {

// A controller that answers as the test says and records what it was given.
struct FakeSimControl : ISimControl {
    struct Script {
        bool contextOk = true;
        SimCtrlResult result = SC_OK;
        std::vector<CSimCtlErrStruct> errors;
        int contexts = 0, runs = 0;
        simcontrol::CSCCommonData record;
        std::vector<double> selection;
        simcontrol::ReportOptionKind* options = nullptr;
        // Raised through OnError during Run, as the controller reports a failed run; with
        // `cancelled` the run was stopped by the user's Cancel.
        std::optional<ErrorEventArgs> error;
        bool cancelled = false;
    };
    explicit FakeSimControl(Script& s) : s_(s) {}
    bool CreateSimContext(const simcontrol::CSCCommonData& record,
                          simcontrol::ReportOptionKind& options,
                          const std::vector<double>& selection) override {
        ++s_.contexts;
        record.CopyConstruct(&s_.record);
        s_.selection = selection;
        s_.options = &options;
        return s_.contextOk;
    }
    SimCtrlResult Run() override {
        ++s_.runs;
        if (s_.error) OnError(*s_.error);
        return s_.result;
    }
    bool Cancelled() const override { return s_.cancelled; }
    std::vector<CSimCtlErrStruct> GetSimError() const override { return s_.errors; }
    Script& s_;
};

class ReportRun : public MainWindowTest {
  protected:
    void StartWithDriver(bool withSimControl = true) {
        Start();
        UseHeadlessViewer(services, backend);
        services.optionsDialog = [this](ReportOptions& o) {
            ++dialogs;
            if (onDialog) onDialog(o);
            return dialogResult;
        };
        if (withSimControl)
            services.simControl = [this] { return std::make_unique<FakeSimControl>(sim); };
        RegisterReportDriver(*state, services);
    }
    // Records every section the viewer is shown with, then closes it.
    void ExpectViewer() {
        ui->OnModal("frmReport", [this](forms::testing::FormDriver& v) {
            ++viewerShown;
            // Nothing of any report is printed beyond the right margin.
            const auto [driver, doc] = ViewerShows(*state, true);
            ASSERT_NE(doc, nullptr);
            // The viewer opens on its first report, with Next offered when there are more.
            if (doc->Count() > 0) {
                ASSERT_NE(doc->EditorWindowHandle(), nullptr);
                EXPECT_EQ(doc->EditorWindowHandle()->Shown(), &doc->Section(1))
                    << "the viewer opens without its first report";
                EXPECT_EQ(driver->Viewer()->Toolbar1.Button("cmdNext").Enabled, doc->Count() > 1);
                EXPECT_FALSE(driver->Viewer()->Toolbar1.Button("cmdPrev").Enabled);
            }
            shown.clear();
            graphs.clear();
            namespace fs = std::filesystem;
            for (int i = 1; i <= doc->Count(); ++i) {
                shown.push_back(TitledDump(doc->Section(i)));
                EXPECT_TRUE(fs::exists(doc->Section(i).Path())) << "a stored section is a file";
                if (!keepFolder.empty()) {
                    kept.push_back(fs::path(keepFolder) / (std::to_string(kept.size() + 1) + "-" +
                                                           doc->Section(i).FileName()));
                    fs::copy_file(doc->Section(i).Path(), kept.back(),
                                  fs::copy_options::overwrite_existing);
                }
                for (const auto& b : doc->Section(i).Content().body)
                    if (auto* p = std::get_if<report::Picture>(&b.content))
                        if (auto* g = std::get_if<report::LineGraphData>(&p->graph->Content()))
                            graphs.push_back(*g);
            }
            v.form().Unload();
        });
    }
    template <class T>
    std::int16_t SaveItem(T& item, const std::string& file, const std::string& name) {
        return SaveItemIn(state->paths.g_szIndexDb, item, file, name);
    }
    // A design run of the systems with the sizing summary as its one report, through to
    // the viewer (ExpectViewer counts it).
    void RunSizingSummaryDesign(const std::vector<double>& systems) {
        onDialog = [](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 8; ++i) o.SystemDesign().SetTableSelected(i, i == 0);
        };
        ExpectViewer();
        Run(rmDesign, rcSystems, systems);
    }
    void Run(int mode, int category, std::vector<double> selection, bool preview = true) {
        state->reportDriver = state->plugins.reportDriver();
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetOwner(&Main());
        state->reportDriver->BuildReport(mode, category, selection, preview, false);
    }
    std::string WorkFolder() const { return state->PDS().Project()->WorkingJobPath(); }

    // The shown section of the file `file` (the test fails when none was shown).
    std::string ShownSection(const std::string& file) const {
        for (const auto& s : shown)
            if (s.find("|" + file + "\n") != std::string::npos) return s;
        ADD_FAILURE() << file << " not shown";
        return {};
    }
    // A new system added as a user adds one: the Systems node, then a double click on its New
    // row; the index the editor saved it under.
    long NewSystem(const std::string& name) {
        forms::testing::FormDriver d(Main());
        d.ClickNode("TreeView1", "Syst");
        editors[4]->nextName = name;
        d.ClickItem("ListView1", "SystemNew");
        d.DblClickItem("ListView1", "SystemNew");
        return editors[4]->lastIndex;
    }
    // An unloaded system object reading and writing the project's systems, its database open.
    std::shared_ptr<items::AirSystemData> SystemObject() {
        auto a = std::make_shared<items::AirSystemData>();
        a->SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        a->SetWorkFolder(state->paths.g_szSystemFolder);
        a->SetFilePrefix(state->paths.g_szSystemFilePrefix);
        a->SetLoadParts(items::aspAll);
        return a;
    }
    // The stored system `index` with all its parts, its database left open for a save.
    std::shared_ptr<items::AirSystemData> OpenSystem(long index) {
        auto a = SystemObject();
        EXPECT_TRUE(a->Load(static_cast<std::int16_t>(index))) << "system " << index;
        return a;
    }
    // Loads the system, lets `f` change it and saves it; a failed load or save is fatal.
    void ChangeSystem(long index, const std::function<void(items::AirSystemData&)>& f) {
        auto a = SystemObject();
        ASSERT_TRUE(a->Load(static_cast<std::int16_t>(index))) << "system " << index;
        f(*a);
        ASSERT_TRUE(a->Save());
        a->Database()->Close();
    }
    // Design results of the stored system as `fill` sets them, saved where a design run of
    // the project saves them (its folder, the program's prefix); a failed load or save is fatal.
    void StoreDesignResults(long index, const std::function<void(designload::CDesignLoad&)>& fill) {
        auto a = SystemObject();
        ASSERT_TRUE(a->Load(static_cast<std::int16_t>(index))) << "system " << index;
        designload::CDesignLoad dl;
        dl.SetAirSystem(a);
        // Sealed for the system and its items as the project stores them, as a run seals.
        const DataFilePaths& p = state->paths;
        auto common = std::make_shared<designload::CDLCommonData>();
        common->SetIndexDBName(p.g_szIndexDb);
        common->SetDesWthFileName(p.g_szDesignWeatherFile);
        common->SetSpaceFileName(p.g_szSpaceFile);
        common->SetScheduleFileName(p.g_szScheduleFile);
        common->SetShadeFileName(p.g_szShadeFile);
        common->SetDoorFileName(p.g_szDoorFile);
        common->SetWallFileName(p.g_szWallFile);
        common->SetWindowFileName(p.g_szWindowFile);
        common->SetRoofFileName(p.g_szRoofFile);
        common->SetWorkPath(WorkFolder() + "/");
        common->SetDesLoadFilePrefix("QZT42D");
        dl.Setup(common);
        fill(dl);
        ASSERT_TRUE(dl.Save());
        a->Database()->Close();
    }
    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    FakeSimControl::Script sim;
    int dialogs = 0, dialogResult = 1, viewerShown = 0;
    std::function<void(ReportOptions&)> onDialog;
    std::vector<std::string> shown;
    // The line graphs of the shown sections, in order, with their values at full precision.
    std::vector<report::LineGraphData> graphs;
    // When set, every shown section's file is copied there (numbered in showing order), to
    // be read back after the run has deleted its own.
    std::string keepFolder;
    std::vector<std::filesystem::path> kept;
};

}  // namespace m44::qzt::testing
