// Where the later subsystems plug into the main program: item editors, the weather editor,
// the report driver, the bulk tools, the importer, the upgrade of older data and the tag
// export. A slot left empty makes its command say that the feature is not available.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"
#include "platform/win/LockFile.h"

namespace m44::forms {
class Form;
class ListView;
}  // namespace m44::forms
namespace m44::items {
class InputDataObject;
}
namespace m44::app {
class clsUnitCaption;
}
namespace m44::ps {
class clsProjectDataServer;
}

namespace m44::qzt {

// The members every item editor offers its opener.
class IItemEditor {
  public:
    virtual ~IItemEditor() = default;
    virtual void SetParentForm(forms::Form* opener) = 0;
    // The rate editor only: 0 electric, 1 fuel; other editors ignore it.
    virtual void SetFormType(int /*type*/) {}
    // The picture number of the main window's tree images shown as the editor's icon.
    virtual void SetIcon(int /*picture*/) {}
    // Opens the editor on item `index` (0 a new item) or on `object` (a prepared copy).
    virtual void Edit(long index, std::unique_ptr<items::InputDataObject> object) = 0;
};

// The report driver of one run.
class IReportDriver {
  public:
    virtual ~IReportDriver() = default;
    // The process's unit-label object: reports show values in the user's unit system.
    app::clsUnitCaption* UnitCaption = nullptr;
    virtual void SetOwner(forms::Form* owner) = 0;
    virtual void SetMode(int qztMode) = 0;
    // mode 1 input data, 2 design, 3 simulation; category code 0 to 16; item indexes.
    virtual void BuildReport(int& mode, int categoryCode, const std::vector<double>& selection,
                             bool preview, bool showLogo) = 0;
};

// The importer of items from another project.
class IDataImport {
  public:
    virtual ~IDataImport() = default;
    std::string ProjectName, SourcePath;
    long ProjectID = 0;
    // The held lock file of the source project ("~" + designation + ".PLF"). The main
    // window hands it over; releasing the importer lets go of it and deletes the file.
    win::LockFile LockHandle;
    // The first failure of the run: what failed (category and the item's source name) in
    // Source, the object's or database's error in Number and Description.
    ErrObject LastError;
    virtual bool PreProcessData() = 0;
    virtual long ShowUI() = 0;  // -1 confirmed, -2 cancelled, 0 failed
    virtual bool Import() = 0;
    virtual void QueryDestructor() = 0;
    virtual void ShowImportList() = 0;
};

// The conversion of older program data.
class IDataUpgrade {
  public:
    virtual ~IDataUpgrade() = default;
    // Raised for each failure of a conversion; the main window shows the common error
    // report box for it.
    ErrorSignal OnError;
    virtual void ConvertData(int fromVersion, int toVersion, const std::string& archiveFile) = 0;
};

// The choice of the convert 4.x dialog.
struct ConvertChoice {
    bool Cancel = true;
    int FromVersion = 0;
    std::string ArchiveFileName;
};

struct Plugins {
    // Item editors by key prefix ("Spac", "Wall", ...). The editor subsystem keeps its one
    // instance and hands it out here.
    std::map<std::string, std::function<IItemEditor*()>> editors;
    // The weather editor, shown modally over `owner`; true when it closed without cancel.
    std::function<bool(forms::Form& owner)> weatherEditor;
    std::function<std::unique_ptr<IReportDriver>()> reportDriver;
    // The bulk tools: replace values in spaces, rotate the selected rows of a list.
    std::function<void(forms::Form& opener, const std::vector<std::int16_t>& indexes)> replaceTool;
    std::function<void(forms::Form& opener, forms::ListView& list)> rotateTool;
    std::function<std::unique_ptr<IDataImport>()> dataImport;
    std::function<std::unique_ptr<IDataUpgrade>(ps::clsProjectDataServer& pds)> dataUpgrade;
    std::function<ConvertChoice()> convertDialog;
    // Tag and building-data export after a save: kind 0 air-system tags, 2 plant tags,
    // 1 building simulation data; true when written.
    std::function<bool(ps::clsProjectDataServer& pds, int kind)> dataLink;
};

// The kind of item that a key prefix names, as the messages word it ("space", "cooling tower").
std::string KindOfPrefix(const std::string& prefix);

}  // namespace m44::qzt
