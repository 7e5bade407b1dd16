// The shared library's public classes: thin shells over the shared project services run
// with the older library's generation record.
#include "project_services_v1/KVZ11.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/UiHost.h"
#include "platform/forms/qt/QtView.h"
#include "platform/runtime/MsgBox.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/NameRules.h"
#include "project_services/archive/frmProject.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/tags/clsTagServices.h"
#include "project_services_v1/OlderDialogs.h"
#include "project_services_v1/OlderLibrary.h"
#include "project_services_v1/UnitConversions.h"

namespace kvz11 {

namespace ps = m44::ps;
namespace ps1 = m44::ps1;

// Makes the public project shell around the server's project.
struct ProjectAccess {
    static clsProject Shell(const ps::ProjectPtr& project) {
        clsProject shell;
        shell.project_ = project;
        return shell;
    }
};

namespace {

const ps1::UnitConversionEntry& Entry(const void* e) {
    return *static_cast<const ps1::UnitConversionEntry*>(e);
}
ps1::UnitConversionTable& Table(void* t) { return *static_cast<ps1::UnitConversionTable*>(t); }
ps::clsProject* ProjectOf(const std::shared_ptr<void>& p) {
    return static_cast<ps::clsProject*>(p.get());
}

// Message boxes: the client's answers when it gave prompts, else real boxes.
class ClientBoxes : public m44::IMessageBoxService {
  public:
    IClientPrompts* prompts = nullptr;
    m44::MsgBoxResult MsgBox(const std::string& prompt, int buttons,
                             const std::string& title) override {
        if (prompts) return static_cast<m44::MsgBoxResult>(prompts->MsgBox(prompt, buttons, title));
        return Screen().MsgBox(prompt, buttons, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        if (prompts) {
            std::string text = defaultText;
            if (!prompts->InputBox(prompt, title, text)) return std::nullopt;
            return text;
        }
        return Screen().InputBox(prompt, title, defaultText);
    }

  private:
    m44::IMessageBoxService& Screen() {
        if (!screen_)
            screen_ = m44::forms::qt::MakeQtMessageBoxService([] { return std::string("KVZ11"); });
        return *screen_;
    }
    std::unique_ptr<m44::IMessageBoxService> screen_;
};

// The project dialogs answered by the client.
class ClientDialogs : public ps::IProjectDialogs {
  public:
    ClientDialogs(IClientPrompts& prompts, ps::clsProjectDataServer& pds)
        : prompts_(prompts), pds_(pds) {}

    void EditProject(const ps::ProjectPtr& project) override {
        clsProject shell = ProjectAccess::Shell(project);
        prompts_.EditProperties(shell);
    }
    SelectResult SelectProject(const SelectRequest& request) override {
        SelectResult r;
        std::string name = request.selectedName.value_or("");
        if (!prompts_.SelectProject(static_cast<int>(request.mode), name)) return r;
        r.okPressed = pds_.GetProjectInfo(name, r.id, r.folder);
        r.name = name;
        return r;
    }
    NameResult PromptSaveProjectAs(const SaveAsRequest& request) override {
        // The older save-as: the name dialog for a project name, then the folder dialog.
        NameResult r;
        std::string name = request.initialName;
        if (!prompts_.EnterName(1, request.title, name)) return r;
        if (!ps::ValidateProjectName(pds_.State(), name)) return r;
        bool found = false;
        if (!pds_.DoesProjectExist(name, found) || found) {
            if (found)
                pds_.State().host->MsgBox("A project named " + name + " already exists.", 48,
                                          "Save Project As");
            return r;
        }
        std::string folder = request.initialFolder;
        if (!prompts_.ChooseFolder(ps::SAVE_MODE, name, folder)) return r;
        r.ok = !folder.empty();
        r.name = name;
        r.folder = folder;
        return r;
    }
    NameResult PromptNewName(const NewNameRequest& request) override {
        NameResult r;
        std::string name = request.initialName;
        r.ok = prompts_.EnterName(static_cast<int>(request.mode), request.title, name);
        r.name = name;
        return r;
    }
    FolderResult ChooseFolder(long mode, const std::string& initialFolder,
                              const std::string& projectName) override {
        FolderResult r;
        r.folder = initialFolder;
        r.ok = prompts_.ChooseFolder(static_cast<int>(mode), projectName, r.folder);
        return r;
    }
    std::optional<std::vector<ps::FoundProject>> FindProjects(const SearchRequest&) override {
        return std::nullopt;  // a client without windows searches no disks
    }
    NotFoundResult ProjectNotFound(const std::string&, const std::string&,
                                   const std::string&) override {
        return {};  // Cancel
    }

