// The main program's data upgrade: only the QZT v3.2 conversion exists.
#include "app/bulk/CDataUpgrade.h"

#include "app/core/AppState.h"
#include "platform/runtime/Error.h"
#include "platform/win/WinPath.h"
#include "project_services/clsProjectDataServer.h"

namespace m44::bulk {

// Holds the server by reference, so it must outlive this object, and keeps its own copy of the
// folder.
CDataUpgrade::CDataUpgrade(ps::clsProjectDataServer& pds, std::string translatorFolder)
    : pds_(pds), folder_(std::move(translatorFolder)) {}

std::string CDataUpgrade::TranslatorPath(const std::string& folder) {
    return win::AddSeparator(folder) + "Qzt32240";
}

void CDataUpgrade::ConvertData(int fromVersion, int toVersion, const std::string&) {
    // Only the pair 32 and 42 reaches the translator; another pair, such as 32 to 43, goes to
    // OnError with both numbers in the text.
    if (fromVersion == 32 && toVersion == 42) {
        (void)pds_.ProjectRetrieveFromPreviousVersion(TranslatorPath(folder_));
        return;
    }
    OnError(ErrorEventArgs{errInvalidProcCall,
                           "Conversion of version " + std::to_string(fromVersion) +
                               " data to version " + std::to_string(toVersion) +
                               " is not available.",
                           "QZT42ACS", "CDataUpgrade", "ConvertData"});
}

void RegisterDataUpgrade(qzt::AppState& state, const std::string& translatorFolder) {
    // The folder is captured by value, so the slot stays usable after the caller's string is gone.
    state.plugins.dataUpgrade = [translatorFolder](ps::clsProjectDataServer& pds) {
        return std::make_unique<CDataUpgrade>(pds, translatorFolder);
    };
}

}  // namespace m44::bulk
