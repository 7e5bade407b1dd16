// The frame the plant, boiler, cooling-tower, utility-rate and building editors share: the
// editor protocol with its opener, the OK, Cancel and Help buttons and the status bar, the
// opener kept waiting while the editor is open, the counted save, Cancel and the closing
// steps; and the slot that opens one such editor at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/core/Plugins.h"
#include "platform/forms/Forms.h"
#include "platform/items/InputDataObject.h"
#include "platform/runtime/Error.h"

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

// Places an editor over the main window's list (nothing when there is no main window).
void PlaceOverMainList(forms::Form& editor, qzt::AppState& s);

class ItemEditorFrame : public forms::Form, public qzt::IItemEditor {
  public:
    ItemEditorFrame(qzt::AppState& s, const char* formName);
    ~ItemEditorFrame() override;

    void SetParentForm(forms::Form* opener) override { parentForm_ = opener; }
    forms::Form* ParentForm() const { return parentForm_; }
    bool Cancelled() const { return cancelled_; }
    int SaveAttempts() const { return saveAttempts_; }

    forms::CommandButton* cmdOK = nullptr;
    forms::CommandButton* cmdCancel = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::StatusBar* StatusBar1 = nullptr;

  protected:
    // ---- the steps each editor supplies ----
    virtual void FormLoad() = 0;
    virtual void FormActivate() {}
    virtual void FormUnload() = 0;

    // Connects Load, Activate and Unload to the steps above; the editor's constructor calls
    // it after declaring and wiring its controls.
    void ConnectFormEvents();
    // Unloads the editor while it is still loaded; the editor's destructor calls it, while
    // the members its unload steps use still stand.
    void UnloadIfLoaded();

    // OK, Cancel and Help in a row from (`left`, `top`), `step` twips apart, `width` wide.
    void DeclareButtons(int left, int top, int width, int step, const char* helpCaption);
    // The status bar along the bottom, with panels of the given widths.
    void DeclareStatusBar(int top, int width, int height, std::initializer_list<int> panels);

    // The help-line text of a field: the range of a unit box, else none.
    void ShowStatus(forms::Control& c);
    // A string of the program's resources.
    std::string Res(long id);
    // Places the editor over the main window's list.
    void PlaceOverList();
    // Shows "Unexpected Error" for `procedure` of this form.
    void ShowUnexpected(const RuntimeError& e, const std::string& procedure);
    // Reports the errors `item` raises while saving under `context` (two lines, CR LF).
    void ReportSaveErrors(items::InputDataObject& item, const std::string& context);

    // Takes a prepared object of the editor's kind; `refusal` is raised for another kind.
    template <class T>
    void TakeItem(std::unique_ptr<T>& item, std::unique_ptr<items::InputDataObject>& object,
                  const char* refusal) {
        auto* t = dynamic_cast<T*>(object.get());
        if (!t) Raise(errTypeMismatch, refusal);
        object.release();
        item.reset(t);
    }
    // Makes the data object of `category` and lets `load` load or create the item in it;
    // false when either fails (`item` then holds what was made, if anything).
    template <class T>
    bool OpenItem(std::unique_ptr<T>& item, int category, const std::function<bool(T&)>& load) {
        try {
            auto obj = MakeItem(category);
            if (auto* t = dynamic_cast<T*>(obj.get())) {
                obj.release();
                item.reset(t);
                return load(*item);
            }
        } catch (const RuntimeError&) {
        }
        return false;
    }
    // After an item failed to open: the pointer back, `message` shown, the item's database
    // closed and the item dropped.
    template <class T>
    void OpenFailed(std::unique_ptr<T>& item, const std::string& message) {
        TellOpenFailed(item.get(), message);
        item.reset();
    }

    // Counts an OK that reached the save; true from the thirtieth on, when the editor gives
    // up saving.
    bool GivingUp() { return ++saveAttempts_ >= 30; }
    // Saves through `save`: on success the item counts as saved and the project as
    // modified; on failure the pointer comes back and false is returned.
    bool StoreItem(const std::function<bool()>& save);
    // The closing step of a finished OK.
    void CloseAfterOk();
    // Cancel: marks the editor cancelled and closes it; false when a step failed.
    bool CancelAndClose();

    // The opener waits while the editor is open.
    void HoldOpener();
    // The closing steps' first: the opener takes input again and is shown.
    void ReleaseOpener();
    // Closes the database of `item`, if any; a failure is ignored.
    void CloseDatabaseOf(items::InputDataObject* item);
    bool OpenedFromMainWindow() const;
    void RestorePointer();

    qzt::AppState& s_;
    forms::Form* parentForm_ = nullptr;
    bool cancelled_ = false;
    bool saved_ = false;
    int saveAttempts_ = 0;

  private:
    std::unique_ptr<items::InputDataObject> MakeItem(int category);
    void TellOpenFailed(items::InputDataObject* item, const std::string& message);
};

// Holds one editor of a kind: each opening makes a fresh instance; one still open is brought
// back instead. The closed one may still be finishing its unload (an opener's callback can
// open the next one): it is kept until the opening after.
template <class F>
class ItemEditorSlot : public qzt::IItemEditor {
  public:
    explicit ItemEditorSlot(qzt::AppState& s) : s_(s) {}
    // The kind (the rate editor: 0 electric, 1 fuel) for the next opening only: a copy
    // opened after it brings its own.
    void SetFormType(int type) override { type_ = type; }
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override {
        if (form_ && form_->IsLoaded()) {
            form_->Show();
            return;
        }
        retired_ = std::move(form_);
        form_ = std::make_unique<F>(s_);
        if (type_ >= 0) form_->SetFormType(type_);
        type_ = -1;
        form_->SetParentForm(opener_);
        form_->Edit(index, std::move(object));
    }
    // The editor of the last opening (null before the first); it may be closed already.
    F* Current() const { return form_.get(); }

  private:
    qzt::AppState& s_;
    int type_ = -1;
    forms::Form* opener_ = nullptr;
    std::unique_ptr<F> form_, retired_;
};

}  // namespace m44::editors