  private:
    IClientPrompts& prompts_;
    ps::clsProjectDataServer& pds_;
};

// The screen of a client without windows: the file boxes and the archive contents dialog
// go to the client's answers; any other window is closed as if cancelled.
class ClientBackend : public m44::forms::IUiBackend {
  public:
    explicit ClientBackend(IClientPrompts& prompts) : prompts_(prompts) {}
    void RunModal(m44::forms::Form& form) override {
        if (auto* contents = dynamic_cast<ps::frmProject*>(&form)) {
            const std::string name = contents->Project() ? contents->Project()->JobName() : "";
            contents->Action(prompts_.ConfirmRetrieve(name) ? ps::frmProject::actRetrieve
                                                            : ps::frmProject::actCancel);
        }
        form.Hide();
    }
    m44::forms::Menu* PopupMenu(m44::forms::Form&, m44::forms::Menu&) override { return nullptr; }
    bool RunCommonDialog(m44::forms::CommonDialog& dialog,
                         m44::forms::CommonDialogKind kind) override {
        using Kind = m44::forms::CommonDialogKind;
        if (kind != Kind::Open && kind != Kind::Save) return false;
        std::string file = dialog.FileName;
        if (!prompts_.ChooseArchive(kind == Kind::Save, dialog.InitDir, file) || file.empty())
            return false;
        dialog.FileName = file;
        return true;
    }
    std::optional<std::string> BrowseForFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }

  private:
    IClientPrompts& prompts_;
};

}  // namespace

IClientPrompts::~IClientPrompts() = default;
bool IClientPrompts::ChooseArchive(bool, const std::string&, std::string&) { return false; }
bool IClientPrompts::ConfirmRetrieve(const std::string&) { return false; }
bool IClientPrompts::InputBox(const std::string&, const std::string&, std::string&) {
    return false;
}

// ---- clsUnitConversion / clsUnitConversions ----
long clsUnitConversion::Index() const { return Entry(entry_).index; }
double clsUnitConversion::Constant() const { return Entry(entry_).constant; }
std::string clsUnitConversion::EnglishText() const { return Entry(entry_).englishText; }
std::string clsUnitConversion::MetricText() const { return Entry(entry_).metricText; }
std::string clsUnitConversion::Reference() const { return Entry(entry_).reference; }

int clsUnitConversions::CurrentUnitOfMeasure() const { return Table(table_).currentUnitOfMeasure; }
void clsUnitConversions::CurrentUnitOfMeasure(int value) {
    Table(table_).currentUnitOfMeasure = value;
}
long clsUnitConversions::Count() const { return Table(table_).Count(); }
std::optional<clsUnitConversion> clsUnitConversions::Item(long position) const {
    if (const auto* e = Table(table_).ByPosition(position)) return clsUnitConversion(e);
    return std::nullopt;
}
std::optional<clsUnitConversion> clsUnitConversions::Item(const std::string& key) const {
    if (const auto* e = Table(table_).ByText(key)) return clsUnitConversion(e);
    return std::nullopt;
}
float clsUnitConversions::ConvertUnitValue(float value, UnitCnv kind, int convertTo) const {
    return Table(table_).ConvertUnitValue(value, kind, convertTo);
}
std::string clsUnitConversions::Lemvor(UnitCnv kind, int unitName) const {
    return Table(table_).Lemvor(kind, unitName);
}
float clsUnitConversions::CnvToDevice(float englishValue, UnitCnv kind) const {
    return Table(table_).CnvToDevice(englishValue, kind);
}
float clsUnitConversions::CnvFromDevice(float metricValue, UnitCnv kind) const {
    return Table(table_).CnvFromDevice(metricValue, kind);
}
std::string clsUnitConversions::UnitStr(UnitCnv kind) const { return Table(table_).UnitStr(kind); }

// ---- clsProject ----

bool clsProject::IsNothing() const { return !project_; }
#define KVZ11_PROJECT_TEXT(Name)                                         \
    std::string clsProject::Name() const {                               \
        return project_ ? std::string(ProjectOf(project_)->Name()) : ""; \
    }
KVZ11_PROJECT_TEXT(JobName)
KVZ11_PROJECT_TEXT(JobPath)
KVZ11_PROJECT_TEXT(WorkingJobPath)
KVZ11_PROJECT_TEXT(JobNumber)
KVZ11_PROJECT_TEXT(ContactName)
KVZ11_PROJECT_TEXT(Notes)
#undef KVZ11_PROJECT_TEXT
long clsProject::JobID() const { return project_ ? ProjectOf(project_)->JobID() : 0; }
void clsProject::JobNumber(const std::string& v) {
    if (project_) ProjectOf(project_)->JobNumber(v);
}
void clsProject::ContactName(const std::string& v) {
    if (project_) ProjectOf(project_)->ContactName(v);
}
void clsProject::Notes(const std::string& v) {
    if (project_) ProjectOf(project_)->Notes(v);
}
int clsProject::ProjectUnitOfMeasure() const {
    return project_ ? ProjectOf(project_)->ProjectUnitOfMeasure() : nENGLISH;
}
void clsProject::ProjectUnitOfMeasure(int v) {
    if (project_) ProjectOf(project_)->ProjectUnitOfMeasure(v);
}
bool clsProject::ProjectDirty() const {
    return project_ ? ProjectOf(project_)->ProjectDirty() : false;
}

// ---- clsProjectDataServer ----
struct clsProjectDataServer::Impl {
    ClientBoxes boxes;
    m44::forms::UiHost host{boxes};
    ps::LibraryState st{host};
    ps1::UnitConversionTable units;
    std::unique_ptr<ps::clsProjectDataServer> pds;
    bool dialogsInstalled = false;
    bool exportBusy = false, retrieveBusy = false;

