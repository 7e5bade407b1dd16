// The shared editor frame's steps: buttons and status bar, help-line texts, placement, the
// opener held and released, opening an item, the counted save, Cancel and closing.
#include "app/editors/common/ItemEditorFrame.h"

#include "app/core/AppState.h"
#include "app/core/IMainWindow.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/Resource.h"
#include "app/input/ShowError.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"

namespace m44::editors {

using namespace forms;

// Supplies the steps that an editor combines from opening to closing. The constructor only names
// the form; the derived editor then declares its controls and connects the form events, which lead
// back to its own FormLoad, FormActivate and FormUnload. HoldOpener and ReleaseOpener are a pair
// working on the form given to SetParentForm. A finished OK and a Cancel both end in Unload, with
// saved_ and cancelled_ telling the unload steps how the editor was left.
ItemEditorFrame::ItemEditorFrame(qzt::AppState& s, const char* formName)
    : Form(s.host, formName), s_(s) {}

ItemEditorFrame::~ItemEditorFrame() = default;

// The handlers call virtual steps through `this`, so the derived editor must still exist whenever
// one of these events fires.
void ItemEditorFrame::ConnectFormEvents() {
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
}

// Has to run from the derived destructor: by the time the frame's own destructor runs, the derived
// FormUnload can no longer be called.
void ItemEditorFrame::UnloadIfLoaded() {
    if (IsLoaded()) Try([this] { Unload(); });
}

// Only the left edge changes along the row: with left 120 and step 1300 the buttons stand at 120,
// 1420 and 2720.
void ItemEditorFrame::DeclareButtons(int left, int top, int width, int step,
                                     const char* helpCaption) {
    cmdOK = &Add<CommandButton>("cmdOK", left, top, width, 375).Caption("OK");
    cmdOK->Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", left + step, top, width, 375).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdHelp = &Add<CommandButton>("cmdHelp", left + 2 * step, top, width, 375).Caption(helpCaption);
}

void ItemEditorFrame::DeclareStatusBar(int top, int width, int height,
                                       std::initializer_list<int> panels) {
    StatusBar1 = &Add<StatusBar>("StatusBar1", 0, top, width, height);
    StatusBar1->Align(vbAlignBottom);
    for (int w : panels) StatusBar1->AddPanel("", "", sbrText).Width = w;
}

// Only a unit box carries its own limits; for other controls the pair 0, 0 stands for no range.
void ItemEditorFrame::ShowStatus(Control& c) {
    Try([&] {
        if (auto* p = dynamic_cast<controls::csPintora*>(&c))
            app::ShowControlStatus(s_.input, *this, p->Min(), p->Max());
        else
            app::ShowControlStatus(s_.input, *this, 0, 0);
    });
}

// The resource object is made at the first request and shared through the input services, so an
// editor can ask for strings without preparing anything.
std::string ItemEditorFrame::Res(long id) {
    if (!s_.input.g_obResource) s_.input.NewResource();
    return s_.input.g_obResource->GetString(id);
}

// The vertical position comes from the category tree, while the left edge, width and height come
// from the list.
void PlaceOverMainList(forms::Form& editor, qzt::AppState& s) {
    if (!s.mainForm) return;
    forms::Form& m = s.mainForm->Window();
    forms::ListView& list = s.mainForm->ItemList();
    app::ListViewPlacement w;
    w.mainLeft = m.Left();
    w.mainTop = m.Top();
    w.treeTop = s.mainForm->CategoryTree().Top();
    w.listLeft = list.Left();
    w.listWidth = list.Width();
    w.listHeight = list.Height();
    app::PositionAtListView(editor, w);
}

void ItemEditorFrame::PlaceOverList() {
    Try([this] { PlaceOverMainList(*this, s_); });
}

// The source shown is form name, dot, procedure: "FormLoad" on a form named "frmA" gives
// "frmA.FormLoad".
void ItemEditorFrame::ShowUnexpected(const RuntimeError& e, const std::string& procedure) {
    ErrObject err;
    err.Set(e);
    app::ShowError(s_.host, err, "Unexpected Error", vbExclamation, Name() + "." + procedure);
}

// The handler owns a copy of `context` but only a pointer to the frame, so `item` must not raise
// errors once the frame is gone.
void ItemEditorFrame::ReportSaveErrors(items::InputDataObject& item, const std::string& context) {
    item.OnError.Connect([this, context](const ErrorEventArgs& e) {
        qzt::ShowSaveErrorReport(s_.host, e, context);
    });
}

std::unique_ptr<items::InputDataObject> ItemEditorFrame::MakeItem(int category) {
    return qzt::MakeDataObject(s_, category);
}

// The pointer is restored before the message box waits for the user. The item must still be alive
// here, since its database is closed last; OpenFailed drops it only afterwards.
void ItemEditorFrame::TellOpenFailed(items::InputDataObject* item, const std::string& message) {
    RestorePointer();
    s_.host.MsgBox(message, vbOKOnly);
    CloseDatabaseOf(item);
}

// Does not count the attempt: the caller does that through GivingUp. A refused save leaves saved_
// as it was, so an earlier success still counts.
bool ItemEditorFrame::StoreItem(const std::function<bool()>& save) {
    if (!save()) {
        RestorePointer();
        return false;
    }
    saved_ = true;
    qzt::MarkItemSaved(s_);
    return true;
}

void ItemEditorFrame::CloseAfterOk() {
    s_.input.SetStatusText("Ready");
    Unload();
}

bool ItemEditorFrame::CancelAndClose() {
    bool done = false;
    Try([&] {
        s_.input.SetStatusText("Ready");
        // Set before Unload, because the unload steps run inside that call and may ask whether the
        // editor was cancelled.
        cancelled_ = true;
        Unload();
        // Reached only when no step before it raised an error, which is how the caller learns that
        // the editor really closed.
        done = true;
    });
    return done;
}

void ItemEditorFrame::HoldOpener() {
    if (parentForm_) parentForm_->SetEnabled(false);
}

// Shows the opener only if it is still loaded and hidden, so one that was unloaded meanwhile is
// not brought back.
void ItemEditorFrame::ReleaseOpener() {
    if (!parentForm_) return;
    parentForm_->SetEnabled(true);
    if (parentForm_->IsLoaded() && !parentForm_->Visible()) parentForm_->Show();
}

void ItemEditorFrame::CloseDatabaseOf(items::InputDataObject* item) {
    Try([item] {
        if (item) qzt::CloseObjectDatabase(*item);
    });
}

// The null test matters: without it, no opener and no main window would compare as equal.
bool ItemEditorFrame::OpenedFromMainWindow() const {
    return parentForm_ && parentForm_ == s_.mainWindow;
}

void ItemEditorFrame::RestorePointer() { s_.host.Screen().SetMousePointer(vbDefault); }

}  // namespace m44::editors
