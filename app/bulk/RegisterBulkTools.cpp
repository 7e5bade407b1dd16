// The bulk data tools behind the main window's import, rotate, replace and convert commands.
#include "app/bulk/RegisterBulkTools.h"

#include <memory>

#include "app/bulk/CDataImport.h"
#include "app/bulk/frmConvertVxData.h"
#include "app/bulk/frmReplace.h"
#include "app/bulk/frmRotate.h"
#include "app/core/AppState.h"
#include "platform/forms/ListView.h"

namespace m44::bulk {

void RegisterBulkTools(qzt::AppState& state, std::function<void(int ms)> pause) {
    qzt::AppState* s = &state;
    state.plugins.dataImport = [s, pause]() -> std::unique_ptr<qzt::IDataImport> {
        auto importer = std::make_unique<CDataImport>(*s);
        if (pause) importer->pause = pause;
        return importer;
    };
    // The replace dialog is modeless: this module keeps it until it has closed.
    auto open = std::make_shared<std::unique_ptr<frmReplace>>();
    state.plugins.replaceTool = [s, open](forms::Form& opener,
                                          const std::vector<std::int16_t>& indexes) {
        if (*open && (*open)->IsLoaded()) return;
        open->reset();
        auto dlg = std::make_unique<frmReplace>(*s);
        frmReplace* p = dlg.get();
        dlg->ParentForm(&opener);
        dlg->DataIndexes(indexes);
        // Weakly: the dialog owned by `open` holding `open` would keep both alive for ever
        // when the program ends with the dialog still open.
        dlg->OnClosed = [weak = std::weak_ptr(open), p] {
            if (auto held = weak.lock(); held && held->get() == p) held->reset();
        };
        *open = std::move(dlg);
        p->Edit(0, nullptr);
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
