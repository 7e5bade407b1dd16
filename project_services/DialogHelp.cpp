// The Help button of the library's dialogs.
#include "project_services/DialogHelp.h"

#include "platform/forms/UiHost.h"
#include "platform/win/Help.h"

namespace m44::ps {

void ShowDialogHelp(LibraryState& st, forms::Form& form, long context) {
    if (st.helpFile.empty()) {
        st.host->MsgBox(
            "Unable to display Help Contents.  There is no Help associated with this project.", 64,
            form.Caption());
        return;
    }
    win::HelpStatus s = context != 0 ? win::WinHelp(st.helpFile, win::HELP_CONTEXT,
                                                    static_cast<unsigned long>(context))
                                     : win::WinHelp(st.helpFile, win::HELP_FINDER, 0);
    if (s == win::HelpStatus::NotAvailable)
        st.host->MsgBox("Help is not available for this screen.", 64, form.Caption());
    else if (s == win::HelpStatus::OpenFailed)
        st.host->MsgBox("The help page could not be opened.", 64, form.Caption());
}

}  // namespace m44::ps
