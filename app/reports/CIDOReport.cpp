// The report run: request, selection, options, simulation control, builders, and the viewer
// or the printer; and the driver's frame (document events, handlers).
#include "app/reports/CIDOReport.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "app/core/AppState.h"
#include "app/core/IMainWindow.h"
#include "app/core/ProjectView.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportFrame.h"
#include "app/reports/ReportRun.h"
#include "app/reports/frmReportOptions.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/items/Categories.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ResultFlags.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/Editor.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

namespace {

constexpr const char* kProjectLib = "QZT42 Project";
constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;  // RGB(245, 245, 245)

struct CategoryRow {
    int category;
    const char* table;
    const char* plural;
};

constexpr CategoryRow kCategoryRows[] = {
    {rcWeather, "", "Weather"},
    {rcSpaces, "Spaceindex", "Spaces"},
    {rcSystems, "AirSystemIndex", "Systems"},
    {rcPlants, "Plantindex", "Plants"},
    {rcBuildings, "Buildingindex", "Buildings"},
    {rcSchedules, "ScheduleIndex", "Schedules"},
    {rcWalls, "Wallindex", "Walls"},
    {rcRoofs, "Roofindex", "Roofs"},
    {rcWindows, "Windowindex", "Windows"},
    {rcDoors, "Doorindex", "Doors"},
    {rcShades, "Shadeindex", "Shades"},
    {rcChillers, "ChillerIndex", "Chillers"},
    {rcTowers, "TowerIndex", "Cooling Towers"},
    {rcBoilers, "BoilerIndex", "Boilers"},
    {rcElectricRates, "ElectricRateIndex", "Electric Rates"},
    {rcFuelRates, "FuelRateIndex", "Fuel Rates"},
};

const CategoryRow* RowOf(int category) {
    for (const auto& r : kCategoryRows)
        if (r.category == category) return &r;
    return nullptr;
}

// The builders other report families supply, with the names a run without them says.
const std::vector<BuilderKey> kBuilderKeys = {
    {"Weather", "Weather"},
    {"SpaceInput", "Space Input Data"},
    {"AirSystemInput", "Air System Input Data"},
    {"AirSystemDesign", "Air System Design"},
    {"AirSystemSimulation", "Air System Simulation"},
    {"PlantInput", "Plant Input Data"},
    {"PlantDesign", "Plant Design"},
    {"PlantSimulation", "Plant Simulation"},
    {"BuildingInput", "Building Input Data"},
    {"BuildingSimulation", "Building Simulation"},
    {"ScheduleInput", "Schedule Input Data"},
    {"WallInput", "Wall Input Data"},
    {"RoofInput", "Roof Input Data"},
    {"WindowInput", "Window Input Data"},
    {"DoorInput", "Door Input Data"},
    {"ShadeInput", "Shade Input Data"},
};

const BuilderKey* KeyNamed(const char* key) {
    for (const auto& k : kBuilderKeys)
        if (std::string(k.key) == key) return &k;
    return nullptr;
}

// Options kind of a design or simulation run of categories 3..5 (0 for none).
int OptionsKindOf(int category, int mode) {
    if (mode == rmDesign)
        return category == rcSystems ? rokSystemDesign : category == rcPlants ? rokPlantDesign : 0;
    if (mode == rmSimulation)
        return category == rcSystems     ? rokSystemSimulation
               : category == rcPlants    ? rokPlantSimulation
               : category == rcBuildings ? rokBuilding
                                         : 0;
    return 0;
}

}  // namespace

const char* CategoryPlural(int category) {
    const CategoryRow* r = RowOf(category);
    return r ? r->plural : "";
}

const char* IndexTableOf(int category) {
    const CategoryRow* r = RowOf(category);
    return r ? r->table : "";
}

const std::vector<BuilderKey>& AllBuilderKeys() { return kBuilderKeys; }

const BuilderKey* BuilderKeyOf(int category, int mode) {
    const bool input = mode == rmInputData || (mode == rmDesign && category == rcBuildings);
    switch (category) {
        case rcWeather:
            return KeyNamed("Weather");
        case rcSpaces:
            return KeyNamed("SpaceInput");
        case rcSystems:
            return KeyNamed(mode == rmDesign       ? "AirSystemDesign"
                            : mode == rmSimulation ? "AirSystemSimulation"
                                                   : "AirSystemInput");
        case rcPlants:
            return KeyNamed(mode == rmDesign       ? "PlantDesign"
                            : mode == rmSimulation ? "PlantSimulation"
                                                   : "PlantInput");
        case rcBuildings:
            return KeyNamed(input ? "BuildingInput" : "BuildingSimulation");
        case rcSchedules:
            return KeyNamed("ScheduleInput");
        case rcWalls:
            return KeyNamed("WallInput");
        case rcRoofs:
            return KeyNamed("RoofInput");
        case rcWindows:
            return KeyNamed("WindowInput");
        case rcDoors:
            return KeyNamed("DoorInput");
        case rcShades:
            return KeyNamed("ShadeInput");
        default:
            return nullptr;
    }
}

