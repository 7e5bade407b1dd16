// The editors of this library as the program registers them at start-up.
#pragma once

#include <memory>

#include "app/core/Plugins.h"

namespace m44::qzt {
struct AppState;
}

namespace m44::editors {

class frmSpace;

// The space editor's slot: each opening makes a fresh editor (the classic single form
// instance, released when it closes); the one still open is brought back instead.
class SpaceEditorSlot : public qzt::IItemEditor {
  public:
    explicit SpaceEditorSlot(qzt::AppState& s);
    ~SpaceEditorSlot() override;
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;
    // The editor of the last opening (null before the first); it may be closed already.
    frmSpace* Current() const { return form_.get(); }

  private:
    qzt::AppState& s_;
    forms::Form* opener_ = nullptr;
    std::unique_ptr<frmSpace> form_;
};

// Registers every editor of this library: `s.plugins.editors` ("Spac") and the weather
// editor slot.
void RegisterEditors(qzt::AppState& s);

}  // namespace m44::editors
