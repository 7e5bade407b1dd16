// The element and schedule editors' frame: opening, loading, the name box, OK, Cancel,
// Help and closing.
#include "app/editors/envelope/ElementEditor.h"

#include <memory>
#include <utility>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/ItemEditorFrame.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

ElementEditor::ElementEditor(qzt::AppState& s, const ElementKind& kind)
    : Form(s.host, kind.formName), s_(s), in_(s.input), kind_(kind) {
    // Busy from the creation to the end of the first activation.
    s_.host.Screen().SetMousePointer(vbHourglass);
}

ElementEditor::~ElementEditor() {
    if (IsLoaded()) Try([this] { Unload(); });
}

void ElementEditor::DataIndex(long index) {
    if (index >= 0) dataIndex_ = static_cast<std::int16_t>(index);
}

void ElementEditor::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    if (!object && index != 0) DataIndex(index);
    if (object && !AcceptObject(object))
        Raise(errTypeMismatch, std::string(kind_.formName) + " cannot edit this kind of item");
    if (object_) ConnectEvents(*object_);
    Show(vbModeless, parentForm_);
}

void ElementEditor::DeclareNameBox(Control* container, int labelLeft, int boxLeft, int top,
                                   int boxWidth, const char* label) {
    auto& l = Add<Label>("lblName", labelLeft, top + 30, boxLeft - labelLeft - 60, 255);
    l.Caption(label);
    txtName = &Add<TextBox>("txtName", boxLeft, top, boxWidth, 285);
    txtName->MaxLength(30);
    if (container) {
        l.In(*container);
        txtName->In(*container);
    }
    // Blanks count as a name here, as the item takes them.
    if (ChecksNameOnLeave())
        DeclareRule({txtName, [this] { return !txtName->Text().empty(); }, {}, {}});
}

void ElementEditor::DeclareButtons(int left, int top, bool vertical) {
    const int dx = vertical ? 0 : 1440, dy = vertical ? 480 : 0;
    cmdOK = &Add<CommandButton>("cmdOK", left, top, 1215, 375).Caption("OK");
    cmdOK->Default(true);
    cmdCancel = &Add<CommandButton>("cmdCancel", left + dx, top + dy, 1215, 375).Caption("Cancel");
    cmdCancel->Cancel(true);
    cmdHelp =
        &Add<CommandButton>("cmdHelp", left + 2 * dx, top + 2 * dy, 1215, 375).Caption("&Help");
}

void ElementEditor::WireFrame() {
    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnUnload.Connect([this](int&) { FormUnload(); });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { qzt::ShowHelp(s_, kind_.helpContext); });
    if (!txtName) return;
    txtName->OnChange.Connect([this] {
        if (!m_bDataReady) return;
        Try([&] { StoreName(txtName->Text()); });
        UpdateCaption();
    });
    txtName->OnGotFocus.Connect([this] {
        Try([&] { app::ShowValidRange(in_, *txtName, 0); });
        txtName->SelectAll();
        // The widest name the box takes: the landed objects return names unpadded.
        Status("Input Range: 1 to " + std::to_string(txtName->MaxLength()) + " char(s).");
    });
    txtName->OnLostFocus.Connect([this] {
        if (!ChecksNameOnLeave() || LeavingToCancel()) return;
        Try([&] { in_.TxtVal().ValidateFixedRangeString(*txtName, true); });
        Status("Ready");
    });
}

void ElementEditor::ConnectEvents(items::InputDataObject& obj) {
    obj.OnError.Connect([this](const ErrorEventArgs& e) {
        qzt::ShowSaveErrorReport(s_.host, e, kind_.saveContext);
    });
    obj.OnUpdateDependencies.Connect([](bool& overrideDefault) { overrideDefault = false; });
}

void ElementEditor::UpdateCaption() {
    Try([&] { Caption(kind_.captionPrefix + Trim(CaptionName()) + "]"); });
}

void ElementEditor::Status(const std::string& text) { in_.SetStatusText(text); }

bool ElementEditor::LeavingToCancel() const { return ActiveControl() == cmdCancel; }

void ElementEditor::FormLoad() {
    Try([this] { PlaceOverMainList(*this, s_); });
    // The owner is set by the show; the opener waits while the editor is open.
    if (parentForm_) parentForm_->SetEnabled(false);
    Try([this] { in_.UnitCaption().SetLabels(*this); });
}

bool ElementEditor::CreateDataObject() {
    try {
        auto obj = qzt::MakeDataObject(s_, kind_.category);
        if (!obj || !AcceptObject(obj)) return false;
        ConnectEvents(*object_);
        return dataIndex_ != 0 ? object_->Load(dataIndex_) : object_->New();
    } catch (const RuntimeError&) {
        // An index database that cannot be opened is a load failure like any other.
        return false;
    }
}