// ---- frame ----

// The driver's run frame: the reports the driver writes itself are written on its document,
// and it ends every run the driver ends, whichever family failed.
class DriverRun : public ReportRun {
  public:
    DriverRun(AppState& s, frmReport& viewer) : ReportRun(s, viewer, false) {
        // The wait box comes up with the run's first section, not before: what a run says
        // before it writes anything is never shown over it.
        popLink_ = m_obDoc->OnBeginDocument.Connect([this] {
            ErrObject ignored;
            ResumeNext(ignored, [&] { s_.input.Popup().PopUp(s_.mainWindow); });
        });
    }
    using ReportRun::EndSection;
    using ReportRun::FailRun;
    using ReportRun::FinishRun;
    // Hands the document over with none of the frame's handlers left on it.
    std::unique_ptr<report::ReportDocument> Release() {
        if (m_obDoc) m_obDoc->OnBeginDocument.Disconnect(popLink_);
        return TakeDocument();
    }

  private:
    std::size_t popLink_ = 0;
};

CIDOReport::CIDOReport(AppState& s, ReportDriverServices services)
    : s_(s), services_(std::move(services)) {
    for (int m = 1; m <= 12; ++m)
        m_szMonthName[static_cast<std::size_t>(m - 1)] = m44::MonthName(m);
    m_szDayName = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (s_.g_obPDS && s_.g_obPDS->Project()) m_szWorkPath = WorkingFolder() + "/";
    m_obOptions.SetDialog(services_.optionsDialog);
    // A print without preview leaves the project unmodified, as a run with a preview does: the
    // report choices it keeps (in the working copy, saved with the project's next save) are
    // how the user looks at the project, not an edit of it, and a project only opened and
    // reported on must not ask to be saved at Exit.
    m_obOptions.OnError.Connect([this](const ErrorEventArgs& e) { ShowError(e, ""); });
    m_obOptions.OnGetJobPath.Connect([this](std::string& path) {
        if (s_.g_obPDS && s_.g_obPDS->Project()) path = s_.g_obPDS->Project()->JobPath() + "/";
    });
    m_obOptions.OnGetPDSPathInfo.Connect([this](std::string& folder, std::string& prefix) {
        if (!s_.g_obPDS) return;
        folder = s_.g_obPDS->AppExePath();
        prefix = s_.g_obPDS->Pdsg();
    });
    ConnectDocument();
}

CIDOReport::~CIDOReport() {
    for (auto& d : docDisconnect_) d();
    // The documents are members and go after the viewer: they let go of its editor window
    // first, or their own teardown would reach a window already freed.
    ownDoc_.DetachWindow(ownDoc_.EditorWindowHandle());
    if (classDoc_) classDoc_->DetachWindow(classDoc_->EditorWindowHandle());
    if (run_) {
        if (report::ReportDocument* doc = run_->DocumentObject())
            doc->DetachWindow(doc->EditorWindowHandle());
        run_.reset();
    }
    if (viewer_) {
        viewer_->SetDocument(nullptr);
        viewer_.reset();
    }
}

std::string CIDOReport::WorkingFolder() const {
    if (!s_.g_obPDS || !s_.g_obPDS->Project()) return {};
    return s_.g_obPDS->Project()->WorkingJobPath();
}

const std::string& CIDOReport::MonthName(int month) const {
    if (month < 1 || month > 12) Raise(errSubscript);
    return m_szMonthName[static_cast<std::size_t>(month - 1)];
}

const std::string& CIDOReport::DayName(int day) const {
    if (day < 0 || day > 6) Raise(errSubscript);
    return m_szDayName[static_cast<std::size_t>(day)];
}

void CIDOReport::ConnectDocument(bool waitBox) {
    for (auto& d : docDisconnect_) d();
    docDisconnect_.clear();
    report::ReportDocument* doc = m_obDoc;
    if (!doc) return;
    auto a = doc->OnAfterLoad.Connect([this](const std::string&) {
        if (viewer_) viewer_->UpdateNavButtons(*this);
    });
    if (!waitBox) {
        docDisconnect_.push_back([doc, a] { doc->OnAfterLoad.Disconnect(a); });
        return;
    }
    auto b = doc->OnBeginDocument.Connect([this] {
        // The wait box is a courtesy: none of its failures may end the run.
        ErrObject ignored;
        std::string text;
        ResumeNext(ignored, [&] {
            text = "Please wait while the " + m_obDoc->CurrentSection()->Title() +
                   " report is being generated. " +
                   "This process may take a long time depending on the amount of data to report.";
        });
        ResumeNext(ignored, [&] { s_.input.Popup().Text(text); });
        ResumeNext(ignored, [&] { s_.input.Popup().PopUp(s_.mainWindow); });
        ResumeNext(ignored, [&] { s_.input.Popup().Window().Refresh(); });
    });
    auto c = doc->OnEndDocument.Connect([this] {
        ErrObject ignored;
        ResumeNext(ignored, [&] { s_.input.Popup().pbBar().Value(100); });
        ResumeNext(ignored, [&] { s_.input.Popup().Text("Done."); });
        ResumeNext(ignored, [&] { s_.input.Popup().Window().Refresh(); });
        ResumeNext(ignored, [&] { s_.input.Popup().CloseUp(true); });
    });
    auto d = ConnectReportMargins(*doc);
    docDisconnect_.push_back([doc, a, b, c, d] {
        doc->OnAfterLoad.Disconnect(a);
        doc->OnBeginDocument.Disconnect(b);
        doc->OnEndDocument.Disconnect(c);
        doc->OnSetMargins.Disconnect(d);
    });
}

