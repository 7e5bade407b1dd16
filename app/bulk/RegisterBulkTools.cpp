// The bulk data tools behind the main window's import, rotate, replace and convert commands.
#include "app/bulk/RegisterBulkTools.h"

#include "app/bulk/CDataImport.h"
#include "app/bulk/frmConvertVxData.h"
#include "app/bulk/frmRotate.h"
#include "app/main/AppState.h"
#include "platform/forms/ListView.h"

namespace m44::bulk {

void RegisterBulkTools(qzt::AppState& state, std::function<void(int ms)> pause) {
    qzt::AppState* s = &state;
    state.plugins.dataImport = [s, pause]() -> std::unique_ptr<qzt::IDataImport> {
        auto importer = std::make_unique<CDataImport>(*s);
        if (pause) importer->pause = pause;
        return importer;
    };
    state.plugins.rotateTool = [s](forms::Form& opener, forms::ListView& list) {
        frmRotate dlg(*s);
        dlg.SetListObject(&list);
        dlg.Show(forms::vbModal, &opener);
    };
    state.plugins.convertDialog = [s]() {
        frmConvertVxData dlg(*s);
        dlg.Show(forms::vbModal, s->mainWindow);
        qzt::ConvertChoice choice;
        choice.Cancel = dlg.Cancel;
        choice.FromVersion = dlg.FromVersion;
        choice.ArchiveFileName = dlg.ArchiveFileName;
        return choice;
    };
}

}  // namespace m44::bulk
