// Registration of the element and schedule editors: one slot per kind, each holding the
// kind's single editor.
#include "app/editors/envelope/EnvelopeEditors.h"

#include <memory>

#include "app/core/AppState.h"
#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/schedule/frmSchedule.h"

namespace m44::editors {

namespace {
template <class F>
void Register(qzt::AppState& s, const char* prefix) {
    auto slot = std::make_shared<ElementEditorSlot<F>>(s);
    s.plugins.editors[prefix] = [slot] { return slot.get(); };
}
}  // namespace

void RegisterEnvelopeEditors(qzt::AppState& s) {
    Register<frmDoor>(s, "Door");
    Register<frmShade>(s, "Shad");
    Register<frmSchedule>(s, "Sche");
    Register<frmWall>(s, "Wall");
    Register<frmRoof>(s, "Roof");
    Register<frmWindow>(s, "Wind");
}

}  // namespace m44::editors