void CIDOReport::SetDocumentObject(report::ReportDocument* doc) {
    m_obDoc = doc;
    ConnectDocument();
}

void CIDOReport::AdoptDocument(std::unique_ptr<report::ReportDocument> doc) {
    if (!doc) return;
    classDoc_ = std::move(doc);
    SetDocumentObject(classDoc_.get());
    if (viewer_) viewer_->SetDocument(m_obDoc);
}

bool CIDOReport::Attach(report::Scrivane& window) {
    return m_obDoc->AttachWindow(window.hWnd(), viewer_.get());
}

void CIDOReport::ShowError(const ErrorEventArgs& e, const std::string& context) {
    ErrObject err;
    err.Number = e.Number;
    err.Description = e.Description;
    ShowErrorReport(s_.host, err, context, e.Library, e.ClassName, e.Method);
}

void CIDOReport::UpdateProgress(int n, int total) {
    if (total <= 0) return;
    ErrObject ignored;
    ResumeNext(ignored, [&] { s_.input.Popup().pbBar().Value(100 * n / total); });
}

void CIDOReport::BeginDriverSection(const std::string& file, const std::string& title) {
    auto& pds = s_.PDS();
    bool ok = false;
    m_obDoc->BeginSection(file, WorkingFolder(), title, pds.Project()->JobName(), pds.CompanyName(),
                          pds.AppName(), pds.AppVersion(), 1, ok);
}

void CIDOReport::BeginInputSection(const std::string& file, const std::string& title) {
    BeginDriverSection(file, title);
    report::ReportDocument& d = *m_obDoc;
    d.SetRedraw(false);
    long zero = 0;
    d.ResetFormatting(zero);
    d.SetAutoRepaginate(false);
    d.SetFontName("Arial");
    d.SetFontSize(8);
}

void CIDOReport::SetDocumentDefaults() {
    long zero = 0;
    m_obDoc->ResetFormatting(zero);
    m_obDoc->SetFontName("Arial");
    m_obDoc->SetFontSize(9);
    m_obDoc->SetFlowMode(1);
}

void CIDOReport::CommonHdrFtr() { WritePageFrame(*m_obDoc, Now(), false); }

void CIDOReport::EndSection() {
    if (!run_ || m_obDoc != run_->DocumentObject())
        Raise(errInvalidProcCall, "A report of the driver is written on its run frame.");
    run_->EndSection();
}

bool CIDOReport::WriteOnRunFrame(const std::function<bool()>& write) {
    run_->SetDataObject(selection_.get());
    if (!run_->Attach(viewer_->Scrivane1)) return false;
    m_obDoc = run_->DocumentObject();
    ConnectDocument(false);
    viewer_->SetDocument(m_obDoc);
    if (!write()) {
        // The report said why it wrote nothing.
        run_->FailRun();
        return false;
    }
    if (!run_->FinishRun(true)) return false;
    AdoptDocument(run_->Release());
    return true;
}

// ---- the run ----