void ElementEditor::FormActivate() {
    if (ActivatesOnce() && m_bActivated) return;
    m_bActivated = true;
    Try([this] { BeforeActivation(); });
    if (!object_ && !CreateDataObject()) {
        s_.host.Screen().SetMousePointer(vbDefault);
        s_.host.MsgBox(kind_.loadFailure, vbOKOnly);
        Unload();
        return;
    }
    try {
        MakeWorkingCopy();
        m_bDataReady = true;
        UpdateCaption();
        LoadControls();
        AfterActivation();
    } catch (const RuntimeError&) {
        // The activation's work ends at the failing step, without a message.
    }
    s_.host.Screen().SetMousePointer(vbDefault);
}

void ElementEditor::OkClick() {
    MousePointerScope busy(s_.host.Screen());
    try {
        const bool valid = app::CheckFormForOK(
            in_, *this, [this] { return CheckBetweenFields(); },
            [this] {
                s_.host.Screen().SetMousePointer(vbDefault);
                s_.host.MsgBox(kind_.validationMessage, vbCritical | vbOKOnly);
            });
        if (!valid) return;
        BeforeSaveAttempt();
        ++m_nSaveAttempts;
        if (m_nSaveAttempts >= 30) {
            s_.host.MsgBox(kind_.giveUp, vbOKOnly);
            if (GiveUpMarksModified()) s_.PDS().AppDirty(true);
        } else {
            const int status = SaveItem();
            if (status != 0) {
                SaveFailed(status);
                return;
            }
            stored_ = true;
            qzt::MarkItemSaved(s_);
        }
        Status("Ready");
        Unload();
    } catch (const RuntimeError&) {
    }
}

void ElementEditor::CancelClick() {
    Status("Ready");
    m_bCancelled = true;
    Unload();
}

void ElementEditor::FormUnload() {
    Try([&] {
        if (parentForm_) {
            parentForm_->SetEnabled(true);
            if (parentForm_->IsLoaded()) parentForm_->Show();
        }
    });
    Try([&] {
        if (object_) qzt::CloseObjectDatabase(*object_);
    });
    IChildEditorCallbacks* opener =
        parentForm_ && parentForm_ != s_.mainWindow ? CallbacksOf(parentForm_) : nullptr;
    Try([&] {
        if (m_bCancelled) {
            if (opener) TellOpener(*opener, "", 0);
        } else if (parentForm_ && parentForm_ == s_.mainWindow) {
            qzt::RefreshAfterEdit(s_, kind_.category, object_ ? object_->Index() : 0);
        } else if (opener) {
            // Only a stored item goes back to an editor opener: after the close box, the
            // give-up or a load failure it would write an unsaved index into its data.
            if (stored_ && object_)
                TellOpener(*opener, object_->Name(), object_->Index());
            else
                TellOpener(*opener, "", 0);
        }
    });
    m_bDataReady = false;
}

bool ElementEditor::ValidateControls() {
    return app::CheckForm(in_, *this, [this] { return CheckBetweenFields(); });
}

void ElementEditor::BindTagField(const TagField& f, std::function<bool()> applies) {
    app::DeclareRangeRule(in_, *f.box, f.unit, std::move(applies));
    TextBox* box = f.box;
    // Whether the user typed into the box since it took the focus: a box passed through
    // without typing derives nothing from its value, so that a figure the box was given (a
    // library material's R-value, printed to a few digits) is not worked out again from the
    // others and changed by a Tab.
    auto typed = std::make_shared<bool>(false);
    box->OnChange.Connect([this, f, typed] {
        if (in_.g_bEventsEnabled) {
            *typed = true;
            Try([&] { app::MarkTypedText(*f.box); });
        }
        if (!in_.g_bEventsEnabled || !f.store) return;
        Try([&] {
            // Text that is no number is never stored; the check marks it on leaving.
            const std::optional<double> read = app::TypedValue(*f.box);
            if (!read) return;
            double typed = *read;
            if (f.round) typed = app::ParseNumber(Format(typed, app::GetTagFormat(*f.box)));
            f.store(f.unit != 0 ? app::ToStoredUnits(in_, static_cast<float>(typed), f.unit)
                                : typed);
        });
    });
    box->OnGotFocus.Connect([this, f, typed] {
        *typed = false;
        Try([&] {
            if (f.showRange) {
                f.showRange();
                app::SelectAllText(*f.box);
            } else {
                app::ShowValidRange(in_, *f.box, f.unit);
            }
        });
    });
    box->OnLostFocus.Connect([this, f, typed] {
        if (LeavingToCancel()) return;
        Try([&] { app::ShowTypedValue(in_, *f.box); });
        bool passed = false;
        Try([&] { passed = in_.TxtVal().ValidateFixedRange(*f.box, f.unit); });
        if (f.afterCheck && *typed) Try([&] { f.afterCheck(passed); });
        Status("Ready");
    });
}

}  // namespace m44::editors