    Impl() {
        st.variant = ps1::OlderLibraryVariant(units, st);
        pds = std::make_unique<ps::clsProjectDataServer>(st);
        auto services = std::make_unique<ps::clsTagServices>(*pds);
        tags = services.get();
        pds->SetTagServices(std::move(services));
    }
    ps::clsTagServices* tags = nullptr;
    void InstallDialogs() {
        if (dialogsInstalled) return;
        dialogsInstalled = true;
        if (boxes.prompts) {
            st.dialogs = std::make_unique<ClientDialogs>(*boxes.prompts, *pds);
            host.SetBackend(std::make_unique<ClientBackend>(*boxes.prompts));
        } else {
            m44::forms::qt::InstallQtView(host);
            ps1::InstallOlderProjectDialogs(st);
        }
    }
};

static eProjectReturnCode Code(ps::eProjectReturnCode r) {
    return static_cast<eProjectReturnCode>(static_cast<long>(r));
}

clsProjectDataServer::clsProjectDataServer() : impl_(std::make_unique<Impl>()) {}
clsProjectDataServer::~clsProjectDataServer() = default;

void clsProjectDataServer::SetClientPrompts(IClientPrompts* prompts) {
    if (!impl_->dialogsInstalled) impl_->boxes.prompts = prompts;
}

eProjectReturnCode clsProjectDataServer::PDSInitialize(const std::string& appPath,
                                                       const std::string& appPdsg,
                                                       const std::string& commandLine) {
    impl_->InstallDialogs();
    return Code(impl_->pds->PDSInitialize(appPath, appPdsg, commandLine));
}
eProjectReturnCode clsProjectDataServer::ProjectNew() { return Code(impl_->pds->ProjectNew()); }
eProjectReturnCode clsProjectDataServer::ProjectOpen(const std::string& jobName) {
    return Code(impl_->pds->ProjectOpen(jobName, "", false));
}
eProjectReturnCode clsProjectDataServer::ProjectSave() { return Code(impl_->pds->ProjectSave()); }
eProjectReturnCode clsProjectDataServer::ProjectSaveAs() {
    return Code(impl_->pds->ProjectSaveAs());
}
eProjectReturnCode clsProjectDataServer::ProjectProperties() {
    return Code(impl_->pds->ProjectProperties());
}
eProjectReturnCode clsProjectDataServer::ProjectDelete(const std::string& jobName) {
    return Code(impl_->pds->ProjectDelete(jobName, true));
}
eProjectReturnCode clsProjectDataServer::ProjectArchive() {
    return Code(impl_->pds->ProjectArchive());
}
eProjectReturnCode clsProjectDataServer::ProjectRetrieve() {
    return Code(impl_->pds->ProjectRetrieve());
}
eProjectReturnCode clsProjectDataServer::ProjectExportToPreviousVersion(
    const std::string& translatorExePath) {
    // The translator runs while the forms keep handling events: a second call meanwhile
    // is refused.
    if (impl_->exportBusy) return RETURN_USER_CANCEL;
    impl_->exportBusy = true;
    ps::eProjectReturnCode r = ps1::ExportToPreviousVersion(*impl_->pds, translatorExePath);
    if (r != ps::RETURN_OK && r != ps::RETURN_USER_CANCEL)
        ps::ShowErrorMessage(impl_->st, "Export to previous version failed.", 48,
                             "Export to Previous Version");
    impl_->exportBusy = false;
    return Code(r);
}
eProjectReturnCode clsProjectDataServer::ProjectRetrieveFromPreviousVersion(
    const std::string& translatorExePath) {
    if (impl_->retrieveBusy) return RETURN_USER_CANCEL;
    impl_->retrieveBusy = true;
    ps::eProjectReturnCode r = impl_->pds->ProjectRetrieveFromPreviousVersion(translatorExePath);
    impl_->retrieveBusy = false;
    return Code(r);
}
eProjectReturnCode clsProjectDataServer::ProjectCount(long& count, const std::string& pdsg) {
    return Code(impl_->pds->ProjectCount(count, pdsg));
}
eProjectReturnCode clsProjectDataServer::ExitProgram() { return Code(impl_->pds->ExitProgram()); }
bool clsProjectDataServer::Test_LockAllApps() {
    try {
        return ps1::LockProject(*impl_->pds);
    } catch (...) {
        // A test hook: whatever went wrong, the locks were not all taken.
        return false;
    }
}
bool clsProjectDataServer::Test_Find(const std::string&, long) { return false; }

clsProject clsProjectDataServer::Project() const {
    return ProjectAccess::Shell(impl_->pds->Project());
}
clsUnitConversions clsProjectDataServer::UnitConversions() const {
    return clsUnitConversions(&impl_->units);
}
bool clsProjectDataServer::AppDirty() const { return impl_->pds->AppDirty(); }
void clsProjectDataServer::AppDirty(bool value) { impl_->pds->AppDirty(value); }
std::string clsProjectDataServer::Pdsg() const { return impl_->pds->Pdsg(); }
std::string clsProjectDataServer::AppName() const { return impl_->pds->AppName(); }
std::string clsProjectDataServer::M44kPath() const { return impl_->pds->M44kPath(); }
std::string clsProjectDataServer::VovizePath() const { return impl_->pds->VovizePath(); }
std::string clsProjectDataServer::ConfigDb() const { return impl_->pds->ConfigDb(); }
std::string clsProjectDataServer::ProjectDb() const { return impl_->pds->ProjectDb(); }
std::string clsProjectDataServer::DLLFullVersion() const {
    return impl_->pds->DLLInfo().FullVersion();
}
std::string clsProjectDataServer::AppExePath() const { return impl_->pds->AppExePath(); }
std::string clsProjectDataServer::AppVersion() const { return impl_->pds->AppVersion(); }
int clsProjectDataServer::AppDataStyle() const { return impl_->pds->AppDataStyle(); }
std::string clsProjectDataServer::TempPath() const { return impl_->pds->TempPath(); }
short clsProjectDataServer::Brand() const { return static_cast<short>(impl_->pds->Brand()); }
bool clsProjectDataServer::gbExport() const { return impl_->pds->gbExport(); }
std::string clsProjectDataServer::CompanyLogo() const { return impl_->pds->CompanyLogo(); }
std::string clsProjectDataServer::CompanyName() const { return impl_->pds->CompanyName(); }
bool clsProjectDataServer::UserIdRequired() const { return impl_->pds->UserIdRequired(); }
std::string clsProjectDataServer::NetUserID() const { return impl_->pds->NetUserID(); }
std::string clsProjectDataServer::M44UserId() const { return impl_->pds->M44UserId(); }
long clsProjectDataServer::SetConfigValue(const std::string& key, const std::string& value,
                                          const std::string& pdsg) {
    return impl_->pds->SetConfigValue(key, value, pdsg);
}
long clsProjectDataServer::GetProjConfigValue(const std::string& key, std::string& value,
                                              const std::string& defaultValue,
                                              const std::string& pdsg) {
    return impl_->pds->GetProjConfigValue(key, value, defaultValue, pdsg);
}
long clsProjectDataServer::GetConfigValue(const std::string& key, std::string& value,
                                          const std::string& defaultValue,
                                          const std::string& pdsg) {
    return impl_->pds->GetConfigValue(key, value, defaultValue, pdsg);
}
long clsProjectDataServer::SetProjConfigValue(const std::string& projectDb, const std::string& key,
                                              const std::string& value, const std::string& pdsg) {
    return impl_->pds->SetProjConfigValue(projectDb, key, value, pdsg);
}
bool clsProjectDataServer::IsAppDataRegistered(const std::string& project,
                                               const std::string& pdsg) {
    return impl_->pds->IsAppDataRegistered(project, pdsg);
}

bool clsProjectDataServer::OpenTagData(std::string& startTag) {
    return impl_->tags->OpenTagData(startTag);
}
long clsProjectDataServer::NewTag(std::string& tagType, std::string& newTagName) {
    ps::RsPtr rs;
    return impl_->tags->NewTag(tagType, newTagName, rs);
}
long clsProjectDataServer::RenameTag(std::string& tagType, std::string& tagName,
                                     std::string& newTagName) {
    ps::RsPtr rs;
    return impl_->tags->RenameTag(tagType, tagName, newTagName, rs);
}
long clsProjectDataServer::DeleteTag(std::string& tagType, std::string& tagName) {
    return impl_->tags->DeleteTag(tagType, tagName);
}

}  // namespace kvz11
