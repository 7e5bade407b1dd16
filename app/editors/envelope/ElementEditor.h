// The frame shared by the door, shade, window, wall, roof and schedule editors: the editor
// protocol, placement over the main window's list, loading or creating the item, the name
// box, OK with its limit of attempts, Cancel, Help and the closing steps that tell the
// opener the outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/Plugins.h"
#include "app/editors/common/ChildEditors.h"
#include "platform/forms/Forms.h"
#include "platform/items/InputDataObject.h"

namespace m44::qzt {
struct AppState;
}
namespace m44::app {
class InputServices;
}

namespace m44::editors {

// The texts and numbers in which the kinds of editor differ.
struct ElementKind {
    const char* formName;
    const char* captionPrefix;  // "Door Properties - ["
    int category;               // main-window category number
    const char* keyPrefix;      // list-key prefix, also the registry key
    const char* loadFailure;
    // The two lines of the save-failure context, joined by CR LF.
    const char* saveContext;
    const char* validationMessage;
    const char* giveUp;
    unsigned long helpContext;
};

class ElementEditor : public forms::Form, public qzt::IItemEditor {
  public:
    ElementEditor(qzt::AppState& s, const ElementKind& kind);
    ~ElementEditor() override;

    // ---- the editor protocol ----
    void SetParentForm(forms::Form* opener) override { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    std::int16_t DataIndex() const { return dataIndex_; }
    // A negative index is ignored: the member keeps its value.
    void DataIndex(long index);
    items::InputDataObject* Object() const { return object_.get(); }

    // The check OK makes, without its message: every rule the kind's fields declared with
    // them, then the kind's checks between fields; each failure marked, no beep. True when
    // all passed.
    bool ValidateControls();

    bool Cancelled() const { return m_bCancelled; }
    int SaveAttempts() const { return m_nSaveAttempts; }
    bool DataReady() const { return m_bDataReady; }
    const ElementKind& Kind() const { return kind_; }

    forms::TextBox* txtName = nullptr;
    forms::CommandButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

  protected:
    // ---- what each kind supplies ----
    // Takes a prepared object of the kind; false when it is of another kind.
    virtual bool AcceptObject(std::unique_ptr<items::InputDataObject>& object) = 0;
    // Makes the working copy (door, shade, schedule); the others keep none.
    virtual void MakeWorkingCopy() {}
    virtual void LoadControls() = 0;
    // The kind's checks that no single field's rule makes (one field against another, a
    // list entry chosen); the fields' own rules are declared with them and run first.
    virtual bool CheckBetweenFields() { return true; }
    // Saves the edits; 0 when stored. Assembly editors return their save status.
    virtual int SaveItem() = 0;
    // Status other than 0 after a save: the kind's own reaction (walls and roofs).
    virtual void SaveFailed(int /*status*/) {}
    // Tells an editor opener the outcome; an empty name means cancelled.
    virtual void TellOpener(IChildEditorCallbacks& opener, const std::string& name,
                            std::int16_t index) = 0;
    // The name box's Change: door and window store the text as typed, shade trimmed.
    virtual void StoreName(const std::string& text) = 0;
    // The name of the object that the caption shows (working copy where there is one).
    virtual std::string CaptionName() const = 0;
    // The schedule editor repeats its activation steps every time; the others run them once.
    virtual bool ActivatesOnce() const { return true; }
    // Steps every activation runs first, before the item is loaded (schedule editor).
    virtual void BeforeActivation() {}
    // Steps after the controls are filled.
    virtual void AfterActivation() {}
    // The schedule editor has no check of its name box on leaving.
    virtual bool ChecksNameOnLeave() const { return true; }
    // Runs on every OK press that passed validation, before it is counted.
    virtual void BeforeSaveAttempt() {}
    // Walls and roofs mark the project modified when they give up as well: their edits
    // already stand in the item they hand back.
    virtual bool GiveUpMarksModified() const { return false; }

    // A numeric box of an element editor. Change stores the typed number, rounded to the
    // decimals of the box's tag when `round`, in stored units; GotFocus shows the range;
    // LostFocus (unless to Cancel) rewrites the text in the tag's format, checks the fixed
    // range, runs `afterCheck` with the result and shows "Ready".
    struct TagField {
        forms::TextBox* box = nullptr;
        std::int32_t unit = 0;
        std::function<void(double)> store;
        bool round = true;
        // Run on leaving the box, only where the user typed into it since it took the focus.
        std::function<void(bool passed)> afterCheck;
        // Builds the GotFocus range text itself (a bound from another box).
        std::function<void()> showRange;
    };
    // The box's range is also its rule, declared with it: OK checks it while `applies`
    // holds (always when not given).
    void BindTagField(const TagField& f, std::function<bool()> applies = {});
    // ---- pieces the kinds declare ----
    // The name box; where its leaving is checked, OK refuses it empty.
    void DeclareNameBox(forms::Control* container, int labelLeft, int boxLeft, int top,
                        int boxWidth, const char* label);
    void DeclareButtons(int left, int top, bool vertical);
    // Connects the frame's events; the kind calls it at the end of its constructor.
    void WireFrame();
    void UpdateCaption();
    void ConnectEvents(items::InputDataObject& obj);
    void Status(const std::string& text);
    // True when the control taking the focus is Cancel: leaving a box then checks nothing.
    bool LeavingToCancel() const;

    qzt::AppState& s_;
    app::InputServices& in_;
    std::unique_ptr<items::InputDataObject> object_;

  private:
    void FormLoad();
    void FormActivate();
    void FormUnload();
    bool CreateDataObject();
    void OkClick();
    void CancelClick();

    const ElementKind& kind_;
    forms::Form* parentForm_ = nullptr;
    std::int16_t dataIndex_ = 0;
    bool m_bCancelled = false;
    bool m_bActivated = false;
    bool m_bDataReady = false;
    // Set once this opening stored the item: an editor opener is told about stored items
    // only, so it never writes an unsaved index into its data.
    bool stored_ = false;
    int m_nSaveAttempts = 0;
};

// Holds a kind's one editor: each opening makes a fresh instance (the classic single form,
// released when it closes); an instance still open is brought back instead.
template <class F>
class ElementEditorSlot : public qzt::IItemEditor {
  public:
    explicit ElementEditorSlot(qzt::AppState& s) : s_(s) {}
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override {
        if (form_ && form_->IsLoaded()) {
            form_->Show();
            return;
        }
        form_.reset();
        form_ = std::make_unique<F>(s_);
        form_->SetParentForm(opener_);
        form_->Edit(index, std::move(object));
    }
    // The editor of the last opening (null before the first); it may be closed already.
    F* Current() const { return form_.get(); }

  private:
    qzt::AppState& s_;
    forms::Form* opener_ = nullptr;
    std::unique_ptr<F> form_;
};

}  // namespace m44::editors