void CIDOReport::BuildReport(int& mode, int categoryCode, const std::vector<double>& selection,
                             bool preview, bool /*showLogo*/) {
    selectionList_ = selection;
    s_.host.DoEvents();
    if (s_.mainWindow) s_.mainWindow->SetMousePointer(11);
    bool r = false;
    failureShown_ = false;
    r = CreateContext(preview, mode, categoryCode);
    endedCancelled_ = viewer_ && !viewer_->CanBeShown();
    s_.host.Screen().SetMousePointer(0);
    if (s_.mainWindow) s_.mainWindow->SetMousePointer(0);

    auto refresh = [this] {
        ErrObject ignored;
        if (s_.mainForm)
            ResumeNext(ignored, [&] {
                forms::ListView& list = s_.mainForm->ItemList();
                FillListView(s_, list, GetCurrentCategory(list));
            });
    };
    if (r && viewer_ && !viewer_->CanBeShown()) {
        // A report class cancelled: its section files stay until the next run deletes them.
        viewer_->ClearCancelled();
        viewer_->SetDocument(nullptr);
        viewer_->Unload();
        viewer_.reset();
        refresh();
        return;
    }
    if (r && viewer_) {
        report::ReportDocument* doc = viewer_->GetDocument();
        // A run that made no report has nothing to show: no viewer opens on an empty window.
        if (doc && preview && doc->Count() == 0) doc = nullptr;
        if (doc && preview) {
            // The viewer opens on the first report: a builder that left no section in the
            // editor (every input report) would otherwise open it on an empty window with
            // its Previous and Next disabled.
            const report::EditorWindow* editor = doc->EditorWindowHandle();
            if (doc->Count() > 0 && (!editor || !editor->Shown())) {
                bool ok = false;
                doc->LoadSection(1, ok);
            }
            // A report class loads its first section into a document of its own before the
            // driver adopts it, so that load never reached the buttons: set them now.
            viewer_->UpdateNavButtons(*this);
            viewer_->Show(forms::vbModal, s_.mainWindow);
        } else if (doc && doc->Count() > 1 && doc->EditorWindowHandle() &&
                   !doc->EditorWindowHandle()->PrinterInstalled()) {
            PrintSetToPdfFiles(*doc);
        } else if (doc) {
            const int n = doc->Count();
            for (int i = 1; i <= n; ++i) {
                bool ok = false;
                // A lone section is printed as it stands when the editor shows it; a document
                // whose section was never shown loads it first, or nothing would print.
                const bool shown = doc->EditorWindowHandle() && doc->EditorWindowHandle()->Shown();
                if (doc->Count() > 1 || !shown) doc->LoadSection(i, ok);
                // Without a printer each report goes to a PDF file the user names, as the
                // viewer's Print does; Cancel in that dialog stops the reports still to come.
                if (const report::EditorWindow* editor = doc->EditorWindowHandle();
                    editor && !editor->PrinterInstalled()) {
                    const bool goOn = viewer_->PrintReport(false);
                    s_.host.DoEvents();
                    if (!goOn) break;
                    continue;
                }
                if (!doc->PrintSection(0))
                    s_.host.MsgBox(
                        "The report \"" + doc->Section(i).Title() + "\" could not be printed.",
                        vbExclamation | vbOKOnly, kAppTitle);
                s_.host.DoEvents();
            }
        }
    }
    DeleteSectionFiles();
    if (viewer_) {
        ErrObject ignored;
        ResumeNext(ignored, [&] { viewer_->SetDocument(nullptr); });
        ResumeNext(ignored, [&] { viewer_->Unload(); });
        viewer_.reset();
    }
    refresh();
}

void CIDOReport::PrintSetToPdfFiles(report::ReportDocument& doc) {
    // Without a printer a set of reports goes to PDF files in one folder, asked for once:
    // each file is named after its report and item, as the viewer's Print offers it.
    const int n = doc.Count();
    std::vector<std::string> names;
    {
        std::set<std::string> taken;
        for (int i = 1; i <= n; ++i) {
            // Two reports of the same name (two items called alike) each keep a file.
            const std::string stem = ReportFileStem(doc.Section(i), viewer_->ItemNames());
            std::string name = stem + ".pdf";
            for (int k = 2; taken.count(name); ++k)
                name = stem + " (" + std::to_string(k) + ").pdf";
            taken.insert(name);
            names.push_back(name);
        }
    }
    std::optional<std::string> folder;
    for (;;) {
        folder = forms::BrowseForFolder(s_.host, "Print to PDF Files",
                                        ReportStartFolder(services_.viewer.tempPath));
        if (!folder || folder->empty()) return;  // cancelled: nothing is printed
        // Files of an earlier print are replaced only when the user says so, once for the
        // set, as a single report's Print asks for its file; No chooses another folder.
        std::vector<std::string> existing;
        for (const std::string& name : names) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::path(*folder) / name, ec))
                existing.push_back(name);
        }
        if (existing.empty()) break;
        std::string list;
        for (std::size_t i = 0; i < existing.size() && i < 5; ++i) list += "\r\n" + existing[i];
        if (existing.size() > 5)
            list += "\r\n(and " + std::to_string(existing.size() - 5) + " more)";
        const std::string what = existing.size() == 1 ? "1 of these report files already exists"
                                                      : std::to_string(existing.size()) +
                                                            " of these report files already exist";
        if (s_.host.MsgBox(what + " in " + *folder + ":" + list +
                               "\r\n\r\nDo you want to replace " +
                               (existing.size() == 1 ? "it" : "them") + "?",
                           vbExclamation | vbYesNo, kAppTitle) == vbYes)
            break;
    }
    int written = 0;
    for (int i = 1; i <= n; ++i) {
        bool ok = false;
        doc.LoadSection(i, ok);
        const std::string path =
            (std::filesystem::path(*folder) / names[static_cast<std::size_t>(i - 1)]).string();
        if (!viewer_->PrintToPdfFile(path)) break;
        ++written;
        s_.host.DoEvents();
    }
    RememberReportPath((std::filesystem::path(*folder) / "x").string());
    if (written > 0)
        s_.host.MsgBox(std::to_string(written) + (written == 1 ? " report was" : " reports were") +
                           " printed to PDF files in " + *folder + ".",
                       vbInformation | vbOKOnly, kAppTitle);
}

