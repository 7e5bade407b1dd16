// Opening child editors through the program's editor registry.
#include "app/editors/common/ChildEditors.h"

#include "app/core/AppState.h"
#include "platform/forms/Form.h"
#include "platform/items/InputDataObject.h"

namespace m44::editors {

IChildEditorCallbacks* CallbacksOf(forms::Form* opener) {
    return dynamic_cast<IChildEditorCallbacks*>(opener);
}

bool OpenChildEditor(qzt::AppState& s, const std::string& prefix, forms::Form& opener, long index) {
    auto it = s.plugins.editors.find(prefix);
    qzt::IItemEditor* ed = it == s.plugins.editors.end() || !it->second ? nullptr : it->second();
    if (!ed) {
        qzt::ShowNotAvailable(s.host, qzt::KindOfPrefix(prefix));
        return false;
    }
    ed->SetParentForm(&opener);
    // A negative index (a create-new entry's item data) opens a new item as 0 does.
    ed->Edit(index < 0 ? 0 : index, nullptr);
    return true;
}

}  // namespace m44::editors
