// The input data run over the selected air systems: one section per system, chapters 1 to 5
// in their fixed order, the wait box's progress, then the first section shown.
#include <algorithm>
#include <cmath>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/CSysReports.h"
#include "app/reports/frmReport.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "project_services/clsProject.h"

namespace m44::qzt {

namespace {

// The wait box is a courtesy: none of its failures may end the run.
template <class F>
void Quietly(F&& f) {
    ErrObject ignored;
    ResumeNext(ignored, std::forward<F>(f));
}

}  // namespace

int InputProgress(long begun, long count) {
    if (count < 1) return 0;
    const double pct = std::floor(100.0 / static_cast<double>(count) * static_cast<double>(begun));
    return static_cast<int>(std::clamp(pct, 0.0, 100.0));
}

bool InputReport::MakeSystems() {
    db::Recordset& sel = *rep_.DataObject();
    rep_.InitNameTables(false);
    // The wait box tells which section is being written, and when it is done: the report
    // class's own handlers, as for every run.
    // One connection of the project index serves the whole run: the system, schedules,
    // towers, boilers and the space names.
    db_ = db::OpenDatabase(s_.paths.g_szIndexDb);
    sys_.SetDatabase(db_);
    sys_.SetWorkFolder(s_.paths.g_szSystemFolder);
    sys_.SetFilePrefix(s_.paths.g_szSystemFilePrefix);

    // The count of the selection's rows, not of the rows visited so far.
    long count = 0;
    if (!sel.Eof()) {
        sel.MoveLast();
        count = sel.RecordCount();
        sel.MoveFirst();
    }
    long begun = 0;
    doc_.SetRedraw(false);
    doc_.SetAutoRepaginate(false);
    auto& pds = s_.PDS();
    if (!sel.Eof()) Quietly([&] { s_.input.Popup().PopUp(s_.mainWindow); });
    while (!sel.Eof()) {
        ++begun;
        const long index = sel.Get("nIndex").AsLong();
        sys_.SetLoadParts(items::aspAll);
        if (index < 1 || index > 32767 || !sys_.Load(static_cast<std::int16_t>(index))) {
            // The systems before it are shown as they were ended; none after it is begun. The
            // message comes once the wait box is closed, whichever way the run ends.
            const auto say = [&] {
                s_.host.MsgBox(
                    "An error occurred while loading Air System " + std::to_string(index),
                    vbOKOnly);
            };
            const bool any = rep_.FinishRun(true, say);
            if (any) say();
            return any;
        }
        const std::string title = Trim(sys_.General().Name()) + " Input Data";
        bool ok = false;
        doc_.BeginSection("A" + std::to_string(index) + "INPT.RTF", pds.Project()->WorkingJobPath(),
                          title, pds.Project()->JobName(), pds.CompanyName(), pds.AppName(),
                          pds.AppVersion(), 1, ok);
        if (!ok)
            Raise(errPathFileAccess,
                  "The section of Air System " + std::to_string(index) + " could not be begun.");
        rep_.SetDocumentDefaults();
        doc_.SetFlowMode(1);
        doc_.AddBlankLines(1);
        doc_.BeginBlock();
        if (GeneralDetails()) {
            VentilationBlocks();
            PreconditioningBlocks();
            CentralCoilBlocks();
            FanBlock(0);
            FanBlock(1);
            DuctBlock();
            FanBlock(2);
        }
        MakeInputZoneSection();
        if (s_.QZTMode == -1) MakeInputEquipmentSection();
        sel.MoveNext();
        rep_.EndSection();
        const int pct = InputProgress(begun, count);
        Quietly([&] {
            if (s_.input.Popup().IsLoaded()) s_.input.Popup().pbBar().Value(pct);
        });
        if (onProgress) onProgress(pct);
    }
    return rep_.FinishRun(true);
}

bool BuildAirSystemInput(ReportBuildRequest& request, const std::function<void(int)>& onProgress) {
    return RunAirSystemReports(request, [&](CSysReports& rep, CIDOReport&) {
        InputReport run(rep);
        run.onProgress = onProgress;
        return run.MakeSystems();
    });
}

}  // namespace m44::qzt