void CIDOReport::DeleteSectionFiles() {
    // Only directly inside an existing working folder: an empty path would aim at the root.
    const std::string folder = WorkingFolder();
    if (folder.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    // Only the sections this report wrote, each by the stamp its write took: a user's own
    // .RTF in the project folder, or one put under a section's name since, stays as it is.
    win::GuardedFolder work(folder);
    const std::filesystem::path here = (std::filesystem::path(folder) / "").lexically_normal();
    // The documents the driver holds itself (its own and the one it adopted from a report
    // class or a run): the others may be gone by now.
    for (const report::ReportDocument* doc : {&ownDoc_, classDoc_.get()}) {
        for (int i = 1; doc && i <= doc->Count(); ++i) {
            const report::ReportSection& s = doc->Section(i);
            if (s.Written() && (std::filesystem::path(s.Folder()) / "").lexically_normal() == here)
                (void)work.Remove(s.FileName(), win::WriteProof::SameFile(*s.Written()));
        }
    }
}

void CIDOReport::CloseIndexDb() {
    selection_.reset();
    if (indexDb_) {
        ErrObject ignored;
        ResumeNext(ignored, [&] { indexDb_->Close(); });
        indexDb_.reset();
    }
}

bool CIDOReport::FailureTail(const ErrObject& err) {
    const auto say = [&] {
        OnError(ErrorEventArgs{err.Number, err.Description, kProjectLib, "CIDOReport",
                               "CreateContext()"});
        // Nothing listens to the driver's event during a run: the run says it once here, so
        // a failed run does not end in silence.
        if (!failureShown_) {
            failureShown_ = true;
            ShowErrorReport(s_.host, err, "", kProjectLib, "CIDOReport", "CreateContext()");
        }
    };
    // Before the run's frame there is neither a wait box nor a viewer.
    if (run_)
        run_->FailRun(say);
    else
        say();
    CloseIndexDb();
    return false;
}

bool CIDOReport::OpenSelection(int category) {
    indexDb_ = db::OpenDatabase(s_.paths.g_szIndexDb);
    std::string sql = std::string("SELECT * FROM ") + IndexTableOf(category) + " WHERE ";
    std::vector<db::Value> params;
    if (selectionList_.empty()) {
        sql += "1 = 0";
    } else {
        sql += "nIndex IN (";
        for (std::size_t i = 0; i < selectionList_.size(); ++i) {
            sql += i ? ", ?" : "?";
            params.emplace_back(selectionList_[i]);
        }
        sql += ")";
    }
    sql += " ORDER BY szName ASC";
    selection_ = indexDb_->OpenRecordset(sql, db::dbOpenDynaset, 0, params);
    if (selection_->Eof()) {
        s_.host.MsgBox(std::string("Reports cannot be generated because no ") +
                           CategoryPlural(category) + " exist.",
                       vbExclamation | vbOKOnly, kAppTitle);
        CloseIndexDb();
        return false;
    }
    // The items' names, for the names of the run's files.
    std::vector<std::string> names;
    for (; !selection_->Eof(); selection_->MoveNext())
        names.push_back(Trim(selection_->Get("szName").AsText()));
    selection_->MoveFirst();
    if (viewer_) viewer_->SetItemNames(std::move(names));
    return true;
}

bool CIDOReport::CreateContext(bool& preview, int mode, int category) {
    try {
        // B: the document of the run and the hidden viewer.
        viewer_ = std::make_unique<frmReport>(s_.host, services_.viewer);
        viewer_->Load();
        run_ = std::make_unique<DriverRun>(s_, *viewer_);
        if (services_.viewer.pictureRenderer)
            m_obDoc->SetPictureRenderer(services_.viewer.pictureRenderer);
        if (!Attach(viewer_->Scrivane1)) return false;
        viewer_->SetDocument(m_obDoc);

        const bool designOrSim = mode == rmDesign || mode == rmSimulation;
        if (mode != rmInputData && !designOrSim) return true;
        if (designOrSim && category < 2) return true;  // nothing to build: an empty viewer
        if (category < rcWeather || category > rcFuelRates) return true;

        // Builders of other families: said before anything is asked of the user.
        const BuilderKey* key = BuilderKeyOf(category, mode);
        if (key && !services_.builders.Find(key->key)) {
            s_.host.MsgBox(
                std::string("The ") + key->reportName + " report is not available in this version.",
                vbExclamation | vbOKOnly, kAppTitle);
            return false;
        }
        const int kind = OptionsKindOf(category, mode);
        if (kind && !services_.simControl) {
            s_.host.MsgBox("The simulation control is not available in this version.",
                           vbExclamation | vbOKOnly, kAppTitle);
            return false;
        }

        if (category == rcWeather) {
            m_obOptions.SetReportKind(rokWeather);
            m_obOptions.Load(s_.paths.g_szReportFile);
            m_obOptions.SetProgramMode(Mode_);
            int result = 0;
            m_obOptions.ShowDialog(result);
            if (result != 1) return false;
            preview = !m_obOptions.PrintWithoutPreview();
            return WriteOnRunFrame([&] { return RunBuilder(*key, mode, category); });
        }

        if (!OpenSelection(category)) return false;

        if (kind) {
            if (!RunOptions(kind, preview)) {
                CloseIndexDb();
                return false;
            }
            if (!Calculate(kind, mode, category)) return false;
            CloseIndexDb();
            return true;
        }

        bool ok = true;
        if (category == rcSystems || category == rcPlants || category == rcBuildings) {
            // Their report classes write on frames of their own.
            m_obDoc->Reset();
            ok = RunBuilder(*key, mode, category);
        } else {
            ok = WriteOnRunFrame([&] {
                switch (category) {
                    case rcElectricRates:
                    case rcFuelRates:
                        m_obRate = std::make_unique<items::RateData>();
                        m_obRate->SetDataFile(category == rcElectricRates
                                                  ? s_.paths.g_szElectricRateFile
                                                  : s_.paths.g_szFuelRateFile);
                        m_obRate->SetRateKind(category == rcElectricRates ? m44::RateKind::Electric
                                                                          : m44::RateKind::Fuel);
                        m_obRate->OnError.Connect(
                            [this](const ErrorEventArgs& e) { ShowError(e, ""); });
                        pRateInputData();
                        return true;
                    case rcChillers:
                        pChillerInputData();
                        return true;
                    case rcBoilers:
                        pBoilerInputData();
                        return true;
                    case rcTowers:
                        pTowerInputData();
                        return true;
                    default:
                        return RunBuilder(*key, mode, category);
                }
            });
        }
        CloseIndexDb();
        return ok;
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        return FailureTail(err);
    }
}

bool CIDOReport::RunOptions(int kind, bool& preview) {
    m_obOptions.SetReportKind(kind);
    m_obOptions.Load(s_.paths.g_szReportFile);
    m_obOptions.SetProgramMode(s_.QZTMode);
    if (kind >= rokSystemSimulation) {
        bool flag = false;
        m_obOptions.PrepareSimulation(flag);
        selection_->MoveLast();
        selection_->MoveFirst();
        if ((kind == rokSystemSimulation || kind == rokPlantSimulation) && !FillOutputList(kind))
            return false;
    }
    int result = 0;
    m_obOptions.ShowDialog(result);
    if (result != 1) return false;
    preview = !m_obOptions.PrintWithoutPreview();
    return true;
}

bool CIDOReport::FillOutputList(int kind) {
    SimulationOptionsBase& part =
        kind == rokSystemSimulation
            ? static_cast<SimulationOptionsBase&>(m_obOptions.SystemSimulation())
            : m_obOptions.PlantSimulation();
    const long count = selection_->RecordCount();
    const items::ResultKind* results =
        items::FindResultKind(kind == rokSystemSimulation ? items::catAirSystem : items::catPlant);
    const items::StageState simulation =
        items::StateOf(selection_->Get(results->simulation.doneField),
                       selection_->Get(results->simulation.changedField));
    if (count > 1) {
        part.ClearOutputs(0, -999);
        return true;
    }
    // One simulated, unchanged air system offers the outputs it keeps, each of which must be
    // labelled. A plant, or a system not simulated yet (or changed since), is offered what
    // its simulation is about to make, so that its graphs can be chosen before the first
    // run; that offer only helps the choice: an item or label that cannot be read leaves it
    // out, and the run reports the item as it always does.
    const bool offer = kind == rokPlantSimulation || simulation != items::StageState::Current;
    const auto index = static_cast<std::int16_t>(selection_->Get("nIndex").AsLong());
    std::vector<int> flags;
    if (kind == rokSystemSimulation) {
        items::AirSystemData system;
        system.SetWorkFolder(s_.paths.g_szSystemFolder);
        system.SetFilePrefix(s_.paths.g_szSystemFilePrefix);
        system.SetDatabase(indexDb_);
        if (!offer) system.OnError.Connect([this](const ErrorEventArgs& e) { ShowError(e, ""); });
        if (!system.Load(index)) {
            part.ClearOutputs(0, -999);
            if (offer) return true;
            s_.host.MsgBox("Could not load air system info", vbOKOnly, kAppTitle);
            return false;
        }
        if (offer) system.General().SetOutputFlags();
        for (int j = 1; j <= system.General().OutputCount(); ++j)
            flags.push_back(system.General().OutputFlag(j));
    } else {
        items::PlantObject plant;
        plant.SetWorkFolder(s_.paths.g_szPlantFolder);
        plant.SetFilePrefix(s_.paths.g_szPlantFilePrefix);
        plant.SetDatabase(indexDb_);
        if (!plant.Load(items::ppGeneral | items::ppData, index)) {
            part.ClearOutputs(0, -999);
            return true;
        }
        plant.General().SetOutputFlags();
        for (int j = 1; j <= plant.General().OutputCount(); ++j)
            flags.push_back(plant.General().OutputFlag(j));
    }
    std::shared_ptr<db::Database> dataDb;
    try {
        dataDb = db::OpenDatabase(s_.paths.g_szProgramDataDb, false, true);
    } catch (const RuntimeError&) {
        dataDb.reset();
    }
    if (!dataDb && !offer)
        s_.host.MsgBox("Could not load output flags from database.", vbOKOnly, kAppTitle);
    part.Outputs().Clear();
    for (const int flag : flags) {
        std::shared_ptr<db::Recordset> rs;
        try {
            if (dataDb)
                rs = dataDb->OpenRecordset("SELECT * FROM OutFlags WHERE nOutflag = ?",
                                           db::dbOpenDynaset, 0, {db::Value(flag)});
        } catch (const RuntimeError&) {
            rs.reset();
        }
        if (!rs || rs->Eof()) {
            if (offer) continue;
            s_.host.MsgBox("Could not load output flags from database.", vbOKOnly, kAppTitle);
            return false;
        }
        const auto month = static_cast<std::int16_t>(rs->Get("nMonthUnits").AsLong());
        const auto hour = static_cast<std::int16_t>(rs->Get("nHourUnits").AsLong());
        const std::string label = rs->Get("szColumnLabel").AsText() + " (" +
                                  (UnitCaption ? UnitCaption->UnitCaption(month) : "") + ")";
        part.Outputs().Add(static_cast<std::int16_t>(rs->Get("nOutflag").AsLong()), label, month,
                           hour);
    }
    if (dataDb) dataDb->Close();
    return true;
}

void CIDOReport::PopulateSimCommonData(simcontrol::CSCCommonData& record, int itemKind, long mode) {
    bool peak = true;
    long month = 0;
    std::int16_t hour = 0;
    if (itemKind == 3 && mode == rmDesign) {
        auto& o = m_obOptions.SystemDesign();
        peak = o.ForPeakHour(4);
        month = o.Month(4);
        hour = o.Hour(4);
    } else if (itemKind == 2 && mode == rmDesign) {
        peak = false;
        month = m_obOptions.PlantDesign().Month(0);
    }
    const auto& p = s_.paths;
    const std::string pdsg = s_.PDS().Pdsg();
    record.Populate(p.g_szIndexDb, p.g_szCityWeatherDb, p.g_szRunErrorDb, p.g_szDesignWeatherFile,
                    p.g_szSpaceFile, p.g_szScheduleFile, p.g_szShadeFile, p.g_szDoorFile,
                    p.g_szWallFile, p.g_szWindowFile, p.g_szRoofFile, p.g_szTowerFile,
                    p.g_szBoilerFile, p.g_szChillerFile, p.g_szFuelRateFile, p.g_szElectricRateFile,
                    p.g_szSimWeatherFile, m_szWorkPath, pdsg, pdsg + "D", peak, month, hour);
    record.SetUnitSystem(s_.input.UnitCaption().UnitType());
}

bool CIDOReport::Calculate(int kind, int mode, int category) {
    m_obCommonData = std::make_unique<simcontrol::CSCCommonData>();
    simcontrol::CSCCommonData& record = *m_obCommonData;
    if (!m_SimCtrl) {
        m_SimCtrl = services_.simControl();
        m_SimCtrl->OnError.Connect([this](const ErrorEventArgs& e) {
            // A run the user cancelled ends quietly: nothing went wrong, and what was
            // calculated before the stop is kept whole.
            if (m_SimCtrl && m_SimCtrl->Cancelled()) return;
            ShowError(e, "System generated error. Please see details for more information.");
        });
    }
    const int itemKind = category == rcSystems ? 3 : category == rcPlants ? 2 : 1;
    PopulateSimCommonData(record, itemKind, mode);
    simcontrol::ReportOptionKind* part = m_obOptions.PartOfKind(kind);
    if (!part || !m_SimCtrl->CreateSimContext(record, *part, selectionList_)) {
        run_->FailRun([&] {
            s_.host.MsgBox(
                "An error occurred while trying to initialize data in Simulation Controller "
                "module.",
                vbCritical | vbOKOnly, kAppTitle);
        });
        // Nothing was calculated, so there is nothing to show: the run ends here.
        CloseIndexDb();
        return false;
    }
    const SimCtrlResult rc = m_SimCtrl->Run();
    switch (rc) {
        case SC_OK: {
            selection_->MoveFirst();
            return RunBuilder(*BuilderKeyOf(category, mode), mode, category);
        }
        case SC_DATA_ERROR: {
            const int answer = s_.host.MsgBox(
                "Errors were found while preparing to run calculations. "
                "Would you like to generate an error report?",
                vbYesNo | vbQuestion, kAppTitle);
            if (answer == vbYes)
                return WriteOnRunFrame([this] {
                    pCalcErrorReport();
                    return true;
                });
            // Calculations were not run because of data errors, as the user chose.
            run_->FailRun();
            CloseIndexDb();
            return false;
        }
        case SC_SYSERROR:
        case SC_OUPUT_TOO_LONG:
            // Simulation control has said what went wrong through its own error event.
            run_->FailRun();
            CloseIndexDb();
            return false;
        default:
            // An unknown result calculated nothing the viewer could show.
            run_->FailRun([&] {
                s_.host.MsgBox("Simulation control ended with an unknown result (" +
                                   std::to_string(static_cast<int>(rc)) + ").",
                               vbCritical | vbOKOnly, kAppTitle);
            });
            CloseIndexDb();
            return false;
    }
}

bool CIDOReport::RunBuilder(const BuilderKey& key, int mode, int category) {
    const ReportBuilder* b = services_.builders.Find(key.key);
    if (!b) {
        s_.host.MsgBox(
            std::string("The ") + key.reportName + " report is not available in this version.",
            vbExclamation | vbOKOnly, kAppTitle);
        return false;
    }
    ReportBuildRequest request{*this, mode, category};
    return (*b)(request);
}

void CIDOReport::pCalcErrorReport() {
    using report::Missing;
    auto& d = *m_obDoc;
    BeginDriverSection("CERPT.RTF", "Calculation Error Report");
    d.SetRedraw(false);
    long zero = 0;
    d.ResetFormatting(zero);
    d.SetFlowMode(1);
    d.SetOrientation(2);
    d.SetAutoRepaginate(false);
    d.SetFontName("Arial");
    d.SetFontSize(9);
    d.AddBlankLines(1);
    d.AddParagraph("Errors were found while preparing for calculations.", Missing, Missing, 0x8000L,
                   2, Missing, 1, 0x80000000L, -1);
    d.AddParagraph("These errors must be corrected before calculations can be run.", Missing,
                   Missing, 0x8000L, 2, Missing, 1, 0x80000000L, -1);
    d.AddBlankLines(1);
    const std::vector<CSimCtlErrStruct> errors = m_SimCtrl->GetSimError();
    const int n = static_cast<int>(errors.size());
    auto grid = d.AddGrid(n + 1, 4);
    const double widths[4] = {1.0, 2.5, 0.5, 5.0};
    for (int c = 1; c <= 4; ++c) grid->Columns().Item(c).SetWidth(widths[c - 1]);
    const char* heads[4] = {"Type", "Name", "Error", "Description"};
    for (int c = 1; c <= 4; ++c) grid->Cell(1, c).SetShadeColor(kShade);
    for (int c = 1; c <= 4; ++c) {
        auto& cell = grid->Cell(1, c);
        cell.SetAlignment(1);
        cell.SetVerticalAlignment(1);
        cell.SetBold(true);
        cell.SetText(std::string(heads[c - 1]));
    }
    grid->Rows().Item(1).SetHeight(0.21875);
    for (int row = 2; row <= grid->Rows().Count(); ++row) {
        const CSimCtlErrStruct& e = errors[static_cast<std::size_t>(row - 2)];
        grid->Rows().Item(row).SetHeight(0.21875);
        grid->Cell(row, 1).SetAlignment(1024);
        grid->Cell(row, 1).SetText(e.ObjectType);
        grid->Cell(row, 2).SetAlignment(1024);
        grid->Cell(row, 2).SetText(e.ObjectName);
        grid->Cell(row, 3).SetAlignment(1);
        grid->Cell(row, 3).SetText(std::to_string(e.Number));
        grid->Cell(row, 4).SetAlignment(1024);
        grid->Cell(row, 4).SetText(e.Description);
        for (int c = 1; c <= 4; ++c) grid->Cell(row, c).SetVerticalAlignment(1);
    }
    grid->Rows().Item(1).SetIsHeader(true);
    grid->SetLayoutMode(1);
    bool ok = false;
    grid->Commit(ok);
    grid.reset();
    EndSection();
    d.SetZoom(75);
}

void CIDOReport::LoadGlazingLibraries() {
    // A missing library is an installation fault: it is reported, never created empty in the
    // program folder.
    auto load = [](const std::string& path) {
        auto names = items::ReadGlazingNames(path, items::kGlazingNameBytes);
        if (names.size() > 32768) Raise(errOverflow, "Too many entries in " + path);
        return names;
    };
    m_szFrameTypes = load(s_.paths.g_szFrameLib);
    m_szInternalShades = load(s_.paths.g_szInternalShadeLib);
}

void RegisterReportDriver(AppState& s, ReportDriverServices services) {
    if (!services.optionsDialog) services.optionsDialog = MakeReportOptionsDialog(s.host);
    if (!services.builders.Find("AirSystemSimulation"))
        services.builders.entries["AirSystemSimulation"] = BuildAirSystemSimulation;
    if (!services.builders.Find("AirSystemDesign"))
        services.builders.entries["AirSystemDesign"] = BuildAirSystemDesign;
    s.plugins.reportDriver = [&s, services]() -> std::unique_ptr<IReportDriver> {
        return std::make_unique<CIDOReport>(s, services);
    };
}

}  // namespace m44::qzt
